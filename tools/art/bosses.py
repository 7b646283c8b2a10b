"""Bosses: Darorov's food truck with its crew (Sushi Vav, the archer, the
missile hatch and launcher), the submarine, Dode, King Veradade and his
knights, Vuvi in both phases, their projectiles and the boss health bar.
Everything faces left, towards the player, except the archer (drawn pointing
right and turned about in the game) and the missile, whose nose points up."""
import math
from svgkit import *  # noqa: F401,F403
import animsets as A
from enemies import angry_eyes as eyes

W = 7
TRUCK_RED, TRUCK_RED_S = '#e2473a', '#b3322b'
TRUCK_CREAM, TRUCK_CREAM_S = '#fff1d6', '#e9d3ab'
STEEL, STEEL_S = '#8d97a8', '#646d7d'
RICE, RICE_S = '#fbf7ee', '#e3dccb'
NORI, NORI_S = '#2f4a3a', '#1f3328'
SALMON, SALMON_S = '#ff8a5c', '#e2663c'


def wheel(cx, cy, r=46):
    return [circle(cx, cy, r, '#2e2436', OUT, W), circle(cx, cy, r * 0.52, STEEL, OUT, 4),
            circle(cx - 5, cy - 5, r * 0.2, '#c3cad6'), circle(cx, cy, r * 0.14, OUT)]


# ---------------------------------------------------------------- food truck

def truck_body():
    o = []
    # the roof rack that carries the sign (and the missile hatch) over the box
    for x in (236, 524):
        o.append(rect(x - 9, 6, 18, 110, STEEL, OUT, 5, rx=4))
        o.append(rect(x - 3, 10, 5, 100, '#c3cad6'))
    o.append(rect(200, 40, 360, 16, STEEL_S, OUT, 5, rx=6))
    # shadowy chassis
    o.append(rect(40, 300, 560, 50, '#3b2b3e', OUT, W, rx=16))
    # cab on the left, facing the player
    o.append(path('M40 318 L40 190 Q44 150 90 140 L170 136 L170 318 Z', TRUCK_RED, OUT, W))
    o.append(path('M52 182 Q58 160 92 154 L150 152 L150 214 L52 214 Z', '#bfe6ff', OUT, 5))
    o.append(path('M60 188 L98 162 L110 162 L70 200 Z', '#ffffff', opacity=0.6))
    o.append(rect(36, 262, 30, 26, '#ffd23f', OUT, 4, rx=6))
    # box
    o.append(rect(160, 110, 440, 212, TRUCK_CREAM, OUT, W, rx=18))
    o.append(rect(176, 262, 410, 52, TRUCK_CREAM_S))
    o.append(rect(160, 110, 440, 212, None, OUT, W, rx=18))
    # red stripe with a fish
    o.append(rect(160, 228, 440, 26, TRUCK_RED, OUT, 4))
    o.append(path('M470 218 Q500 196 540 214 L566 198 L562 236 L540 224 Q500 244 470 218 Z', SALMON, OUT, 4))
    o.append(circle(486, 214, 4, OUT))
    # serving window with an awning
    o.append(rect(200, 134, 150, 84, '#4a3352', OUT, 5, rx=6))
    o.append(rect(206, 140, 138, 30, '#6b4a75'))
    for k in range(5):
        x = 190 + k * 34
        o.append(path('M%s 124 L%s 124 L%s 146 Q%s 156 %s 146 Z' % (n(x), n(x + 34), n(x + 34), n(x + 17), n(x)),
                      TRUCK_RED if k % 2 == 0 else '#ffffff', OUT, 4))
    # door frame (the door itself is its own picture)
    o.append(rect(384, 128, 128, 190, '#3b2440', OUT, 5, rx=8))
    # a lantern
    o.append(line(560, 110, 560, 128, OUT, 4))
    o.append(ellipse(560, 146, 16, 20, TRUCK_RED, OUT, 4))
    o.append(rect(550, 124, 20, 6, '#2e2436', OUT, 2))
    o += wheel(120, 330)
    o += wheel(490, 330)
    return o


def truck_top():
    o = []
    o.append(rect(20, 30, 360, 70, TRUCK_RED, OUT, W, rx=14))
    o.append(rect(30, 70, 340, 22, TRUCK_RED_S))
    o.append(rect(20, 30, 360, 70, None, OUT, W, rx=14))
    # a big roll of sushi on the sign
    o.append(ellipse(200, 52, 70, 34, NORI, OUT, W))
    o.append(ellipse(200, 48, 56, 24, RICE, OUT, 4))
    o.append(ellipse(200, 46, 26, 12, SALMON, OUT, 4))
    for x in (70, 330):
        o.append(path(sparkle_d(x, 62, 14), '#ffd23f', OUT, 3))
    return o


def truck_door(open_):
    o = []
    if open_:
        o.append(rect(4, 4, 120, 182, '#1c1220', OUT, 5, rx=6))
        o.append(path('M4 4 L30 14 L30 176 L4 186 Z', TRUCK_RED_S, OUT, 5))
    else:
        o.append(rect(4, 4, 120, 182, TRUCK_RED, OUT, 5, rx=6))
        o.append(rect(16, 18, 96, 60, '#bfe6ff', OUT, 4, rx=6))
        o.append(rect(16, 100, 96, 70, TRUCK_RED_S, OUT, 3, rx=4))
        o.append(circle(26, 96, 6, '#ffd23f', OUT, 3))
    return o


# ---------------------------------------------------------------- Sushi Vav

def sushi_vav(pose):
    """A big maki roll of a man with a chef's band and strong arms. pose:
    idle0, idle1, hold (both arms up), throw (arms down and forward), dead."""
    o = []
    cx, cy = 110, 130
    bob = 4 if pose == 'idle1' else 0
    cy += bob
    # feet
    for fx in (84, 136):
        o.append(ellipse(fx, 208, 22, 11, '#2e2436', OUT, 5))
    # back arm
    up = pose == 'hold'
    fwd = pose == 'throw'
    if up:
        o.append(path('M150 %s Q176 %s 160 %s' % (n(cy - 20), n(cy - 60), n(cy - 96)), None, OUT, 26))
        o.append(path('M150 %s Q176 %s 160 %s' % (n(cy - 20), n(cy - 60), n(cy - 96)), None, RICE_S, 14))
    elif fwd:
        o.append(path('M150 %s Q120 %s 74 %s' % (n(cy - 10), n(cy + 40), n(cy + 58)), None, OUT, 26))
        o.append(path('M150 %s Q120 %s 74 %s' % (n(cy - 10), n(cy + 40), n(cy + 58)), None, RICE_S, 14))
    else:
        o.append(path('M156 %s Q178 %s 166 %s' % (n(cy), n(cy + 30), n(cy + 56)), None, OUT, 26))
        o.append(path('M156 %s Q178 %s 166 %s' % (n(cy), n(cy + 30), n(cy + 56)), None, RICE_S, 14))
    # body: a roll of nori around rice
    o.append(rect(cx - 62, cy - 90, 124, 166, NORI, OUT, W, rx=40))
    o.append(rect(cx + 18, cy - 80, 34, 150, NORI_S, rx=16))
    o.append(ellipse(cx, cy - 86, 58, 24, RICE, OUT, 5))
    o.append(ellipse(cx, cy - 86, 22, 10, SALMON, OUT, 4))
    o.append(ellipse(cx - 6, cy - 88, 8, 4, '#ffffff', opacity=0.7))
    # chef's band
    o.append(rect(cx - 64, cy - 66, 128, 18, '#ffffff', OUT, 4, rx=6))
    o.append(path('M%s %s l26 -10 l-6 18 Z M%s %s l26 8 l-20 12 Z' % (n(cx + 60), n(cy - 60), n(cx + 60), n(cy - 56)),
                  '#ffffff', OUT, 4))
    # face on a rice patch
    o.append(ellipse(cx - 12, cy - 16, 44, 36, RICE, OUT, 5))
    o += eyes(cx - 40, cy - 24, 28, 10, -4, brow=pose != 'dead')
    if pose == 'dead':
        for ex in (cx - 40, cx - 12):
            o.append(path('M%s %s l12 12 M%s %s l-12 12' % (n(ex - 6), n(cy - 30), n(ex + 6), n(cy - 30)), None, OUT, 4))
        o.append(path('M%s %s Q%s %s %s %s' % (n(cx - 34), n(cy + 6), n(cx - 20), n(cy - 2), n(cx - 4), n(cy + 6)), None, OUT, 4))
    else:
        o.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (n(cx - 38), n(cy), n(cx - 22), n(cy - 6), n(cx - 4), n(cy),
                                                            n(cx - 22), n(cy + 16), n(cx - 38), n(cy)), '#3b1020', OUT, 4))
        o.append(path('M%s %s l24 0 l-2 5 l-20 0 Z' % (n(cx - 34), n(cy)), '#ffffff'))
    # a wasabi belt
    o.append(rect(cx - 62, cy + 36, 124, 16, '#8cc152', OUT, 4, rx=4))
    # front arm
    if up:
        o.append(path('M70 %s Q44 %s 60 %s' % (n(cy - 20), n(cy - 60), n(cy - 96)), None, OUT, 26))
        o.append(path('M70 %s Q44 %s 60 %s' % (n(cy - 20), n(cy - 60), n(cy - 96)), None, RICE, 14))
        o.append(circle(60, cy - 100, 13, RICE, OUT, 4))
        o.append(circle(160, cy - 100, 13, RICE_S, OUT, 4))
    elif fwd:
        o.append(path('M70 %s Q40 %s 30 %s' % (n(cy - 10), n(cy + 30), n(cy + 60)), None, OUT, 26))
        o.append(path('M70 %s Q40 %s 30 %s' % (n(cy - 10), n(cy + 30), n(cy + 60)), None, RICE, 14))
        o.append(circle(30, cy + 64, 13, RICE, OUT, 4))
    else:
        o.append(path('M62 %s Q40 %s 52 %s' % (n(cy), n(cy + 30), n(cy + 58)), None, OUT, 26))
        o.append(path('M62 %s Q40 %s 52 %s' % (n(cy), n(cy + 30), n(cy + 58)), None, RICE, 14))
        o.append(circle(52, cy + 62, 13, RICE, OUT, 4))
    return o


