"""Small helpers for writing flat cartoon SVG art by hand-made geometry.

Only plain SVG 1.1 features that a nanosvg-style rasteriser understands are
used: paths, basic shapes, fills, strokes, linear/radial gradients, opacity
and group transforms.  No filters, masks, clip paths, patterns, text or <use>.
"""
import math
import os
import random

OUT = '#2b1d2e'          # the common dark outline colour
TILE = 2400              # width of every scrolling layer


def n(v):
    """Compact number formatting."""
    if isinstance(v, str):
        return v
    s = ('%.2f' % v) if abs(v) < 10 else ('%.1f' % v)
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    if s == '-0':
        s = '0'
    return s


def _attrs(kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        parts.append('%s="%s"' % (k, n(v)))
    return (' ' + ' '.join(parts)) if parts else ''


def el(tag, **kw):
    return '<%s%s/>' % (tag, _attrs(kw))


def _paint(fill, stroke, sw, kw):
    kw = dict(kw)
    kw['fill'] = fill if fill is not None else 'none'
    if stroke:
        kw['stroke'] = stroke
        kw['stroke_width'] = sw
        kw.setdefault('stroke_linejoin', 'round')
        kw.setdefault('stroke_linecap', 'round')
    return kw


def circle(cx, cy, r, fill=None, stroke=None, sw=0, **kw):
    return el('circle', cx=cx, cy=cy, r=r, **_paint(fill, stroke, sw, kw))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=0, **kw):
    return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **_paint(fill, stroke, sw, kw))


def rect(x, y, w, h, fill=None, stroke=None, sw=0, rx=None, **kw):
    return el('rect', x=x, y=y, width=w, height=h, rx=rx, ry=rx, **_paint(fill, stroke, sw, kw))


def path(d, fill=None, stroke=None, sw=0, **kw):
    return el('path', d=d, **_paint(fill, stroke, sw, kw))


def poly(pts, fill=None, stroke=None, sw=0, **kw):
    return el('polygon', points=' '.join('%s,%s' % (n(x), n(y)) for x, y in pts),
              **_paint(fill, stroke, sw, kw))


def line(x1, y1, x2, y2, stroke, sw, **kw):
    kw.setdefault('stroke_linecap', 'round')
    return el('line', x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, **kw)


def polyline(pts, stroke, sw, **kw):
    kw.setdefault('stroke_linecap', 'round')
    kw.setdefault('stroke_linejoin', 'round')
    return el('polyline', points=' '.join('%s,%s' % (n(x), n(y)) for x, y in pts),
              fill='none', stroke=stroke, stroke_width=sw, **kw)


def g(children, transform=None, opacity=None):
    if isinstance(children, str):
        children = [children]
    return '<g%s>%s</g>' % (_attrs({'transform': transform, 'opacity': opacity}),
                            ''.join(flatten(children)))


def flatten(items):
    out = []
    for it in items:
        if it is None:
            continue
        if isinstance(it, (list, tuple)):
            out.extend(flatten(it))
        else:
            out.append(it)
    return out


# ---------------------------------------------------------------- paths

def pts_d(pts, closed=True):
    d = 'M' + ' L'.join('%s %s' % (n(x), n(y)) for x, y in pts)
    return d + (' Z' if closed else '')


def smooth_d(pts, closed=True, tension=1.0):
    """Catmull-Rom spline through the points as cubic Bezier path data."""
    m = len(pts)
    if m < 3:
        return pts_d(pts, closed)
    d = ['M%s %s' % (n(pts[0][0]), n(pts[0][1]))]
    rng = range(m) if closed else range(m - 1)
    for i in rng:
        p0 = pts[(i - 1) % m] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if (closed or i + 2 < m) else pts[-1]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append('C%s %s %s %s %s %s' % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]),
                                          n(p2[0]), n(p2[1])))
    if closed:
        d.append('Z')
    return ' '.join(d)


def ring_d(cx, cy, r_out, r_in):
    """A ring (doughnut) as one path: outer clockwise, inner counter-clockwise,
    so that both the even-odd and the non-zero rule leave the hole open."""
    return ('M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z '
            'M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z') % (
        n(cx - r_out), n(cy), n(r_out), n(r_out), n(cx + r_out), n(cy), n(r_out), n(r_out),
        n(cx - r_out), n(cy),
        n(cx - r_in), n(cy), n(r_in), n(r_in), n(cx + r_in), n(cy), n(r_in), n(r_in),
        n(cx - r_in), n(cy))


def ering_d(cx, cy, rxo, ryo, rxi, ryi):
    return ('M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z '
            'M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z') % (
        n(cx - rxo), n(cy), n(rxo), n(ryo), n(cx + rxo), n(cy), n(rxo), n(ryo), n(cx - rxo), n(cy),
        n(cx - rxi), n(cy), n(rxi), n(ryi), n(cx + rxi), n(cy), n(rxi), n(ryi), n(cx - rxi), n(cy))


