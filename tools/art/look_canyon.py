"""The barbarians' rocky barbecue canyon, and its grey twin."""
from world_base import *  # noqa: F401,F403

CANYON = dict(
    sky=[(0, '#c2653a'), (0.28, '#e2894a'), (0.5, '#f4b46a'), (0.75, '#fbd894'), (1, '#fdebc0')],
    sun=(1450, 420, 110, '#fff0c0'), sun_opacity=0.85,
    stars=['#ff9a3c', '#ffcf5a', '#ff7a2a'], ash='#8a7a70',
    cloud=dict(fill='#a08a7c', shade='#826d60', hi='#c2ad9f', line='#5e4a40', sw=5),
    cloud2=dict(fill='#b39d8e', shade='#947f72', hi=None, line='#6a564b', sw=4),
    mesa1='#e6b983', mesa1_band='#d9a570', mesa1_line='#c99463',
    mesa2='#cf8e58', mesa2_band='#bd7a47', mesa2_line='#a86a3c', smoke='#8f7d72',
    rock='#b0663a', rock_shade='#87482a', rock_hi='#d48a58', rock_band='#9c5631',
    bone='#f4ead2', bone_shade='#d7c7a4',
    hide='#c99a62', hide_shade='#a87a48', hide_mark='#8a3a2a', pole='#6b4428',
    fire='#ff8a2a', fire2='#ffd23f', fire_glow='#ffb347', meat='#a8442c', meat_shade='#7d2e1f', meat_hi='#d9714a',
    metal='#4c4448', metal_shade='#342e32',
    dirt='#c07a42', dirt_top='#dc9c5c', dirt_shade='#9c5c30', dirt_deep='#7f4626', pebble='#8a5a3a',
    crack='#6e3a20', weed='#8a9a3a',
)

GREY_CANYON = dict(
    sky=[(0, '#2c2f35'), (0.4, '#4a4e55'), (0.75, '#6f737a'), (1, '#8b8f95')],
    sun=(1450, 420, 100, '#b9bcc1'), sun_opacity=0.3,
    stars=['#ff7a2a', '#ffb347'], ash='#9a9ea4',
    cloud=dict(fill='#5a5e65', shade='#474b51', hi='#74787e', line='#33363b', sw=5),
    cloud2=dict(fill='#676b71', shade='#53575d', hi=None, line='#3b3e43', sw=4),
    mesa1='#7a7e84', mesa1_band='#70747a', mesa1_line='#676b71',
    mesa2='#63676d', mesa2_band='#595d63', mesa2_line='#4f5359', smoke='#55595f',
    rock='#6a6e74', rock_shade='#53575c', rock_hi='#868a90', rock_band='#5c6066',
    bone='#c9ccd0', bone_shade='#a5a9ae',
    hide='#7f8288', hide_shade='#65686e', hide_mark='#ff7a2a', pole='#45484d',
    fire='#ff7a2a', fire2='#ffb347', fire_glow='#ff9a4a', meat='#5e6166', meat_shade='#46494d', meat_hi='#7b7e83',
    metal='#3a3c40', metal_shade='#2a2c30',
    dirt='#6b6f75', dirt_top='#80848a', dirt_shade='#585c62', dirt_deep='#474a50', pebble='#52565b',
    crack='#3c3f44', weed='#6e7468',
)


def mesa(x, w, h, bottom, col, band, line_col, seed, sw=W_FAR):
    r = rng(seed)
    top = bottom - h
    slope = w * 0.14
    pts = [(x - slope, bottom), (x, top + h * 0.25), (x + w * 0.05, top + 6)]
    # slightly ragged flat top
    k = 5
    for i in range(1, k):
        pts.append((x + w * 0.05 + (w * 0.9) * i / k, top + r.uniform(-6, 8)))
    pts += [(x + w * 0.95, top + 6), (x + w, top + h * 0.25), (x + w + slope, bottom)]
    out = [poly(pts, col, line_col, sw)]
    # strata bands (inside the straight part)
    for j in range(1, 4):
        y = top + h * (0.22 + j * 0.17)
        if y > bottom - 20:
            break
        t = (y - top - h * 0.25) / (h * 0.75)
        lx = x - slope * max(0.0, t) + 6
        rx = x + w + slope * max(0.0, t) - 6
        out.append(rect(lx + 10, y, rx - lx - 20, 12, band, rx=6))
    out.append(poly(pts, None, line_col, sw))
    return out