def vav_barrel():
    o = []
    o.append(circle(55, 55, 48, '#b07a45', OUT, W))
    o.append(path('M20 30 Q55 20 90 30 M14 55 L96 55 M20 80 Q55 90 90 80', None, '#7d5230', 6))
    o.append(circle(55, 55, 48, None, OUT, W))
    o.append(circle(55, 55, 18, '#e2473a', OUT, 4))
    o.append(path(sparkle_d(55, 55, 10), '#ffd23f'))
    o.append(ellipse(36, 32, 10, 6, '#ffffff', opacity=0.45))
    return o


# ---------------------------------------------------------------- archer

def archer(pose):
    """Pointing right (the game turns him about). pose: draw, shoot, low."""
    o = []
    # a ninja in red with a bow, seen from the side; 180x160
    o.append(ellipse(70, 96, 36, 40, TRUCK_RED, OUT, W))
    o.append(ellipse(78, 104, 22, 28, TRUCK_RED_S))
    o.append(circle(72, 48, 28, '#f2b28a', OUT, W))
    o.append(path(band_in_circle_d(72, 48, 28, 34, 50, 1), '#2e2436', OUT, 4))
    o += eyes(74, 42, 18, 7, 3)
    o.append(path('M44 30 l-22 -12 l6 18 Z', '#2e2436', OUT, 4))
    # bow
    bx = 128
    o.append(path('M%s 30 Q%s 96 %s 162' % (n(bx), n(bx + 40), n(bx)), None, OUT, 12))
    o.append(path('M%s 30 Q%s 96 %s 162' % (n(bx), n(bx + 40), n(bx)), None, '#a8733f', 6))
    pull = {'draw': 36, 'shoot': 0, 'low': 10}[pose]
    o.append(polyline([(bx, 30), (bx - pull, 96), (bx, 162)], '#fff4e6', 3))
    if pose == 'draw':
        o.append(line(bx - pull, 96, bx + 30, 96, OUT, 7))
        o.append(line(bx - pull, 96, bx + 30, 96, '#c9a06a', 3))
        o.append(path('M%s 88 l18 8 l-18 8 Z' % n(bx + 28), '#d9e0ea', OUT, 3))
    # arms
    o.append(line(80, 90, bx + 6, 96, OUT, 16))
    o.append(line(80, 90, bx + 6, 96, TRUCK_RED, 8))
    o.append(line(80, 94, bx - pull, 96, OUT, 16))
    o.append(line(80, 94, bx - pull, 96, TRUCK_RED_S, 8))
    return o


def arrow():
    o = []
    o.append(line(10, 12, 74, 12, OUT, 8))
    o.append(line(10, 12, 74, 12, '#c9a06a', 4))
    o.append(path('M70 2 L92 12 L70 22 Z', '#d9e0ea', OUT, 3))
    o.append(path('M4 2 L20 12 L4 22 L12 12 Z', '#e2473a', OUT, 3))
    return o


def slash(k):
    o = []
    r = 20 + 14 * k
    o.append(path('M%s %s Q60 %s %s %s' % (n(60 - r), n(60 + r * 0.4), n(60 - r), n(60 + r), n(60 - r * 0.4)),
                  None, '#ffffff', 10 - 2 * k, opacity=1.0 - 0.25 * k))
    o.append(path(sparkle_d(60, 60, 10 + 6 * k), '#fff3a0', opacity=1.0 - 0.25 * k))
    return o


# ---------------------------------------------------------------- missiles

def hatch(k):
    """k = 0 closed ... 3 wide open; 240x130."""
    o = []
    o.append(rect(10, 60, 220, 64, STEEL, OUT, W, rx=10))
    o.append(rect(20, 96, 200, 22, STEEL_S))
    lift = k * 18
    for side in (-1, 1):
        x0 = 120 + side * 4
        x1 = 120 + side * (104 - k * 10)
        o.append(path('M%s %s L%s %s L%s %s L%s %s Z' % (n(x0), n(62 - lift * 0.2), n(x1), n(62 - lift),
                                                       n(x1), n(76 - lift), n(x0), n(76)), TRUCK_RED, OUT, 5))
    for x in (40, 200):
        o.append(circle(x, 108, 6, '#ffd23f', OUT, 3))
    return o


def launcher(k):
    o = []
    o.append(rect(30, 52, 180, 56, '#5a6270', OUT, W, rx=12))
    for i, x in enumerate((64, 120, 176)):
        h = 8 if (k == 1 and i == 1) else 0
        o.append(rect(x - 18, 12 + h, 36, 48, STEEL, OUT, 5, rx=6))
        o.append(circle(x, 20 + h, 10, '#2e2436', OUT, 3))
    o.append(rect(30, 88, 180, 14, '#ffd23f', OUT, 4))
    for x in range(40, 210, 24):
        o.append(path('M%s 88 l12 0 l-8 14 l-12 0 Z' % n(x), OUT))
    return o


def missile(f):
    o = []
    flame = 18 if f == 0 else 26
    o.append(path('M14 %s Q24 %s 34 %s Z' % (n(72), n(72 + flame), n(72)), '#ffd23f', OUT, 3))
    o.append(path('M18 74 Q24 %s 30 74 Z' % n(72 + flame * 0.6), '#ff8a3c'))
    o.append(rect(12, 24, 24, 52, '#f4ece0', OUT, 5, rx=8))
    o.append(path('M12 30 Q24 -2 36 30 Z', TRUCK_RED, OUT, 5))
    o.append(path('M12 62 L2 80 L12 76 Z M36 62 L46 80 L36 76 Z', TRUCK_RED, OUT, 4))
    o.append(circle(24, 44, 6, '#bfe6ff', OUT, 3))
    return o


def smoke(k):
    o = []
    for i, (dx, dy, r) in enumerate(((0, 0, 26), (-18, 10, 18), (18, 8, 20), (0, -16, 16))):
        rr = r * (0.6 + 0.35 * k)
        o.append(circle(60 + dx * (1 + 0.3 * k), 60 + dy * (1 + 0.3 * k), rr, '#e9e4ee', OUT, 4,
                        opacity=max(0.2, 1.0 - 0.25 * k)))
    return o


# ---------------------------------------------------------------- health bar

def bar_bg():
    o = [rect(6, 6, 888, 58, '#3b2440', OUT, 8, rx=28),
         rect(16, 14, 868, 12, '#5a3a62', rx=6)]
    return o


def bar_fill():
    return [rect(0, 0, 880, 40, '#e2473a', rx=18), rect(0, 0, 880, 14, '#ff8a6a', rx=7)]


