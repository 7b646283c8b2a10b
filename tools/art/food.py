"""Food that floats across the screen: readable at a glance at 1.2 units."""
import math
from svgkit import *  # noqa: F401,F403

S = 120
W = 6
SPRINKLES = ['#ffffff', '#5ad1e6', '#ffd23f', '#7bd65a', '#ff6f61']


def donut(icing, icing_shade, dough='#e8a659', dough_shade='#c47c36', sprinkles=True, shine=None, seed=1):
    r = rng(seed)
    cx, cy = 60, 62
    o = []
    o.append(path(ering_d(cx, cy, 52, 46, 17, 14), dough_shade, OUT, W))
    o.append(path(ering_d(cx - 2, cy - 3, 48, 42, 19, 16), dough))
    # icing with a wavy outer edge
    pts = []
    for k in range(37):
        a = 2 * math.pi * k / 36
        rr = 42 + 4 * math.sin(a * 7 + 0.6) + (3 if k % 5 == 0 else 0) * max(0, math.sin(a))
        pts.append((cx + rr * math.cos(a), cy - 4 + rr * 0.88 * math.sin(a)))
    inner = ering_d(cx, cy - 4, 21, 18, 21, 18).split('Z')[1]
    d = smooth_d(pts[:-1], True) + ' ' + \
        'M%s %s A21 18 0 1 0 %s %s A21 18 0 1 0 %s %s Z' % (n(cx - 21), n(cy - 4), n(cx + 21), n(cy - 4), n(cx - 21), n(cy - 4))
    o.append(path(d, icing_shade, OUT, W - 1))
    hi_pts = [(x - 1.5, y - 3) for x, y in pts[:-1]]
    d2 = smooth_d(hi_pts, True) + ' ' + \
        'M%s %s A22 19 0 1 0 %s %s A22 19 0 1 0 %s %s Z' % (n(cx - 23.5), n(cy - 7), n(cx + 20.5), n(cy - 7), n(cx - 23.5), n(cy - 7))
    o.append(path(d2, icing))
    o.append(path('M%s %s A34 28 0 0 1 %s %s' % (n(cx - 34), n(cy - 14), n(cx - 6), n(cy - 36)), None,
                  shine or lighter(icing, 0.5), 6, opacity=0.9))
    if sprinkles:
        for k in range(14):
            a = 2 * math.pi * k / 14 + r.uniform(-0.15, 0.15)
            rr = r.uniform(27, 36)
            x, y = cx + rr * math.cos(a), cy - 4 + rr * 0.86 * math.sin(a)
            ang = r.uniform(0, 180)
            o.append(rect(x - 5, y - 2, 10, 4.5, SPRINKLES[k % len(SPRINKLES)], OUT, 1.8, rx=2,
                          transform='rotate(%s %s %s)' % (n(ang), n(x), n(y))))
    o.append(path(ering_d(cx, cy, 52, 46, 17, 14), None, OUT, W))
    return o


def onigiri():
    o = []
    tri = 'M60 12 Q70 12 78 24 L106 76 Q114 96 94 102 L26 102 Q6 96 14 76 L42 24 Q50 12 60 12 Z'
    o.append(path(tri, '#dfe4ee', OUT, W))
    o.append(path('M60 18 Q66 18 72 28 L98 76 Q104 92 90 94 L30 94 Q16 92 22 76 L48 28 Q54 18 60 18 Z', '#ffffff'))
    for x, y in ((44, 44), (72, 40), (60, 58), (36, 66), (84, 64)):
        o.append(ellipse(x, y, 3, 1.8, '#e5e8f0', transform='rotate(30 %s %s)' % (x, y)))
    o.append(rect(38, 70, 44, 36, '#2f4a3a', OUT, W - 1, rx=6))
    o.append(rect(42, 74, 10, 28, '#3f6a50', rx=3))
    o.append(path('M44 28 Q52 20 60 20', None, '#ffffff', 5))
    o.append(path(tri, None, OUT, W))
    o.append(circle(72, 54, 5, '#ff9aa8', opacity=0.8))
    return o


