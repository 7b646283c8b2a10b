"""The thirteen throwing weapons (items 101..113): flight pictures pointing
right (spinning ones on a square so a turn never leaves the picture) and a
hit burst in each weapon's colours. Writes assets/sprites/weapons/<key>/
fly_*, hit_* and data/anim/weapons/<key>_fly.json, <key>_hit.json."""
import math
from svgkit import *  # noqa: F401,F403
from animsets import loop, one_shot

W = 3.5          # outline width of the small weapons
METAL, METAL_SHADE, METAL_HI = '#d3dce8', '#8e9bb0', '#f4f8fc'
WOOD, WOOD_SHADE = '#d99a5e', '#a8683a'
RED, RED_SHADE = '#e8413c', '#b52b2f'
GOLD, GOLD_SHADE = '#ffcf3d', '#e09a1f'


def turn(parts, a, cx, cy):
    return g(parts, transform='rotate(%s %s %s)' % (n(a), n(cx), n(cy))) if a else g(parts)


# ---------------------------------------------------------------- the weapons, drawn around their own centre

def kunai(f):
    # 72x26, a bigger copy of the figure's kunai with a glint running down the blade
    o = [circle(10, 13, 6.5, None, OUT, 7), circle(10, 13, 6.5, None, METAL_SHADE, 3),
         rect(16, 9, 22, 8, RED, OUT, W, rx=2)]
    for x in (21, 27, 33):
        o.append(line(x, 9.5, x + 2, 16.5, RED_SHADE, 2))
    o += [path('M37 13 L45 5 L69 13 L45 21 Z', METAL, OUT, W), path('M45 13 L69 13 L45 21 Z', METAL_SHADE),
          path('M37 13 L45 5 L69 13 L45 21 Z', None, OUT, W)]
    gx = (48, 56)[f]
    o.append(path(sparkle_d(gx, 10, 4.5), '#ffffff'))
    return 72, 26, o


def shuriken(f):
    cx = cy = 24
    a0 = f * 22.5
    pts = []
    for k in range(8):
        a = math.radians(a0 + k * 45)
        r = 21 if k % 2 == 0 else 7.5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    o = [path(pts_d(pts), METAL, OUT, W)]
    for k in range(4):   # the shaded half of each blade
        a = math.radians(a0 + k * 90)
        b = math.radians(a0 + k * 90 + 45)
        o.append(poly([(cx, cy), (cx + 20 * math.cos(a), cy + 20 * math.sin(a)),
                       (cx + 7 * math.cos(b), cy + 7 * math.sin(b))], METAL_SHADE))
    o.append(path(pts_d(pts), None, OUT, W))
    o.append(circle(cx, cy, 5, '#5b6b82', OUT, W))
    return 48, 48, o


def chopsticks(f):
    spread = (0, 2)[f]
    o = []
    for y0, y1 in ((7 - spread, 11), (19 + spread, 15)):
        d = 'M4 %s L72 %s' % (n(y0), n(y1))
        o += [path(d, None, OUT, 9), path(d, None, WOOD, 5), path('M4 %s L22 %s' % (n(y0), n(y0 + (y1 - y0) * 0.26)), None, RED, 5)]
    o.append(rect(22, 8.5, 4, 9, GOLD, OUT, 2, rx=1))
    return 76, 26, o


def fork(f):
    o = [path('M4 14 Q20 11 40 13 L40 15 Q20 17 4 14 Z', METAL_SHADE, OUT, W),
         rect(2, 9.5, 18, 9, RED, OUT, W, rx=4.5)]
    for y in (7, 14, 21):   # tines first, so the head covers their roots
        d = 'M48 %s L72 %s' % (n(y), n(y + (y - 14) * 0.08))
        o += [path(d, None, OUT, 6.5), path(d, None, METAL, 2.5)]
    o += [path('M38 9 Q44 4 51 5 L51 23 Q44 24 38 19 Q35 14 38 9 Z', METAL, OUT, W),
          path('M41 10 Q45 7 49 8', None, METAL_HI, 2)]
    return 76, 28, o


def fish(f):
    body, shade, belly = '#5ab4e8', '#3a86c0', '#dff3ff'
    flap = (-7, 0, 7)[f]
    o = [path('M20 18 L4 %s L8 18 L4 %s Z' % (n(6 + flap), n(30 + flap)), shade, OUT, W),
         path('M18 18 Q36 2 60 10 Q72 14 74 18 Q72 22 60 26 Q36 34 18 18 Z', body, OUT, W),
         path('M26 21 Q40 30 60 25 Q68 23 72 19 Q60 24 40 24 Z', belly),
         path('M38 6 Q44 0 52 7', shade, OUT, 3),
         path('M32 13 Q36 18 32 23', None, shade, 2.5), path('M40 11 Q45 18 40 25', None, shade, 2.5),
         circle(64, 15, 3.5, '#ffffff', OUT, 2), circle(65, 15, 1.6, OUT),
         path('M18 18 Q36 2 60 10 Q72 14 74 18 Q72 22 60 26 Q36 34 18 18 Z', None, OUT, W)]
    return 78, 36, o


