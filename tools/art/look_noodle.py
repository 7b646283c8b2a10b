"""The land of the noodle knights: golden noodle fields, broth lakes and a
castle on the horizon."""
from world_base import *  # noqa: F401,F403

NOODLE = dict(
    sky=[(0, '#6fbfee'), (0.4, '#b4e2f6'), (0.75, '#fff0c8'), (1, '#fff7e0')],
    sun=(560, 190, 84, '#fff2b8'), sun_core='#fffbe6',
    stars=['#ffd34d', '#fff1a8', '#ffffff'],
    cloud=dict(fill='#fffaf0', shade='#f3dcae', hi=None, line='#d2aa6a', sw=5),
    cloud2=dict(fill='#fffaf0', shade='#f6e4bd', hi=None, line='#dab678', sw=4),
    hill1='#f4d27a', hill1_line='#e2bb5e', hill1_row='#f9e2a0',
    hill2='#f0bf4e', hill2_line='#d9a63a', hill2_row='#f8d673',
    broth='#d8893a', broth_hi='#f2b567', broth_line='#b86e2a',
    castle='#fff1d6', castle_shade='#ecd6ae', castle_line='#c9a670', castle_roof='#d8433a',
    castle_roof_shade='#ad2f2a', flag='#d8433a',
    field='#efb43a', field_shade='#d09326', field_line='#2b1d2e', noodle='#ffd860', noodle_shade='#e0a830',
    mill='#fff1d6', mill_shade='#e6ceA0', mill_roof='#d8433a', stick='#a8643a', stick_tip='#6a3a22',
    steam='#ffffff', fence='#b9773f', fence_shade='#8f5526', ribbon='#d8433a',
    path='#e0b070', path_top='#f2cf8e', path_shade='#c08e4e', path_deep='#a8733a', stone='#f6e2b6',
    bowl='#fff4e0', bowl_band='#d8433a', bowl_shade='#e8d2ae',
)


def wavy(x0, y0, length, amp, k, vertical=True):
    pts = []
    for i in range(k * 4 + 1):
        t = i / (k * 4)
        if vertical:
            pts.append((x0 + amp * math.sin(t * k * 2 * math.pi), y0 - length * t))
        else:
            pts.append((x0 + length * t, y0 + amp * math.sin(t * k * 2 * math.pi)))
    return smooth_d(pts, closed=False)


def castle(x, base, p, s=1.0):
    o = []
    L = p['castle_line']
    sw = W_FAR
    # keep and walls
    o.append(rect(x - 150 * s, base - 90 * s, 300 * s, 100 * s, p['castle'], L, sw))
    for k in range(-3, 4):
        o.append(rect(x + k * 40 * s - 12 * s, base - 106 * s, 24 * s, 20 * s, p['castle'], L, sw))
    o.append(rect(x - 60 * s, base - 200 * s, 120 * s, 120 * s, p['castle'], L, sw))
    o.append(rect(x + 20 * s, base - 196 * s, 36 * s, 110 * s, p['castle_shade']))
    for tx, th in ((-150, 170), (150, 170), (-60, 250), (60, 250)):
        tx *= s
        th *= s
        o.append(rect(x + tx - 26 * s, base - th, 52 * s, th, p['castle'], L, sw))
        o.append(rect(x + tx + 8 * s, base - th + 4, 14 * s, th - 8, p['castle_shade']))
        o.append(poly([(x + tx - 36 * s, base - th + 4), (x + tx, base - th - 80 * s), (x + tx + 36 * s, base - th + 4)],
                      p['castle_roof'], L, sw))
        o.append(poly([(x + tx + 2, base - th - 70 * s), (x + tx + 30 * s, base - th + 2), (x + tx + 8, base - th + 2)],
                      p['castle_roof_shade']))
        o.append(line(x + tx, base - th - 80 * s, x + tx, base - th - 110 * s, L, 4))
        o.append(path('M%s %s l26 7 l-26 7 Z' % (n(x + tx + 2), n(base - th - 110 * s)), p['flag']))
        o.append(path('M%s %s a8 8 0 0 1 16 0 l0 16 l-16 0 Z' % (n(x + tx - 8 * s), n(base - th + 40 * s)),
                      p['castle_line']))
    o.append(path('M%s %s a30 30 0 0 1 60 0 l0 40 l-60 0 Z' % (n(x - 30 * s), n(base - 40 * s)), p['castle_line']))
    # a big bowl emblem on the keep
    o.append(path('M%s %s a30 26 0 0 0 60 0 Z' % (n(x - 30 * s), n(base - 160 * s)), p['castle_roof'], L, 4))
    return o


