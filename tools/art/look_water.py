"""The harbour and open sea, its grey twin, and the under-water look."""
from world_base import *  # noqa: F401,F403

WATER = dict(
    sky=[(0, '#2f8fd8'), (0.35, '#62b8ec'), (0.6, '#a6dcf5'), (1, '#e8f8ff')],
    sun=(1700, 200, 80, '#fff6c8'), sun_core='#ffffff',
    stars=['#ffffff', '#fffbe0'], gull='#3b4a66',
    cloud=dict(fill='#ffffff', shade='#cfe6f7', hi=None, line='#6f97c0', sw=5),
    cloud2=dict(fill='#ffffff', shade='#d6ebf8', hi=None, line='#7ea3c8', sw=4),
    far_sea='#5ab9d6', far_sea_line='#8ad3e6',
    island1='#8fc7d6', island1_line='#79b2c4', island2='#6fb0a8', island2_shade='#5c9a94',
    island2_line='#4f8a86', house='#f4f1e6', house_roof='#e0644f', far_light='#fff3a0',
    mid_sea='#2aa3bf', mid_sea_hi='#7fd6e6', mid_sea_line='#1d7f9a',
    wood='#a8733f', wood_shade='#7d522b', deck='#c08a50',
    sail='#fbf6ea', sail_shade='#e3d9c2', sail_stripe='#e2483d',
    hull='#e2483d', hull_shade='#b3332d', hull2='#3c77c2', hull2_shade='#2b5793', cabin='#f4efe2',
    rock='#7f8ba0', rock_shade='#626d82', rock_hi='#a6b1c4',
    tower='#ffffff', tower_band='#e2483d', tower_shade='#d9dde6', lamp='#ffe66b',
    beam='#fff6b0',
    sea_top='#33b7cf', sea_bottom='#136f93', foam='#ffffff', foam_shade='#bfeaf3',
    streak='#8fe0ee', sparkle='#ffffff',
    buoy='#e2483d', buoy2='#ffffff', buoy_shade='#b3332d', metal='#5d6b80', rope='#d8c08a',
    gull_body='#ffffff', gull_wing='#9aa8b8', beak='#f2a23a',
)

GREY_WATER = dict(
    sky=[(0, '#30353d'), (0.4, '#4f555e'), (0.75, '#7c828a'), (1, '#9ca1a8')],
    sun=None, haze=('#aab0b7', 560),
    stars=['#c2c7ce', '#9fa5ae'], gull='#2e3138',
    cloud=dict(fill='#6a7079', shade='#555b64', hi=None, line='#3c4048', sw=5),
    cloud2=dict(fill='#7b8189', shade='#646a73', hi=None, line='#474b53', sw=4),
    far_sea='#5d656e', far_sea_line='#767e87',
    island1='#7b828b', island1_line='#6c737c', island2='#636a73', island2_shade='#565d66',
    island2_line='#4b5159', house='#a9aeb5', house_roof='#585e66', far_light='#ffb347',
    mid_sea='#4c545d', mid_sea_hi='#7d858e', mid_sea_line='#3a4149',
    wood='#6f6a63', wood_shade='#55514b', deck='#7f7a72',
    sail='#b9bdc3', sail_shade='#9ea3aa', sail_stripe='#5f656d',
    hull='#5a6068', hull_shade='#454a51', hull2='#6c727a', hull2_shade='#53585f', cabin='#a3a8ae',
    rock='#656b73', rock_shade='#50555c', rock_hi='#868c94',
    tower='#b3b8be', tower_band='#5a6068', tower_shade='#9a9fa6', lamp='#ffb347',
    beam='#ffc870',
    sea_top='#5b646d', sea_bottom='#30363d', foam='#c9cdd2', foam_shade='#9aa1a9',
    streak='#7f8891', sparkle='#d5d9dd',
    buoy='#ffb347', buoy2='#5a6068', buoy_shade='#c9822a', metal='#4b5058', rope='#8f8a80',
    gull_body='#c9cdd2', gull_wing='#7f858d', beak='#ffb347',
)

UNDER = dict(
    sky=[(0, '#3fb0d0'), (0.3, '#1f7fb0'), (0.65, '#0f4a86'), (1, '#0a2a5c')],
    sun=None,
    stars=['#bff3ff', '#8fe0f5', '#ffffff'],
    ray='#c8f6ff', bubble='#d8fbff',
    reef1='#2a6aa0', reef1_line='#245e90', reef2='#1f5588', reef2_line='#1a4a78', far_kelp='#2d6f8f',
    wreck='#23507e',
    sand='#f0d08c', sand_shade='#d6b06a', sand_top='#fae4ab', pebble='#b9946a',
    rock='#7282c8', rock_shade='#5766aa', rock_hi='#9eaee6',
    coral1='#ff6f8a', coral1_shade='#d64f6e', coral2='#ffa04a', coral2_shade='#de7a2e',
    coral3='#a87ae0', coral3_shade='#8458bd', coral4='#ffd15a', coral4_shade='#e0aa32',
    kelp='#3fae6a', kelp_shade='#2d8a52', kelp_hi='#7ed69a',
    anemone='#ff8fc0', anemone_shade='#e066a0',
    shell='#ffe1e8', shell_shade='#f0a9bb', metal='#6b7f99', metal_shade='#4f6078', pearl='#ffffff',
    clam='#8f7bd6', clam_shade='#6c58b3',
)