def smoke_plume(x, yb, h, col, seed, fade):
    r = rng(seed)
    out = []
    k = 7
    for i in range(k):
        t = i / (k - 1)
        rr = 16 + 34 * t
        out.append(circle(x + 40 * t * t + r.uniform(-6, 6), yb - h * t, rr, mix(col, fade, t * 0.45)))
    return out


def canyon_background(name, p):
    body = []
    B = 700
    r = rng(101)
    for x in range(180, TILE, 600):
        body += wrap(x, 80, lambda xx: smoke_plume(xx, 380, 300, p['smoke'], int(xx), p['mesa1']))
    row = [(80, 340, 260), (560, 280, 200), (980, 420, 300), (1540, 300, 230), (1980, 360, 280)]
    for i, (x, w, h) in enumerate(row):
        body += wrap(x + w / 2, w / 2 + w * 0.2 + 10, lambda xx: mesa(xx - w / 2, w, h, B - 180, p['mesa1'],
                                                                        p['mesa1_band'], p['mesa1_line'], i))
    body.append(rect(-10, B - 200, TILE + 20, 210, p['mesa1']))
    body.append(path(ridge_d(B - 200, [(14, 4, 0.2), (8, 11, 1.0)], B + 10), p['mesa1'], p['mesa1_line'], W_FAR))
    row = [(300, 260, 190), (860, 220, 150), (1300, 330, 210), (1800, 240, 170), (2230, 200, 140)]
    for i, (x, w, h) in enumerate(row):
        body += wrap(x + w / 2, w / 2 + w * 0.2 + 10, lambda xx: mesa(xx - w / 2, w, h, B - 100, p['mesa2'],
                                                                        p['mesa2_band'], p['mesa2_line'], i + 9))
    body.append(path(ridge_d(B - 110, [(12, 5, 0.7), (6, 13, 2.0)], B + 10), p['mesa2'], p['mesa2_line'], W_FAR))
    write('world/%s/background' % name, TILE, B, body)


def hoodoo(x, yb, h, p, seed):
    """A tall eroded rock pillar with strata and a wide cap stone."""
    r = rng(seed)
    wb = r.uniform(120, 150)
    wt = wb * 0.5
    top = yb - h
    pts = [(x - wb / 2, yb + 4)]
    k = 6
    for i in range(1, k):
        t = i / k
        w = wb + (wt - wb) * t
        wob = 10 * math.sin(t * 9 + seed)
        pts.append((x - w / 2 + wob, yb - h * t))
    pts.append((x - wt / 2, top + 20))
    pts.append((x + wt / 2, top + 20))
    for i in range(k - 1, 0, -1):
        t = i / k
        w = wb + (wt - wb) * t
        wob = 10 * math.sin(t * 7 + seed * 2)
        pts.append((x + w / 2 + wob, yb - h * t))
    pts.append((x + wb / 2, yb + 4))
    d = smooth_d(pts, True, 0.6)
    out = [path(d, p['rock'], OUT, W_MID)]
    out.append(path(smooth_d([(x + wb * 0.12, yb + 2), (x + wt * 0.1, top + 26), (x + wt * 0.42, top + 26),
                              (x + wt * 0.5, yb - h * 0.5), (x + wb * 0.42, yb + 2)], True, 0.5), p['rock_shade']))
    for j in range(1, 5):
        t = j / 5.0
        w = wb + (wt - wb) * t
        y = yb - h * t + 10
        out.append(rect(x - w / 2 + 12, y, w - 24, 8, p['rock_band'], rx=4))
    out.append(path(d, None, OUT, W_MID))
    out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        n(x - wt * 1.05), n(top + 24), n(x - wt * 1.1), n(top - 10), n(x - wt * 0.3), n(top - 14),
        n(x + wt * 0.6), n(top - 20), n(x + wt * 1.1), n(top - 6), n(x + wt * 1.2), n(top + 26),
        n(x), n(top + 34)), p['rock_hi'], OUT, W_MID))
    out.append(ellipse(x - wt * 0.3, top - 2, wt * 0.4, 5, lighter(p['rock_hi'], 0.3), opacity=0.8))
    return out