def boss_icon():
    o = [circle(45, 45, 40, TRUCK_RED, OUT, W)]
    o += eyes(28, 40, 32, 9, 0)
    o.append(path('M28 64 Q45 54 62 64', None, OUT, 5))
    o.append(path('M16 20 l10 10 M74 20 l-10 10', None, OUT, 5))
    return o



# ---------------------------------------------------------------- submarine

SUB, SUB_S = '#f2c230', '#c99a1c'
SUB_DARK = '#3b4a6b'


def submarine():
    """Rovavov Doda's submarine, facing left; 560x300. Doda looks out of the tower."""
    o = []
    # tower
    o.append(rect(250, 40, 150, 120, SUB, OUT, W, rx=26))
    o.append(rect(330, 50, 60, 100, SUB_S, rx=20))
    o.append(rect(250, 40, 150, 120, None, OUT, W, rx=26))
    o.append(line(300, 40, 300, 6, OUT, 8))
    o.append(line(300, 40, 300, 6, STEEL, 4))
    o.append(path('M300 8 L330 8', None, OUT, 8))
    # Doda in the porthole: a grumpy crab captain
    o.append(circle(300, 100, 40, '#bfe6ff', OUT, 6))
    o.append(ellipse(300, 112, 28, 20, '#ff5a4a', OUT, 4))
    o += eyes(282, 92, 22, 7, -3)
    o.append(rect(276, 70, 48, 12, '#2b5793', OUT, 3, rx=4))
    o.append(path('M288 120 Q300 112 312 120', None, OUT, 3))
    # hull
    hull = 'M40 190 Q40 130 120 130 L470 130 Q540 130 540 200 Q540 262 470 262 L120 262 Q40 262 40 190 Z'
    o.append(path(hull, SUB, OUT, W))
    o.append(path('M60 220 Q80 250 120 252 L470 252 Q520 252 532 214 Q520 240 470 242 L120 242 Q80 240 60 220 Z', SUB_S))
    o.append(path(hull, None, OUT, W))
    # nose ram and portholes
    o.append(path('M44 170 L10 196 L44 222 Z', STEEL, OUT, 5))
    for x in (150, 220, 420):
        o.append(circle(x, 186, 20, '#bfe6ff', OUT, 5))
        o.append(circle(x - 6, 180, 6, '#ffffff'))
    o.append(rect(90, 226, 420, 10, SUB_DARK, opacity=0.35))
    for x in range(110, 500, 40):
        o.append(circle(x, 150, 4, SUB_S, OUT, 2))
    return o


def sub_hatch(k):
    """0 closed, 1 opening, 2 open; 120x70, sits on the hull's top."""
    o = [rect(10, 36, 100, 30, SUB_S, OUT, 5, rx=8)]
    if k == 0:
        o.append(ellipse(60, 36, 44, 12, STEEL, OUT, 5))
    else:
        o.append(ellipse(60, 36, 40, 10, '#1c1220', OUT, 4))
        lid = 16 if k == 1 else 32
        o.append(path('M20 36 L%s %s L%s %s L100 36' % (n(30), n(36 - lid), n(90), n(36 - lid)), STEEL, OUT, 5))
    return o


def propeller(f):
    o = [circle(60, 60, 12, STEEL, OUT, 5)]
    for a in ((0, 120, 240) if f == 0 else (60, 180, 300)):
        r = math.radians(a)
        x, y = 60 + 40 * math.cos(r), 60 + 40 * math.sin(r)
        o.append(path('M60 60 Q%s %s %s %s Q%s %s 60 60 Z' % (n(60 + 30 * math.cos(r - 0.5)), n(60 + 30 * math.sin(r - 0.5)),
                                                            n(x), n(y), n(60 + 30 * math.cos(r + 0.5)), n(60 + 30 * math.sin(r + 0.5))),
                      STEEL, OUT, 4))
    o.append(circle(60, 60, 10, SUB, OUT, 4))
    return o


def arm(k):
    """The blade arm unfolding, k = 0..2 (2: full, 260x80, its hand at the left)."""
    o = []
    reach = 80 + 70 * k
    x0 = 240
    o.append(line(x0, 40, x0 - reach, 40, OUT, 24))
    o.append(line(x0, 40, x0 - reach, 40, STEEL, 14))
    o.append(line(x0 - reach * 0.5, 40, x0 - reach * 0.5, 40, OUT, 2))
    o.append(circle(x0 - reach * 0.5, 40, 12, SUB, OUT, 4))
    o.append(circle(x0, 40, 18, SUB_S, OUT, 5))
    o.append(path('M%s 22 L%s 58 L%s 52 L%s 28 Z' % (n(x0 - reach), n(x0 - reach), n(x0 - reach - 18), n(x0 - reach - 18)),
                  STEEL_S, OUT, 4))
    return o


def pizza_cutter():
    o = [circle(60, 60, 52, '#dfe4ee', OUT, W)]
    for k in range(12):
        a = k * math.pi / 6
        o.append(path('M%s %s L%s %s L%s %s Z' % (n(60 + 50 * math.cos(a - 0.13)), n(60 + 50 * math.sin(a - 0.13)),
                                                n(60 + 60 * math.cos(a)), n(60 + 60 * math.sin(a)),
                                                n(60 + 50 * math.cos(a + 0.13)), n(60 + 50 * math.sin(a + 0.13))),
                      '#dfe4ee', OUT, 3))
    o.append(circle(60, 60, 36, '#b9c1d0'))
    o.append(circle(60, 60, 14, '#e2473a', OUT, 4))
    o.append(path('M30 40 Q44 22 66 20', None, '#ffffff', 5))
    # a pizza slice painted on it
    o.append(path('M60 60 L80 30 Q90 44 88 58 Z', '#ffd23f', OUT, 3))
    o.append(circle(80, 46, 4, '#e2473a'))
    return o


def sea_mine(f):
    o = []
    for k in range(8):
        a = k * math.pi / 4
        o.append(line(50 + 30 * math.cos(a), 54 + 30 * math.sin(a), 50 + 44 * math.cos(a), 54 + 44 * math.sin(a), OUT, 10))
        o.append(line(50 + 30 * math.cos(a), 54 + 30 * math.sin(a), 50 + 44 * math.cos(a), 54 + 44 * math.sin(a),
                      '#ffd23f' if f == 1 else STEEL, 5))
    o.append(circle(50, 54, 34, '#4a3a5a', OUT, W))
    o.append(circle(58, 62, 22, '#3b2b3e'))
    o.append(ellipse(38, 42, 10, 7, '#8a7a9a', opacity=0.8))
    o.append(circle(50, 54, 10, '#ff3b2f' if f == 1 else '#7a2a2a', OUT, 3))
    return o


def bg_sub():
    o = []
    o.append(rect(120, 14, 60, 40, '#53607a', OUT, 5, rx=12))
    o.append(path('M20 70 Q20 46 60 46 L250 46 Q290 46 290 72 Q290 96 250 96 L60 96 Q20 96 20 70 Z', '#53607a', OUT, 6))
    o.append(path('M30 82 Q40 94 60 94 L250 94 Q280 94 286 78 Q270 88 250 88 L60 88 Q40 88 30 82 Z', '#3f4a60'))
    o.append(rect(2, 62, 30, 12, '#3f4a60', OUT, 4, rx=4))
    for x in (80, 130, 200):
        o.append(circle(x, 68, 8, '#ffd23f', OUT, 3))
    return o


def cannonball():
    return [circle(30, 30, 24, '#2e2436', OUT, 6), ellipse(22, 22, 8, 5, '#6a5a7a'),
            path('M30 6 Q40 -2 46 6', None, '#ffd23f', 4)]


def muzzle(k):
    o = [path(pts_d(star_pts(50, 50, 44 - 10 * k, 16, 7)), '#fff3a0', OUT, 4, opacity=1.0 - 0.3 * k),
         circle(50, 50, 14 - 3 * k, '#ffffff')]
    return o


def bubbles(k):
    o = []
    for dx, dy, r in ((0, 0, 10), (-14, -20, 7), (12, -36, 9), (-4, -54, 6)):
        o.append(circle(40 + dx, 80 + dy - 10 * k, r, '#dff4ff', OUT, 3, opacity=1.0 - 0.3 * k))
    return o


# ---------------------------------------------------------------- Dode

DODE_SKIN, DODE_SKIN_S = '#c9855a', '#a0643f'
DODE_PANTS = '#4a3a5a'