def islands(y_sea, terms, col, line_col, sw, bottom):
    pts = []
    for x in range(-40, TILE + 41, 20):
        h = max(0.0, periodic(x, terms))
        pts.append((x, y_sea - h))
    d = smooth_d(pts, closed=False, tension=0.8)
    d = d.replace('M', 'M-40 %s L' % n(bottom), 1) + ' L%s %s Z' % (n(TILE + 40), n(bottom))
    return path(d, col, line_col, sw)


def island_height(x, terms):
    return max(0.0, periodic(x, terms))


def water_background(name, p):
    body = []
    B = 700
    sea = 520
    t1 = [(60, 2, 0.3), (50, 3, 1.1), (30, 7, 2.0), (-40, 1, 0.5)]
    t2 = [(70, 3, 2.3), (40, 5, 0.2), (25, 9, 1.4), (-55, 1, 1.8)]
    body.append(islands(sea, t1, p['island1'], p['island1_line'], W_FAR, B))
    # a far lighthouse on the highest far hill
    hx = max(range(0, TILE, 10), key=lambda x: island_height(x, t1))
    hy = sea - island_height(hx, t1)
    body += wrap(hx, 40, lambda xx: [
        poly([(xx - 12, hy + 6), (xx + 12, hy + 6), (xx + 8, hy - 70), (xx - 8, hy - 70)], p['house'],
             p['island1_line'], 4),
        rect(xx - 10, hy - 40, 20, 10, p['house_roof']),
        circle(xx, hy - 78, 9, p['far_light'], p['island1_line'], 3),
        circle(xx, hy - 78, 22, p['far_light'], opacity=0.3)])
    body.append(islands(sea + 10, t2, p['island2'], p['island2_line'], W_FAR, B))
    # little houses on the near islands
    r = rng(52)
    for x in range(40, TILE, 60):
        hh = island_height(x, t2)
        if hh > 30 and r.random() < 0.6:
            y = sea + 10 - hh + 14
            w = r.uniform(28, 40)
            body += wrap(x, w, lambda xx: [
                rect(xx - w / 2, y - 26, w, 30, p['house'], p['island2_line'], 3),
                path('M%s %s L%s %s L%s %s Z' % (n(xx - w / 2 - 5), n(y - 26), n(xx), n(y - 44),
                                              n(xx + w / 2 + 5), n(y - 26)), p['house_roof'], p['island2_line'], 3),
                rect(xx - 5, y - 18, 10, 10, p['far_light'], opacity=0.7)])
    # the far sea
    body.append(rect(-10, sea, TILE + 20, B - sea + 10, p['far_sea']))
    body.append(line(-10, sea, TILE + 10, sea, p['island2_line'], 4))
    for i in range(40):
        x = r.uniform(0, TILE)
        y = r.uniform(sea + 14, B - 10)
        w = r.uniform(30, 90)
        body += wrap(x, w, lambda xx: line(xx - w / 2, y, xx + w / 2, y, p['far_sea_line'], 4, opacity=0.8))
    write('world/%s/background' % name, TILE, B, body)


def sea_band_d(y0, amp, k, bottom, phase=0.0):
    pts = [(x, y0 + amp * math.sin(2 * math.pi * k * x / TILE + phase)) for x in range(-40, TILE + 41, 20)]
    d = smooth_d(pts, closed=False)
    return d.replace('M', 'M-40 %s L' % n(bottom), 1) + ' L%s %s Z' % (n(TILE + 40), n(bottom))


def sailboat(x, yw, p, s=1.0, flip=False):
    o = []
    # mast and sails
    o.append(rect(x - 5 * s, yw - 250 * s, 10 * s, 250 * s, p['wood'], OUT, 6))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x + 8 * s), n(yw - 240 * s), n(x + 8 * s), n(yw - 50 * s),
                                           n(x + 130 * s), n(yw - 50 * s)), p['sail'], OUT, W_MID))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x + 16 * s), n(yw - 150 * s), n(x + 16 * s), n(yw - 58 * s),
                                           n(x + 80 * s), n(yw - 58 * s)), p['sail_shade']))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x - 8 * s), n(yw - 200 * s), n(x - 8 * s), n(yw - 50 * s),
                                           n(x - 90 * s), n(yw - 50 * s)), p['sail'], OUT, W_MID))
    o.append(line(x - 8 * s, yw - 120 * s, x - 52 * s, yw - 86 * s, p['sail_stripe'], 10 * s))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x + 6 * s), n(yw - 250 * s), n(x + 46 * s), n(yw - 238 * s),
                                           n(x + 6 * s), n(yw - 226 * s)), p['sail_stripe'], OUT, 4))
    # hull
    o.append(path('M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        n(x - 130 * s), n(yw - 50 * s), n(x + 150 * s), n(yw - 50 * s),
        n(x + 130 * s), n(yw + 10 * s), n(x + 90 * s), n(yw + 20 * s),
        n(x - 90 * s), n(yw + 20 * s), n(x - 120 * s), n(yw + 10 * s), n(x - 130 * s), n(yw - 50 * s)),
        p['hull'], OUT, W_MID))
    o.append(path('M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (
        n(x - 118 * s), n(yw - 8 * s), n(x + 128 * s), n(yw - 8 * s), n(x + 112 * s), n(yw + 14 * s),
        n(x + 88 * s), n(yw + 16 * s), n(x - 88 * s), n(yw + 16 * s)), p['hull_shade']))
    o.append(rect(x - 126 * s, yw - 52 * s, 272 * s, 12 * s, p['sail'], OUT, 5))
    for i in range(3):
        o.append(circle(x - 60 * s + i * 50 * s, yw - 24 * s, 7 * s, p['cabin'], OUT, 4))
    return o