def rib_arch(x, yb, p):
    out = []
    for i in range(4):
        dx = i * 62
        for col, sw in ((OUT, 34), (p['bone'], 20)):
            out.append(path('M%s %s Q%s %s %s %s' % (n(x + dx - 120), n(yb), n(x + dx - 130), n(yb - 230),
                                                    n(x + dx + 10), n(yb - 250)), None, col, sw))
        out.append(path('M%s %s Q%s %s %s %s' % (n(x + dx - 112), n(yb - 10), n(x + dx - 118), n(yb - 210),
                                                n(x + dx), n(yb - 238)), None, p['bone_shade'], 6))
    # spine
    out.append(path('M%s %s Q%s %s %s %s' % (n(x - 20), n(yb - 250), n(x + 120), n(yb - 270), n(x + 260),
                                            n(yb - 230)), None, OUT, 30))
    out.append(path('M%s %s Q%s %s %s %s' % (n(x - 20), n(yb - 250), n(x + 120), n(yb - 270), n(x + 260),
                                            n(yb - 230)), None, p['bone'], 16))
    for i in range(6):
        out.append(circle(x - 10 + i * 50, yb - 252 - 6 * math.sin(i / 5 * math.pi), 9, p['bone'], OUT, 4))
    return out


def tent(x, yb, w, h, p):
    out = []
    out.append(line(x - 16, yb - h - 30, x + 10, yb - h + 20, p['pole'], 8))
    out.append(line(x + 16, yb - h - 30, x - 10, yb - h + 20, p['pole'], 8))
    out.append(path('M%s %s L%s %s L%s %s Z' % (n(x - w / 2), n(yb), n(x), n(yb - h), n(x + w / 2), n(yb)),
                    p['hide'], OUT, W_MID))
    out.append(path('M%s %s L%s %s L%s %s Z' % (n(x + 6), n(yb - h + 20), n(x + w / 2 - 10), n(yb - 4),
                                             n(x + 30), n(yb - 4)), p['hide_shade']))
    out.append(path('M%s %s L%s %s L%s %s Z' % (n(x - 26), n(yb), n(x), n(yb - h * 0.45), n(x + 26), n(yb)),
                    OUT))
    for k in range(3):
        yy = yb - h * (0.62 + k * 0.08)
        out.append(path('M%s %s l10 -10 l10 10 l10 -10' % (n(x - 15 - k * 3), n(yy)), None, p['hide_mark'], 5))
    out.append(path('M%s %s L%s %s L%s %s Z' % (n(x - w / 2), n(yb), n(x), n(yb - h), n(x + w / 2), n(yb)),
                    None, OUT, W_MID))
    return out


def fire(x, yb, s, p):
    out = [ellipse(x, yb - 10 * s, 60 * s, 60 * s, p['fire_glow'], opacity=0.25)]
    out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        n(x - 34 * s), n(yb), n(x - 40 * s), n(yb - 40 * s), n(x - 14 * s), n(yb - 70 * s),
        n(x - 10 * s), n(yb - 40 * s), n(x + 2 * s), n(yb - 84 * s),
        n(x + 16 * s), n(yb - 46 * s), n(x + 26 * s), n(yb - 60 * s),
        n(x + 44 * s), n(yb - 30 * s), n(x + 34 * s), n(yb)), p['fire'], OUT, 6))
    out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        n(x - 18 * s), n(yb), n(x - 20 * s), n(yb - 26 * s), n(x - 4 * s), n(yb - 46 * s),
        n(x + 2 * s), n(yb - 24 * s), n(x + 14 * s), n(yb - 34 * s),
        n(x + 22 * s), n(yb - 14 * s), n(x + 18 * s), n(yb)), p['fire2']))
    for a in (-0.5, 0.5):
        out.append(line(x - 40 * s * math.cos(a), yb + 2, x + 40 * s * math.cos(a), yb - 8 * s, p['pole'], 12 * s))
    return out


