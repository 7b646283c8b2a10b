"""The touch pad, the aiming arrow, the jump indicators and the little
puffs: smoke, landing dust and jump rings. Pieces the game tints (the pad,
the dust, the rings) are drawn near white so a tint colours them well.
Writes assets/sprites/ui/touchpad_*, ui/jump_*, zadoziz/aim_arrow,
world/common/{smoke,land,jumpring}_* and data/anim/effects/*.json."""
import math
from svgkit import *  # noqa: F401,F403
from animsets import one_shot

PALE = '#eef2ff'
LINE_SOFT = '#5a5270'


# ---------------------------------------------------------------- touch pad (sizes as the pad lays them out)

def touchpad():
    c = 110
    ring = [circle(c, c, 94, '#ffffff', opacity=0.16),
            path(ring_d(c, c, 106, 92), OUT, opacity=0.55),
            path(ring_d(c, c, 103, 95), '#ffffff')]
    for k in range(4):   # little notches at the four points
        a = math.radians(45 + 90 * k)
        x, y = c + 99 * math.cos(a), c + 99 * math.sin(a)
        ring.append(circle(x, y, 6, '#ffffff', OUT, 3))
    write('ui/touchpad_ring', 220, 220, ring)

    write('ui/touchpad_point', 72, 72, [circle(36, 36, 30, '#ffffff', OUT, 5),
                                        circle(36, 36, 19, '#dfe6ff'),
                                        circle(30, 29, 6, '#ffffff')])

    # the tail starts at the left edge: the pivot turns it about that end
    shaft = 'M2 30 L104 22 L104 38 Z'
    head = 'M100 8 L156 30 L100 52 L110 30 Z'
    write('ui/touchpad_arrow', 160, 60, [path(shaft, '#ffffff', OUT, 5), path(head, '#ffffff', OUT, 6),
                                         path('M104 30 L146 30', None, '#dfe6ff', 3)])

    # the two icons in the pad: a throwing star, and the dough ball of the doughjutsu
    pts = []
    for k in range(8):
        a = math.radians(-90 + k * 45)
        r = 28 if k % 2 == 0 else 10
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    star = [path(pts_d(pts), '#ffffff', OUT, 5)]
    for k in range(4):
        a = math.radians(-90 + k * 90)
        b = math.radians(-45 + k * 90)
        star.append(poly([(32, 32), (32 + 26 * math.cos(a), 32 + 26 * math.sin(a)),
                          (32 + 9 * math.cos(b), 32 + 9 * math.sin(b))], '#c6d0e0'))
    star += [path(pts_d(pts), None, OUT, 5), circle(32, 32, 6, '#8e9bb0', OUT, 3.5)]
    write('ui/touchpad_shuriken', 64, 64, star)

    sp = []
    for k in range(36):
        t = k / 35
        a = t * 3 * math.pi
        sp.append((32 + (3 + 17 * t) * math.cos(a), 32 + (3 + 17 * t) * math.sin(a)))
    d = smooth_d(sp, closed=False)
    ball = [circle(32, 32, 28, '#e8413c', OUT, 5), circle(32, 32, 23, '#4b52c8'),
            path(d, None, OUT, 9), path(d, None, '#ffe4ae', 5),
            ellipse(22, 20, 5, 2.5, '#8a91ee', transform='rotate(-35 22 20)'),
            circle(32, 32, 28, None, OUT, 5)]
    write('ui/touchpad_doughjutsu', 64, 64, ball)


def aim_arrow():
    """Around the player: its left end sits at his centre, so the dots begin
    outside his body. Half see-through so it never hides what he aims at."""
    o = []
    for k, x in enumerate((66, 86, 106, 126)):
        r = 5 + k * 1.2
        o.append(circle(x, 28, r, '#ffffff', OUT, 3, opacity=0.7))
    o.append(path('M140 10 L196 28 L140 46 L150 28 Z', '#ffffff', OUT, 4, opacity=0.8))
    write('zadoziz/aim_arrow', 200, 56, o)


# ---------------------------------------------------------------- jump indicators, 96x96

def chevron(y, col):
    d = 'M22 %s L48 %s L74 %s' % (n(y + 16), n(y - 8), n(y + 16))
    return [path(d, None, OUT, 26), path(d, None, col, 13)]


def jump_indicators():
    write('ui/jump_first', 96, 96, chevron(44, '#ffffff'))
    write('ui/jump_second', 96, 96, chevron(60, '#ffd23f') + chevron(30, '#ffd23f'))
    no = [circle(48, 48, 34, None, OUT, 24), line(24, 72, 72, 24, OUT, 24),
          circle(48, 48, 34, None, '#ff5a4a', 12), line(24, 72, 72, 24, '#ff5a4a', 12)]
    write('ui/jump_none', 96, 96, no)
    # teleport: a swirl with a burst of points round it
    o = []
    for k in range(8):
        a = math.radians(k * 45)
        r0, r1 = (34, 46) if k % 2 == 0 else (34, 41)
        o.append(line(48 + r0 * math.cos(a), 48 + r0 * math.sin(a), 48 + r1 * math.cos(a), 48 + r1 * math.sin(a),
                      OUT, 11))
        o.append(line(48 + r0 * math.cos(a), 48 + r0 * math.sin(a), 48 + r1 * math.cos(a), 48 + r1 * math.sin(a),
                      '#ffd23f', 5))
    sp = []
    for k in range(40):
        t = k / 39
        a = t * 3.4 * math.pi
        sp.append((48 + (3 + 25 * t) * math.cos(a), 48 + (3 + 25 * t) * math.sin(a)))
    d = smooth_d(sp, closed=False)
    o += [path(d, None, OUT, 17), path(d, None, '#c18cff', 8),
          path(sparkle_d(48, 48, 9), '#ffffff', OUT, 2.5)]
    write('ui/jump_tele', 96, 96, o)