def fishing_boat(x, yw, p, s=1.0):
    o = []
    o.append(rect(x - 40 * s, yw - 130 * s, 90 * s, 80 * s, p['cabin'], OUT, W_MID, rx=6))
    o.append(rect(x - 28 * s, yw - 116 * s, 28 * s, 26 * s, p['beam'], OUT, 5, rx=3))
    o.append(rect(x + 10 * s, yw - 116 * s, 28 * s, 26 * s, p['beam'], OUT, 5, rx=3))
    o.append(rect(x - 50 * s, yw - 142 * s, 110 * s, 16 * s, p['hull2_shade'], OUT, 6, rx=4))
    o.append(rect(x - 4 * s, yw - 200 * s, 8 * s, 60 * s, p['wood'], OUT, 5))
    o.append(path('M%s %s l34 8 l-34 8 Z' % (n(x + 4 * s), n(yw - 198 * s)), p['tower_band'], OUT, 4))
    o.append(line(x + 60 * s, yw - 50 * s, x + 130 * s, yw - 160 * s, OUT, 8))
    o.append(line(x + 130 * s, yw - 160 * s, x + 140 * s, yw - 20 * s, OUT, 3))
    o.append(path('M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        n(x - 150 * s), n(yw - 56 * s), n(x + 140 * s), n(yw - 56 * s),
        n(x + 120 * s), n(yw + 10 * s), n(x + 80 * s), n(yw + 20 * s),
        n(x - 100 * s), n(yw + 20 * s), n(x - 140 * s), n(yw + 10 * s), n(x - 150 * s), n(yw - 56 * s)),
        p['hull2'], OUT, W_MID))
    o.append(path('M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (
        n(x - 136 * s), n(yw - 8 * s), n(x + 124 * s), n(yw - 8 * s), n(x + 110 * s), n(yw + 14 * s),
        n(x + 80 * s), n(yw + 16 * s), n(x - 96 * s), n(yw + 16 * s)), p['hull2_shade']))
    o.append(rect(x - 146 * s, yw - 60 * s, 290 * s, 12 * s, p['cabin'], OUT, 5))
    o.append(circle(x - 100 * s, yw - 26 * s, 14 * s, None, p['buoy2'], 7 * s))
    return o


def lighthouse(x, yb, p, h=300, beam_r=None, beam_l=None):
    o = []
    top = yb - h
    o.append(poly([(x - 46, yb), (x + 46, yb), (x + 30, top + 40), (x - 30, top + 40)], p['tower'], OUT, W_MID))
    for k in range(3):
        y1 = yb - (k + 0.5) * (h - 40) / 3.2 - 10
        y2 = y1 - 34
        t1 = (yb - y1) / (h - 40)
        t2 = (yb - y2) / (h - 40)
        w1 = 46 - 16 * t1
        w2 = 46 - 16 * t2
        o.append(poly([(x - w1 + 3, y1), (x + w1 - 3, y1), (x + w2 - 3, y2), (x - w2 + 3, y2)], p['tower_band']))
    o.append(poly([(x + 14, yb - 4), (x + 42, yb - 4), (x + 27, top + 44), (x + 10, top + 44)], p['tower_shade'],
                  opacity=0.6))
    o.append(poly([(x - 46, yb), (x + 46, yb), (x + 30, top + 40), (x - 30, top + 40)], None, OUT, W_MID))
    o.append(poly([(x + 30, top + 10), (x + 320, top - 40), (x + 320, top + 70)], beam_r or p['beam'],
                  opacity=None if beam_r else 0.28))
    o.append(poly([(x - 30, top + 10), (x - 260, top - 30), (x - 260, top + 60)], beam_l or p['beam'],
                  opacity=None if beam_l else 0.2))
    o.append(rect(x - 40, top + 30, 80, 14, p['metal'], OUT, 6, rx=4))
    o.append(rect(x - 24, top - 6, 48, 38, p['lamp'], OUT, 6, rx=4))
    o.append(line(x, top - 4, x, top + 30, OUT, 4))
    o.append(path('M%s %s Q%s %s %s %s Z' % (n(x - 30), n(top - 4), n(x), n(top - 44), n(x + 30), n(top - 4)),
                  p['tower_band'], OUT, 6))
    o.append(circle(x, top - 30, 6, p['metal'], OUT, 4))
    return o


def pier(x0, x1, deck_y, p):
    o = []
    for x in range(int(x0) + 20, int(x1), 110):
        o.append(rect(x - 11, deck_y, 22, 500 - deck_y + 10, p['wood'], OUT, 6, rx=4))
        o.append(rect(x + 2, deck_y + 20, 6, 500 - deck_y, p['wood_shade']))
    for x in range(int(x0) + 20, int(x1) - 110, 110):
        o.append(line(x, deck_y + 26, x + 110, deck_y + 100, p['wood_shade'], 8))
        o.append(line(x + 110, deck_y + 26, x, deck_y + 100, p['wood_shade'], 8))
    o.append(rect(x0, deck_y, x1 - x0, 26, p['deck'], OUT, W_MID, rx=3))
    o.append(rect(x0 + 4, deck_y + 16, x1 - x0 - 8, 8, p['wood_shade']))
    for x in range(int(x0) + 40, int(x1), 50):
        o.append(line(x, deck_y + 4, x, deck_y + 14, p['wood_shade'], 3))
    return o