def spit(x, yb, p, s=1.0):
    out = []
    out += fire(x, yb, s, p)
    for sx in (-1, 1):
        out.append(line(x + sx * 90 * s, yb, x + sx * 70 * s, yb - 130 * s, OUT, 14 * s))
        out.append(line(x + sx * 90 * s, yb, x + sx * 70 * s, yb - 130 * s, p['pole'], 7 * s))
        out.append(line(x + sx * 50 * s, yb, x + sx * 74 * s, yb - 126 * s, OUT, 14 * s))
        out.append(line(x + sx * 50 * s, yb, x + sx * 74 * s, yb - 126 * s, p['pole'], 7 * s))
    out.append(line(x - 110 * s, yb - 124 * s, x + 110 * s, yb - 124 * s, OUT, 12 * s))
    out.append(line(x - 110 * s, yb - 124 * s, x + 110 * s, yb - 124 * s, p['metal'], 5 * s))
    # a big joint of meat with a bone
    out.append(ellipse(x, yb - 124 * s, 56 * s, 36 * s, p['meat'], OUT, W_MID))
    out.append(ellipse(x + 10 * s, yb - 112 * s, 40 * s, 18 * s, p['meat_shade']))
    out.append(ellipse(x - 16 * s, yb - 138 * s, 20 * s, 9 * s, p['meat_hi']))
    for sx in (-1, 1):
        out.append(circle(x + sx * 64 * s, yb - 130 * s, 9 * s, p['bone'], OUT, 5))
        out.append(circle(x + sx * 64 * s, yb - 118 * s, 9 * s, p['bone'], OUT, 5))
    return out


def skull(x, y, s, p):
    out = [path('M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s L%s %s Z' % (
        n(x - 30 * s), n(y + 6 * s), n(x - 34 * s), n(y - 36 * s), n(x), n(y - 38 * s),
        n(x + 34 * s), n(y - 36 * s), n(x + 30 * s), n(y + 6 * s),
        n(x + 16 * s), n(y + 24 * s), n(x - 16 * s), n(y + 24 * s)), p['bone'], OUT, 6)]
    out.append(circle(x - 12 * s, y - 8 * s, 8 * s, OUT))
    out.append(circle(x + 12 * s, y - 8 * s, 8 * s, OUT))
    out.append(path('M%s %s l-4 8 l8 0 Z' % (n(x), n(y + 2 * s)), OUT))
    for k in range(-1, 2):
        out.append(line(x + k * 8 * s, y + 14 * s, x + k * 8 * s, y + 23 * s, p['bone_shade'], 3))
    return out


def horns(x, y, s, p):
    return [path('M%s %s Q%s %s %s %s' % (n(x - 26 * s), n(y - 20 * s), n(x - 60 * s), n(y - 30 * s),
                                         n(x - 56 * s), n(y - 70 * s)), None, OUT, 18 * s),
            path('M%s %s Q%s %s %s %s' % (n(x - 26 * s), n(y - 20 * s), n(x - 60 * s), n(y - 30 * s),
                                         n(x - 56 * s), n(y - 70 * s)), None, p['bone_shade'], 9 * s),
            path('M%s %s Q%s %s %s %s' % (n(x + 26 * s), n(y - 20 * s), n(x + 60 * s), n(y - 30 * s),
                                         n(x + 56 * s), n(y - 70 * s)), None, OUT, 18 * s),
            path('M%s %s Q%s %s %s %s' % (n(x + 26 * s), n(y - 20 * s), n(x + 60 * s), n(y - 30 * s),
                                         n(x + 56 * s), n(y - 70 * s)), None, p['bone_shade'], 9 * s)]


def canyon_midground(name, p):
    body = []
    body += wrap(160, 120, lambda xx: hoodoo(xx, 500, 360, p, 1))
    body += wrap(330, 170, lambda xx: tent(xx, 492, 220, 200, p))
    body += wrap(620, 170, lambda xx: spit(xx, 490, p, 1.0))
    body += wrap(1000, 260, lambda xx: rib_arch(xx, 500, p))
    body += wrap(1360, 120, lambda xx: hoodoo(xx, 500, 300, p, 2))
    body += wrap(1560, 100, lambda xx: rock(xx, 500, 200, 130, p['rock'], p['rock_shade'], p['rock_hi'], 5))
    body += wrap(1760, 170, lambda xx: tent(xx, 492, 190, 170, p))
    body += wrap(1960, 100, lambda xx: [rect(xx - 8, 300, 16, 200, p['pole'], OUT, 6)] + horns(xx, 320, 1.0, p) +
                 skull(xx, 320, 1.2, p))
    body += wrap(2170, 170, lambda xx: spit(xx, 490, p, 0.85))
    body += wrap(2340, 120, lambda xx: hoodoo(xx, 500, 250, p, 3))
    body.append(path(ridge_d(478, [(6, 7, 0.3), (4, 17, 1.0)], 520), p['dirt_shade'], OUT, 6))
    write('world/%s/midground' % name, TILE, 500, body)