def noodle_background(name, p):
    body = []
    B = 700
    t1 = [(40, 2, 0.3), (26, 3, 1.9), (12, 7, 0.4)]
    body.append(path(ridge_d(420, t1, B), p['hill1'], p['hill1_line'], W_FAR))
    # castle on the horizon, on the highest hill
    hx = max(range(0, TILE, 10), key=lambda x: periodic(x, t1))
    hy = 420 - periodic(hx, t1) + 14
    body += wrap(hx, 260, lambda xx: castle(xx, hy, p, 0.9))
    body.append(path(ridge_d(440, t1, B).replace('M', 'M', 1), p['hill1']))
    for k in range(5):
        body.append(path(ridge_line_d(450 + k * 26, [(a * (1 - k * 0.12), kk, ph + 0.15 * k) for a, kk, ph in t1]),
                         None, p['hill1_row'], 5))
    t2 = [(30, 3, 2.4), (20, 5, 0.7), (9, 11, 1.6)]
    body.append(path(ridge_d(560, t2, B), p['hill2'], p['hill2_line'], W_FAR))
    for k in range(4):
        body.append(path(ridge_line_d(580 + k * 28, [(a * (1 - k * 0.1), kk, ph + 0.1 * k) for a, kk, ph in t2]),
                         None, p['hill2_row'], 6))
    # broth lakes
    for x, w in ((700, 260), (1800, 320)):
        yy = 560 - periodic(x, t2) + 30
        body += wrap(x, w / 2 + 10, lambda xx: [
            ellipse(xx, yy, w / 2, 24, p['broth'], p['broth_line'], W_FAR),
            ellipse(xx - w * 0.12, yy - 6, w * 0.22, 6, p['broth_hi']),
            path('M%s %s q-10 -16 0 -32 q10 -16 0 -32' % (n(xx + w * 0.2), n(yy - 16)), None, p['steam'], 5,
                 opacity=0.7),
            path('M%s %s q-10 -16 0 -32 q10 -16 0 -32' % (n(xx - w * 0.05), n(yy - 20)), None, p['steam'], 5,
                 opacity=0.7)])
    write('world/%s/background' % name, TILE, B, body)


def noodle_stalk(x, yb, h, p, seed, sw=6):
    """A bunch of wavy noodle strands standing like ripe wheat."""
    r = rng(seed)
    o = []
    strands = []
    for k in range(5):
        dx = (k - 2) * 9
        strands.append(wavy(x + dx, yb, h * r.uniform(0.85, 1.0), 5, 3))
    for d in strands:
        o.append(path(d, None, OUT, sw + 6))
    for d in strands:
        o.append(path(d, None, p['noodle'], sw))
    return o


def windmill(x, yb, p, phase=0.0):
    o = []
    o.append(poly([(x - 50, yb), (x + 50, yb), (x + 30, yb - 170), (x - 30, yb - 170)], p['mill'], OUT, W_MID))
    o.append(poly([(x + 12, yb - 4), (x + 44, yb - 4), (x + 27, yb - 166), (x + 8, yb - 166)], p['mill_shade']))
    o.append(path('M%s %s a18 18 0 0 1 36 0 l0 40 l-36 0 Z' % (n(x - 18), n(yb - 40)), p['stick_tip'], OUT, 6))
    o.append(circle(x, yb - 110, 13, p['bowl_band'], OUT, 5))
    o.append(poly([(x - 50, yb), (x + 50, yb), (x + 30, yb - 170), (x - 30, yb - 170)], None, OUT, W_MID))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x - 46), n(yb - 166), n(x), n(yb - 226), n(x + 46), n(yb - 166)),
                  p['mill_roof'], OUT, W_MID))
    hx, hy = x, yb - 176
    for k in range(4):
        a = phase + k * math.pi / 2
        ex, ey = hx + math.cos(a) * 112, hy + math.sin(a) * 112
        o.append(line(hx, hy, ex, ey, OUT, 18))
        o.append(line(hx, hy, ex, ey, p['stick'], 9))
        # sail cloth beside each chopstick
        nx, ny = -math.sin(a), math.cos(a)
        sx0, sy0 = hx + math.cos(a) * 32, hy + math.sin(a) * 32
        o.append(poly([(sx0, sy0), (ex, ey), (ex + nx * 28, ey + ny * 28), (sx0 + nx * 18, sy0 + ny * 18)],
                      p['castle'], OUT, 5))
    o.append(circle(hx, hy, 16, p['stick_tip'], OUT, 6))
    return o