def boathouse(x, w, h, deck_y, p):
    o = []
    top = deck_y - h
    o.append(rect(x, top, w, h, p['wood'], OUT, W_MID))
    for k in range(1, int(w / 26)):
        o.append(line(x + k * 26, top + 6, x + k * 26, deck_y - 4, p['wood_shade'], 4))
    o.append(rect(x + w * 0.3, top + h * 0.35, w * 0.4, h * 0.65, OUT, OUT, 4))
    o.append(rect(x + w * 0.3 + 6, top + h * 0.35 + 6, w * 0.4 - 12, h * 0.65 - 6, p['wood_shade']))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x - 20), n(top + 4), n(x + w / 2), n(top - 70),
                                           n(x + w + 20), n(top + 4)), p['hull'], OUT, W_MID))
    o.append(path('M%s %s L%s %s L%s %s Z' % (n(x + w / 2), n(top - 60), n(x + w + 8), n(top - 2),
                                           n(x + w / 2), n(top - 2)), p['hull_shade'], opacity=0.7))
    o.append(circle(x + w / 2, top - 26, 14, p['beam'], OUT, 5))
    # life ring on the wall
    o.append(path(ring_d(x + w * 0.15, top + h * 0.45, 20, 10), p['buoy2'], OUT, 5))
    o.append(path('M%s %s a20 20 0 0 1 20 -20 l0 10 a10 10 0 0 0 -10 10 Z' % (
        n(x + w * 0.15 - 20), n(top + h * 0.45)), p['buoy']))
    return o


def crate(x, y, w, h, p):
    return [rect(x, y, w, h, p['deck'], OUT, 6, rx=3), line(x + 6, y + 6, x + w - 6, y + h - 6, p['wood_shade'], 5),
            line(x + w - 6, y + 6, x + 6, y + h - 6, p['wood_shade'], 5),
            rect(x, y, w, h, None, OUT, 6, rx=3)]


def water_midground(name, p):
    gr = Gradients('wm')
    beam_r = gr.linear([(0, p['beam'], 0.45), (1, p['beam'], 0)], 0, 0, 1, 0)
    beam_l = gr.linear([(0, p['beam'], 0), (1, p['beam'], 0.35)], 0, 0, 1, 0)
    body = []
    deck = 300
    body += pier(100, 980, deck, p)
    body += boathouse(260, 230, 150, deck, p)
    body += crate(560, deck - 60, 60, 60, p)
    body += crate(620, deck - 46, 46, 46, p)
    body += crate(584, deck - 106, 46, 46, p)
    # lamp post on the pier
    body.append(rect(800, deck - 170, 12, 170, p['metal'], OUT, 5))
    body += lantern(806, deck - 186, 18, p['lamp'], p['buoy_shade'], None, 5, cap=p['metal'], tassel=False)
    body += pier(1900, 2330, deck + 40, p)
    body += sailboat(1300, 440, p, 1.0)
    body += fishing_boat(1690, 440, p, 0.9)
    # rocks with the lighthouse, across the seam
    for xx in (2400, 0):
        body += rock(xx - 40, 470, 260, 120, p['rock'], p['rock_shade'], p['rock_hi'], 3)
        body += rock(xx + 90, 470, 150, 70, p['rock'], p['rock_shade'], p['rock_hi'], 4)
    body += wrap(2370, 330, lambda xx: lighthouse(xx - 10, 372, p, 300, beam_r, beam_l))
    # sea in front
    body.append(path(sea_band_d(420, 6, 12, 510), p['mid_sea'], OUT, 6))
    body.append(path(sea_band_d(448, 5, 16, 510, 1.0), darker(p['mid_sea'], 0.12)))
    r = rng(61)
    for i in range(40):
        x = r.uniform(0, TILE)
        y = r.uniform(436, 495)
        w = r.uniform(30, 80)
        body += wrap(x, w, lambda xx: path('M%s %s q%s -8 %s 0' % (n(xx - w / 2), n(y), n(w / 2), n(w)), None,
                                           p['mid_sea_hi'], 4, opacity=0.8))
    write('world/%s/midground' % name, TILE, 500, body, gr)


def foam_d(y, k_top, amp, y2, k_bot):
    """Foam band: gently waving top at y, scalloped underside near y2."""
    pts = [(x, y - amp * abs(math.sin(math.pi * k_top * x / TILE))) for x in range(-40, TILE + 41, 20)]
    d = smooth_d(pts, closed=False)
    # scallops back from right to left
    step = TILE / k_bot
    segs = []
    x = TILE + step
    while x > -step - 1:
        segs.append('A%s %s 0 0 1 %s %s' % (n(step / 2), n(step / 3), n(x - step), n(y2)))
        x -= step
    return d + ' L%s %s L%s %s ' % (n(TILE + 40), n(y2), n(TILE + step), n(y2)) + ' '.join(segs) + \
        ' L-40 %s Z' % n(y2)


