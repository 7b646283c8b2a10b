"""Above the clouds, and the final boss's dark fortress tower city."""
from world_base import *  # noqa: F401,F403

CLOUDS = dict(
    sky=[(0, '#3f9fe8'), (0.35, '#7cc6f4'), (0.7, '#c6ebfd'), (1, '#effaff')],
    sun=(520, 170, 80, '#fff8d0'), sun_core='#ffffff',
    stars=['#ffffff', '#fff3b0'],
    cloud=dict(fill='#ffffff', shade='#d3e8f8', hi=None, line='#8db4da', sw=5),
    cloud2=dict(fill='#ffffff', shade='#dbedfa', hi=None, line='#9cc0e0', sw=4),
    far_cloud=dict(fill='#eaf6fe', shade='#d6eaf8', hi=None, line='#b9d6ee', sw=5),
    far_bank='#dcefff', far_bank_line='#bcd8f0',
    rainbow=['#ff8a8a', '#ffc36b', '#fff08a', '#9fe39a', '#8ac8ff', '#b9a0ff'],
    island_rock='#9a8aa8', island_rock_shade='#7a6a8c', island_band='#8a7a9a',
    grass='#7dd36a', grass_shade='#56b04e', tree='#5cc070', tree_shade='#3f9a55', trunk='#8a5a3a',
    shrine='#e2483d', shrine_shade='#b3332d', shrine_roof='#4a3a6a', stone='#d9d3e6', stone_shade='#b5aecb',
    floor='#ffffff', floor_shade='#d9ecfa', floor_deep='#bcd9f2', floor_line='#2b1d2e',
)

TOWER = dict(
    sky=[(0, '#0c0416'), (0.4, '#230c36'), (0.7, '#43145a'), (1, '#74206a')],
    sun=(1620, 210, 86, '#f7c8ec'), sun_core='#fde6f7',
    stars=['#ff5fd2', '#ffc8f0', '#ffffff', '#c08aff'],
    cloud=dict(fill='#3a1a50', shade='#2a1040', hi=None, line='#160822', sw=5),
    cloud2=dict(fill='#45205e', shade='#321550', hi=None, line='#1a0a28', sw=4),
    far1='#3a1f56', far1_line='#4a2a6a', far2='#2c1544', far2_line='#3c1f58', far_window='#ff4fc8',
    stone='#5b3b7a', stone_shade='#43295e', stone_hi='#7c5aa2', stone_dark='#2e1a44', roof='#24123a',
    roof_hi='#3e2260', banner='#e0249a', banner_shade='#a8176f', emblem='#ffd1f3', window='#ff5fd2',
    window_glow='#ff4fc8', metal='#3a3046', metal_hi='#6a5a7e', flame='#ff4fc8', flame2='#ffd1f3',
    brick='#4a2f66', brick_shade='#382250', brick_top='#6a4a8c', rune='#ff4fc8', mortar='#2a173e',
)


def rainbow(cx, cy, r, cols, op=0.45):
    out = []
    w = 16
    for i, c in enumerate(cols):
        rr = r - i * w
        out.append(path('M%s %s A%s %s 0 0 1 %s %s' % (n(cx - rr), n(cy), n(rr), n(rr), n(cx + rr), n(cy)), None, c,
                        w + 1, opacity=op, stroke_linecap='butt'))
    return out


def puff_row(y, r, k, col, line_col=None, sw=0, seed=0, jitter=0.15, width=TILE):
    """Circles evenly along a row, a whole number per tile so it tiles."""
    rr = rng(seed)
    cs = []
    step = width / k
    for i in range(k + 2):
        x = (i - 1) * step + rr.uniform(-jitter, jitter) * step
        cs.append((x, y + rr.uniform(-0.12, 0.12) * r, r * rr.uniform(0.85, 1.15)))
    # make the ends match: the first and the last extra circles mirror the tile
    cs[0] = (cs[-2][0] - width, cs[-2][1], cs[-2][2])
    cs[-1] = (cs[1][0] + width, cs[1][1], cs[1][2])
    out = []
    if line_col:
        out += [circle(x, y_, r_, line_col, line_col, sw * 2) for x, y_, r_ in cs]
    out += [circle(x, y_, r_, col) for x, y_, r_ in cs]
    return out, cs