# ---------------------------------------------------------------- puffs

def puff_circles(cx, cy, r, k, seed, spread=1.0):
    rnd = rng(seed)
    cs = []
    for i in range(k):
        a = 2 * math.pi * i / k + rnd.uniform(-0.2, 0.2)
        d = r * 0.55 * spread
        cs.append((cx + d * math.cos(a), cy + d * math.sin(a) * 0.85, r * rnd.uniform(0.5, 0.62)))
    cs.append((cx, cy, r * 0.6))
    return cs


def wavy_ring_d(cx, cy, r_out, r_in, bumps, amp):
    """A ring with a bumpy edge as one path: outer edge one way round, inner
    edge the other, so the hole stays open under either fill rule."""
    def edge(r, phase, reverse):
        k = bumps * 6
        pts = [(cx + (r + amp * math.cos(bumps * 2 * math.pi * j / k + phase)) * math.cos(2 * math.pi * j / k),
                cy + (r + amp * math.cos(bumps * 2 * math.pi * j / k + phase)) * math.sin(2 * math.pi * j / k))
               for j in range(k)]
        return smooth_d(pts[::-1] if reverse else pts, True)
    return edge(r_out - amp, 0.0, False) + ' ' + edge(r_in + amp, 0.7, True)


def cloud(cs, fill, shade, line_col, sw, opacity=None):
    """One outlined cloud from circles: outline pass, shade pass, light pass."""
    o = []
    if line_col:
        o += [circle(x, y, r, line_col, line_col, sw * 2) for x, y, r in cs]
    o += [circle(x, y, r, shade) for x, y, r in cs]
    o += [circle(x - r * 0.12, y - r * 0.16, r * 0.8, fill) for x, y, r in cs]
    return g(o, opacity=opacity)


def smoke():
    # grows from a tight ball to a loose ring of wisps that fades; the outline
    # goes before the fade so the overlaps never show through
    steps = [(24, 1.0, 5, None), (31, 1.1, 5, None), (36, 1.15, 4, None), (42, 0, 0, 0.55), (46, 0, 0, 0.22)]
    names = []
    for i, (r, spread, sw, op) in enumerate(steps):
        if i < 3:
            body = [cloud(puff_circles(50, 50, r, 6, 3, spread), '#ffffff', '#d9d3f0', LINE_SOFT, sw)]
        else:
            # the puff thins out into a widening wavy ring, one shape so nothing overlaps
            inner = (22, 36)[i - 3]
            body = [path(wavy_ring_d(50, 50, r, inner, 7, 3.5), '#f3f0ff', opacity=op)]
        write('world/common/smoke_%d' % i, 100, 100, body)
        names.append('world/common/smoke_%d' % i)
    one_shot('effects/smoke', 'Puff', names, 14)
    one_shot('ui/smoke_ui', 'SmokeUI', names, 14)  # the puff behind the end screen's medal


def land():
    # two dust clouds pushed out sideways from the feet, sitting on the bottom edge
    steps = [(12, 22, 4, None), (16, 34, 4, None), (18, 44, 0, 0.55), (19, 52, 0, 0.22)]
    names = []
    for i, (r, dx, sw, op) in enumerate(steps):
        o = []
        for side in (-1, 1):
            cx = 60 + side * dx
            cs = [(cx - side * r * 0.6, 48 - r * 0.4, r * 0.7), (cx, 48 - r * 0.8, r),
                  (cx + side * r * 0.7, 48 - r * 0.5, r * 0.75)]
            if sw:
                o.append(cloud(cs, '#ffffff', '#e4e4ec', LINE_SOFT, sw))
            else:
                o.append(g([circle(x, y, rr * 0.8, '#f4f4f8') for x, y, rr in cs[::2]], opacity=op))
        write('world/common/land_%d' % i, 120, 60, o)
        names.append('world/common/land_%d' % i)
    one_shot('effects/land', 'Land', names, 14)


def jumpring():
    # a flat ring under the feet that widens and thins out
    steps = [(22, 7, 7, None), (34, 10, 6, None), (44, 12, 4, 0.6), (52, 13, 2.5, 0.25)]
    names = []
    for i, (rx, ry, w, op) in enumerate(steps):
        o = [] if op else [path(ering_d(60, 30, rx + 2.5, ry + 2.5, rx - w - 0.5, max(1.0, ry - w * 0.4 - 0.5)), LINE_SOFT)]
        o.append(path(ering_d(60, 30, rx, ry, rx - w + 2, max(1.0, ry - w * 0.4 + 1)), '#ffffff', opacity=op))
        write('world/common/jumpring_%d' % i, 120, 60, o)
        names.append('world/common/jumpring_%d' % i)
    one_shot('effects/jumpring', 'Ring', names, 14)


def donut_bits():
    # the level-complete banner's confetti: small glazed doughnuts, gold and pink, 48x48
    for name, glaze, shade, hi in (('gold', '#ffcf3d', '#e09a1f', '#fff0a0'), ('pink', '#ff6fb5', '#d94a92', '#ffb3d9')):
        o = [circle(24, 24, 19, '#c98a4a', OUT, 4),
             path(wavy_ring_d(24, 23, 16, 7, 8, 1.6), glaze),
             path(wavy_ring_d(24, 24, 16, 7, 8, 1.6), None, shade, 2),
             ellipse(17, 15, 5, 2.5, hi, transform='rotate(-35 17 15)'),
             circle(24, 24, 7, None, OUT, 4)]
        write('world/common/donut_%s' % name, 48, 48, o)


def make():
    donut_bits()
    touchpad()
    aim_arrow()
    jump_indicators()
    smoke()
    land()
    jumpring()