def hammer(f):
    cx = cy = 32
    a = f * 90
    o = [rect(8, 29, 36, 7, WOOD, OUT, W, rx=3), rect(8, 29, 10, 7, RED, OUT, W, rx=3),
         rect(40, 12, 18, 40, '#f2a23c', OUT, W, rx=5), rect(40, 12, 18, 8, '#ffd08a', rx=4),
         rect(44, 12, 5, 40, '#d9832a'), rect(40, 12, 18, 40, None, OUT, W, rx=5),
         line(42, 26, 56, 26, '#c26f1e', 2), line(42, 38, 56, 38, '#c26f1e', 2)]
    return 64, 64, [turn(o, a, cx, cy)]


def moneystack(f):
    green, dark, light = '#7bd65a', '#4f9a36', '#c8f0b0'
    lift = (0, -2, 1)[f]
    o = []
    for k, dy in enumerate((12, 6, 0)):
        y = 10 + dy
        o.append(rect(6, y + (lift if k == 2 else 0), 60, 16, green if k != 1 else light, OUT, W, rx=2))
    o.append(rect(14, 14 + lift, 44, 8, None, dark, 2, rx=4))
    o.append(circle(36, 18 + lift, 4, dark))
    o.append(rect(30, 8 + lift, 12, 28 - lift, '#fff4de', OUT, W, rx=1.5))   # the paper band
    o.append(line(36, 14 + lift, 36, 30, GOLD_SHADE, 2))
    return 72, 40, o


def glove(f):
    red, shade, hi = '#e8413c', '#b52b2f', '#ff8a7a'
    o = [rect(4, 10, 20, 22, '#ffffff', OUT, W, rx=4), line(8, 14, 8, 28, '#d6cfc2', 2.5),
         path('M22 8 Q40 2 58 6 Q72 10 70 22 Q72 36 56 38 Q38 40 22 34 Z', red, OUT, W),
         path('M26 30 Q44 36 60 33 Q68 30 69 24 Q66 34 50 34 Q36 34 26 30 Z', shade),
         path('M30 12 Q46 8 58 10', None, hi, 4),
         path('M30 24 Q40 30 48 24 Q50 18 44 18', None, OUT, 3),
         path('M22 8 Q40 2 58 6 Q72 10 70 22 Q72 36 56 38 Q38 40 22 34 Z', None, OUT, W)]
    return 74, 42, [turn(o, (0, -3)[f], 40, 21)]


def baguette(f):
    crust, shade, cut = '#e3a55a', '#b87634', '#ffe2a8'
    d = 'M6 16 Q6 8 18 7 L68 6 Q78 8 78 14 Q78 21 68 22 L18 23 Q6 23 6 16 Z'
    o = [path(d, crust, OUT, W), path('M8 17 Q10 22 18 22 L68 21 Q76 20 77 15 Q74 19 66 19 L18 20 Q10 20 8 17 Z', shade)]
    for x in (18, 32, 46, 60):
        o.append(path('M%s 17 Q%s 11 %s 9' % (n(x), n(x + 4), n(x + 9)), None, cut, 4))
    o.append(path(d, None, OUT, W))
    return 84, 30, [turn(o, (0, 2)[f], 42, 15)]


def plane(f):
    white, shade, fold = '#ffffff', '#d9e4f2', '#b9c8dc'
    up = (0, 3)[f]
    o = [path('M4 %s L72 20 L26 22 Z' % n(6 + up), white, OUT, W),
         path('M26 22 L72 20 L18 %s Z' % n(34 - up), shade, OUT, W),
         path('M26 22 L72 20 L30 27 Z', fold, OUT, 2.5),
         line(12, 12 + up * 0.7, 60, 19.5, fold, 1.8)]
    return 76, 40, o


def bone(f):
    cx = cy = 32
    knobs = [(11, 26.5), (11, 37.5), (53, 26.5), (53, 37.5)]
    o = [circle(x, y, 7, OUT, OUT, 2 * W) for x, y in knobs]
    o.append(rect(11, 27, 42, 10, OUT, OUT, 2 * W))
    o += [circle(x, y, 7, '#fbf4e4') for x, y in knobs]
    o.append(rect(11, 27, 42, 10, '#fbf4e4'))
    o.append(rect(14, 33, 36, 4, '#e6d8bc'))
    o += [circle(x, y + 2.5, 3.5, '#e6d8bc') for x, y in knobs[1::2]]
    return 64, 64, [turn(o, f * 45, cx, cy)]