def clouds_background(name, p):
    body = []
    B = 700
    body += wrap(1500, 420, lambda xx: rainbow(xx, 560, 400, p['rainbow']))
    items = [(200, 470, 520, 230), (860, 490, 420, 190), (1350, 470, 560, 250), (2000, 480, 480, 210)]
    for i, (x, by, w, h) in enumerate(items):
        body += wrap(x, w / 2 + 30, lambda xx: cloud(xx, by + 40, w, h, p['far_cloud'], 50 + i, 5, False))
    o, _ = puff_row(560, 70, 24, p['far_bank'], p['far_bank_line'], 5, 3)
    body += o
    body.append(rect(-10, 560, TILE + 20, 150, p['far_bank']))
    write('world/%s/background' % name, TILE, B, body)


def floating_island(x, y, w, p, seed, shrine=False, trees=2):
    r = rng(seed)
    o = []
    depth = w * 0.55
    pts = [(x - w / 2, y), (x - w * 0.38, y + depth * 0.35), (x - w * 0.18, y + depth * 0.7), (x, y + depth),
           (x + w * 0.16, y + depth * 0.62), (x + w * 0.36, y + depth * 0.3), (x + w / 2, y)]
    d = smooth_d(pts, False, 0.7) + ' Z'
    o.append(path(d, p['island_rock'], OUT, W_MID))
    o.append(path(smooth_d([(x + w * 0.05, y + 6), (x + w * 0.3, y + depth * 0.28), (x + w * 0.12, y + depth * 0.6),
                            (x + w * 0.02, y + depth * 0.85), (x + w * 0.02, y + 6)], True, 0.6),
                  p['island_rock_shade']))
    for k in range(1, 3):
        yy = y + depth * k * 0.25
        o.append(line(x - w * (0.36 - k * 0.08), yy, x + w * (0.3 - k * 0.08), yy, p['island_band'], 6))
    o.append(path(d, None, OUT, W_MID))
    # grass cap
    o.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        n(x - w / 2 - 10), n(y + 4), n(x - w * 0.3), n(y - 26), n(x), n(y - 24), n(x + w * 0.3), n(y - 26),
        n(x + w / 2 + 10), n(y + 4), n(x + w / 2 - 10), n(y + 20), n(x), n(y + 8), n(x - w / 2 + 10), n(y + 20)),
        p['grass'], OUT, W_MID))
    o.append(path('M%s %s Q%s %s %s %s' % (n(x - w / 2 + 4), n(y + 8), n(x), n(y - 4), n(x + w / 2 - 4), n(y + 8)),
                  None, p['grass_shade'], 6))
    for t in range(trees):
        tx = x - w * 0.28 + t * w * 0.34 + r.uniform(-10, 10)
        th = r.uniform(60, 90)
        o.append(rect(tx - 6, y - 20 - th * 0.5, 12, th * 0.5 + 8, p['trunk'], OUT, 5))
        o += [circle(tx, y - 20 - th * 0.5 - 22, 34, p['tree'], OUT, 6),
              circle(tx + 8, y - 20 - th * 0.5 - 16, 22, p['tree_shade']),
              circle(tx - 6, y - 20 - th * 0.5 - 28, 22, p['tree']),
              circle(tx - 12, y - 20 - th * 0.5 - 34, 8, lighter(p['tree'], 0.35))]
    if shrine:
        sx = x + w * 0.22
        o.append(rect(sx - 34, y - 86, 68, 70, p['stone'], OUT, 6))
        o.append(rect(sx - 10, y - 60, 20, 44, OUT))
        o += roof(sx - 40, sx + 40, y - 84, 36, 18, p['shrine'], p['shrine_shade'], 6, cap=p['shrine_roof'])
    # wisps of cloud under the island
    wc = dict(fill='#ffffff', shade=p['floor_shade'], line=p['cloud']['line'], hi=None)
    o.append(cloud(x - w * 0.22, y + depth * 0.55, w * 0.5, 46, wc, seed, 5, False))
    o.append(cloud(x + w * 0.3, y + depth * 0.32, w * 0.34, 36, wc, seed + 1, 5, False))
    return o