def dumpling():
    o = []
    body = 'M14 84 Q10 54 34 40 Q60 20 86 40 Q110 54 106 84 Q60 98 14 84 Z'
    o.append(path(body, '#efe2c6', OUT, W))
    o.append(path('M20 80 Q18 58 38 46 Q60 30 82 46 Q100 58 98 80 Q60 90 20 80 Z', '#fff6e4'))
    # pleats on top
    for k in range(5):
        x = 32 + k * 14
        o.append(path('M%s 46 Q%s 34 %s 28' % (n(x), n(x + 4), n(x + 8)), None, '#d8c7a2', 4))
    o.append(path('M30 44 Q60 18 90 44', None, OUT, W))
    o.append(path('M22 88 Q60 100 98 88 L100 94 Q60 108 20 94 Z', '#d8c7a2', OUT, 4))
    o.append(path(body, None, OUT, W))
    o.append(ellipse(38, 62, 8, 4, '#ffffff', transform='rotate(-30 38 62)'))
    o.append(circle(46, 72, 3, OUT))
    o.append(circle(74, 72, 3, OUT))
    o.append(path('M54 78 Q60 83 66 78', None, OUT, 3))
    return o


def sushi():
    o = []
    o.append(path('M16 70 Q16 52 34 52 L90 52 Q106 52 106 70 L106 84 Q106 98 90 98 L30 98 Q16 98 16 84 Z',
                  '#f4f4f8', OUT, W))
    for x, y in ((30, 88), (48, 92), (70, 90), (90, 86)):
        o.append(ellipse(x, y, 4, 2.4, '#dcdde6'))
    fish = 'M10 58 Q14 30 44 28 L96 26 Q116 28 112 50 Q110 64 92 62 L26 66 Q8 68 10 58 Z'
    o.append(path(fish, '#ff8a4c', OUT, W))
    for k in range(4):
        x = 30 + k * 20
        o.append(path('M%s 30 Q%s 46 %s 62' % (n(x), n(x + 10), n(x + 4)), None, '#ffd2b0', 5))
    o.append(path('M20 54 Q60 60 104 48', None, '#e8683a', 5))
    o.append(path(fish, None, OUT, W))
    o.append(rect(50, 22, 22, 80, '#2f4a3a', OUT, W - 1, rx=4))
    o.append(rect(54, 26, 6, 72, '#3f6a50', rx=2))
    return o


def noodles():
    o = []
    # steam
    for x in (44, 60, 76):
        o.append(path('M%s 30 q-8 -8 0 -16 q8 -8 0 -14' % x, None, '#ffffff', 5, opacity=0.9))
    o.append(ellipse(60, 56, 48, 13, '#d8893a', OUT, W))
    for k in range(-3, 4):
        x = 60 + k * 12
        o.append(path('M%s 48 q5 8 0 14 q-5 8 0 14' % n(x), None, '#ffd860', 5))
    o.append(ellipse(80, 52, 10, 6, '#ffffff', OUT, 3))
    o.append(ellipse(80, 52, 4, 3, '#ffc83d'))
    o.append(path('M40 48 l8 4 l-8 4 Z', '#7bd65a', OUT, 2))
    # chopsticks
    o.append(line(64, 54, 108, 12, OUT, 10))
    o.append(line(64, 54, 108, 12, '#c98a50', 5))
    o.append(line(72, 58, 114, 24, OUT, 10))
    o.append(line(72, 58, 114, 24, '#c98a50', 5))
    bowl = 'M12 58 Q16 104 60 106 Q104 104 108 58 Q60 72 12 58 Z'
    o.append(path(bowl, '#e8413c', OUT, W))
    o.append(path('M78 66 Q100 62 104 58 Q100 94 70 102 Q92 84 78 66 Z', '#b52b2f'))
    o.append(path('M20 74 Q60 88 100 74', None, '#ffffff', 5))
    o.append(path('M26 86 Q60 98 94 86', None, '#ffffff', 3, opacity=0.8))
    o.append(path(bowl, None, OUT, W))
    o.append(rect(44, 104, 32, 10, '#b52b2f', OUT, 4, rx=3))
    return o