def dode(pose):
    """Dode, a big barbecue brute facing left, 300x320. pose: run0, run1, throw, smash, charge, passout."""
    o = []
    if pose == 'passout':
        o.append(ellipse(150, 270, 130, 40, DODE_SKIN, OUT, W))
        o.append(ellipse(160, 280, 100, 22, DODE_SKIN_S))
        o.append(circle(50, 250, 44, DODE_SKIN, OUT, W))
        for ex in (36, 62):
            o.append(path('M%s 238 l10 10 M%s 238 l-10 10' % (n(ex - 5), n(ex + 5)), None, OUT, 4))
        o.append(path(sparkle_d(70, 196, 12), '#ffd23f', OUT, 3))
        o.append(path(sparkle_d(30, 186, 9), '#ffd23f', OUT, 3))
        return o
    lean = {'run0': 0, 'run1': 0, 'throw': -8, 'smash': 10, 'charge': -18}[pose]
    # legs
    legs = {'run0': ((120, 300), (190, 290)), 'run1': ((140, 296), (170, 300))}.get(pose, ((120, 300), (190, 300)))
    for (fx, fy) in legs:
        o.append(line(fx + 10, 230, fx, fy - 14, OUT, 40))
        o.append(line(fx + 10, 230, fx, fy - 14, DODE_PANTS, 28))
        o.append(ellipse(fx - 8, fy, 30, 14, '#2e2436', OUT, 5))
    g_ = []
    # back arm
    if pose == 'smash':
        g_.append(line(200, 120, 170, 30, OUT, 40))
        g_.append(line(200, 120, 170, 30, DODE_SKIN_S, 28))
    elif pose == 'throw':
        g_.append(line(200, 120, 250, 40, OUT, 40))
        g_.append(line(200, 120, 250, 40, DODE_SKIN_S, 28))
        g_.append(circle(252, 36, 20, DODE_SKIN_S, OUT, 5))
    else:
        g_.append(line(205, 120, 236, 190, OUT, 40))
        g_.append(line(205, 120, 236, 190, DODE_SKIN_S, 28))
        g_.append(circle(238, 196, 20, DODE_SKIN_S, OUT, 5))
    # body
    g_.append(ellipse(160, 160, 86, 88, DODE_SKIN, OUT, W))
    g_.append(ellipse(180, 176, 60, 66, DODE_SKIN_S))
    g_.append(ellipse(150, 150, 70, 70, DODE_SKIN))
    # apron straps and a chef's belt
    g_.append(path('M96 120 L150 226 M206 108 L170 226', None, '#fff4e6', 10))
    g_.append(rect(84, 214, 150, 22, '#6a3f2a', OUT, 5, rx=6))
    # head
    g_.append(circle(118, 70, 48, DODE_SKIN, OUT, W))
    g_.append(path(band_in_circle_d(118, 70, 48, 36, 56, 2), '#e2473a', OUT, 4))
    g_.append(path('M164 44 l30 -14 l-6 24 Z M164 50 l32 10 l-24 14 Z', '#e2473a', OUT, 4))
    g_ += eyes(92, 64, 26, 9, -4)
    g_.append(path('M84 96 Q110 84 132 96 Q110 110 84 96 Z', '#3b1020', OUT, 4))
    g_.append(path('M90 95 l36 0 l-3 5 l-30 0 Z', '#ffffff'))
    g_.append(path('M70 76 Q60 100 84 116', None, OUT, 5))  # beard line
    # front arm
    if pose == 'smash':
        g_.append(line(110, 140, 60, 250, OUT, 42))
        g_.append(line(110, 140, 60, 250, DODE_SKIN, 30))
        g_.append(circle(56, 258, 26, DODE_SKIN, OUT, 5))
    elif pose == 'charge':
        g_.append(line(110, 140, 36, 150, OUT, 42))
        g_.append(line(110, 140, 36, 150, DODE_SKIN, 30))
        g_.append(circle(30, 150, 24, DODE_SKIN, OUT, 5))
    else:
        g_.append(line(104, 140, 70, 200, OUT, 42))
        g_.append(line(104, 140, 70, 200, DODE_SKIN, 30))
        g_.append(circle(66, 206, 22, DODE_SKIN, OUT, 5))
    o.append(g(g_, transform='rotate(%d 160 230)' % lean))
    return o


def grill():
    """The grill strapped to his belly, 120x110: coals glowing behind its bars."""
    o = [rect(8, 16, 104, 80, '#2e2436', OUT, W, rx=14)]
    o.append(rect(18, 26, 84, 52, '#ff7a2f', rx=8))
    o.append(circle(40, 54, 12, '#ffd23f'))
    o.append(circle(76, 48, 10, '#ffd23f'))
    o.append(circle(58, 62, 8, '#fff3a0'))
    for x in range(22, 102, 14):
        o.append(line(x, 24, x, 80, OUT, 5))
    o.append(rect(8, 16, 104, 80, None, OUT, W, rx=14))
    o.append(rect(30, 4, 60, 14, '#646d7d', OUT, 4, rx=4))
    return o


def charge_fire(f):
    o = []
    for k, (dx, h) in enumerate(((0, 160), (50, 120), (100, 170), (150, 110), (200, 150))):
        hh = h + (20 if (k + f) % 2 else -10)
        x = 40 + dx
        o.append(path('M%s 230 Q%s %s %s %s Q%s %s %s 230 Z' % (n(x - 34), n(x - 34), n(230 - hh * 0.5), n(x), n(230 - hh),
                                                             n(x + 34), n(230 - hh * 0.5), n(x + 34)), '#ff7a2f', OUT, 5))
        o.append(path('M%s 230 Q%s %s %s %s Q%s %s %s 230 Z' % (n(x - 18), n(x - 18), n(230 - hh * 0.3), n(x), n(230 - hh * 0.6),
                                                             n(x + 18), n(230 - hh * 0.3), n(x + 18)), '#ffd23f'))
    return o


def rock_spikes(k):
    """k = 0..2 rising; 420x200, bottom on the ground."""
    o = []
    h = [60, 150, 180][k]
    for i, x in enumerate(range(30, 420, 60)):
        hh = h * (0.75 + 0.25 * ((i * 37) % 3) / 2)
        o.append(path('M%s 200 L%s %s L%s 200 Z' % (n(x - 28), n(x + 4), n(200 - hh), n(x + 30)), '#9a7a5a', OUT, 6))
        o.append(path('M%s 200 L%s %s L%s 200 Z' % (n(x + 4), n(x + 4), n(200 - hh), n(x + 30)), '#7a5a40'))
    o.append(ellipse(210, 196, 200, 12, '#6a4a30', OUT, 5))
    return o


def bbq_bomb(f):
    o = [circle(50, 56, 38, '#4a3a5a', OUT, W), circle(60, 64, 24, '#3b2b3e'),
         ellipse(36, 42, 10, 7, '#8a7a9a'),
         path('M58 20 Q66 4 80 10', None, OUT, 8), path('M58 20 Q66 4 80 10', None, '#c9a06a', 4)]
    o.append(path(sparkle_d(82, 9, 10 if f == 0 else 14), '#ffd23f', OUT, 3))
    o += eyes(30, 56, 22, 7, -3)
    return o


def bg_dode(f):
    """His figure running in the background: small, dusty, 160x170, facing right."""
    o = []
    for k, (x0, x1) in enumerate(((70, 40 if f == 0 else 90), (96, 120 if f == 0 else 70))):
        o.append(line(x0, 120, x1, 160, OUT, 18))
        o.append(line(x0, 120, x1, 160, '#6a5a6a', 10))
    o.append(ellipse(84, 96, 46, 46, '#9a6a4a', OUT, 6))
    o.append(circle(110, 46, 26, '#9a6a4a', OUT, 6))
    o.append(path(band_in_circle_d(110, 46, 26, 36, 46, 1), '#b04a3a'))
    o.append(circle(118, 42, 5, OUT))
    return o


def bg_passenger():
    return [circle(30, 30, 20, '#ffd23f', OUT, 5), circle(24, 26, 4, OUT), circle(36, 26, 4, OUT)]


# ---------------------------------------------------------------- King Veradade

ROYAL, ROYAL_S = '#7b4fc4', '#5a3596'
GOLD, GOLD_S = '#ffd23f', '#e0a81c'
NOODLE = '#ffe08a'


def helmet(cx, cy, r, plume=True):
    o = [circle(cx, cy, r, STEEL, OUT, W), rect(cx - r, cy - 4, r * 2, 10, OUT),
         path('M%s %s L%s %s' % (n(cx - r * 0.8), n(cy + 1), n(cx - r * 0.1), n(cy + 1)), None, '#ffffff', 3)]
    if plume:
        o.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s' % (n(cx), n(cy - r), n(cx + r), n(cy - r * 2.2), n(cx + r * 1.6),
                                                         n(cy - r * 1.2), n(cx + r * 0.8), n(cy - r * 1.5), n(cx), n(cy - r)),
                      NOODLE, OUT, 4))
    return o