def water_foreground(name, p):
    gr = Gradients('fg')
    body = []
    top = 100
    fill = gr.linear([(0, p['sea_top']), (1, p['sea_bottom'])])
    body.append(rect(-10, top, TILE + 20, 240, fill))
    r = rng(71)
    # under-surface streaks and sparkles
    for i in range(60):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 50, 320)
        w = r.uniform(40, 120)
        body += wrap(x, w, lambda xx: path('M%s %s q%s -10 %s 0' % (n(xx - w / 2), n(y), n(w / 2), n(w)), None,
                                           p['streak'], 5, opacity=0.55))
    for i in range(14):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 60, 300)
        body += wrap(x, 12, lambda xx: path(sparkle_d(xx, y, 10), p['sparkle'], opacity=0.7))
    # foam band along the top
    body.append(path(foam_d(top, 20, 5, top + 26, 60), p['foam_shade']))
    body.append(path(foam_d(top, 20, 5, top + 18, 60), p['foam']))
    for i in range(26):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 30, top + 52)
        rr = r.uniform(4, 9)
        body += wrap(x, rr, lambda xx: circle(xx, y, rr, p['foam'], opacity=0.85))
    body.append(path(foam_d(top, 20, 5, top + 26, 60).split(' L%s' % n(TILE + 40))[0], None, OUT, W_MID))
    write('world/%s/foreground' % name, TILE, 330, body, gr)


FOAM = ['#ffffff', '#d6f2f8']


def foam_base(cx, y, w):
    return [ellipse(cx, y, w / 2, 12, FOAM[0], OUT, 5),
            ellipse(cx, y + 3, w / 2 - 10, 6, FOAM[1])]


def water_props(name, p):
    FOAM[:] = [p['foam'], p['foam_shade']]
    # buoy 160x260
    b = []
    b.append(rect(74, 10, 12, 40, p['metal'], OUT, 5))
    b.append(circle(80, 20, 12, p['lamp'], OUT, 5))
    b.append(circle(80, 20, 26, p['lamp'], opacity=0.3))
    b.append(path('M40 230 L56 60 L104 60 L120 230 Z', p['buoy2'], OUT, W_MID))
    b.append(path('M45 175 L51 115 L109 115 L115 175 Z', p['buoy']))
    b.append(path('M54 64 L56 60 L104 60 L106 64 L50 64 Z', p['buoy']))
    b.append(path('M92 64 L104 64 L118 226 L104 226 Z', p['buoy_shade'], opacity=0.45))
    b.append(path('M40 230 L56 60 L104 60 L120 230 Z', None, OUT, W_MID))
    b.append(rect(48, 46, 64, 18, p['metal'], OUT, 6, rx=5))
    b.append(path('M18 236 Q80 210 142 236 Q80 262 18 236 Z', p['buoy_shade'], OUT, 6))
    b += foam_base(80, 240, 150)
    write('world/%s/fg_buoy' % name, 160, 260, b)
    # mooring post with a gull 160x320
    b = []
    b.append(rect(50, 110, 60, 196, p['wood'], OUT, W_MID, rx=8))
    b.append(rect(88, 118, 16, 180, p['wood_shade']))
    b.append(ellipse(80, 112, 30, 10, p['deck'], OUT, 6))
    for y in (170, 190, 210):
        b.append(rect(44, y, 72, 16, p['rope'], OUT, 5, rx=8))
    b.append(path('M110 200 q30 20 20 60', None, OUT, 10))
    b.append(path('M110 200 q30 20 20 60', None, p['rope'], 5))
    # gull
    b.append(line(74, 96, 72, 106, p['beak'], 5))
    b.append(line(88, 96, 90, 106, p['beak'], 5))
    b.append(ellipse(80, 76, 30, 22, p['gull_body'], OUT, 6))
    b.append(path('M60 70 Q86 54 108 80 Q90 90 64 84 Z', p['gull_wing'], OUT, 5))
    b.append(circle(56, 56, 16, p['gull_body'], OUT, 6))
    b.append(circle(52, 52, 3.5, OUT))
    b.append(path('M40 58 L26 62 L40 64 Z', p['beak'], OUT, 3))
    b += foam_base(80, 302, 110)
    write('world/%s/fg_post' % name, 160, 320, b)
    # rocks 300x200
    b = []
    b += rock(170, 186, 220, 150, p['rock'], p['rock_shade'], p['rock_hi'], 11)
    b += rock(70, 188, 120, 80, p['rock'], p['rock_shade'], p['rock_hi'], 12)
    for (x, y) in [(130, 120), (150, 140), (200, 110), (60, 150)]:
        b.append(circle(x, y, 7, p['rock_hi'], OUT, 3))
    b += foam_base(150, 188, 280)
    write('world/%s/fg_rocks' % name, 300, 210, b)
    # floating barrels 240x180
    b = []
    def barrel(x, y, w, h, tilt):
        o = [rect(x - w / 2, y - h / 2, w, h, p['wood'], OUT, W_MID, rx=w * 0.3),
             rect(x + w * 0.15, y - h / 2 + 8, w * 0.22, h - 16, p['wood_shade'], rx=6),
             rect(x - w / 2 + 2, y - h * 0.3, w - 4, 10, p['metal'], OUT, 4),
             rect(x - w / 2 + 2, y + h * 0.2, w - 4, 10, p['metal'], OUT, 4),
             rect(x - w / 2, y - h / 2, w, h, None, OUT, W_MID, rx=w * 0.3)]
        return g(o, transform='rotate(%s %s %s)' % (tilt, x, y))
    b.append(barrel(80, 110, 80, 110, -12))
    b.append(barrel(166, 128, 70, 90, 18))
    b += foam_base(120, 168, 220)
    write('world/%s/fg_barrels' % name, 240, 185, b)


