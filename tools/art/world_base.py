"""Shared pieces of the scrolling scenery: skies, sparkles, clouds and the
usual building blocks (roofs, lanterns, rocks) used by several looks."""
import math
from svgkit import *  # noqa: F401,F403

W_MID = 8     # outline width of midground/foreground/props
W_FAR = 5     # softer outline of far silhouettes


def sky_layer(name, p):
    gr = Gradients('sk')
    body = []
    fill = gr.linear(p['sky'])
    body.append(rect(0, 0, TILE, 1080, fill))
    if p.get('sun'):
        sx, sy, sr, col = p['sun']
        glow = gr.radial([(0, col, 0.55), (0.45, col, 0.18), (1, col, 0)])
        body.append(circle(sx, sy, sr * 4.0, glow))
        body.append(circle(sx, sy, sr, col, opacity=p.get('sun_opacity', 0.95)))
        if p.get('sun_core'):
            body.append(circle(sx - sr * 0.15, sy - sr * 0.15, sr * 0.78, p['sun_core'], opacity=0.9))
    if p.get('haze'):
        col, y0 = p['haze']
        hz = gr.linear([(0, col, 0), (1, col, 0.55)])
        body.append(rect(0, y0, TILE, 1080 - y0, hz))
    write('world/%s/sky' % name, TILE, 1080, body, gr)


def sparkle(cx, cy, r, col, op=1.0):
    return path(sparkle_d(cx, cy, r), col, opacity=op)


def stars_layer(name, p, count=70, seed=1, kinds=('sparkle', 'dot')):
    """Sparse sky particles, denser near the top; transparent background."""
    r = rng(seed)
    body = []
    cols = p['stars']
    for i in range(count):
        x = r.uniform(0, TILE)
        y = 600 * (r.random() ** 1.6) * 0.95 + 10
        kind = r.choice(kinds)
        col = r.choice(cols)
        if kind == 'sparkle':
            rr = r.uniform(6, 14)
            body += wrap(x, rr, lambda xx: sparkle(xx, y, rr, col, r.uniform(0.6, 1.0)))
        elif kind == 'dot':
            rr = r.uniform(2, 4.5)
            body += wrap(x, rr, lambda xx: circle(xx, y, rr, col, opacity=r.uniform(0.5, 0.9)))
        elif kind == 'ember':
            rr = r.uniform(3, 6)
            body += wrap(x, rr * 3, lambda xx: g([
                circle(xx, y, rr * 2.6, col, opacity=0.18),
                circle(xx, y, rr, col, opacity=0.9)]))
        elif kind == 'ash':
            col = p.get('ash', col)
            rr = r.uniform(4, 8)
            a = r.uniform(0, 180)
            body += wrap(x, rr, lambda xx: ellipse(0, 0, rr, rr * 0.45, col, opacity=0.55,
                                                   transform='translate(%s %s) rotate(%s)' % (n(xx), n(y), n(a))))
        elif kind == 'rain':
            ln = r.uniform(22, 44)
            body += wrap(x, ln, lambda xx: line(xx, y, xx - ln * 0.35, y + ln, col, 3,
                                                opacity=r.uniform(0.25, 0.5)))
        elif kind == 'gull':
            col = p.get('gull', col)
            s = r.uniform(8, 15)
            body += wrap(x, s * 2, lambda xx: path(
                'M%s %s Q%s %s %s %s Q%s %s %s %s' % (
                    n(xx - s), n(y), n(xx - s * 0.5), n(y - s * 0.7), n(xx), n(y),
                    n(xx + s * 0.5), n(y - s * 0.7), n(xx + s), n(y)),
                None, col, 3.5))
        elif kind == 'bubble':
            rr = r.uniform(3, 8)
            body += wrap(x, rr, lambda xx: g([
                circle(xx, y, rr, col, opacity=0.18),
                circle(xx, y, rr, None, col, 1.6, opacity=0.6),
                circle(xx - rr * 0.35, y - rr * 0.35, rr * 0.25, '#ffffff', opacity=0.8)]))
        elif kind == 'pollen':
            rr = r.uniform(3, 6)
            body += wrap(x, rr * 2, lambda xx: g([
                circle(xx, y, rr * 2.2, col, opacity=0.2), circle(xx, y, rr, col, opacity=0.9)]))
    write('world/%s/stars' % name, TILE, 600, body)