def clouds_midground(name, p):
    body = []
    spots = [(260, 240, 300, 1, False, 2), (820, 170, 220, 2, True, 1), (1320, 260, 340, 3, False, 3),
             (1900, 200, 260, 4, True, 1)]
    for x, y, w, s, sh, t in spots:
        body += wrap(x, w / 2 + 60, lambda xx: floating_island(xx, y, w, p, s, sh, t))
    o, _ = puff_row(440, 60, 30, p['floor_shade'], p['far_bank_line'], 5, 7)
    body += o
    body.append(rect(-10, 440, TILE + 20, 80, p['floor_shade']))
    write('world/%s/midground' % name, TILE, 500, body)


def cloud_floor(name, p):
    body = []
    top = 100
    r0 = 46
    o, cs = puff_row(top + r0, r0, 36, p['floor'], OUT, W_MID / 2 + 0.5, 9, 0.04)
    body += o
    body.append(rect(-10, top + r0, TILE + 20, 340 - top - r0, p['floor']))
    # a shaded lower band and a deeper one, each with a puffy edge
    o, _ = puff_row(222, 44, 32, p['floor_shade'], None, 0, 5, 0.1)
    body += o
    body.append(rect(-10, 222, TILE + 20, 120, p['floor_shade']))
    o, _ = puff_row(292, 40, 36, p['floor_deep'], None, 0, 6, 0.1)
    body += o
    body.append(rect(-10, 292, TILE + 20, 50, p['floor_deep']))
    # soft shade crescents under the top puffs
    for x, y_, r_ in cs:
        body.append(path('M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z' % (
            n(x - r_ * 0.8), n(y_ + r_ * 0.2), n(r_), n(r_), n(x + r_ * 0.9), n(y_ + r_ * 0.1),
            n(r_ * 1.1), n(r_ * 0.9), n(x - r_ * 0.8), n(y_ + r_ * 0.2)), p['floor_shade'], opacity=0.8))
    write('world/%s/foreground' % name, TILE, 330, body)


def clouds_props(name, p):
    c = dict(fill='#ffffff', shade=p['floor_shade'], line=OUT, hi=None)
    cs = [(58, 104, 40), (108, 72, 52), (166, 92, 44), (120, 112, 34), (196, 118, 26), (34, 124, 22)]
    b = [circle(x, y, r_, OUT, OUT, W_MID * 2) for x, y, r_ in cs]
    b += [circle(x, y, r_, p['floor_shade']) for x, y, r_ in cs]
    b += [circle(x - 4, y - 6, r_ - 6, '#ffffff') for x, y, r_ in cs]
    b.append(rect(30, 118, 180, 26, OUT, rx=13))
    b.append(rect(34, 118, 172, 22, p['floor_shade'], rx=11))
    b.append(ellipse(94, 52, 16, 8, p['floor_shade'], opacity=0.0))
    write('world/%s/fg_puff' % name, 240, 150, b)
    b = []
    b.append(rect(50, 60, 70, 290, p['stone'], OUT, W_MID))
    b.append(rect(96, 66, 18, 280, p['stone_shade']))
    for y in (120, 200, 280):
        b.append(line(56, y, 114, y, p['stone_shade'], 5))
    b.append(path('M40 60 L130 60 L118 40 L100 50 L84 30 L66 48 L52 38 Z', p['stone'], OUT, W_MID))
    b.append(rect(30, 340, 110, 24, p['stone'], OUT, W_MID, rx=5))
    b.append(cloud(85, 378, 170, 80, c, 7, 7, False))
    write('world/%s/fg_pillar' % name, 170, 380, b)
    b = []
    for x in (70, 250):
        b.append(rect(x - 14, 70, 28, 220, p['shrine'], OUT, W_MID))
        b.append(rect(x + 2, 76, 8, 210, p['shrine_shade']))
    b.append(rect(36, 110, 248, 22, p['shrine'], OUT, W_MID))
    b.append(path('M10 56 Q160 70 310 56 L300 30 Q160 44 20 30 Z', p['shrine_roof'], OUT, W_MID))
    b.append(rect(140, 66, 40, 44, p['stone'], OUT, 5))
    b.append(cloud(70, 300, 130, 60, c, 8, 7, False))
    b.append(cloud(250, 300, 130, 60, c, 9, 7, False))
    write('world/%s/fg_gate' % name, 320, 300, b)