# ---------------------------------------------------------------- under water

def kelp_path(x, yb, h, sway, seed):
    r = rng(seed)
    pts = []
    k = 6
    for i in range(k + 1):
        t = i / k
        pts.append((x + sway * math.sin(t * 3.2 + seed) * t, yb - h * t))
    return pts


def kelp(x, yb, h, p, seed, sw=14, far=None):
    pts = kelp_path(x, yb, h, 26, seed)
    d = smooth_d(pts, closed=False)
    o = []
    col = far or p['kelp']
    if not far:
        o.append(path(d, None, OUT, sw + 12))
    o.append(path(d, None, col, sw))
    # leaves
    for i, (lx, ly) in enumerate(pts[1:-1]):
        side = 1 if i % 2 == 0 else -1
        leaf = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
            n(lx), n(ly), n(lx + side * 30), n(ly - 30), n(lx + side * 50), n(ly - 14),
            n(lx + side * 26), n(ly + 4), n(lx), n(ly))
        o.append(path(leaf, col, None if far else OUT, 0 if far else 5))
        if not far:
            o.append(path('M%s %s Q%s %s %s %s' % (n(lx + side * 6), n(ly - 4), n(lx + side * 26), n(ly - 16),
                                                  n(lx + side * 40), n(ly - 14)), None, p['kelp_shade'], 3))
    if not far:
        o.append(path(d, None, p['kelp_hi'], 4, opacity=0.7))
    return o


def branch_coral(x, yb, s, col, shade, seed):
    r = rng(seed)
    segs = []

    def grow(x0, y0, ang, ln, depth):
        x1 = x0 + math.cos(ang) * ln
        y1 = y0 + math.sin(ang) * ln
        segs.append((x0, y0, x1, y1, depth))
        if depth < 3:
            grow(x1, y1, ang - r.uniform(0.3, 0.6), ln * 0.72, depth + 1)
            grow(x1, y1, ang + r.uniform(0.3, 0.6), ln * 0.72, depth + 1)
    grow(x, yb, -math.pi / 2, 60 * s, 0)
    o = []
    for x0, y0, x1, y1, d in segs:
        o.append(line(x0, y0, x1, y1, OUT, (26 - d * 5) * s + 12))
    for x0, y0, x1, y1, d in segs:
        o.append(line(x0, y0, x1, y1, col, (26 - d * 5) * s))
    for x0, y0, x1, y1, d in segs:
        o.append(line(x0 + 3, y0, x1 + 3, y1, shade, (26 - d * 5) * s * 0.35))
    for x0, y0, x1, y1, d in segs:
        if d == 3:
            o.append(circle(x1, y1, (26 - d * 5) * s * 0.5 + 1, lighter(col, 0.35)))
    return o


def fan_coral(x, yb, s, col, shade):
    o = []
    d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        n(x - 10 * s), n(yb), n(x - 120 * s), n(yb - 60 * s), n(x - 90 * s), n(yb - 190 * s), n(x), n(yb - 180 * s),
        n(x + 90 * s), n(yb - 190 * s), n(x + 120 * s), n(yb - 60 * s), n(x + 10 * s), n(yb))
    o.append(path(d, col, OUT, W_MID))
    for a in range(-60, 61, 20):
        rad = math.radians(a - 90)
        o.append(line(x, yb - 6, x + math.cos(rad) * 150 * s * (0.9 if abs(a) > 40 else 1),
                      yb - 6 + math.sin(rad) * 150 * s, shade, 5))
    o.append(path(d, None, OUT, W_MID))
    return o


def brain_coral(x, yb, w, h, col, shade):
    o = [path('M%s %s A%s %s 0 0 1 %s %s Z' % (n(x - w / 2), n(yb), n(w / 2), n(h), n(x + w / 2), n(yb)),
              col, OUT, W_MID)]
    for k in range(3):
        rr = w / 2 * (0.75 - k * 0.22)
        o.append(path('M%s %s q%s -%s %s 0 q%s %s %s 0' % (
            n(x - rr), n(yb - h * (0.25 + k * 0.22)), n(rr / 2), n(14), n(rr), n(rr / 2), n(14), n(rr)),
            None, shade, 5))
    return o


def anemone(x, yb, s, col, shade):
    o = []
    for i in range(7):
        a = math.radians(-150 + i * 20)
        tx, ty = x + math.cos(a) * 60 * s, yb - 30 * s + math.sin(a) * 60 * s
        o.append(path('M%s %s Q%s %s %s %s' % (n(x), n(yb - 26 * s), n((x + tx) / 2 + 10), n((yb + ty) / 2 - 20),
                                              n(tx), n(ty)), None, OUT, 18 * s + 10))
    for i in range(7):
        a = math.radians(-150 + i * 20)
        tx, ty = x + math.cos(a) * 60 * s, yb - 30 * s + math.sin(a) * 60 * s
        o.append(path('M%s %s Q%s %s %s %s' % (n(x), n(yb - 26 * s), n((x + tx) / 2 + 10), n((yb + ty) / 2 - 20),
                                              n(tx), n(ty)), None, col, 18 * s))
        o.append(circle(tx, ty, 6 * s, lighter(col, 0.4)))
    o.append(path('M%s %s L%s %s L%s %s L%s %s Z' % (n(x - 26 * s), n(yb), n(x - 20 * s), n(yb - 34 * s),
                                                  n(x + 20 * s), n(yb - 34 * s), n(x + 26 * s), n(yb)),
                  shade, OUT, 6))
    return o


