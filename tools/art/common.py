"""Pieces shared by every look: interface clouds, the flying noodle dragon,
the player's shadow and his running dust."""
import math
from svgkit import *  # noqa: F401,F403
from world_base import cloud

D = dict(body='#ffd86a', shade='#e9ad3c', hi='#fff2b8', mane='#e8413c', mane_shade='#b52b2f', horn='#fff4de',
         eye='#ffffff', wing='#7fd3c6', wing_shade='#4fae9f', belly='#fff0c0', claw='#2b1d2e')


def spine(phase, x0=118, x1=545, y0=128, step=10):
    pts = []
    for x in range(x0, x1 + 1, step):
        t = (x - x0) / (x1 - x0)
        amp = 26 * (1 - 0.45 * t)
        pts.append((x, y0 + amp * math.sin(2 * math.pi * (x - x0) / 250 + phase)))
    return pts


def dragon(frame):
    phase = [0.0, 2.1, 4.2][frame]
    wing_rot = [-38, 0, 30][frame]
    pts = spine(phase)
    # split in three parts of falling width
    parts = [(pts[:22], 46), (pts[21:35], 34), (pts[34:], 22)]
    o = []
    # legs behind the body
    for px in (3, 9, 19, 27):
        x, y = pts[px]
        o.append(path('M%s %s l6 26 l10 2' % (n(x), n(y + 8)), None, OUT, 12))
        o.append(path('M%s %s l6 26 l10 2' % (n(x), n(y + 8)), None, D['shade'], 5))
    # wing behind the body
    wx, wy = pts[10]
    wing = path('M0 0 Q-20 -60 30 -90 Q40 -60 70 -70 Q66 -40 92 -40 Q60 -6 0 0 Z', D['wing'], OUT, 6)
    wing_line = path('M6 -6 Q20 -40 30 -80 M10 -6 Q40 -30 66 -62 M14 -4 Q50 -14 84 -38', None, D['wing_shade'], 4)
    o.append(g([wing, wing_line], transform='translate(%s %s) rotate(%s)' % (n(wx), n(wy - 14), wing_rot)))
    # mane spikes along the back
    for i in range(2, len(pts) - 4, 3):
        x, y = pts[i]
        x2, y2 = pts[i + 1]
        dx, dy = x2 - x, y2 - y
        ln = math.hypot(dx, dy) or 1
        nx_, ny_ = dy / ln, -dx / ln
        w = 23 * (1 - 0.55 * i / len(pts))
        o.append(poly([(x - dx * 0.6, y - dy * 0.6 + 0), (x + nx_ * (w + 14) - dx * 0.2, y + ny_ * (w + 14)),
                       (x + dx * 0.6, y + dy * 0.6)], D['mane'], OUT, 5))
    for seg, w in parts:
        o.append(path(smooth_d(seg, False), None, OUT, w + 14))
    # tail tuft
    tx, ty = pts[-1]
    o.append(path('M%s %s q24 -26 40 -10 q-14 4 -8 14 q20 2 22 20 q-24 -6 -54 -10 Z' % (n(tx - 6), n(ty)),
                  D['mane'], OUT, 6))
    for seg, w in parts:
        o.append(path(smooth_d(seg, False), None, D['body'], w))
    for seg, w in parts:
        d = smooth_d([(x, y + w * 0.22) for x, y in seg], False)
        o.append(path(d, None, D['shade'], w * 0.36))
    for seg, w in parts:
        d = smooth_d([(x, y - w * 0.26) for x, y in seg], False)
        o.append(path(d, None, D['hi'], w * 0.14))
    # noodle ridges across the body
    for i in range(4, len(pts) - 2, 4):
        x, y = pts[i]
        w = 46 if i < 22 else (34 if i < 35 else 22)
        o.append(line(x - 3, y - w * 0.32, x + 3, y + w * 0.32, D['shade'], 3))
    # head
    hx, hy = pts[0][0] - 40, pts[0][1] - 8
    head = []
    head.append(path('M%s %s q30 -34 70 -20 q-10 -26 6 -40' % (n(hx + 20), n(hy - 26)), None, OUT, 14))
    head.append(path('M%s %s q30 -34 70 -20 q-10 -26 6 -40' % (n(hx + 20), n(hy - 26)), None, D['horn'], 6))
    head.append(poly([(hx + 40, hy - 30), (hx + 80, hy - 40), (hx + 66, hy - 8)], D['mane'], OUT, 5))
    head.append(poly([(hx + 50, hy + 10), (hx + 92, hy + 4), (hx + 70, hy + 34)], D['mane'], OUT, 5))
    head.append(ellipse(hx + 10, hy, 50, 38, D['body'], OUT, 7))
    head.append(ellipse(hx - 34, hy + 12, 34, 22, D['body'], OUT, 7))
    head.append(ellipse(hx + 10, hy, 50, 38, D['body']))
    head.append(ellipse(hx - 34, hy + 12, 34, 22, D['body']))
    head.append(path('M%s %s Q%s %s %s %s' % (n(hx - 60), n(hy + 24), n(hx - 20), n(hy + 40), n(hx + 30), n(hy + 26)),
                     None, D['shade'], 10))
    head.append(ellipse(hx - 10, hy - 22, 18, 6, D['hi']))
    head.append(path('M%s %s Q%s %s %s %s' % (n(hx - 58), n(hy + 20), n(hx - 30), n(hy + 34), n(hx - 4), n(hy + 22)),
                     None, OUT, 4.5))
    head.append(circle(hx - 54, hy + 4, 4, OUT))
    head.append(ellipse(hx + 2, hy - 6, 13, 15, D['eye'], OUT, 4))
    head.append(circle(hx - 3, hy - 4, 7, OUT))
    head.append(circle(hx - 5, hy - 8, 2.5, '#ffffff'))
    head.append(path('M%s %s Q%s %s %s %s' % (n(hx - 10), n(hy - 24), n(hx + 2), n(hy - 30), n(hx + 14), n(hy - 24)),
                     None, OUT, 4))
    # whiskers streaming back
    wv = 6 * math.sin(phase)
    for k, yy in enumerate((hy + 14, hy + 22)):
        d = 'M%s %s q-20 10 -6 30 q14 20 -4 44' % (n(hx - 50), n(yy))
        d = 'M%s %s C%s %s %s %s %s %s' % (n(hx - 46), n(yy), n(hx - 10), n(yy + 40 + wv), n(hx + 40), n(yy + 10 - wv),
                                          n(hx + 80 + k * 20), n(yy + 40 + wv))
        head.append(path(d, None, OUT, 8))
        head.append(path(d, None, D['horn'], 3))
    head.append(ellipse(hx + 26, hy + 10, 9, 6, '#ff9a8a', opacity=0.7))
    o += head
    return o