# ---------------------------------------------------------------- tower

def spire(x, w, h, bottom, col, line_col, win, seed, sw=W_FAR):
    r = rng(seed)
    top = bottom - h
    o = [rect(x - w / 2, top, w, h + 10, col, line_col, sw)]
    o.append(poly([(x - w / 2 - 8, top + 2), (x, top - w * 1.6), (x + w / 2 + 8, top + 2)], col, line_col, sw))
    o.append(rect(x - w / 2 - 6, top - 4, w + 12, 10, col, line_col, sw))
    for j in range(int(h / 50)):
        if r.random() < 0.5:
            o.append(rect(x - 4, top + 24 + j * 50, 8, 16, win, rx=3, opacity=r.uniform(0.5, 0.9)))
    return o


def tower_background(name, p):
    body = []
    B = 700
    r = rng(121)
    x = 0
    while x < TILE:
        w = r.uniform(40, 80)
        h = r.uniform(200, 420)
        body += wrap(x, w, lambda xx: spire(xx, w, h, B - 150, p['far1'], p['far1_line'], p['far_window'], int(x)))
        x += r.uniform(70, 140)
    body.append(rect(-10, B - 160, TILE + 20, 170, p['far1']))
    x = 40
    while x < TILE:
        w = r.uniform(60, 110)
        h = r.uniform(140, 300)
        body += wrap(x, w, lambda xx: spire(xx, w, h, B - 60, p['far2'], p['far2_line'], p['far_window'], int(x) + 3))
        x += r.uniform(120, 220)
    # a bridge between spires
    body.append(rect(-10, B - 240, TILE + 20, 14, p['far2'], p['far2_line'], 4))
    body.append(rect(-10, B - 70, TILE + 20, 80, p['far2']))
    write('world/%s/background' % name, TILE, B, body)


def battlement_wall(x0, x1, top, bottom, p):
    o = [rect(x0, top, x1 - x0, bottom - top + 10, p['stone'], OUT, W_MID)]
    o.append(rect(x0, top + 40, x1 - x0, 14, p['stone_shade']))
    merl = 44
    for x in range(int(x0), int(x1) - merl + 1, merl * 2):
        o.append(rect(x, top - 34, merl, 38, p['stone'], OUT, W_MID))
        o.append(rect(x + merl - 12, top - 30, 8, 30, p['stone_shade']))
    # brick lines
    for j, y in enumerate(range(int(top) + 70, int(bottom), 40)):
        o.append(line(x0 + 6, y, x1 - 6, y, p['stone_shade'], 4))
        off = 0 if j % 2 == 0 else 40
        for x in range(int(x0) + off + 20, int(x1) - 10, 80):
            o.append(line(x, y, x, y + 40, p['stone_shade'], 4))
    return o