def under_background(name, p):
    body = []
    B = 700
    # far wreck silhouette
    body += wrap(1500, 300, lambda xx: [
        path('M%s 560 L%s 470 L%s 440 L%s 470 L%s 560 Z' % (n(xx - 260), n(xx - 220), n(xx + 40), n(xx + 250),
                                                          n(xx + 230)), p['wreck'], p['reef2_line'], W_FAR,
             transform='rotate(-8 %s 500)' % n(xx)),
        rect(xx - 60, 300, 14, 170, p['wreck'], transform='rotate(-14 %s 500)' % n(xx)),
        rect(xx + 60, 340, 12, 130, p['wreck'], transform='rotate(-14 %s 500)' % n(xx)),
        rect(xx - 110, 340, 110, 10, p['wreck'], transform='rotate(-14 %s 500)' % n(xx))])
    body.append(path(ridge_d(520, [(50, 2, 0.4), (30, 5, 1.3), (16, 11, 0.2)], B), p['reef1'], p['reef1_line'],
                     W_FAR))
    r = rng(81)
    for i in range(16):
        x = r.uniform(0, TILE)
        h = r.uniform(160, 300)
        body += wrap(x, 60, lambda xx: kelp(xx, 600, h, p, i, 10, far=p['far_kelp']))
    body.append(path(ridge_d(600, [(40, 3, 2.1), (24, 7, 0.6), (12, 13, 1.0)], B), p['reef2'], p['reef2_line'],
                     W_FAR))
    # soft arches
    for x in (400, 1100, 2000):
        body += wrap(x, 160, lambda xx: path('M%s 620 Q%s 380 %s 420 Q%s 380 %s 620 L%s 620 Q%s 470 %s 620 Z' % (
            n(xx - 150), n(xx - 120), n(xx), n(xx + 120), n(xx + 150), n(xx + 80), n(xx), n(xx - 80)),
            p['reef2'], p['reef2_line'], W_FAR))
    write('world/%s/background' % name, TILE, B, body)


def under_midground(name, p):
    body = []
    # rocks: big reef rocks with coral groups
    groups = [(150, 0), (620, 1), (1080, 2), (1520, 3), (1980, 4)]
    r = rng(91)
    for gx, k in groups:
        body += wrap(gx, 300, lambda xx: rock(xx, 480, 300, 190 + 30 * (k % 2), p['rock'], p['rock_shade'],
                                              p['rock_hi'], 40 + k))
    for gx, k in groups:
        def deco(xx, k=k):
            o = []
            if k % 3 == 0:
                o += branch_coral(xx - 40, 330, 1.0, p['coral1'], p['coral1_shade'], k)
                o += brain_coral(xx + 90, 360, 110, 70, p['coral4'], p['coral4_shade'])
            elif k % 3 == 1:
                o += fan_coral(xx + 10, 320, 1.0, p['coral3'], p['coral3_shade'])
                o += anemone(xx - 110, 390, 1.0, p['anemone'], p['anemone_shade'])
            else:
                o += branch_coral(xx + 40, 320, 0.9, p['coral2'], p['coral2_shade'], k + 7)
                o += brain_coral(xx - 80, 350, 120, 80, p['coral1'], p['coral1_shade'])
            return o
        body += wrap(gx, 260, deco)
    # kelp between the rocks
    for x in (390, 860, 1300, 1760, 2230):
        body += wrap(x, 70, lambda xx: kelp(xx, 500, r.uniform(280, 420), p, int(xx) % 7))
    # sand at the very bottom
    body.append(path(ridge_d(470, [(8, 6, 0.3), (5, 15, 1.0)], 520), p['sand_shade'], OUT, 6))
    write('world/%s/midground' % name, TILE, 500, body)


def under_foreground(name, p):
    body = []
    top = 100
    body.append(path(ridge_d(top, [(3, 8, 0.0), (2, 20, 1.2)], 340), p['sand'], OUT, W_MID))
    body.append(path(ridge_d(top + 14, [(3, 8, 0.0), (2, 20, 1.2)], 340).split(' L%s' % n(TILE + 40))[0], None,
                     p['sand_top'], 10))
    r = rng(95)
    for i in range(30):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 40, 320)
        w = r.uniform(40, 110)
        body += wrap(x, w, lambda xx: path('M%s %s q%s -10 %s 0' % (n(xx - w / 2), n(y), n(w / 2), n(w)), None,
                                           p['sand_shade'], 5))
    for i in range(22):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 30, 310)
        rr = r.uniform(6, 13)
        body += wrap(x, rr, lambda xx: ellipse(xx, y, rr, rr * 0.7, p['pebble'], OUT, 4))
    for i in range(7):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 50, 290)
        body += wrap(x, 22, lambda xx: [
            path('M%s %s a18 16 0 0 1 36 0 Z' % (n(xx - 18), n(y)), p['shell'], OUT, 4),
            path('M%s %s l-8 -12 M%s %s l0 -15 M%s %s l8 -12' % (n(xx), n(y), n(xx), n(y), n(xx), n(y)), None,
                 p['shell_shade'], 3)])
    for i in range(12):
        x = i * 200 + r.uniform(0, 120)
        body += grass_tuft(x, top + 4, 30, p['kelp'], 6, 4, i)
    write('world/%s/foreground' % name, TILE, 330, body)


