"""Zone 1: the warm evening street of food stalls, and its grey twin."""
from world_base import *  # noqa: F401,F403

STREET = dict(
    sky=[(0, '#3a2156'), (0.2, '#6e3574'), (0.38, '#c8526e'), (0.5, '#f07f5e'), (0.62, '#ffc070'), (1, '#ffe1a0')],
    sun=(1250, 560, 130, '#ffe3a0'), sun_core='#fff3c8',
    stars=['#fff4d6', '#ffd98a', '#ffc1d8'],
    sky_lantern='#ffa640',
    cloud=dict(fill='#c76b92', shade='#9c4f7c', hi='#f6a7a0', line='#6e3a6c', sw=5),
    cloud2=dict(fill='#e28a8e', shade='#b8637f', hi='#ffc29a', line='#7b416e', sw=4),
    far1='#9a5a8e', far1_line='#7e4678', far2='#7a3f74', far2_line='#5f2f5e',
    far_window='#ffcf7a', far_roof='#6a3366', far_roof2='#532a55',
    walls=[('#f2c58a', '#d9a06a'), ('#e9876a', '#c9644f'), ('#c9a0d8', '#a57bbd'), ('#f4d9a8', '#d8b67e')],
    roof='#b8323f', roof_shade='#861f33',
    roofs=[('#b8323f', '#861f33'), ('#2f7d86', '#1f5961'), ('#b8323f', '#861f33'), ('#6a3f8a', '#4a2a66')], roof2='#5b3a6e', roof2_shade='#3f2653', cap='#3b2440',
    wood='#8a4b34', wood_shade='#653424', interior='#4a2236', interior_glow='#ff9f4a',
    cloths=['#d63a48', '#2f6fb0', '#f1e6d2', '#3f9a6a'], cloth_mark='#ffffff',
    lantern='#ff5a3c', lantern_shade='#c2352c', lantern_glow='#ffb347', lantern2='#ffd23f',
    lantern2_shade='#e0a21b', window='#ffd77a', window_frame='#6b3a2c',
    sign='#3b2440', sign_mark='#ffd77a',
    pave='#c7a2a8', pave_shade='#a47f8e', pave_top='#e6c8c4', kerb='#b7b0c2', kerb_shade='#8c849e',
    road='#4b2f52', road_shade='#3a2342', road_line='#e8c35a', weed='#6aa84f',
    steam='#ffffff', food='#f5c06a', food2='#e86a3a', pot='#5b5f73',
)

GREY_STREET = dict(
    sky=[(0, '#2a2e36'), (0.45, '#4a505b'), (0.8, '#7a808a'), (1, '#9aa0a8')],
    sun=(1250, 700, 130, '#c9ced4'), sun_core=None, sun_opacity=0.35,
    haze=('#b7bcc3', 620),
    stars=['#c9ced6', '#a7adb8'],
    sky_lantern='#e8434f',
    cloud=dict(fill='#6b717c', shade='#555a65', hi='#8b919b', line='#3e424b', sw=5),
    cloud2=dict(fill='#7f858f', shade='#656a74', hi='#a0a5ad', line='#4a4e57', sw=4),
    far1='#7d838d', far1_line='#6a7079', far2='#616670', far2_line='#4e535c',
    far_window='#e8434f', far_roof='#555a63', far_roof2='#474b54',
    walls=[('#a9adb3', '#8c9097'), ('#8f949b', '#757980'), ('#b7bbc0', '#9a9ea4'), ('#9da1a7', '#81858c')],
    roof='#50545c', roof_shade='#3b3e45',
    roofs=[('#50545c', '#3b3e45'), ('#62666e', '#4a4d55'), ('#45484f', '#34363c')], roof2='#5d616a', roof2_shade='#44474f', cap='#2e3036',
    wood='#6a665f', wood_shade='#514e49', interior='#2f3138', interior_glow='#e8434f',
    cloths=['#e8434f', '#6f747c', '#c3c6cb', '#5b6068'], cloth_mark='#d9dce0',
    lantern='#e8434f', lantern_shade='#a82c37', lantern_glow='#ff6b75', lantern2='#e8434f',
    lantern2_shade='#a82c37', window='#c9d0d8', window_frame='#4a4d55',
    sign='#35373d', sign_mark='#e8434f',
    pave='#9a9ea6', pave_shade='#7e828b', pave_top='#b9bdc4', kerb='#a6a9ae', kerb_shade='#7f838a',
    road='#3e4149', road_shade='#30333a', road_line='#b5b8bd', weed='#6f7a6e',
    steam='#d9dce0', food='#b9bcc1', food2='#e8434f', pot='#4e5159',
)