def canyon_foreground(name, p):
    body = []
    top = 100
    d = ridge_d(top, [(2.5, 12, 0.0), (1.5, 31, 1.4)], 340)
    body.append(path(d, p['dirt'], OUT, W_MID))
    body.append(path(ridge_d(top + 30, [(2.5, 12, 0.0), (1.5, 31, 1.4)], 340), p['dirt_top']))
    body.append(path(ridge_d(top + 52, [(6, 6, 0.4), (3, 15, 2.0)], 340), p['dirt']))
    body.append(path(ridge_d(top + 140, [(10, 5, 1.4), (5, 13, 0.3)], 340), p['dirt_shade']))
    body.append(path(ridge_d(top + 200, [(8, 4, 2.4), (5, 11, 1.3)], 340), p['dirt_deep']))
    r = rng(111)
    for i in range(24):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 40, 320)
        rr = r.uniform(8, 18)
        body += wrap(x, rr, lambda xx: [ellipse(xx, y, rr, rr * 0.7, p['pebble'], OUT, 4),
                                        ellipse(xx - rr * 0.3, y - rr * 0.25, rr * 0.35, rr * 0.2, p['dirt_top'])])
    for i in range(10):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 60, 300)
        body += wrap(x, 40, lambda xx: path('M%s %s l14 10 l-6 14 l16 10' % (n(xx), n(y)), None, p['crack'], 4))
    for i in range(5):
        x = i * 480 + 200
        y = r.uniform(top + 70, 280)
        body += wrap(x, 40, lambda xx: [line(xx - 24, y, xx + 24, y - 6, OUT, 14), line(xx - 24, y, xx + 24, y - 6,
                                                                                      p['bone'], 7),
                                        circle(xx - 26, y - 4, 6, p['bone'], OUT, 3), circle(xx - 26, y + 5, 6, p['bone'], OUT, 3),
                                        circle(xx + 26, y - 10, 6, p['bone'], OUT, 3), circle(xx + 26, y - 1, 6, p['bone'], OUT, 3)])
    for i in range(8):
        body += grass_tuft(i * 300 + 130, top + 4, 22, p['weed'], 5, 3, i)
    write('world/%s/foreground' % name, TILE, 330, body)


def canyon_props(name, p):
    b = rock(130, 196, 240, 170, p['rock'], p['rock_shade'], p['rock_hi'], 21)
    b.append(rect(50, 120, 150, 9, p['rock_band'], rx=4))
    write('world/%s/fg_boulder' % name, 260, 200, b)
    b = [rect(64, 110, 18, 250, p['pole'], OUT, 6, rx=4)]
    b.append(path('M73 200 l-30 20 M73 230 l30 16', None, p['hide_mark'], 6))
    b += horns(73, 110, 1.0, p)
    b += skull(73, 110, 1.3, p)
    b.append(ellipse(73, 356, 50, 8, p['dirt_shade'], OUT, 4))
    write('world/%s/fg_skullpost' % name, 150, 365, b)
    b = []
    b += spit(160, 250, p, 1.1)
    write('world/%s/fg_grill' % name, 320, 260, b)
    b = []
    for xx, yy, a in ((80, 130, -20), (150, 128, 15)):
        b.append(g([line(-50, 0, 50, 0, OUT, 20), line(-50, 0, 50, 0, p['bone'], 10),
                    circle(-54, -8, 9, p['bone'], OUT, 4), circle(-54, 8, 9, p['bone'], OUT, 4),
                    circle(54, -8, 9, p['bone'], OUT, 4), circle(54, 8, 9, p['bone'], OUT, 4)],
                   transform='translate(%s %s) rotate(%s)' % (xx, yy, a)))
    b += skull(116, 96, 1.1, p)
    write('world/%s/fg_bones' % name, 230, 160, b)


def make():
    for name, p, grey in (('canyon', CANYON, False), ('grey-canyon', GREY_CANYON, True)):
        sky_layer(name, p)
        stars_layer(name, dict(p, stars=p['stars']), count=90, seed=37,
                    kinds=('ember', 'ember', 'ash') if not grey else ('ember', 'ash', 'ash', 'rain'))
        clouds_layer(name, 'bigclouds', 500, p, spread(4, 31, 190, 320, 440, 620, 120, 160))
        clouds_layer(name, 'smallclouds', 300, dict(p, cloud=p['cloud2']), spread(6, 32, 110, 250, 150, 260, 55, 80))
        canyon_background(name, p)
        canyon_midground(name, p)
        canyon_foreground(name, p)
        canyon_props(name, p)
