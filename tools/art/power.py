"""Power-ups, damage and the revive: the shield, magnet and invincibility
auras around the player, the broken-shield and revive rings, the power-up
bar frame with its two icons, the revive screen's donut and the coin-row
icons of the end screen. Writes zadoziz/{shield,magnet,invincible}_aura,
zadoziz/{damage,revive}_circle, ui/powerup_*, ui/revive_*, ui/row_*, and
the training dummy of the scroll weapon (enemies/dummy_*, set enemies/dummy)."""
import math
from svgkit import *  # noqa: F401,F403
from animsets import write_set, state

SHIELD = '#5fb4ff'
SHIELD_DARK = '#2b6fc2'
MAGNET = '#ff5a4e'
MAGNET_DARK = '#b3261e'
INV = '#ffe66b'


def aura(name, col, dark, size, dots):
    c = size / 2
    r = c - 8
    o = [circle(c, c, r, col, opacity=0.18),
         path(ring_d(c, c, r + 4, r - 6), dark, opacity=0.55),
         path(ring_d(c, c, r + 1, r - 3), col, opacity=0.9),
         path('M%s %s A %s %s 0 0 1 %s %s' % (n(c - r * 0.62), n(c - r * 0.62), n(r * 0.88), n(r * 0.88),
                                              n(c + r * 0.2), n(c - r * 0.9)), None, '#ffffff', 6,
              opacity=0.75, **{'stroke-linecap': 'round'})]
    for k in range(dots):
        a = math.radians(360 * k / dots + 20)
        o.append(circle(c + r * math.cos(a), c + r * math.sin(a), 5, '#ffffff', dark, 2, opacity=0.85))
    write(name, size, size, o)


def magnet_icon(cx, cy, s):
    # a horseshoe magnet with white tips
    d = ('M%s %s L%s %s A %s %s 0 0 0 %s %s L%s %s L%s %s L%s %s A %s %s 0 0 1 %s %s L%s %s Z' % (
        n(cx - s), n(cy - s), n(cx - s), n(cy + s * 0.1), n(s), n(s), n(cx + s), n(cy + s * 0.1),
        n(cx + s), n(cy - s), n(cx + s * 0.45), n(cy - s), n(cx + s * 0.45), n(cy + s * 0.1),
        n(s * 0.45), n(s * 0.45), n(cx - s * 0.45), n(cy + s * 0.1), n(cx - s * 0.45), n(cy - s)))
    return [path(d, MAGNET, OUT, 5),
            rect(cx - s, cy - s, s * 0.55, s * 0.38, '#ffffff', OUT, 4),
            rect(cx + s * 0.45, cy - s, s * 0.55, s * 0.38, '#ffffff', OUT, 4)]


def shield_icon(cx, cy, s):
    d = 'M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        n(cx), n(cy - s), n(cx + s), n(cy - s * 0.6), n(cx + s), n(cy + s * 0.5), n(cx), n(cy + s),
        n(cx - s), n(cy + s * 0.5), n(cx - s), n(cy - s * 0.6))
    inner = 'M%s %s L%s %s Q%s %s %s %s Z' % (n(cx), n(cy - s * 0.7), n(cx + s * 0.7), n(cy - s * 0.4),
                                             n(cx + s * 0.6), n(cy + s * 0.4), n(cx), n(cy + s * 0.7))
    return [path(d, SHIELD, OUT, 5), path(inner, '#bfe2ff')]


def bars():
    write('ui/powerup_bar_bg', 420, 56, [rect(4, 4, 412, 48, '#2b1d2e', OUT, 6, rx=24),
                                         rect(12, 12, 396, 32, '#4a3a50', rx=16)])
    write('ui/powerup_bar_shield', 396, 32, [rect(0, 0, 396, 32, SHIELD, rx=16),
                                             rect(8, 4, 380, 9, '#ffffff', rx=4, opacity=0.45)])
    write('ui/powerup_bar_magnet', 396, 32, [rect(0, 0, 396, 32, MAGNET, rx=16),
                                             rect(8, 4, 380, 9, '#ffffff', rx=4, opacity=0.45)])
    write('ui/powerup_shield', 96, 96, [circle(48, 48, 42, '#ffffff', OUT, 6)] + shield_icon(48, 50, 26))
    write('ui/powerup_magnet', 96, 96, [circle(48, 48, 42, '#ffffff', OUT, 6)] + magnet_icon(48, 54, 24))


def circles():
    for name, col, dark in (('zadoziz/damage_circle', SHIELD, SHIELD_DARK), ('zadoziz/revive_circle', INV, '#c98a00')):
        o = [path(ring_d(100, 100, 94, 80), dark, opacity=0.7), path(ring_d(100, 100, 90, 84), col)]
        for k in range(8):
            a = math.radians(45 * k)
            o.append(path(sparkle_d(100 + 86 * math.cos(a), 100 + 86 * math.sin(a), 12), '#ffffff', dark, 2))
        write(name, 200, 200, o)