def far_building(x, w, h, bottom, col, line_col, roof_col, roof2, win, seed, sw=W_FAR, tall=False):
    r = rng(seed)
    out = []
    top = bottom - h
    out.append(rect(x, top, w, h + 20, col, line_col, sw))
    kind = r.choice(['roof', 'roof', 'flat', 'pagoda']) if not tall else 'pagoda'
    if kind == 'roof':
        out.append(path(roof_d(x, x + w, top + 4, 34, 18, 9), roof_col, line_col, sw))
    elif kind == 'pagoda':
        tiers = 3 if tall else 2
        y = top + 4
        ww = w
        xx = x
        for t in range(tiers):
            out.append(path(roof_d(xx, xx + ww, y, 30, 20, 9), roof_col if t % 2 == 0 else roof2, line_col, sw))
            if t < tiers - 1:
                nw = ww * 0.72
                xx += (ww - nw) / 2
                ww = nw
                out.append(rect(xx + 6, y - 30 - 46, ww - 12, 48, col, line_col, sw))
                y = y - 30 - 40
        out.append(line(xx + ww / 2, y - 30, xx + ww / 2, y - 70, line_col, sw))
        out.append(circle(xx + ww / 2, y - 72, 6, roof_col, line_col, sw * 0.6))
    else:
        out.append(rect(x - 6, top - 10, w + 12, 14, roof2, line_col, sw))
    # windows
    cols = max(1, int(w / 46))
    rows = max(1, int((h - 40) / 60))
    for i in range(cols):
        for j in range(rows):
            if r.random() < 0.45:
                wx = x + (i + 0.5) * w / cols - 9
                wy = top + 30 + j * 60
                if wy + 24 < bottom:
                    out.append(rect(wx, wy, 18, 24, win, opacity=r.uniform(0.45, 0.85), rx=3))
    return out


def background(name, p):
    body = []
    B = 700
    # far row
    r = rng(21)
    x = 0
    items = []
    while x < TILE - 60:
        w = r.uniform(110, 190)
        h = r.uniform(140, 260)
        items.append((x, w, h))
        x += w + r.uniform(-20, 30)
    # tall pagoda near the middle of the tile
    for (x, w, h) in items:
        body += wrap(x + w / 2, w / 2 + 30, lambda xx: far_building(
            xx - w / 2, w, h, B - 260, p['far1'], p['far1_line'], p['far_roof'], p['far_roof2'],
            p['far_window'], int(x), tall=False))
    body += wrap(820, 120, lambda xx: far_building(xx - 90, 180, 330, B - 260, p['far1'], p['far1_line'],
                                                   p['far_roof'], p['far_roof2'], p['far_window'], 5, tall=True))
    body += wrap(1900, 120, lambda xx: far_building(xx - 80, 160, 290, B - 260, p['far1'], p['far1_line'],
                                                    p['far_roof'], p['far_roof2'], p['far_window'], 9, tall=True))
    body.append(rect(-10, B - 280, TILE + 20, 300, p['far1']))
    # near row
    x = 30
    r = rng(22)
    items = []
    while x < TILE - 100:
        w = r.uniform(150, 240)
        h = r.uniform(150, 240)
        items.append((x, w, h))
        x += w + r.uniform(10, 50)
    for (x, w, h) in items:
        body += wrap(x + w / 2, w / 2 + 30, lambda xx: far_building(
            xx - w / 2, w, h, B - 170, p['far2'], p['far2_line'], p['far_roof2'], p['far_roof'],
            p['far_window'], int(x) + 7))
    body.append(rect(-10, B - 180, TILE + 20, 190, p['far2']))
    # strings of tiny lanterns over the near row
    r = rng(23)
    for i in range(8):
        x0 = i * 300 + 40
        body += wrap(x0 + 110, 130, lambda xx: [
            path('M%s %s Q%s %s %s %s' % (n(xx - 110), n(B - 360), n(xx), n(B - 310), n(xx + 110), n(B - 360)),
                 None, p['far2_line'], 3)] + [
            circle(xx - 110 + 220 * t, B - 360 + 50 * (1 - (2 * t - 1) ** 2) * 0.5 + 8, 7,
                   p['far_window'], opacity=0.85) for t in (0.2, 0.4, 0.6, 0.8)])
    write('world/%s/background' % name, TILE, B, body)