def lollipop(f):
    cx, cy, r = 58, 18, 16
    o = [rect(2, 15.5, 44, 5, '#ffffff', OUT, W, rx=2.5), circle(cx, cy, r, '#ff6fb5', OUT, W)]
    sp = []
    for k in range(40):
        t = k / 39
        a = t * 2.6 * math.pi + math.radians(f * 40)
        sp.append((cx + (2 + 12 * t) * math.cos(a), cy + (2 + 12 * t) * math.sin(a)))
    o.append(path(smooth_d(sp, closed=False), None, '#ffffff', 4.5))
    o.append(ellipse(cx - 6, cy - 8, 4.5, 2.5, '#ffffff', transform='rotate(-30 %s %s)' % (n(cx - 6), n(cy - 8))))
    o.append(circle(cx, cy, r, None, OUT, W))
    o.append(path('M40 14 Q38 10 44 8 L44 28 Q38 26 40 22 Z', '#7fd3c6', OUT, 2.5))   # a little bow
    return 78, 36, o


def scroll(f):
    paper, paper_shade, rod = '#fbf1dc', '#e8d3a8', '#a8683a'
    o = [rect(14, 6, 48, 22, paper, OUT, W, rx=2), rect(14, 20, 48, 8, paper_shade, rx=2),
         rect(14, 6, 48, 22, None, OUT, W, rx=2),
         path('M24 12 l6 0 M22 17 l10 0 M40 12 l10 0 M42 17 l6 0', None, '#c9a26a', 2.5),
         rect(6, 4, 10, 26, rod, OUT, W, rx=4), rect(60, 4, 10, 26, rod, OUT, W, rx=4)]
    wave = (0, 3, -2)[f]
    tie = 'M36 28 Q34 34 %s 36 M40 28 Q44 34 %s 37' % (n(28 + wave), n(48 - wave))
    o += [path(tie, None, OUT, 6.5), path(tie, None, RED, 3),
          rect(33, 5, 10, 24, RED, OUT, 2.5, rx=1.5)]
    return 76, 40, o


def wobble(fn, angles):
    """Frames of a weapon that only wobbles: the same picture turned a little."""
    def frame(f):
        w, h, o = fn(0)
        return w, h, [turn(o, angles[f], w / 2, h / 2)]
    return frame


# key, drawer, frame count, fly rate, colours of the hit burst, kind of bits
WEAPONS = [
    ('kunai', kunai, 2, 10, (METAL, RED, '#ffffff'), 'shard'),
    ('shuriken', shuriken, 4, 24, (METAL, '#ffd23f', '#ffffff'), 'spark'),
    ('chopsticks', chopsticks, 2, 10, (WOOD, RED, '#fff4de'), 'grain'),
    ('fork', wobble(fork, (-3, 0, 3)), 3, 10, (METAL, '#ffd23f', '#ffffff'), 'noodle'),
    ('fish', fish, 3, 12, ('#5ab4e8', '#dff3ff', '#ffffff'), 'drop'),
    ('hammer', hammer, 4, 16, ('#f2a23c', GOLD, '#fff4de'), 'star'),
    ('moneystack', moneystack, 3, 10, ('#7bd65a', GOLD, '#fff4de'), 'coin'),
    ('glove', glove, 2, 10, ('#e8413c', '#ffd23f', '#ffffff'), 'star'),
    ('baguette', baguette, 2, 10, ('#e3a55a', '#ffe2a8', '#fff4de'), 'crumb'),
    ('plane', plane, 2, 10, ('#ffffff', '#8ecbff', '#d9e4f2'), 'scrap'),
    ('bone', bone, 4, 16, ('#fbf4e4', '#ffd23f', '#ffffff'), 'crumb'),
    ('lollipop', lollipop, 3, 10, ('#ff6fb5', '#7fd3c6', '#ffffff'), 'candy'),
    ('scroll', scroll, 3, 10, ('#fbf1dc', RED, '#f3f0ff'), 'puff'),
]


# ---------------------------------------------------------------- hit bursts, 120x120

HIT = 120
HIT_FRAMES = 5
FADE = [None, None, None, 0.55, 0.2]   # the last frames fade out