def carriage():
    """The king on his carriage, facing left; 600x380."""
    o = []
    o.append(rect(60, 150, 480, 170, ROYAL, OUT, W, rx=30))
    o.append(rect(80, 250, 440, 60, ROYAL_S, rx=20))
    o.append(rect(60, 150, 480, 170, None, OUT, W, rx=30))
    o.append(rect(60, 140, 480, 24, GOLD, OUT, 5, rx=10))
    for x in range(100, 520, 60):
        o.append(path(pts_d(star_pts(x, 210, 12, 5, 5)), GOLD, OUT, 2))
    # the king on a throne at the back
    o.append(rect(380, 20, 130, 150, GOLD_S, OUT, W, rx=20))
    o.append(ellipse(430, 120, 60, 56, '#e2473a', OUT, W))
    o.append(circle(420, 70, 40, '#f2b28a', OUT, W))
    o.append(path('M384 50 L392 18 L408 40 L420 10 L432 40 L448 18 L456 50 Z', GOLD, OUT, 5))
    o += eyes(398, 68, 22, 7, -3)
    o.append(path('M396 92 Q420 104 440 92 Q420 120 396 92 Z', '#ffffff', OUT, 4))  # beard
    o.append(wheel(150, 330, 50)[0]); o += wheel(150, 330, 50)[1:]
    o += wheel(450, 330, 50)
    return o


def cannon_knight(pose):
    """On the carriage's front, behind a cannon; 260x240. pose: idle, reload, ready, throw."""
    o = []
    o.append(ellipse(150, 150, 56, 60, STEEL, OUT, W))
    o.append(ellipse(160, 160, 40, 44, STEEL_S))
    o += helmet(140, 80, 36)
    o += eyes(118, 84, 20, 6, -3)
    # cannon barrel
    tilt = {'idle': 0, 'reload': 10, 'ready': -15, 'throw': -20}[pose]
    cannon = [rect(20, 140, 130, 46, '#3b2b3e', OUT, W, rx=18), circle(30, 163, 20, '#2e2436', OUT, 5),
              rect(120, 150, 40, 30, GOLD, OUT, 4, rx=6)]
    o.append(g(cannon, transform='rotate(%d 140 165)' % tilt))
    if pose == 'throw':
        o.append(path(pts_d(star_pts(18, 150 + tilt, 34, 14, 7)), '#fff3a0', OUT, 4))
    if pose == 'reload':
        o.append(circle(200, 120, 18, '#2e2436', OUT, 4))
    o.append(wheel(120, 200, 34)[0]); o += wheel(120, 200, 34)[1:]
    return o


def horse_knight(pose):
    """520x260: horse and rider at the right, the lance reaching left in the attack."""
    o = []
    dx = -60 if pose == 'attack' else 0
    body = []
    # horse
    body.append(ellipse(400, 170, 90, 50, '#f4ece0', OUT, W))
    body.append(ellipse(410, 185, 70, 30, '#e2d2bc'))
    for lx in (340, 370, 430, 460):
        body.append(line(lx, 200, lx - (10 if pose == 'attack' else 0), 250, OUT, 16))
        body.append(line(lx, 200, lx - (10 if pose == 'attack' else 0), 250, '#e2d2bc', 8))
    body.append(path('M330 150 Q300 100 310 80 L340 80 Q356 120 360 150 Z', '#f4ece0', OUT, W))
    body.append(ellipse(300, 92, 34, 22, '#f4ece0', OUT, W))
    body.append(circle(292, 86, 5, OUT))
    body.append(path('M320 70 Q340 60 350 90', None, NOODLE, 10))
    body.append(rect(350, 130, 110, 30, ROYAL, OUT, 5, rx=8))
    # rider
    body.append(ellipse(410, 110, 36, 40, STEEL, OUT, W))
    body += helmet(404, 56, 28)
    body += eyes(384, 60, 16, 5, -3)
    o.append(g(body, transform='translate(%d 0)' % dx))
    # lance
    if pose == 'attack':
        o.append(path('M350 110 L20 124 L350 138 Z', GOLD, OUT, W))
        o.append(path('M350 116 L120 124 L350 132 Z', GOLD_S))
    elif pose == 'windup':
        o.append(path('M440 100 L520 40 L450 116 Z', GOLD, OUT, 6))
        o.append(path('M480 60 L260 110 L460 118 Z', GOLD, OUT, 6))
    else:
        o.append(path('M420 110 L400 0 L440 110 Z', GOLD, OUT, 6))
    return o


def chicken_knight(pose):
    """420x260: a knight on a giant chicken; the attack sweeps the ground ahead."""
    o = []
    flap = {'idle': 0, 'windup': -40, 'attack': 30}[pose]
    o.append(ellipse(300, 170, 80, 66, '#ffffff', OUT, W))
    o.append(ellipse(312, 186, 60, 44, '#e9e4ee'))
    o.append(g([path('M300 150 Q380 110 400 170 Q360 170 320 190 Z', '#f4f1f8', OUT, 5)],
               transform='rotate(%d 320 160)' % flap))
    for lx in (280, 320):
        o.append(line(lx, 226, lx - 6, 254, '#ffb347', 8))
        o.append(path('M%s 254 l-16 4 M%s 254 l4 -2' % (n(lx - 6), n(lx - 6)), None, '#ffb347', 5))
    o.append(circle(230, 120, 36, '#ffffff', OUT, W))
    o.append(path('M196 116 L168 128 L198 136 Z', '#ffb347', OUT, 4))
    o.append(path('M222 86 q8 -20 18 -2 q8 -20 16 0', None, '#e2473a', 8))
    o.append(circle(222, 114, 5, OUT))
    # rider
    o.append(ellipse(320, 100, 30, 32, STEEL, OUT, W))
    o += helmet(318, 56, 24)
    o.append(line(290, 100, 250, 70, OUT, 10))
    o.append(line(250, 70, 250, 20, '#a8733f', 6))
    o.append(path('M250 20 l40 10 l-40 14 Z', ROYAL, OUT, 4))
    if pose == 'attack':
        for k in range(3):
            o.append(path('M%s 250 Q%s %s %s 250' % (n(180 - k * 50), n(130 - k * 50), n(200 - k * 14), n(80 - k * 50)),
                          None, '#f4f1f8', 10 - k * 2, opacity=1.0 - 0.25 * k))
    return o


def knight_fall():
    return [ellipse(80, 70, 60, 18, '#8a8095', opacity=0.6), circle(60, 50, 24, STEEL, OUT, 5),
            rect(36, 46, 48, 8, OUT), path(sparkle_d(110, 30, 14), '#ffd23f', OUT, 3)]



def long_lance():
    """The horse knight's thrust: a telescoping lance, tip at the left; 760x50."""
    o = [path('M740 10 L20 25 L740 40 Z', GOLD, OUT, 6), path('M740 17 L200 25 L740 33 Z', GOLD_S)]
    for x in (560, 380):
        o.append(rect(x, 12, 14, 26, ROYAL, OUT, 3, rx=3))
    o.append(path('M20 25 l40 -14 M20 25 l40 14', None, '#ffffff', 4))
    return o


def shockwave(f):
    """The chicken knight's ground sweep, running left; 640x100."""
    o = []
    for k in range(4):
        x = 80 + k * 150 + (30 if f else 0)
        o.append(path('M%s 96 Q%s %s %s 96' % (n(x - 60), n(x), n(10 + k * 8), n(x + 60)), '#f4f1f8', OUT, 5,
                      opacity=1.0 - 0.15 * k))
    o.append(path('M0 96 L640 96', None, OUT, 5))
    return o



# ---------------------------------------------------------------- Vuvi

SUIT, SUIT_S = '#3a3f5c', '#2a2e44'
TIE = '#e2473a'