def sheaf(x, yb, p, s=1.0):
    o = []
    for k in range(-4, 5):
        ang = k * 0.12
        top = (x + math.sin(ang) * 120 * s, yb - 150 * s)
        d = 'M%s %s Q%s %s %s %s' % (n(x + k * 3 * s), n(yb), n(x + k * 10 * s), n(yb - 70 * s),
                                    n(top[0] + k * 16 * s), n(top[1] + abs(k) * 6 * s))
        o.append(path(d, None, OUT, 14 * s))
    for k in range(-4, 5):
        ang = k * 0.12
        top = (x + math.sin(ang) * 120 * s, yb - 150 * s)
        d = 'M%s %s Q%s %s %s %s' % (n(x + k * 3 * s), n(yb), n(x + k * 10 * s), n(yb - 70 * s),
                                    n(top[0] + k * 16 * s), n(top[1] + abs(k) * 6 * s))
        o.append(path(d, None, p['noodle'] if k % 2 else p['noodle_shade'], 7 * s))
    # wavy tops
    for k in range(-3, 4):
        tx = x + k * 17 * s
        o.append(path(wavy(tx, yb - 140 * s + abs(k) * 6 * s, 40 * s, 4 * s, 2), None, OUT, 12 * s))
        o.append(path(wavy(tx, yb - 140 * s + abs(k) * 6 * s, 40 * s, 4 * s, 2), None, p['noodle'], 6 * s))
    o.append(rect(x - 30 * s, yb - 74 * s, 60 * s, 18 * s, p['ribbon'], OUT, 5, rx=6))
    o.append(path('M%s %s l-18 24 l14 0 Z M%s %s l18 24 l-14 0 Z' % (n(x - 6 * s), n(yb - 58 * s), n(x + 6 * s),
                                                                 n(yb - 58 * s)), p['ribbon'], OUT, 4))
    return o


def fence(x0, x1, yb, p, h=70):
    o = []
    o.append(rect(x0, yb - h + 14, x1 - x0, 14, p['fence'], OUT, 6, rx=4))
    o.append(rect(x0, yb - h + 44, x1 - x0, 14, p['fence'], OUT, 6, rx=4))
    for x in range(int(x0) + 10, int(x1), 60):
        o.append(path('M%s %s L%s %s L%s %s L%s %s L%s %s Z' % (n(x - 9), n(yb), n(x - 9), n(yb - h), n(x), n(yb - h - 12),
                                                               n(x + 9), n(yb - h), n(x + 9), n(yb)), p['fence'], OUT, 6))
        o.append(rect(x + 2, yb - h + 2, 5, h - 4, p['fence_shade']))
    return o


def noodle_midground(name, p):
    body = []
    t = [(18, 3, 0.6), (10, 7, 1.8)]
    body.append(path(ridge_d(330, t, 520), p['field'], OUT, W_MID))
    body.append(path(ridge_d(370, t, 520), p['field_shade']))
    r = rng(141)
    # rows of noodle stalks on the field
    for i in range(48):
        x = i * 50 + r.uniform(-8, 8)
        y = 340 - periodic(x, t) + r.uniform(0, 10)
        body += wrap(x, 40, lambda xx: noodle_stalk(xx, y + 10, r.uniform(60, 90), p, i, 4))
    body += wrap(420, 200, lambda xx: windmill(xx, 340 - periodic(420, t) + 10, p, 0.3))
    body += wrap(1540, 200, lambda xx: windmill(xx, 340 - periodic(1540, t) + 10, p, 0.9))
    for x in (900, 1180, 2000):
        body += wrap(x, 90, lambda xx: sheaf(xx, 470, p, 1.0))
    # broth pond with steam
    body += wrap(2250, 170, lambda xx: [
        ellipse(xx, 452, 150, 34, p['broth'], OUT, W_MID),
        ellipse(xx - 40, 444, 60, 10, p['broth_hi']),
        path('M%s 420 q-12 -20 0 -40 q12 -20 0 -40' % n(xx - 50), None, p['steam'], 8, opacity=0.8),
        path('M%s 416 q-12 -20 0 -40 q12 -20 0 -40' % n(xx + 40), None, p['steam'], 8, opacity=0.8)])
    body += fence(0, 300, 500, p)
    body += fence(1200, 1500, 500, p)
    body.append(rect(-10, 480, TILE + 20, 30, p['field_shade']))
    write('world/%s/midground' % name, TILE, 500, body)