def cloud(cx, by, w, h, c, seed=0, sw=6, hi=True):
    """A flat-bottomed cartoon cloud centred on cx with its base at by.
    c: dict with fill, shade, line (outline colour or None) and hi."""
    r = rng(seed)
    k = max(3, int(round(w / (h * 0.62))))
    circles = []
    x0 = cx - w / 2
    for i in range(k):
        t = (i + 0.5) / k
        bump = math.sin(t * math.pi) ** 0.8
        rr = h * (0.30 + 0.30 * bump) * r.uniform(0.88, 1.12)
        ccx = x0 + t * w + r.uniform(-0.08, 0.08) * w / k
        ccy = by - rr - h * 0.42 * bump + h * 0.12
        circles.append((ccx, ccy, rr))
    # scale vertically so that the whole cloud is exactly h high
    top = min(ccy - rr for ccx, ccy, rr in circles)
    f = h / (by - top)
    circles = [(ccx, by - (by - ccy) * f, rr * f) for ccx, ccy, rr in circles]
    br = h * 0.2
    base = (x0 + circles[0][2] * 0.3, by - br * 2, w - circles[0][2] * 0.6, br * 2, br)
    out = []
    if c.get('line'):
        for ccx, ccy, rr in circles:
            out.append(circle(ccx, ccy, rr, c['line'], c['line'], sw * 2))
        out.append(rect(*base[:4], c['line'], c['line'], sw * 2, rx=base[4]))
    shade = c.get('shade')
    if shade:
        for ccx, ccy, rr in circles:
            out.append(circle(ccx, ccy, rr, shade))
        out.append(rect(*base[:4], shade, rx=base[4]))
        d = h * 0.09
        for ccx, ccy, rr in circles:
            out.append(circle(ccx, ccy - d, rr - d, c['fill']))
        bx, by_, bw, bh, brx = base
        out.append(rect(bx + d, by_ - d, bw - 2 * d, bh, c['fill'], rx=brx))
    else:
        for ccx, ccy, rr in circles:
            out.append(circle(ccx, ccy, rr, c['fill']))
        out.append(rect(*base[:4], c['fill'], rx=base[4]))
    if hi and c.get('hi'):
        ccx, ccy, rr = max(circles, key=lambda q: q[2])
        out.append(ellipse(ccx - rr * 0.3, ccy - rr * 0.42, rr * 0.38, rr * 0.2, c['hi'], opacity=0.9))
    return g(out, opacity=c.get('opacity'))


def clouds_layer(name, kind, height, p, items, seed=3):
    """items: list of (x, base_y, w, h)."""
    body = []
    c = p['cloud']
    for i, (x, by, w, h) in enumerate(items):
        h = min(h, by - 8)
        body += wrap(x, w / 2 + 30, lambda xx: cloud(xx, by, w, h, c, seed + i, c.get('sw', 6)))
    write('world/%s/%s' % (name, kind), TILE, height, body)


def spread(count, seed, ymin, ymax, wmin, wmax, hmin, hmax):
    """Evenly spread, slightly jittered cloud placements over one tile."""
    r = rng(seed)
    items = []
    for i in range(count):
        x = (i + 0.5) * TILE / count + r.uniform(-0.25, 0.25) * TILE / count
        w = r.uniform(wmin, wmax)
        h = r.uniform(hmin, hmax) * 1.5
        items.append((x, r.uniform(ymin, ymax), w, h))
    return items


# ---------------------------------------------------------------- blocks

def roof_d(x0, x1, y, h, over, lift=12):
    w = x1 - x0
    tl = (x0 - over, y - lift)
    tr = (x1 + over, y - lift)
    return ('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z') % (
        n(tl[0]), n(tl[1]), n(x0 - over * 0.2), n(y + 2), n(x0 + over * 0.3), n(y + 2),
        n(x1 - over * 0.3), n(y + 2), n(x1 + over * 0.2), n(y + 2), n(tr[0]), n(tr[1]),
        n(x1 - w * 0.06), n(y - h * 0.3), n(x1 - w * 0.13), n(y - h),
        n(x0 + w * 0.13), n(y - h), n(x0 + w * 0.06), n(y - h * 0.3), n(tl[0]), n(tl[1]))