def vuvi(pose, flying=True):
    """Vuvi, a greedy tycoon in a suit, facing left; 260x260. Flying on a rocket pack, or on foot.
    pose: idle0, idle1, bazooka, lthrow, rthrow, drop, rise, fall."""
    o = []
    bob = 6 if pose == 'idle1' else 0
    if flying:
        flame = 40 if pose == 'idle1' else 28
        for x in (150, 186):
            o.append(path('M%s 196 Q%s %s %s 196 Z' % (n(x - 14), n(x), n(196 + flame), n(x + 14)), '#ffd23f', OUT, 4))
        o.append(rect(140, 110, 58, 90, STEEL, OUT, W, rx=16))
    else:
        legs = {'rise': ((110, 220), (150, 210)), 'fall': ((100, 236), (160, 236))}.get(pose, ((106, 244), (150, 244)))
        for (fx, fy) in legs:
            o.append(line(128, 190, fx, fy - 10, OUT, 26))
            o.append(line(128, 190, fx, fy - 10, SUIT_S, 16))
            o.append(ellipse(fx - 8, fy, 18, 9, '#1c1220', OUT, 4))
    b = []
    b.append(ellipse(128, 150, 62, 60, SUIT, OUT, W))
    b.append(ellipse(140, 162, 44, 42, SUIT_S))
    b.append(path('M112 100 L128 160 L144 100 Z', '#ffffff', OUT, 4))
    b.append(path('M124 106 L132 106 L136 150 L128 160 L120 150 Z', TIE, OUT, 3))
    b.append(circle(120, 66, 42, '#f7d0a8', OUT, W))
    b.append(path('M82 56 Q96 18 140 24 Q166 34 160 62 Q140 40 100 50 Z', '#2e2436', OUT, 4))  # slick hair
    b += eyes(96, 64, 24, 8, -4)
    b.append(path('M94 90 Q112 80 132 90', None, OUT, 5))
    b.append(path('M84 90 Q100 104 120 92', None, '#8a5a3a', 6))  # moustache
    b.append(circle(150, 70, 8, GOLD, OUT, 3))  # monocle-ish earring
    # arms
    if pose == 'bazooka':
        b.append(rect(20, 96, 140, 40, '#5a6270', OUT, W, rx=12))
        b.append(circle(22, 116, 24, '#2e2436', OUT, 5))
        b.append(rect(80, 84, 30, 16, GOLD, OUT, 3, rx=4))
    elif pose in ('lthrow', 'rthrow'):
        up = pose == 'lthrow'
        b.append(line(96, 130, 40 if up else 60, 70 if up else 150, OUT, 26))
        b.append(line(96, 130, 40 if up else 60, 70 if up else 150, SUIT, 16))
        b.append(rect(20 if up else 40, 50 if up else 140, 44, 30, '#8cc152', OUT, 4, rx=4))
    elif pose == 'drop':
        b.append(line(110, 170, 110, 230, OUT, 26))
        b.append(line(110, 170, 110, 230, SUIT, 16))
    else:
        b.append(line(90, 140, 70, 190, OUT, 26))
        b.append(line(90, 140, 70, 190, SUIT, 16))
        b.append(circle(68, 196, 12, '#f7d0a8', OUT, 4))
    o.append(g(b, transform='translate(0 %d)' % bob))
    return o


def bobaball():
    return [circle(30, 30, 22, '#3b2440', OUT, 6), ellipse(22, 22, 7, 5, '#8a6a9a'),
            path('M30 8 Q44 -4 52 8', None, '#ffd23f', 4)]


def bobabomb():
    o = [path('M20 30 L80 30 L72 104 L28 104 Z', '#f4ece0', OUT, W), rect(14, 20, 72, 14, '#e2473a', OUT, 5, rx=5),
         line(58, 20, 70, 0, OUT, 8), line(58, 20, 70, 0, '#ff8a5c', 4)]
    for x, y in ((36, 90), (50, 94), (64, 88), (44, 80), (58, 78)):
        o.append(circle(x, y, 6, '#3b2440'))
    o += eyes(34, 56, 24, 7, -2)
    return o


def money_stack():
    o = [rect(6, 14, 88, 40, '#8cc152', OUT, 6, rx=6), rect(14, 22, 72, 24, '#6aa03a', OUT, 3, rx=4),
         circle(50, 34, 9, '#cde8a8', OUT, 3), rect(40, 10, 20, 48, '#ffffff', OUT, 3)]
    return o