def noren(x0, x1, y, h, col, mark, k):
    out = []
    gap = 6
    fw = (x1 - x0 - gap * (k - 1)) / k
    for i in range(k):
        fx = x0 + i * (fw + gap)
        out.append(path('M%s %s L%s %s L%s %s Q%s %s %s %s Z' % (
            n(fx), n(y), n(fx + fw), n(y), n(fx + fw), n(y + h), n(fx + fw / 2), n(y + h + 6),
            n(fx), n(y + h)), col, OUT, 5))
        out.append(rect(fx + 4, y + h - 12, fw - 8, 5, darker(col, 0.2), rx=2))
    mid = x0 + (x1 - x0) / 2
    out.append(circle(mid, y + h * 0.45, min(h * 0.28, fw * 0.4), mark, OUT, 3))
    return out


def shop(x0, w, h, p, seed, yb=500):
    r = rng(seed)
    wall, wall_shade = p['walls'][seed % len(p['walls'])]
    top = yb - h
    out = []
    out.append(rect(x0, top, w, h + 10, wall, OUT, W_MID))
    out.append(rect(x0 + w * 0.8, top + 4, w * 0.2 - 4, h, wall_shade))
    # upper storey windows
    shop_top = yb - 160
    if h > 260:
        k = 2 if w < 320 else 3
        ww = 56
        for i in range(k):
            wx = x0 + (i + 0.5) * w / k - ww / 2
            wy = top + 34
            wh = min(90, shop_top - wy - 40)
            if wh < 40:
                continue
            lit = r.random() < 0.75
            out.append(rect(wx, wy, ww, wh, p['window'] if lit else p['wood_shade'], OUT, 6, rx=4))
            out.append(line(wx + ww / 2, wy + 3, wx + ww / 2, wy + wh - 3, p['window_frame'], 4))
            out.append(line(wx + 3, wy + wh / 2, wx + ww - 3, wy + wh / 2, p['window_frame'], 4))
            out.append(rect(wx - 8, wy + wh - 2, ww + 16, 10, p['wood'], OUT, 4, rx=3))
        # balcony lantern string
    # mid roof (awning) above the shop
    out += roof(x0 + 10, x0 + w - 10, shop_top - 2, 34, 22, p['roof2'], p['roof2_shade'], W_MID)
    # shop opening
    gr_open = p['interior']
    out.append(rect(x0 + 22, shop_top + 6, w - 44, 160, gr_open, OUT, 6))
    out.append(rect(x0 + 30, shop_top + 70, w - 60, 70, p['interior_glow'], opacity=0.35, rx=10))
    # counter
    out.append(rect(x0 + 14, yb - 62, w - 28, 70, p['wood'], OUT, W_MID, rx=4))
    out.append(rect(x0 + 18, yb - 26, w - 36, 30, p['wood_shade']))
    out.append(line(x0 + 14, yb - 48, x0 + w - 14, yb - 48, p['wood_shade'], 4))
    # things on the counter: bowls, a steaming pot
    bx = x0 + 40
    while bx < x0 + w - 60:
        if r.random() < 0.35:
            out.append(rect(bx, yb - 106, 44, 46, p['pot'], OUT, 5, rx=6))
            out.append(rect(bx - 5, yb - 112, 54, 10, darker(p['pot'], 0.2), OUT, 4, rx=4))
            for s in range(2):
                sx = bx + 14 + s * 16
                out.append(path('M%s %s q-8 -14 0 -28 q8 -14 0 -28' % (n(sx), n(yb - 118)), None,
                                p['steam'], 5, opacity=0.6))
            bx += 70
        else:
            out.append(path('M%s %s a22 18 0 0 0 44 0 Z' % (n(bx), n(yb - 74)), p['food2'], OUT, 5))
            out.append(ellipse(bx + 22, yb - 75, 18, 5, p['food'], OUT, 3))
            bx += 58
    # noren curtain
    out += noren(x0 + 22, x0 + w - 22, shop_top + 6, 56, p['cloths'][seed % len(p['cloths'])],
                 p['cloth_mark'], 3 if w < 320 else 4)
    # top roof
    rc, rs = p['roofs'][(seed // 3) % len(p['roofs'])]
    out += roof(x0 - 4, x0 + w + 4, top + 4, 52, 30, rc, rs, W_MID, cap=p['cap'])
    # hanging vertical sign
    if r.random() < 0.7:
        sx = x0 + (18 if seed % 2 else w - 58)
        out.append(rect(sx, top + 30, 40, 120, p['sign'], OUT, 6, rx=5))
        for k in range(3):
            out.append(rect(sx + 11, top + 44 + k * 34, 18, 20, p['sign_mark'], rx=3, opacity=0.9))
    return out


def string_lanterns(x0, y0, x1, y1, sag, k, p, big=False):
    out = [path('M%s %s Q%s %s %s %s' % (n(x0), n(y0), n((x0 + x1) / 2), n(max(y0, y1) + sag * 2),
                                        n(x1), n(y1)), None, OUT, 4)]
    for i in range(k):
        t = (i + 1) / (k + 1)
        # point on the quadratic
        cx = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1
        cy = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * (max(y0, y1) + sag * 2) + t * t * y1
        colr, sh = (p['lantern'], p['lantern_shade']) if i % 2 == 0 else (p['lantern2'], p['lantern2_shade'])
        out += lantern(cx, cy + (22 if big else 16), 15 if big else 11, colr, sh, None, 4)
    return out


def midground(name, p):
    body = []
    gr = Gradients('mg')
    glow = gr.radial([(0, p['lantern_glow'], 0.55), (1, p['lantern_glow'], 0)])
    r = rng(31)
    # lay shops across the tile: a 40px alley at the seam
    widths = []
    total = 0
    while True:
        w = r.uniform(280, 380)
        if total + w + 40 > TILE - 40 - 280:
            break
        widths.append(w)
        total += w + 40
    rest = TILE - 40 - total
    widths.append(rest)
    x = 20
    shops = []
    for i, w in enumerate(widths):
        h = r.uniform(280, 390)
        shops.append((x, w, h))
        x += w + 40
    for i, (x, w, h) in enumerate(shops):
        body += shop(x, w, h, p, i * 3 + 1)
    # glow and lantern strings between roofs (and across the seam)
    for i, (x, w, h) in enumerate(shops):
        nx, nw, nh = shops[(i + 1) % len(shops)]
        if i == len(shops) - 1:
            nx += TILE
        x0, y0 = x + w + 20, 500 - h + 10
        x1, y1 = nx - 20, 500 - nh + 10
        mid = (x0 + x1) / 2
        body += wrap(mid, (x1 - x0) / 2 + 40, lambda xx: [circle(xx, max(y0, y1) + 60, 70, glow)] +
                     string_lanterns(xx - (x1 - x0) / 2, y0, xx + (x1 - x0) / 2, y1, 20, 1, p, True))
        # a string along the shop front
        sy = 500 - 168
        body += [circle(x + w * t, sy + 30, 40, glow) for t in (0.25, 0.5, 0.75)]
        body += string_lanterns(x + 30, sy - 4, x + w - 30, sy - 4, 8, 3, p)
    write('world/%s/midground' % name, TILE, 500, body, gr)


def foreground(name, p):
    body = []
    top = 100
    # body fill
    body.append(rect(-10, top, TILE + 20, 330 - top + 10, p['road']))
    # pavement slabs
    slab = 150
    body.append(rect(-10, top, TILE + 20, 96, p['pave'], OUT, W_MID))
    body.append(rect(-10, top + 4, TILE + 20, 14, p['pave_top']))
    for i in range(TILE // slab):
        x = i * slab
        body.append(rect(x + 4, top + 70, slab - 8, 22, p['pave_shade'], rx=4))
        body.append(line(x, top + 4, x, top + 94, p['pave_shade'], 5))
    r = rng(41)
    for i in range(18):
        x = r.uniform(0, TILE)
        body += wrap(x, 20, lambda xx: path('M%s %s l12 10 l-4 12 l10 8' % (n(xx), n(top + 30)), None,
                                            p['pave_shade'], 3))
    # kerb
    body.append(rect(-10, top + 96, TILE + 20, 42, p['kerb'], OUT, W_MID))
    for i in range(TILE // 300):
        x = i * 300 + 75
        body.append(line(x, top + 100, x, top + 134, p['kerb_shade'], 5))
    body.append(rect(-10, top + 122, TILE + 20, 12, p['kerb_shade']))
    # road with a gutter shadow and a dashed line
    body.append(rect(-10, top + 142, TILE + 20, 24, p['road_shade']))
    for i in range(TILE // 240):
        body.append(rect(i * 240 + 40, top + 196, 130, 14, p['road_line'], rx=7, opacity=0.75))
    for i in range(30):
        x = r.uniform(0, TILE)
        y = r.uniform(top + 175, 320)
        body += wrap(x, 10, lambda xx: ellipse(xx, y, r.uniform(4, 8), 3, p['road_shade']))
    # weeds in a few joints, above the surface
    for i in (3, 8, 13):
        body += grass_tuft(i * slab, top + 2, 22, p['weed'], 5, 3, i)
    body.append(line(-10, top, TILE + 10, top, OUT, W_MID))
    write('world/%s/foreground' % name, TILE, 330, body)


def props(name, p):
    gr = Gradients('pr')
    glow = gr.radial([(0, p['lantern_glow'], 0.6), (1, p['lantern_glow'], 0)])
    # lantern post 180x420
    b = []
    b.append(rect(84, 70, 14, 344, p['wood'], OUT, W_MID, rx=4))
    b.append(rect(58, 404, 66, 14, p['wood_shade'], OUT, 6, rx=4))
    b.append(path('M90 78 L150 78', None, OUT, 12))
    b.append(path('M90 78 L150 78', None, p['wood'], 5))
    b.append(circle(140, 180, 80, glow))
    b += lantern(140, 170, 28, p['lantern'], p['lantern_shade'], None, 6)
    b.append(line(140, 82, 140, 132, OUT, 4))
    b.append(path('M40 60 Q90 20 140 60', None, OUT, 0.1))
    write('world/%s/fg_lantern' % name, 180, 420, b, gr)
    # banner flag on a pole 150x400
    b = []
    b.append(rect(18, 16, 12, 380, p['wood'], OUT, 6, rx=4))
    b.append(circle(24, 16, 9, p['lantern2'], OUT, 5))
    b.append(path('M30 50 L132 50 L132 300 L104 290 L82 302 L58 290 L30 300 Z', p['cloths'][0], OUT, W_MID))
    b.append(path('M112 56 L126 56 L126 292 L112 296 Z', darker(p['cloths'][0], 0.2)))
    b.append(line(30, 50, 140, 50, OUT, 8))
    b.append(circle(80, 130, 32, p['cloth_mark'], OUT, 5))
    b.append(path('M60 128 a20 18 0 0 0 40 0 Z', p['food2'], OUT, 4))
    b.append(path('M70 104 q-6 -8 0 -16 M82 104 q-6 -8 0 -16 M94 104 q-6 -8 0 -16', None, OUT, 3))
    for k in range(3):
        b.append(rect(64, 186 + k * 30, 32, 16, p['cloth_mark'], rx=4, opacity=0.85))
    write('world/%s/fg_banner' % name, 150, 400, b, gr)
    # food cart 420x320
    b = []
    b.append(rect(40, 150, 340, 120, p['wood'], OUT, W_MID, rx=8))
    b.append(rect(44, 230, 332, 36, p['wood_shade']))
    for k in range(4):
        b.append(line(40 + k * 85, 156, 40 + k * 85, 266, p['wood_shade'], 4))
    b.append(rect(30, 138, 360, 20, p['wood'], OUT, 6, rx=5))
    b.append(rect(60, 40, 12, 100, p['wood'], OUT, 5))
    b.append(rect(348, 40, 12, 100, p['wood'], OUT, 5))
    b += roof(40, 380, 48, 40, 26, p['roof'], p['roof_shade'], W_MID, cap=p['cap'])
    b += noren(80, 340, 50, 40, p['cloths'][1], p['cloth_mark'], 4)
    b.append(rect(150, 96, 60, 44, p['pot'], OUT, 6, rx=6))
    b.append(path('M168 90 q-8 -12 0 -24 M188 90 q-8 -12 0 -24', None, p['steam'], 5, opacity=0.7))
    b.append(path('M240 140 a24 20 0 0 1 48 0 Z', p['food2'], OUT, 5))
    b.append(ellipse(264, 138, 20, 5, p['food'], OUT, 3))
    b.append(circle(120, 280, 36, p['wood_shade'], OUT, W_MID))
    b.append(circle(120, 280, 10, p['cap'], OUT, 4))
    for a in range(0, 360, 45):
        b.append(line(120, 280, 120 + 30 * math.cos(math.radians(a)), 280 + 30 * math.sin(math.radians(a)), OUT, 3))
    b.append(rect(330, 250, 14, 66, p['wood'], OUT, 5))
    b.append(path('M380 180 L412 170', None, OUT, 8))
    write('world/%s/fg_cart' % name, 420, 320, b, gr)
    # stacked crates with vegetables 240x200
    b = []
    def crate(x, y, w, h):
        o = [rect(x, y, w, h, p['wood'], OUT, W_MID, rx=4),
             rect(x + 6, y + h - 18, w - 12, 12, p['wood_shade']),
             line(x + 8, y + 8, x + w - 8, y + h - 8, p['wood_shade'], 5),
             rect(x, y + 6, w, 8, p['wood_shade'], opacity=0.6)]
        return o
    b += crate(16, 100, 110, 96)
    b += crate(126, 118, 98, 78)
    b += crate(50, 20, 100, 82)
    for i, (cx, cy) in enumerate([(150, 112), (172, 106), (194, 112), (84, 16), (108, 12)]):
        b.append(circle(cx, cy, 14, p['food2'] if i % 2 == 0 else p['food'], OUT, 5))
        b.append(circle(cx - 4, cy - 4, 4, '#ffffff', opacity=0.6))
    write('world/%s/fg_crates' % name, 240, 200, b, gr)


def sky_lanterns_layer(name, p):
    pass


def build(name, p, grey=False):
    sky_layer(name, p)
    stars_layer(name, p, count=80 if not grey else 120, seed=7,
                kinds=('sparkle', 'dot', 'dot') if not grey else ('rain', 'rain', 'dot'))
    clouds_layer(name, 'bigclouds', 500, p, spread(4, 11, 170, 330, 380, 560, 100, 140))
    q = dict(p)
    q['cloud'] = p['cloud2']
    clouds_layer(name, 'smallclouds', 300, q, spread(6, 12, 110, 260, 150, 260, 55, 80))
    background(name, p)
    midground(name, p)
    foreground(name, p)
    props(name, p)


def make():
    build('street', STREET)
    build('grey-street', GREY_STREET, grey=True)