def light_rays(name, p):
    gr = Gradients('ry')
    fill = gr.linear([(0, p['ray'], 0), (0.2, p['ray'], 0.3), (0.7, p['ray'], 0.08), (1, p['ray'], 0)])
    body = []
    r = rng(97)
    for i in range(7):
        x = (i + 0.5) * TILE / 7 + r.uniform(-60, 60)
        w = r.uniform(60, 150)
        body += wrap(x, w + 200, lambda xx: poly([(xx - w / 2, 0), (xx + w / 2, 0), (xx + w / 2 + 160, 500),
                                                  (xx - w / 2 + 40, 500)], fill))
    write('world/%s/bigclouds' % name, TILE, 500, body, gr)


def bubbles(name, p):
    body = []
    r = rng(98)
    for i in range(9):
        x = (i + 0.5) * TILE / 9 + r.uniform(-60, 60)
        for k in range(r.randint(4, 8)):
            y = 280 - k * 34 + r.uniform(-8, 8)
            bx = x + 14 * math.sin(k * 1.3 + i)
            rr = r.uniform(6, 18) * (1 - k * 0.06)
            if y - rr < 2:
                continue
            body += wrap(bx, rr, lambda xx: [
                circle(xx, y, rr, p['bubble'], opacity=0.18),
                circle(xx, y, rr, None, p['bubble'], 3, opacity=0.85),
                path('M%s %s a%s %s 0 0 1 %s %s' % (n(xx - rr * 0.6), n(y - rr * 0.1), n(rr * 0.6), n(rr * 0.6),
                                                 n(rr * 0.5), n(-rr * 0.5)), None, '#ffffff', 2.5)])
    write('world/%s/smallclouds' % name, TILE, 300, body)


def under_props(name, p):
    b = kelp(80, 478, 440, p, 3)
    write('world/%s/fg_kelp' % name, 170, 480, b)
    b = branch_coral(120, 230, 1.2, p['coral1'], p['coral1_shade'], 5)
    b += brain_coral(170, 232, 90, 56, p['coral4'], p['coral4_shade'])
    write('world/%s/fg_coral' % name, 240, 240, b)
    # anchor half in the sand
    b = []
    a = 'M110 20 L110 196'
    b.append(path(a, None, OUT, 32))
    b.append(path(a, None, p['metal'], 18))
    b.append(path(ring_d(110, 26, 22, 11), p['metal'], OUT, 6))
    b.append(path('M40 150 Q50 222 110 226 Q170 222 180 150', None, OUT, 32))
    b.append(path('M40 150 Q50 222 110 226 Q170 222 180 150', None, p['metal'], 18))
    b.append(path('M26 156 L40 128 L56 158 Z M164 158 L180 128 L194 156 Z', p['metal'], OUT, 6))
    b.append(rect(70, 70, 80, 18, p['metal'], OUT, 6, rx=6))
    b.append(path('M116 40 L116 190', None, p['metal_shade'], 6))
    b.append(path('M0 248 Q110 214 220 248 Z', p['sand'], OUT, 6))
    write('world/%s/fg_anchor' % name, 220, 250, b)
    # giant clam with a pearl
    b = []
    b.append(path('M20 130 Q110 150 200 130 L190 150 Q110 168 30 150 Z', p['clam_shade'], OUT, 6))
    b.append(path('M22 128 Q40 20 110 18 Q180 20 198 128 Q110 104 22 128 Z', p['clam'], OUT, W_MID))
    for k in range(-2, 3):
        b.append(path('M%s 120 Q%s 60 %s 26' % (n(110 + k * 30), n(110 + k * 24), n(110 + k * 10)), None,
                      p['clam_shade'], 5))
    b.append(path('M28 130 Q110 118 192 130 Q110 146 28 130 Z', p['anemone'], OUT, 5))
    b.append(circle(110, 122, 18, p['pearl'], OUT, 5))
    b.append(circle(104, 116, 5, '#ffffff'))
    write('world/%s/fg_clam' % name, 220, 170, b)


def make():
    for name, p, grey in (('water', WATER, False), ('grey-water', GREY_WATER, True)):
        sky_layer(name, p)
        stars_layer(name, p, count=60 if not grey else 130, seed=17,
                    kinds=('sparkle', 'dot', 'gull') if not grey else ('rain', 'rain', 'dot', 'gull'))
        clouds_layer(name, 'bigclouds', 500, p, spread(4, 21, 200, 330, 420, 600, 120, 160))
        clouds_layer(name, 'smallclouds', 300, dict(p, cloud=p['cloud2']), spread(6, 22, 120, 260, 150, 260, 55, 80))
        water_background(name, p)
        water_midground(name, p)
        water_foreground(name, p)
        water_props(name, p)
    p = UNDER
    name = 'underwater'
    sky_layer(name, p)
    stars_layer(name, p, count=110, seed=27, kinds=('dot', 'dot', 'bubble'))
    light_rays(name, p)
    bubbles(name, p)
    under_background(name, p)
    under_midground(name, p)
    under_foreground(name, p)
    under_props(name, p)