def building():
    """A rooftop that spans the view; its top edge is the roof. 2000x700."""
    o = [rect(0, 40, 2000, 660, '#5a5f7a', OUT, 8)]
    o.append(rect(0, 20, 2000, 40, '#3b3f54', OUT, 8))
    for x in range(60, 2000, 160):
        for y in (120, 280, 440, 600):
            o.append(rect(x, y, 90, 100, '#ffd23f' if (x // 160 + y // 160) % 3 == 0 else '#2a2e44', OUT, 5, rx=6))
    for x in range(200, 2000, 520):
        o.append(rect(x, -0, 120, 30, '#8d97a8', OUT, 5))
    return o


def lightning(k):
    pts = [(60, 0), (30, 140), (70, 150), (20, 330), (90, 170), (50, 160), (100, 0)] if k == 0 else \
          [(50, 0), (80, 120), (40, 130), (90, 300), (30, 150), (70, 140), (10, 0)]
    return [path(pts_d(pts), '#fff3a0', OUT, 5), path(pts_d(pts), None, '#ffffff', 2)]


# ---------------------------------------------------------------- Darorov's raid on the hub

GOLD, GOLD_S = '#ffd23f', '#e0a81e'
WOOD, WOOD_S = '#9a623e', '#734529'


def zirovir(cx, cy, r):
    """The golden relic: a glowing ring with a gem in its middle."""
    o = [circle(cx, cy, r * 1.7, '#fff3a0', opacity=0.35), circle(cx, cy, r * 1.3, '#fff3a0', opacity=0.45)]
    o.append(path(ring_d(cx, cy, r, r * 0.45), GOLD, OUT, 5))
    o.append(path(ring_d(cx, cy + r * 0.22, r * 0.9, r * 0.5), GOLD_S))
    o.append(path(ring_d(cx, cy, r, r * 0.45), None, OUT, 5))
    o.append(circle(cx, cy, r * 0.3, '#e2473a', OUT, 4))
    o.append(circle(cx - r * 0.1, cy - r * 0.1, r * 0.1, '#ffffff', opacity=0.8))
    o.append(path(sparkle_d(cx + r * 0.9, cy - r * 0.8, r * 0.35), '#ffffff', OUT, 3))
    return o


def zirovir_box(lid):
    """The chest in the vault that keeps the zirovir. lid: 0 open (the relic shows), 1 half shut, 2 shut.
    260x240, standing on its bottom edge."""
    o = []
    if lid == 0:
        # the lid thrown back behind the box, the relic glowing over it
        o.append(path('M40 110 L60 30 L200 30 L220 110 Z', WOOD_S, OUT, W))
        o.append(path('M56 96 L70 44 L190 44 L204 96 Z', '#4a2a1c', OUT, 4))
        o += zirovir(130, 92, 34)
    # the box itself
    o.append(rect(24, 120, 212, 112, WOOD, OUT, W, rx=12))
    o.append(rect(34, 190, 192, 34, WOOD_S, rx=8))
    o.append(rect(24, 120, 212, 112, None, OUT, W, rx=12))
    for x in (52, 192):
        o.append(rect(x, 120, 16, 112, GOLD, OUT, 4))
    if lid == 0:
        o.append(rect(24, 112, 212, 20, '#4a2a1c', OUT, 5, rx=6))
    elif lid == 1:
        # the lid on its way down, seen from the front
        o.append(path('M18 124 L30 60 L230 60 L242 124 Z', WOOD, OUT, W))
        o.append(path('M30 112 L38 74 L222 74 L230 112 Z', WOOD_S))
        o.append(path('M18 124 L30 60 L230 60 L242 124 Z', None, OUT, W))
        o.append(circle(130, 92, 22, '#fff3a0', opacity=0.5))
    else:
        o.append(path('M18 128 Q20 70 130 64 Q240 70 242 128 Z', WOOD, OUT, W))
        o.append(path('M30 122 Q34 96 130 92 Q226 96 230 122 Z', WOOD_S))
        o.append(path('M18 128 Q20 70 130 64 Q240 70 242 128 Z', None, OUT, W))
        for x in (60, 200):
            o.append(path('M%s 128 L%s 70 L%s 68 L%s 128 Z' % (n(x - 8), n(x - 8), n(x + 8), n(x + 8)), GOLD, OUT, 4))
    # the lock
    o.append(rect(112, 118, 36, 40, GOLD, OUT, 5, rx=6))
    o.append(circle(130, 134, 5, OUT))
    return o


def raid_smoke(k):
    """The smoke bomb's cloud that fills the dojo when Darorov raids it. 900x520, frames 0-2 billow."""
    rnd = rng(70 + k)
    puffs = []
    for i in range(11):
        t = i / 10.0
        x = 150 + t * 600 + rnd.uniform(-20, 20)
        y = 330 - 170 * math.sin(t * math.pi) + rnd.uniform(-25, 25)
        r = 90 + 40 * math.sin(t * math.pi) + rnd.uniform(-10, 10) + 6 * k
        puffs.append((x, y, r))
    for i in range(6):
        puffs.append((170 + i * 112 + rnd.uniform(-20, 20), 420 + rnd.uniform(-10, 10), 80 + rnd.uniform(-8, 8)))
    o = [blob(puffs, '#b7afc2', OUT, W)]
    shade = [(x, y + r * 0.3, r * 0.8) for x, y, r in puffs]
    o.append(blob(shade, '#948ba3'))
    hi = [(x - r * 0.25, y - r * 0.3, r * 0.45) for x, y, r in puffs[:11:2]]
    o.append(blob(hi, '#dcd6e4'))
    return o


def make():
    write('bosses/truck_body', 640, 380, truck_body())
    write('bosses/truck_top', 400, 110, truck_top())
    write('bosses/truck_door_closed', 128, 190, truck_door(False))
    write('bosses/truck_door_open', 128, 190, truck_door(True))
    for pose in ('idle0', 'idle1', 'hold', 'throw', 'dead'):
        write('bosses/vav_%s' % pose, 220, 224, sushi_vav(pose))
    # Sushi Vav's barrel is a roster barrel (data/enemies.json): its art sits with the enemies'.
    write('enemies/vav_barrel_0', 110, 110, vav_barrel())
    write('enemies/vav_barrel_1', 110, 110, g(vav_barrel(), transform='rotate(45 55 55)'))
    for pose in ('draw', 'shoot', 'low'):
        write('bosses/archer_%s' % pose, 180, 180, archer(pose))
    write('bosses/arrow', 96, 24, arrow())
    for k in range(3):
        write('bosses/slash_%d' % k, 120, 120, slash(k))
    for k in range(4):
        write('bosses/hatch_%d' % k, 240, 130, hatch(k))
        write('bosses/smoke_%d' % k, 120, 120, smoke(k))
    for k in range(2):
        write('bosses/launcher_%d' % k, 240, 120, launcher(k))
        write('bosses/missile_%d' % k, 48, 100, missile(k))
    write('ui/boss_bar_bg', 900, 70, bar_bg())
    write('ui/boss_bar_fill', 880, 40, bar_fill())
    write('ui/boss_icon', 90, 90, boss_icon())

    write('bosses/submarine', 560, 300, submarine())
    for k in range(3):
        write('bosses/sub_hatch_%d' % k, 120, 70, sub_hatch(k))
        write('bosses/sub_arm_%d' % k, 260, 80, arm(k))
        write('bosses/muzzle_%d' % k, 100, 100, muzzle(k))
        write('bosses/bubbles_%d' % k, 80, 100, bubbles(k))
    for f in range(2):
        write('bosses/propeller_%d' % f, 120, 120, propeller(f))
        write('bosses/sea_mine_%d' % f, 100, 110, sea_mine(f))
    write('bosses/pizza_cutter', 120, 120, pizza_cutter())
    write('bosses/bg_sub', 300, 110, bg_sub())
    write('bosses/cannonball', 60, 60, cannonball())

    for pose in ('run0', 'run1', 'throw', 'smash', 'charge', 'passout'):
        write('bosses/dode_%s' % pose, 300, 320, dode(pose))
    write('bosses/dode_grill', 120, 110, grill())
    for f in range(2):
        write('bosses/charge_fire_%d' % f, 280, 240, charge_fire(f))
        write('bosses/bbq_bomb_%d' % f, 100, 100, bbq_bomb(f))
        write('bosses/bg_dode_%d' % f, 160, 170, bg_dode(f))
    for k in range(3):
        write('bosses/rock_spikes_%d' % k, 420, 200, rock_spikes(k))
    write('bosses/bg_passenger', 60, 60, bg_passenger())

    write('bosses/carriage', 600, 380, carriage())
    for pose in ('idle', 'reload', 'ready', 'throw'):
        write('bosses/cannon_knight_%s' % pose, 260, 240, cannon_knight(pose))
    for pose in ('idle', 'windup', 'attack'):
        write('bosses/horse_knight_%s' % pose, 520, 260, horse_knight(pose))
        write('bosses/chicken_knight_%s' % pose, 420, 260, chicken_knight(pose))
    write('bosses/knight_fall', 160, 100, knight_fall())
    write('bosses/long_lance', 760, 50, long_lance())
    for f in range(2):
        write('bosses/shockwave_%d' % f, 640, 100, shockwave(f))

    for pose in ('idle0', 'idle1', 'bazooka', 'lthrow', 'rthrow', 'drop'):
        write('bosses/vuvi_fly_%s' % pose, 260, 260, vuvi(pose, True))
    for pose in ('idle0', 'idle1', 'lthrow', 'rthrow', 'rise', 'fall'):
        write('bosses/vuvi_foot_%s' % pose, 260, 260, vuvi(pose, False))
    write('bosses/bobaball', 60, 60, bobaball())
    write('bosses/bobabomb', 100, 110, bobabomb())
    write('bosses/money_stack', 100, 70, money_stack())
    for lid in range(3):
        write('bosses/zirovir_box_%d' % lid, 260, 240, zirovir_box(lid))
    for k in range(3):
        write('bosses/raid_smoke_%d' % k, 900, 520, raid_smoke(k))
    write('bosses/building', 2000, 700, building())
    for k in range(2):
        write('bosses/lightning_%d' % k, 120, 340, lightning(k))

    # animation sets
    A.write_set('bosses/sushi_vav', 'Idle', {
        'Idle': A.state(['bosses/vav_idle0', 'bosses/vav_idle1'], 4),
        'Exit': A.state(['bosses/vav_idle0', 'bosses/vav_idle1', 'bosses/vav_idle0'], 8, False),
        'Enter': A.state(['bosses/vav_idle1', 'bosses/vav_idle0'], 8, False),
        'Hold': A.state(['bosses/vav_hold'], 4),
        'Down Throw': A.state(['bosses/vav_throw'], 4),
        'DarorovDeath': A.state(['bosses/vav_dead'], 4),
    }, transitions=[A.trans('Exit', 'Idle', exit_time=1.0), A.trans('Down Throw', 'Idle', exit_time=1.0)])
    A.write_set('bosses/vav_death', 'Fly', {
        'Fly': A.state(['bosses/vav_throw'], 4),
        'DarorovDeath': A.state(['bosses/vav_dead'], 4),
    })
    A.write_set('bosses/zirovir_box', 'ZirovirBox', {
        'ZirovirBox': A.state(['bosses/zirovir_box_0'], 4),
        'Box Close': A.state(['bosses/zirovir_box_0', 'bosses/zirovir_box_1', 'bosses/zirovir_box_2'], 10, False),
    })
    A.loop('bosses/raid_smoke', 'Smoke', ['bosses/raid_smoke_%d' % k for k in range(3)], 6)
    A.write_set('bosses/truck_door', 'Food Truck Door Close', {
        'Food Truck Door Close': A.state(['bosses/truck_door_closed'], 4, False),
        'Door Open': A.state(['bosses/truck_door_open'], 4, False),
    })
    A.write_set('bosses/archer', 'Archer Rise', {
        'Archer Rise': A.state(['bosses/archer_low', 'bosses/archer_low', 'bosses/archer_shoot'], 8, False),
        'Archer Draw': A.state(['bosses/archer_draw'], 4),
        'Archer Shoot': A.state(['bosses/archer_shoot'], 4),
        'Archer Exit': A.state(['bosses/archer_shoot', 'bosses/archer_low'], 6, False),
    })
    A.write_set('bosses/hatch', 'Open Missile', {
        'Open Missile': A.state(['bosses/hatch_%d' % k for k in range(4)], 10, False),
        'Close Missile': A.state(['bosses/hatch_%d' % k for k in (3, 2, 1, 0)], 10, False),
    })
    A.write_set('bosses/launcher', 'Idle', {
        'Idle': A.state(['bosses/launcher_0'], 4),
        'Missile Shoot': A.state(['bosses/launcher_1', 'bosses/launcher_0'], 10, False),
    }, transitions=[A.trans('Missile Shoot', 'Idle', exit_time=1.0)])
    A.loop('bosses/missile', 'Fly', ['bosses/missile_0', 'bosses/missile_1'], 12)
    A.write_set('enemies/vav_barrel', 'Roll', {
        'Roll': A.state(['enemies/vav_barrel_0', 'enemies/vav_barrel_1'], 8),
        'Bounce': A.state(['enemies/vav_barrel_1', 'enemies/vav_barrel_0'], 10, False),
    }, transitions=[A.trans('Bounce', 'Roll', exit_time=1.0)])
    A.one_shot('bosses/smoke', 'Smoke', ['bosses/smoke_%d' % k for k in range(4)], 12)
    A.one_shot('bosses/slash', 'Slash', ['bosses/slash_%d' % k for k in range(3)], 14)
    A.write_set('bosses/sub_hatch', 'Hatch Idle', {
        'Hatch Idle': A.state(['bosses/sub_hatch_0'], 4),
        'Hatch': A.state(['bosses/sub_hatch_0', 'bosses/sub_hatch_1'], 8, False),
        'Open': A.state(['bosses/sub_hatch_1', 'bosses/sub_hatch_2', 'bosses/sub_hatch_1'], 12, False),
    })
    A.write_set('bosses/propeller', 'Propeller Startup', {
        'Propeller Startup': A.state(['bosses/propeller_0', 'bosses/propeller_1'], 16),
    })
    A.one_shot('bosses/sub_arm_extend', 'PropellerExtend', ['bosses/sub_arm_%d' % k for k in range(3)], 10)
    A.write_set('bosses/sub_arm', 'Hold', {
        'Hold': A.state(['bosses/sub_arm_2'], 4),
        'Propeller Arm': A.state(['bosses/sub_arm_1', 'bosses/sub_arm_2'], 10, False),
    })
    A.one_shot('bosses/pizza_cutter', 'Pull Back', ['bosses/pizza_cutter'] * 3, 10)
    A.write_set('bosses/sea_mine', 'Float', {
        'Float': A.state(['bosses/sea_mine_0'], 4),
        'WaterMineExplode': A.state(['bosses/sea_mine_1', 'bosses/sea_mine_0'] * 3, 10, False),
    })
    A.write_set('bosses/dode', 'Dode Run', {
        'Dode Run': A.state(['bosses/dode_run0', 'bosses/dode_run1'], 8),
        'Dode Throw': A.state(['bosses/dode_run0', 'bosses/dode_throw', 'bosses/dode_throw', 'bosses/dode_run1'], 6, False),
        'Dode Smash': A.state(['bosses/dode_throw', 'bosses/dode_smash', 'bosses/dode_smash', 'bosses/dode_run0'], 6, False),
        'Dode Charge': A.state(['bosses/dode_charge'], 4),
        'Dode Passout': A.state(['bosses/dode_passout'], 4),
    }, transitions=[A.trans('Dode Throw', 'Dode Run', exit_time=1.0), A.trans('Dode Smash', 'Dode Run', exit_time=1.0)])
    A.loop('bosses/charge_fire', 'Charge Fire', ['bosses/charge_fire_0', 'bosses/charge_fire_1'], 12)
    A.loop('bosses/bbq_bomb', 'Fuse', ['bosses/bbq_bomb_0', 'bosses/bbq_bomb_1'], 10)
    A.loop('bosses/bg_dode', 'Run', ['bosses/bg_dode_0', 'bosses/bg_dode_1'], 8)
    # 0.8 s: a double jump made as he smashes stays over them until they sink
    A.write_set('bosses/rock_spikes', 'Rise', {
        'Rise': A.state(['bosses/rock_spikes_0', 'bosses/rock_spikes_1', 'bosses/rock_spikes_2', 'bosses/rock_spikes_2',
                         'bosses/rock_spikes_2', 'bosses/rock_spikes_2', 'bosses/rock_spikes_1', 'bosses/rock_spikes_0'], 10, False),
    })
    A.write_set('bosses/cannon_knight', 'Idle', {
        'Idle': A.state(['bosses/cannon_knight_idle'], 4),
        'Reload': A.state(['bosses/cannon_knight_reload'], 4),
        'Ready': A.state(['bosses/cannon_knight_ready'], 4),
        'Throw': A.state(['bosses/cannon_knight_throw', 'bosses/cannon_knight_ready'], 6, False),
    }, transitions=[A.trans('Throw', 'Idle', exit_time=1.0)])
    A.write_set('bosses/horse_knight', 'Idle', {
        'Idle': A.state(['bosses/horse_knight_idle'], 4),
        'Windup': A.state(['bosses/horse_knight_windup'], 4),
        'Attack': A.state(['bosses/horse_knight_windup', 'bosses/horse_knight_attack', 'bosses/horse_knight_attack',
                           'bosses/horse_knight_attack', 'bosses/horse_knight_idle'], 6, False),
    }, transitions=[A.trans('Attack', 'Idle', exit_time=1.0)])
    A.write_set('bosses/chicken_knight', 'Idle', {
        'Idle': A.state(['bosses/chicken_knight_idle'], 4),
        'Windup': A.state(['bosses/chicken_knight_idle', 'bosses/chicken_knight_windup', 'bosses/chicken_knight_windup'], 6, False),
        'Attack': A.state(['bosses/chicken_knight_attack', 'bosses/chicken_knight_attack', 'bosses/chicken_knight_idle'], 6, False),
    }, transitions=[A.trans('Attack', 'Idle', exit_time=1.0)])
    A.loop('bosses/shockwave', 'Sweep', ['bosses/shockwave_0', 'bosses/shockwave_1'], 12)
    A.one_shot('bosses/knight_fall', 'Fall', ['bosses/knight_fall'] * 6, 6)
    A.write_set('bosses/vuvi', 'Vuvi Fly', {
        'Vuvi Fly': A.state(['bosses/vuvi_fly_idle0', 'bosses/vuvi_fly_idle1'], 6),
        'Vuvi Bazooka': A.state(['bosses/vuvi_fly_bazooka'] * 3, 6, False),
        'Vuvi Left Throw': A.state(['bosses/vuvi_fly_lthrow'] * 2, 6, False),
        'Vuvi Right Throw': A.state(['bosses/vuvi_fly_rthrow'] * 2, 6, False),
        'Vuvi Drop': A.state(['bosses/vuvi_fly_drop'] * 2, 6, False),
    }, transitions=[A.trans(s_, 'Vuvi Fly', exit_time=1.0) for s_ in
                    ('Vuvi Bazooka', 'Vuvi Left Throw', 'Vuvi Right Throw', 'Vuvi Drop')])
    A.write_set('bosses/vuvi_foot', 'Vuvi Idle', {
        'Vuvi Idle': A.state(['bosses/vuvi_foot_idle0', 'bosses/vuvi_foot_idle1'], 4),
        'Vuvi Air': A.state(['bosses/vuvi_foot_rise'], 4),
        'Vuvi Fall': A.state(['bosses/vuvi_foot_fall'], 4),
        'Vuvi Left Throw': A.state(['bosses/vuvi_foot_lthrow'] * 2, 6, False),
        'Vuvi Right Throw': A.state(['bosses/vuvi_foot_rthrow'] * 2, 6, False),
    }, parameters={'OnFloor': False, 'Rising': False, 'Explosion': False},
       transitions=[A.trans('Vuvi Left Throw', 'Vuvi Idle', exit_time=1.0),
                    A.trans('Vuvi Right Throw', 'Vuvi Idle', exit_time=1.0),
                    A.trans('Vuvi Idle', 'Vuvi Air', [A.cond('OnFloor', 'false'), A.cond('Rising', 'true')]),
                    A.trans('Vuvi Idle', 'Vuvi Fall', [A.cond('OnFloor', 'false'), A.cond('Rising', 'false')]),
                    A.trans('Vuvi Air', 'Vuvi Fall', [A.cond('Rising', 'false')]),
                    A.trans('Vuvi Air', 'Vuvi Idle', [A.cond('OnFloor', 'true')]),
                    A.trans('Vuvi Fall', 'Vuvi Idle', [A.cond('OnFloor', 'true')])])
    for k in range(2):
        A.one_shot('bosses/lightning_%d' % k, 'Strike', ['bosses/lightning_%d' % k] * 3, 10)
    A.one_shot('bosses/muzzle', 'Flash', ['bosses/muzzle_%d' % k for k in range(3)], 14)
    A.one_shot('bosses/bubbles', 'Bubbles', ['bosses/bubbles_%d' % k for k in range(3)], 8)