def bit(kind, x, y, a, s, cols, outline):
    """One flying bit of a burst, size s, turned a degrees."""
    line_col = OUT if outline else None
    lw = 2.5 if outline else 0
    tr = 'translate(%s %s) rotate(%s)' % (n(x), n(y), n(a))
    c1, c2 = cols[:2]
    if kind == 'shard':
        o = [poly([(-s, 0), (0, -s * 0.45), (s, 0), (0, s * 0.45)], c1, line_col, lw)]
    elif kind in ('spark', 'star'):
        o = [path(pts_d(star_pts(0, 0, s, s * 0.45)), c2 if kind == 'star' else '#ffd23f', line_col, lw)]
    elif kind == 'grain':
        o = [ellipse(0, 0, s * 0.8, s * 0.45, '#ffffff', line_col, lw)]
    elif kind == 'noodle':
        o = [path('M%s 0 Q%s %s 0 0 Q%s %s %s 0' % (n(-s), n(-s / 2), n(-s / 2), n(s / 2), n(s / 2), n(s)),
                  None, OUT if outline else '#e0a64a', 5 if outline else 3),
             path('M%s 0 Q%s %s 0 0 Q%s %s %s 0' % (n(-s), n(-s / 2), n(-s / 2), n(s / 2), n(s / 2), n(s)),
                  None, '#ffd98a', 3)] if outline else [
            path('M%s 0 Q%s %s 0 0 Q%s %s %s 0' % (n(-s), n(-s / 2), n(-s / 2), n(s / 2), n(s / 2), n(s)),
                 None, '#ffd98a', 3)]
    elif kind == 'drop':
        o = [path('M0 %s Q%s 0 0 %s Q%s 0 0 %s Z' % (n(-s), n(s * 0.7), n(s * 0.6), n(-s * 0.7), n(-s)),
                  '#8fd4ff', line_col, lw)]
    elif kind == 'coin':
        o = [circle(0, 0, s * 0.6, GOLD, line_col, lw), circle(0, 0, s * 0.3, GOLD_SHADE)]
    elif kind == 'crumb':
        o = [circle(0, 0, s * 0.45, c1, line_col, lw)]
    elif kind == 'scrap':
        o = [poly([(-s * 0.6, -s * 0.4), (s * 0.7, -s * 0.2), (-s * 0.2, s * 0.6)], '#ffffff', line_col, lw)]
    elif kind == 'candy':
        o = [path(pts_d(star_pts(0, 0, s * 0.8, s * 0.4)), c2, line_col, lw)]
    else:  # puff
        o = [circle(0, 0, s * 0.7, '#f3f0ff', line_col, lw)]
    return g(o, transform=tr)


# per frame: flash radius, ring radius and width, ray start and length, bit distance and size
HIT_STEPS = [(44, 0, 0, 0, 0, 22, 8),
             (26, 30, 12, 26, 22, 34, 9),
             (12, 42, 7, 38, 16, 44, 8),
             (0, 50, 4, 48, 8, 51, 7),
             (0, 55, 2.5, 0, 0, 56, 6)]


def hit_frame(i, cols, kind):
    flash, ring_r, ring_w, ray0, ray_len, bit_r, bit_s = HIT_STEPS[i]
    c = HIT / 2
    c1, c2, c3 = cols
    outline = i < 3
    o = []
    if ring_r:
        o.append(path(ring_d(c, c, ring_r, ring_r - ring_w), c2))
    if ray_len:
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            wd = ray_len * 0.28
            px, py = -math.sin(a), math.cos(a)
            r1 = ray0 + ray_len
            pts = [(c + ray0 * math.cos(a) + px * wd, c + ray0 * math.sin(a) + py * wd),
                   (c + r1 * math.cos(a), c + r1 * math.sin(a)),
                   (c + ray0 * math.cos(a) - px * wd, c + ray0 * math.sin(a) - py * wd)]
            o.append(poly(pts, c1 if k % 2 else c3, OUT if outline else None, 3 if outline else 0))
    if flash:
        o.append(path(pts_d(star_pts(c, c, flash, flash * 0.5, 8, rot=-90 + 7 * i)), c3, OUT, 3.5))
        o.append(path(pts_d(star_pts(c, c, flash * 0.62, flash * 0.3, 8, rot=-90 + 7 * i)), c1))
        o.append(circle(c, c, flash * 0.22, '#ffffff'))
    # the weapon's own bits flying out
    for k in range(6):
        a = math.radians(k * 60 + 10 + 6 * i)
        o.append(bit(kind, c + bit_r * math.cos(a), c + bit_r * math.sin(a), k * 47 + i * 35, bit_s, cols, outline))
    return [g(o, opacity=FADE[i])] if FADE[i] else o


def make():
    for key, fn, count, rate, cols, kind in WEAPONS:
        names = []
        for f in range(count):
            w, h, o = fn(f)
            write('weapons/%s/fly_%d' % (key, f), w, h, o)
            names.append('weapons/%s/fly_%d' % (key, f))
        loop('weapons/%s_fly' % key, 'Fly', names, rate)
        hits = []
        for i in range(HIT_FRAMES):
            write('weapons/%s/hit_%d' % (key, i), HIT, HIT, hit_frame(i, cols, kind))
            hits.append('weapons/%s/hit_%d' % (key, i))
        one_shot('weapons/%s_hit' % key, 'Hit', hits, 16)