def fort_tower(x, w, h, bottom, p, seed):
    r = rng(seed)
    top = bottom - h
    o = [rect(x - w / 2, top, w, h + 10, p['stone'], OUT, W_MID)]
    o.append(rect(x + w / 2 - w * 0.22, top + 4, w * 0.22 - 4, h, p['stone_shade']))
    o.append(rect(x - w / 2 + 6, top + 4, 10, h, p['stone_hi'], opacity=0.6))
    # windows
    for j in range(int((h - 80) / 70)):
        wy = top + 50 + j * 70
        o.append(circle(x, wy + 16, 30, p['window_glow'], opacity=0.2))
        o.append(path('M%s %s L%s %s L%s %s Q%s %s %s %s Z' % (n(x - 12), n(wy + 34), n(x - 12), n(wy + 10),
                                                            n(x), n(wy - 2), n(x + 12), n(wy + 10), n(x + 12),
                                                            n(wy + 34)), p['window'], OUT, 5))
    # cone roof with spikes
    o.append(poly([(x - w / 2 - 18, top + 6), (x, top - w * 0.9), (x + w / 2 + 18, top + 6)], p['roof'], OUT, W_MID))
    o.append(poly([(x + 4, top - w * 0.8), (x + w / 2 + 10, top + 2), (x + 10, top + 2)], p['roof_hi']))
    o.append(poly([(x - w / 2 - 18, top + 6), (x, top - w * 0.9), (x + w / 2 + 18, top + 6)], None, OUT, W_MID))
    o.append(line(x, top - w * 0.9, x, top - w * 0.9 - 40, OUT, 6))
    o.append(path('M%s %s l34 10 l-34 10 Z' % (n(x + 2), n(top - w * 0.9 - 40)), p['banner'], OUT, 4))
    # hanging banner
    if r.random() < 0.8:
        by = top + 20
        o.append(path('M%s %s L%s %s L%s %s L%s %s L%s %s Z' % (
            n(x - 26), n(by), n(x + 26), n(by), n(x + 26), n(by + 110), n(x), n(by + 92), n(x - 26), n(by + 110)),
            p['banner'], OUT, 6))
        o.append(path('M%s %s L%s %s L%s %s L%s %s Z' % (n(x + 10), n(by + 4), n(x + 22), n(by + 4),
                                                      n(x + 22), n(by + 100), n(x + 10), n(by + 92)),
                      p['banner_shade']))
        o.append(path(sparkle_d(x, by + 44, 16, 0.3), p['emblem'], OUT, 3))
    return o


def tower_midground(name, p):
    body = []
    body += battlement_wall(-10, TILE + 10, 300, 500, p)
    # gate
    for gx in (600, 1800):
        body += wrap(gx, 80, lambda xx: [path('M%s 500 L%s 410 Q%s 350 %s 410 L%s 500 Z' % (
            n(xx - 60), n(xx - 60), n(xx), n(xx + 60), n(xx + 60)), p['stone_dark'], OUT, W_MID)] +
            [line(xx + k * 24, 380 if k == 0 else 392, xx + k * 24, 500, p['metal_hi'], 5) for k in range(-2, 3)])
    towers = [(160, 100, 300, 1), (1000, 90, 270, 2), (1320, 120, 330, 3), (2200, 100, 290, 4)]
    for x, w, h, s in towers:
        body += wrap(x, w / 2 + 30, lambda xx: fort_tower(xx, w, h, 500, p, s))
    # chains of glowing lanterns along the wall
    for x in range(60, TILE, 300):
        body += wrap(x, 20, lambda xx: [circle(xx, 360, 26, p['window_glow'], opacity=0.25),
                                        rect(xx - 9, 346, 18, 28, p['window'], OUT, 4, rx=4),
                                        line(xx, 330, xx, 346, OUT, 4)])
    write('world/%s/midground' % name, TILE, 500, body)


def tower_foreground(name, p):
    body = []
    top = 100
    body.append(rect(-10, top, TILE + 20, 240, p['brick']))
    body.append(rect(-10, top, TILE + 20, 30, p['brick_top'], OUT, W_MID))
    for x in range(0, TILE, 120):
        body.append(line(x, top + 4, x, top + 26, p['brick'], 5))
    for j, y in enumerate(range(top + 30, 330, 50)):
        body.append(line(-10, y, TILE + 10, y, p['mortar'], 6))
        off = 0 if j % 2 == 0 else 100
        for x in range(off, TILE, 200):
            body.append(line(x, y, x, y + 50, p['mortar'], 6))
            body.append(rect(x + 8, y + 34, 184, 10, p['brick_shade'], rx=3))
    r = rng(131)
    for i in range(10):
        x = i * 240 + 60
        y = top + 62 + (i % 3) * 50
        body.append(rect(x - 4, y - 14, 48, 34, p['rune'], opacity=0.18, rx=8))
        body.append(path('M%s %s l12 -10 l12 10 l12 -10 M%s %s l0 14' % (n(x), n(y), n(x + 18), n(y)), None,
                         p['rune'], 4))
    body.append(line(-10, top, TILE + 10, top, OUT, W_MID))
    write('world/%s/foreground' % name, TILE, 330, body)