def noodle_foreground(name, p):
    body = []
    top = 100
    body.append(rect(-10, top, TILE + 20, 240, p['path'], OUT, W_MID))
    body.append(rect(-10, top + 4, TILE + 20, 22, p['path_top']))
    body.append(rect(-10, top + 150, TILE + 20, 200, p['path_shade']))
    body.append(path(ridge_d(top + 150, [(6, 12, 0.0), (3, 24, 1.0)], 340), p['path_shade']))
    body.append(path(ridge_d(top + 200, [(8, 10, 1.0), (4, 22, 0.3)], 340), p['field']))
    body.append(path(ridge_line_d(top + 200, [(8, 10, 1.0), (4, 22, 0.3)]), None, OUT, 6))
    r = rng(151)
    for i in range(26):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 36, top + 130)
        w = r.uniform(30, 60)
        body += wrap(x, w, lambda xx: [ellipse(xx, y, w / 2, w / 5, p['stone'], OUT, 4),
                                        ellipse(xx + w * 0.1, y + w * 0.06, w * 0.32, w * 0.07, p['path_shade'])])
    for i in range(30):
        x = i * 80 + r.uniform(0, 40)
        body += wrap(x, 40, lambda xx: [path(wavy(xx + k * 8, 330, 70, 4, 2), None, p['noodle'], 5) for k in range(3)])
    for i in range(10):
        x = i * 240 + 70
        body += wrap(x, 30, lambda xx: [path(wavy(xx + k * 8, top + 2, 26, 3, 1), None, p['noodle_shade'], 4)
                                        for k in range(3)])
    write('world/%s/foreground' % name, TILE, 330, body)


def noodle_props(name, p):
    write('world/%s/fg_sheaf' % name, 200, 230, g(sheaf(100, 226, p, 1.25)))
    b = []
    b.append(rect(20, 20, 14, 360, p['stick'], OUT, 6, rx=4))
    b.append(circle(27, 18, 10, p['noodle'], OUT, 5))
    b.append(path('M34 44 L150 70 L34 100 Z', p['ribbon'], OUT, W_MID))
    b.append(path('M34 80 L150 70 L34 100 Z', p['castle_roof_shade']))
    b.append(path('M50 66 a16 14 0 0 0 32 0 Z', p['bowl'], OUT, 4))
    write('world/%s/fg_pennant' % name, 160, 385, b)
    write('world/%s/fg_fence' % name, 320, 160, g(fence(10, 310, 156, p, 130)))
    b = []
    b.append(path('M20 80 Q30 180 120 190 Q210 180 220 80 Z', p['bowl'], OUT, W_MID))
    b.append(path('M26 110 Q120 128 214 110 L208 134 Q120 150 32 134 Z', p['bowl_band']))
    b.append(path('M150 90 Q200 100 212 84 Q206 160 140 180 Q190 140 150 90 Z', p['bowl_shade']))
    b.append(path('M20 80 Q30 180 120 190 Q210 180 220 80 Z', None, OUT, W_MID))
    b.append(ellipse(120, 80, 100, 16, p['broth'], OUT, 6))
    for k in range(-3, 4):
        b.append(path(wavy(120 + k * 20, 84, 50, 5, 2), None, OUT, 11))
        b.append(path(wavy(120 + k * 20, 84, 50, 5, 2), None, p['noodle'], 5))
    b.append(line(150, 60, 230, 10, OUT, 14))
    b.append(line(150, 60, 230, 10, p['stick'], 7))
    b.append(line(164, 66, 236, 26, OUT, 14))
    b.append(line(164, 66, 236, 26, p['stick'], 7))
    b.append(rect(90, 186, 60, 14, p['bowl_shade'], OUT, 5, rx=4))
    write('world/%s/fg_bowl' % name, 240, 205, b)


def make():
    name, p = 'noodle', NOODLE
    sky_layer(name, p)
    stars_layer(name, p, count=60, seed=67, kinds=('pollen', 'sparkle', 'dot'))
    clouds_layer(name, 'bigclouds', 500, p, spread(4, 61, 210, 330, 440, 620, 120, 160))
    clouds_layer(name, 'smallclouds', 300, dict(p, cloud=p['cloud2']), spread(6, 62, 110, 250, 150, 260, 55, 80))
    noodle_background(name, p)
    noodle_midground(name, p)
    noodle_foreground(name, p)
    noodle_props(name, p)