def star_pts(cx, cy, r_out, r_in, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_d(cx, cy, r, thin=0.28):
    """Four-pointed sparkle with concave sides."""
    t = r * thin
    return ('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z') % (
        n(cx), n(cy - r),
        n(cx + t), n(cy - t), n(cx + r), n(cy),
        n(cx + t), n(cy + t), n(cx), n(cy + r),
        n(cx - t), n(cy + t), n(cx - r), n(cy),
        n(cx - t), n(cy - t), n(cx), n(cy - r))


def band_in_circle_d(cx, cy, r, y1, y2, bow=0.0):
    """Horizontal band of a circle between y1 < y2, edges bowed by `bow` px
    (positive = edges curve downwards in the middle, like a band round a ball)."""
    def xs(y):
        dy = max(-r, min(r, y - cy))
        return math.sqrt(max(0.0, r * r - dy * dy))
    a1, a2 = xs(y1), xs(y2)
    return ('M%s %s Q%s %s %s %s A%s %s 0 0 1 %s %s Q%s %s %s %s A%s %s 0 0 1 %s %s Z') % (
        n(cx - a1), n(y1), n(cx), n(y1 + 2 * bow), n(cx + a1), n(y1),
        n(r), n(r), n(cx + a2), n(y2),
        n(cx), n(y2 + 2 * bow), n(cx - a2), n(y2),
        n(r), n(r), n(cx - a1), n(y1))


def cloud_circles(x, y, w, h, rnd, flat=True):
    """A list of (cx, cy, r) making a cartoon cloud whose base is at y."""
    circles = []
    k = max(3, int(w / (h * 0.55)))
    for i in range(k):
        t = (i + 0.5) / k
        cx = x + t * w
        bump = math.sin(t * math.pi)
        r = h * (0.32 + 0.38 * bump) * rnd.uniform(0.85, 1.1)
        cy = y - r * 0.55 - h * 0.35 * bump
        circles.append((cx, cy, r))
    # base filler
    circles.append(None)
    return circles


def blob(circles, fill, stroke=None, sw=0, shade=None, shade_dy=0.0, hi=None, base_rect=None,
         opacity=None):
    """Union of circles with one outline: outline pass, fill pass, then an
    optional shade (circles moved down and shrunk) and highlight."""
    cs = [c for c in circles if c]
    out = []
    if stroke:
        for cx, cy, r in cs:
            out.append(circle(cx, cy, r, stroke, stroke, sw * 2))
        if base_rect:
            bx, by, bw, bh, brx = base_rect
            out.append(rect(bx, by, bw, bh, stroke, stroke, sw * 2, rx=brx))
    for cx, cy, r in cs:
        out.append(circle(cx, cy, r, fill))
    if base_rect:
        bx, by, bw, bh, brx = base_rect
        out.append(rect(bx, by, bw, bh, fill, rx=brx))
    return g(out, opacity=opacity)


def wrap(x, halfw, fn, width=TILE):
    """Draw fn(x) and, when it crosses an edge, its copy one tile away, so a
    layer tiles seamlessly left to right."""
    out = [fn(x)]
    if x - halfw < 0:
        out.append(fn(x + width))
    if x + halfw > width:
        out.append(fn(x - width))
    return out


def periodic(x, terms, width=TILE):
    """Sum of sines with whole numbers of periods across the tile."""
    return sum(a * math.sin(2 * math.pi * (k * x / width) + ph) for a, k, ph in terms)


def ridge_d(y0, terms, bottom, width=TILE, step=40, left=-40, right=None):
    right = width + 40 if right is None else right
    pts = [(x, y0 - periodic(x, terms, width)) for x in range(left, right + 1, step)]
    return smooth_d(pts, closed=False).replace('M', 'M%s %s L' % (n(left), n(bottom)), 1) + \
        ' L%s %s Z' % (n(right), n(bottom))


def ridge_line_d(y0, terms, width=TILE, step=40, left=-40, right=None):
    right = width + 40 if right is None else right
    pts = [(x, y0 - periodic(x, terms, width)) for x in range(left, right + 1, step)]
    return smooth_d(pts, closed=False)


class Gradients:
    def __init__(self, prefix):
        self.prefix = prefix
        self.items = []

    @staticmethod
    def _u(v, user):
        # bounding-box coordinates are written as percentages: some
        # rasterisers misread plain fractions there
        return n(v) if user else n(v * 100) + '%'

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        u = lambda v: self._u(v, user)  # noqa: E731
        gid = '%s%d' % (self.prefix, len(self.items))
        body = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o * 100) + '%', c, (' stop-opacity="%s"' % n(op)) if op is not None else '')
            for o, c, op in [(s + (None,))[:3] for s in stops])
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        self.items.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s'
                          '</linearGradient>' % (gid, u(x1), u(y1), u(x2), u(y2), units, body))
        return 'url(#%s)' % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        u = lambda v: self._u(v, user)  # noqa: E731
        gid = '%s%d' % (self.prefix, len(self.items))
        body = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o * 100) + '%', c, (' stop-opacity="%s"' % n(op)) if op is not None else '')
            for o, c, op in [(s + (None,))[:3] for s in stops])
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        self.items.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s'
                          '</radialGradient>' % (gid, u(cx), u(cy), u(r), u(cx), u(cy), units, body))
        return 'url(#%s)' % gid

    def defs(self):
        return '<defs>%s</defs>' % ''.join(self.items) if self.items else ''


def document(w, h, body, grads=None):
    defs = grads.defs() if grads else ''
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n%s\n%s\n</svg>\n') % (
        w, h, w, h, defs, '\n'.join(flatten(body if isinstance(body, list) else [body])))


ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
WRITTEN = []


def write(rel, w, h, body, grads=None):
    """Write assets/sprites/<rel>.svg."""
    p = os.path.join(ROOT, 'assets', 'sprites', rel + '.svg')
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as fh:
        fh.write(document(w, h, body, grads))
    WRITTEN.append(rel)


# ---------------------------------------------------------------- colour

def hex2rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(r, g_, b):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in (r, g_, b))


def mix(a, b, t):
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.25):
    return mix(c, '#000000', t)


def lighter(c, t=0.25):
    return mix(c, '#ffffff', t)


def rng(seed):
    return random.Random(seed)