def roof(x0, x1, y, h, over, col, shade, sw=W_MID, line_col=OUT, cap=None):
    out = [path(roof_d(x0, x1, y, h, over), col, line_col, sw)]
    # eave shade strip
    out.append(path('M%s %s L%s %s L%s %s L%s %s Z' % (
        n(x0 + over * 0.1), n(y - 10), n(x1 - over * 0.1), n(y - 10),
        n(x1 - over * 0.3), n(y - 1), n(x0 + over * 0.3), n(y - 1)), shade))
    # tile ridges
    w = x1 - x0
    k = max(3, int(w / 34))
    for i in range(1, k):
        t = i / k
        xb = x0 + t * w
        xt = x0 + w * 0.13 + t * w * 0.74
        out.append(line(xt, y - h + 6, xb, y - 12, shade, 3, opacity=0.8))
    if cap:
        out.append(rect(x0 + w * 0.11, y - h - 10, w * 0.78, 14, cap, line_col, sw * 0.75, rx=6))
    return out


def lantern(cx, cy, r, col, shade, glow=None, sw=6, cap=OUT, tassel=True, hi='#ffffff'):
    out = []
    if glow:
        out.append(circle(cx, cy, r * 2.6, glow))
    out.append(line(cx, cy - r * 1.6, cx, cy - r * 1.1, OUT, sw * 0.6))
    out.append(ellipse(cx, cy, r, r * 1.12, col, OUT, sw))
    out.append(path('M%s %s Q%s %s %s %s' % (n(cx - r * 0.45), n(cy - r), n(cx - r * 0.75), n(cy),
                                            n(cx - r * 0.45), n(cy + r)), None, shade, sw * 0.45))
    out.append(path('M%s %s Q%s %s %s %s' % (n(cx + r * 0.45), n(cy - r), n(cx + r * 0.75), n(cy),
                                            n(cx + r * 0.45), n(cy + r)), None, shade, sw * 0.45))
    out.append(ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.2, r * 0.3, hi, opacity=0.55))
    out.append(rect(cx - r * 0.5, cy - r * 1.25, r, r * 0.32, cap, OUT, sw * 0.5, rx=2))
    out.append(rect(cx - r * 0.5, cy + r * 0.95, r, r * 0.32, cap, OUT, sw * 0.5, rx=2))
    if tassel:
        out.append(line(cx, cy + r * 1.3, cx, cy + r * 1.9, shade, sw * 0.7))
    return out


def rock_pts(cx, by, w, h, seed, k=9):
    r = rng(seed)
    pts = []
    for i in range(k + 1):
        t = i / k
        a = math.pi * (1 - t)
        rx = w / 2 * r.uniform(0.9, 1.05)
        ry = h * r.uniform(0.85, 1.05)
        pts.append((cx + math.cos(a) * rx, by - math.sin(a) * ry))
    return pts


def rock(cx, by, w, h, col, shade, hi=None, seed=0, sw=W_MID, line_col=OUT):
    pts = rock_pts(cx, by, w, h, seed)
    body = smooth_d(pts + [(cx + w / 2, by + 2), (cx - w / 2, by + 2)], closed=True, tension=0.7)
    out = [path(body, col, line_col, sw)]
    # shade on the right-lower part
    sp = [(cx + w * 0.05, by)] + [(cx + (x - cx) * 0.86 + w * 0.07, by - (by - y) * 0.78)
                                   for x, y in pts if x > cx + w * 0.05] + [(cx + w * 0.43, by)]
    if len(sp) >= 3:
        out.append(path(smooth_d(sp, True, 0.6), shade))
    if hi:
        out.append(ellipse(cx - w * 0.18, by - h * 0.62, w * 0.13, h * 0.08, hi, opacity=0.8,
                           transform='rotate(-15 %s %s)' % (n(cx - w * 0.18), n(by - h * 0.62))))
    # redraw outline on top for crisp edges
    out.append(path(body, None, line_col, sw))
    return out


def grass_tuft(x, y, h, col, sw=5, k=3, seed=0):
    r = rng(seed)
    out = []
    for i in range(k):
        dx = (i - (k - 1) / 2) * h * 0.28
        tip = (x + dx * 1.8 + r.uniform(-3, 3), y - h * r.uniform(0.7, 1.0))
        out.append(path('M%s %s Q%s %s %s %s' % (n(x + dx), n(y), n(x + dx * 1.2), n(y - h * 0.5),
                                                n(tip[0]), n(tip[1])), None, col, sw))
    return out