def super_donut():
    o = [circle(60, 60, 58, '#fff3a0', opacity=0.35), circle(60, 60, 48, '#fff3a0', opacity=0.35)]
    for k in range(8):
        a = k * math.pi / 4
        o.append(path('M60 60 L%s %s L%s %s Z' % (n(60 + 60 * math.cos(a - 0.12)), n(60 + 60 * math.sin(a - 0.12)),
                                                  n(60 + 60 * math.cos(a + 0.12)), n(60 + 60 * math.sin(a + 0.12))),
                      '#fff3a0', opacity=0.5))
    o += donut('#ffd23f', '#e89a14', '#f0b040', '#c47c36', sprinkles=False, shine='#fff8c8')
    for x, y, r in ((26, 26, 10), (96, 30, 7), (100, 96, 9), (20, 92, 6)):
        o.append(path(sparkle_d(x, y, r), '#ffffff', OUT, 2.5))
    return o


def shield_food():
    o = [circle(60, 60, 56, '#8fe6ff', opacity=0.25), circle(60, 60, 56, None, '#8fe6ff', 5, opacity=0.9)]
    sh = 'M60 16 Q80 26 98 26 Q100 70 60 104 Q20 70 22 26 Q40 26 60 16 Z'
    o.append(path(sh, '#e8a659', OUT, W))
    o.append(path('M60 24 Q78 32 92 32 Q92 68 60 96 Q28 68 28 32 Q42 32 60 24 Z', '#4aa3f0'))
    o.append(path('M60 24 Q42 32 28 32 Q28 68 60 96 Z', '#6cbcff'))
    o.append(path(pts_d(star_pts(60, 56, 18, 8)), '#ffffff', OUT, 3.5))
    o.append(path(sh, None, OUT, W))
    o.append(path('M30 20 A44 44 0 0 1 58 8', None, '#ffffff', 4, opacity=0.9))
    return o


def magnet_food():
    o = []
    for k in range(3):
        o.append(path('M%s %s q6 -6 12 0' % (n(28 + k * 2), n(24 - k * 8)), None, '#ffd23f', 4))
    u = 'M22 30 L46 30 L46 66 Q46 80 60 80 Q74 80 74 66 L74 30 L98 30 L98 66 Q98 104 60 104 Q22 104 22 66 Z'
    o.append(path(u, '#ff5a6e', OUT, W))
    o.append(path('M80 36 L92 36 L92 66 Q92 96 62 98 Q86 88 80 66 Z', '#d83a52'))
    o.append(rect(22, 20, 24, 22, '#f0f2f6', OUT, W, rx=3))
    o.append(rect(74, 20, 24, 22, '#f0f2f6', OUT, W, rx=3))
    o.append(rect(26, 24, 6, 14, '#ffffff'))
    o.append(path(u, None, OUT, W))
    o.append(path('M28 60 Q28 90 52 96', None, '#ff9aa8', 5))
    # spark marks
    for x0, y0, x1, y1 in ((8, 18, 16, 26), (112, 18, 104, 26), (6, 44, 16, 44), (114, 44, 104, 44)):
        o.append(line(x0, y0, x1, y1, OUT, 8))
        o.append(line(x0, y0, x1, y1, '#ffd23f', 4))
    return o


def crumbs(i):
    r = rng(200 + i)
    o = []
    k = [5, 7, 9][i]
    spread_ = [12, 18, 24][i]
    for j in range(k):
        a = 2 * math.pi * j / k + r.uniform(-0.3, 0.3)
        d = spread_ * r.uniform(0.7, 1.0)
        x, y = 30 + d * math.cos(a), 30 + d * math.sin(a)
        s = r.uniform(3.5, 6) * (1.2 - i * 0.2)
        col = ['#e8a659', '#ffd23f', '#ff8ac0', '#ffffff', '#c47c36'][j % 5]
        o.append(poly([(x - s, y - s * 0.6), (x + s * 0.8, y - s), (x + s, y + s * 0.7), (x - s * 0.5, y + s)],
                      col, OUT, 2.5))
    write('food/crumbs_%d' % (i + 1), 60, 60, [g(o, opacity=[1.0, 0.9, 0.7][i])])


def make():
    write('food/donut', S, S, donut('#8a4a2a', '#6a3420', seed=2))
    write('food/donut_pink', S, S, donut('#ff8ac0', '#e0609a', seed=3))
    write('food/onigiri', S, S, onigiri())
    write('food/dumpling', S, S, dumpling())
    write('food/sushi', S, S, sushi())
    write('food/noodles', S, S, noodles())
    write('food/super_donut', S, S, super_donut())
    write('food/shield_food', S, S, shield_food())
    write('food/magnet_food', S, S, magnet_food())
    for i in range(3):
        crumbs(i)