def tower_props(name, p):
    b = []
    b.append(circle(80, 60, 70, p['window_glow'], opacity=0.22))
    b.append(path('M40 92 Q36 54 60 30 Q62 56 76 40 Q80 12 96 4 Q98 40 112 34 Q124 60 118 92 Z', p['flame'], OUT, 6))
    b.append(path('M60 92 Q60 66 76 54 Q82 72 92 64 Q104 78 100 92 Z', p['flame2']))
    b.append(path('M26 88 L134 88 L118 130 L42 130 Z', p['metal'], OUT, W_MID))
    b.append(rect(36, 96, 88, 10, p['metal_hi']))
    b.append(rect(70, 130, 20, 130, p['metal'], OUT, 6))
    b.append(path('M40 300 L80 250 L120 300 Z', p['metal'], OUT, W_MID))
    write('world/%s/fg_brazier' % name, 160, 305, b)
    b = []
    b.append(rect(22, 20, 14, 370, p['metal'], OUT, 6, rx=4))
    b.append(path('M29 20 l-10 -14 l20 0 Z', p['metal_hi'], OUT, 4))
    b.append(path('M36 50 L140 50 L140 260 L88 226 L36 260 Z', p['banner'], OUT, W_MID))
    b.append(path('M116 56 L134 56 L134 250 L116 238 Z', p['banner_shade']))
    b.append(path(sparkle_d(86, 130, 34, 0.3), p['emblem'], OUT, 5))
    b.append(circle(86, 130, 8, p['banner'], OUT, 3))
    b.append(rect(30, 44, 116, 14, p['metal'], OUT, 5, rx=4))
    write('world/%s/fg_banner' % name, 160, 395, b)
    b = []
    for i, (x, h) in enumerate([(40, 120), (90, 170), (140, 130), (190, 180), (240, 110)]):
        b.append(poly([(x - 16, 200), (x, 200 - h), (x + 16, 200)], p['metal'], OUT, 6))
        b.append(poly([(x + 2, 200 - h + 20), (x + 12, 196), (x + 3, 196)], p['metal_hi']))
    b.append(rect(10, 186, 260, 20, p['stone_dark'], OUT, W_MID, rx=4))
    write('world/%s/fg_spikes' % name, 280, 210, b)
    b = []
    b.append(rect(64, 80, 16, 300, p['metal'], OUT, 6))
    b.append(path('M40 380 L72 340 L104 380 Z', p['metal'], OUT, 6))
    b.append(circle(72, 70, 56, p['window_glow'], opacity=0.22))
    b.append(path('M48 40 L96 40 L90 100 L54 100 Z', p['window'], OUT, W_MID))
    b.append(path('M44 40 L72 14 L100 40 Z', p['roof'], OUT, 6))
    b.append(rect(46, 98, 52, 12, p['metal'], OUT, 5))
    b.append(path('M72 50 L72 90 M58 70 L86 70', None, p['emblem'], 4))
    write('world/%s/fg_lamp' % name, 144, 385, b)


def make():
    name, p = 'clouds', CLOUDS
    sky_layer(name, p)
    stars_layer(name, p, count=50, seed=47, kinds=('sparkle', 'sparkle', 'dot'))
    clouds_layer(name, 'bigclouds', 500, p, spread(4, 41, 220, 340, 460, 640, 130, 180))
    clouds_layer(name, 'smallclouds', 300, dict(p, cloud=p['cloud2']), spread(7, 42, 110, 260, 140, 260, 55, 80))
    clouds_background(name, p)
    clouds_midground(name, p)
    cloud_floor(name, p)
    clouds_props(name, p)
    name, p = 'tower', TOWER
    sky_layer(name, p)
    stars_layer(name, p, count=120, seed=57, kinds=('sparkle', 'dot', 'dot'))
    clouds_layer(name, 'bigclouds', 500, p, spread(4, 51, 200, 330, 460, 640, 110, 150))
    clouds_layer(name, 'smallclouds', 300, dict(p, cloud=p['cloud2']), spread(6, 52, 110, 250, 150, 260, 50, 75))
    tower_background(name, p)
    tower_midground(name, p)
    tower_foreground(name, p)
    tower_props(name, p)