def make():
    for i, (w, h) in enumerate(((300, 160), (450, 200), (600, 240)), 1):
        c = dict(fill='#ffffff', shade='#d6e9f8', line='#7ea3c8', hi=None)
        write('world/common/cloud_%d' % i, w, h, [cloud(w / 2, h - 10, w - 50, h - 22, c, 70 + i, 6, False)])
    for f in range(3):
        write('world/common/dragon_%d' % (f + 1), 600, 250, dragon(f))
    write('world/common/dragon', 600, 250, dragon(0))
    gr = Gradients('sh')
    fill = gr.radial([(0, '#1a1020', 0.5), (0.6, '#1a1020', 0.3), (1, '#1a1020', 0)])
    write('world/common/shadow', 140, 40, [ellipse(70, 20, 70, 20, fill)], gr)
    for i in range(3):
        s = [0.6, 0.85, 1.0][i]
        op = [1.0, 0.8, 0.5][i]
        cs = [(30 - 10 * s, 38, 11 * s), (30 + 6 * s, 32 - 4 * s, 14 * s), (30 + 16 * s, 42, 9 * s)]
        if i == 2:
            cs = [(16, 40, 9), (30, 28, 13), (46, 36, 10), (26, 46, 7)]
        o = [circle(x, y, r, '#b89a7c', '#b89a7c', 6) for x, y, r in cs]
        o += [circle(x, y, r, '#f4ece0') for x, y, r in cs]
        o += [circle(x - r * 0.3, y - r * 0.35, r * 0.35, '#ffffff') for x, y, r in cs]
        write('world/common/dust_%d' % (i + 1), 60, 60, [g(o, opacity=op)])