def revive():
    # the revive donut: pink icing, sprinkles, a soft glow
    o = [circle(60, 60, 56, INV, opacity=0.35),
         circle(60, 60, 44, '#e8a15a', OUT, 6),
         path(wavy_d(60, 60, 40, 12, 0.08), '#ff8ac4'),
         circle(60, 60, 15, '#2b1d2e', OUT, 5)]
    rnd = rng(13)
    for k in range(10):
        a = math.radians(36 * k + 10)
        r = 28
        x, y = 60 + r * math.cos(a), 60 + r * math.sin(a)
        col = ['#ffffff', '#ffd23f', '#6bd1ff', '#7be08a'][k % 4]
        o.append(rect(x - 5, y - 1.8, 10, 3.6, col, transform='rotate(%d %s %s)' % (rnd.randint(0, 180), n(x), n(y)), rx=1.8))
    write('ui/revive_donut', 120, 120, o)
    write('ui/revive_clock', 160, 160, [circle(80, 80, 70, '#fff4dc', OUT, 8), circle(80, 80, 56, '#ffe6a8'),
                                       path(ring_d(80, 80, 70, 62), '#ffd23f')])


def wavy_d(cx, cy, r, bumps, amp):
    pts = []
    for k in range(bumps * 6):
        a = 2 * math.pi * k / (bumps * 6)
        rr = r * (1 + amp * math.sin(bumps * a))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_d(pts)


def rows():
    # end-screen row icons: distance (a flag), food (a donut), kills (a crossed sword), kunai hits (a target)
    write('ui/row_distance', 80, 80, [rect(18, 10, 7, 62, '#8a5a3a', OUT, 4),
                                      path('M25 12 L66 22 L25 36 Z', '#7be08a', OUT, 5)])
    write('ui/row_food', 80, 80, [circle(40, 40, 30, '#e8a15a', OUT, 5), path(wavy_d(40, 40, 26, 9, 0.1), '#ff8ac4'),
                                  circle(40, 40, 10, '#2b1d2e', OUT, 4)])
    write('ui/row_kills', 80, 80, [path('M14 66 L60 14 L66 20 L20 72 Z', '#dfe6ff', OUT, 5),
                                   path('M66 66 L20 14 L14 20 L60 72 Z', '#dfe6ff', OUT, 5),
                                   circle(40, 43, 7, '#ffd23f', OUT, 3)])
    write('ui/row_hits', 80, 80, [circle(40, 40, 32, '#ffffff', OUT, 5), circle(40, 40, 22, '#e8413c'),
                                  circle(40, 40, 12, '#ffffff'), circle(40, 40, 5, '#e8413c')])


def dummy_frame(tilt):
    # a straw training dummy on a post: sack body, rope belt, stitched face, drawn 150x220
    o = [rect(68, 150, 14, 66, '#8a5a3a', OUT, 5), rect(40, 206, 70, 12, '#6b4428', OUT, 4, rx=4)]
    body = [ellipse(75, 100, 46, 58, '#e6c27a', OUT, 6),
            ellipse(62, 84, 16, 22, '#f3dba4', opacity=0.8),
            rect(30, 118, 90, 12, '#b3261e', OUT, 4, rx=5),
            circle(75, 44, 30, '#e6c27a', OUT, 6),
            line(62, 38, 70, 46, OUT, 4), line(70, 38, 62, 46, OUT, 4),
            line(82, 38, 90, 46, OUT, 4), line(90, 38, 82, 46, OUT, 4),
            path('M62 58 L68 55 L74 58 L80 55 L88 58', None, OUT, 3),
            path('M22 96 L40 88 M128 96 L110 88', None, '#c9a25a', 8, **{'stroke-linecap': 'round'})]
    o.append(g(body, transform='rotate(%s 75 150)' % tilt))
    return o


def dummy():
    names = []
    for i, tilt in enumerate((0, -12, 9, -4)):
        write('enemies/dummy_%d' % i, 150, 220, dummy_frame(tilt))
        names.append('enemies/dummy_%d' % i)
    write_set('enemies/dummy', 'Idle', {'Idle': state(names[:1], 1, True), 'Dummy': state(names[1:] + names[:1], 14, False)})


def make():
    dummy()
    aura('zadoziz/shield_aura', SHIELD, SHIELD_DARK, 220, 6)
    aura('zadoziz/magnet_aura', MAGNET, MAGNET_DARK, 220, 4)
    aura('zadoziz/invincible_aura', INV, '#c98a00', 220, 8)
    bars()
    circles()
    revive()
    rows()
