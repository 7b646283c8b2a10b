"""Enemies of the four factions, all facing left (towards the player).
Two-frame walk or flap cycles are two calls with a different `f`."""
import math
from svgkit import *  # noqa: F401,F403

W = 7


def limb(x0, y0, x1, y1, col, w=10):
    return [line(x0, y0, x1, y1, OUT, w + 2 * 5), line(x0, y0, x1, y1, col, w)]


def shoe(x, y, col, flip=False):
    return ellipse(x, y, 15, 8.5, col, OUT, 5)


def angry_eyes(x, y, gap=18, r=8, look=-3, col='#ffffff', brow=True):
    o = []
    for k, ex in enumerate((x, x + gap)):
        o.append(ellipse(ex, y, r, r * 1.15, col, OUT, 3.5))
        o.append(circle(ex + look, y + 1, r * 0.5, OUT))
        o.append(circle(ex + look - 1.5, y - 2, r * 0.18, '#ffffff'))
    if brow:
        o.append(path('M%s %s L%s %s' % (n(x - r - 2), n(y - r - 6), n(x + r), n(y - r + 1)), None, OUT, 5))
        o.append(path('M%s %s L%s %s' % (n(x + gap - r), n(y - r + 1), n(x + gap + r + 2), n(y - r - 6)), None, OUT, 5))
    return o


# ---------------------------------------------------------------- street

def street_runner(f):
    sk, shirt, shirt_s, apron, band = '#f2b28a', '#e2583e', '#b53f2c', '#fff4e6', '#6a3f8a'
    o = []
    legs = [((74, 130), (50, 166)), ((96, 130), (112, 164))] if f == 0 else [((74, 130), (88, 168)), ((96, 130), (70, 160))]
    for (h, ft) in legs[::-1]:
        o += limb(h[0], h[1], ft[0], ft[1] - 6, '#4a3a5a', 12)
        o.append(shoe(ft[0] - 4, ft[1], '#2e2436'))
    # back arm
    ba = (118, 92) if f == 0 else (124, 104)
    o += limb(104, 84, ba[0], ba[1], shirt_s, 11)
    o.append(circle(ba[0], ba[1], 9, sk, OUT, 4))
    o.append(ellipse(86, 100, 44, 42, shirt, OUT, W))
    o.append(ellipse(94, 108, 30, 30, shirt_s))
    o.append(ellipse(82, 94, 36, 34, shirt))
    # apron
    o.append(path('M56 96 L108 96 L112 138 Q84 146 54 138 Z', apron, OUT, 5))
    o.append(rect(66, 108, 28, 14, '#f0dcc4', OUT, 3, rx=3))
    o.append(path('M56 96 Q62 74 74 70 M108 96 Q104 76 96 70', None, apron, 4))
    # head
    o.append(circle(70, 46, 30, sk, OUT, W))
    o.append(path('M44 60 Q70 84 96 60 Q94 72 70 76 Q46 72 44 60 Z', '#5a4a4a', opacity=0.35))
    o.append(path(band_in_circle_d(70, 46, 30, 20, 30, 2), band, OUT, 4))
    o.append(path('M98 26 l20 -10 l-4 16 Z M98 30 l22 6 l-16 10 Z', band, OUT, 4))
    o += angry_eyes(52, 42, 18, 7, -3)
    o.append(path('M48 62 Q58 56 68 62', None, OUT, 4))
    o.append(path('M50 61 L66 61 L64 66 L52 66 Z', '#ffffff', OUT, 2.5))
    # front arm with a cleaver
    fa = (36, 80) if f == 0 else (40, 94)
    o += limb(70, 86, fa[0], fa[1], shirt, 11)
    o.append(path('M%s %s l-6 -40 l24 -6 l4 34 Z' % (n(fa[0] - 4), n(fa[1] - 6)), '#d9e0ea', OUT, 5))
    o.append(path('M%s %s l-5 -34 l6 -2 l5 34 Z' % (n(fa[0] + 8), n(fa[1] - 8)), '#9aa6b8'))
    o.append(circle(fa[0], fa[1], 10, sk, OUT, 4))
    return o


def street_flyer(f):
    bob = 0 if f == 0 else 6
    sway = -6 if f == 0 else 6
    o = []
    cx, cy = 70, 82 + bob
    o.append(circle(cx, cy, 62, '#ffb347', opacity=0.2))
    o.append(line(cx, cy - 70, cx, cy - 58, OUT, 5))
    o.append(ellipse(cx, cy, 52, 56, '#ff5a3c', OUT, W))
    o.append(ellipse(cx + 10, cy + 6, 38, 46, '#d93f2e'))
    o.append(ellipse(cx - 4, cy - 4, 40, 46, '#ff5a3c'))
    for dx in (-30, 0, 30):
        o.append(path('M%s %s Q%s %s %s %s' % (n(cx + dx * 0.6), n(cy - 52), n(cx + dx * 1.1), n(cy), n(cx + dx * 0.6),
                                              n(cy + 52)), None, '#c2352c', 4))
    o.append(ellipse(cx - 24, cy - 26, 8, 13, '#ffd0b0', opacity=0.7))
    o.append(ellipse(cx, cy, 52, 56, None, OUT, W))
    o.append(rect(cx - 28, cy - 66, 56, 16, '#3b2440', OUT, 5, rx=4))
    o.append(rect(cx - 28, cy + 50, 56, 16, '#3b2440', OUT, 5, rx=4))
    o += angry_eyes(cx - 26, cy - 6, 24, 9, -3, '#fff3a0')
    o.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (n(cx - 24), n(cy + 20), n(cx - 8), n(cy + 12), n(cx + 8),
                                                        n(cy + 20), n(cx - 8), n(cy + 36), n(cx - 24), n(cy + 20)),
                  '#3b1020', OUT, 4))
    o.append(path('M%s %s l6 8 l6 -8 Z' % (n(cx - 18), n(cy + 18)), '#ffffff'))
    # tassel
    tx = cx + sway
    o.append(path('M%s %s Q%s %s %s %s' % (n(cx), n(cy + 66), n(cx + sway * 0.5), n(cy + 78), n(tx), n(cy + 86)), None, OUT, 5))
    o.append(path('M%s %s l-8 22 l16 0 Z' % (n(tx), n(cy + 84)), '#ffd23f', OUT, 4))
    return o


def street_bomb():
    o = []
    o.append(path('M84 26 Q96 6 112 14', None, OUT, 9))
    o.append(path('M84 26 Q96 6 112 14', None, '#c9a06a', 4))
    o.append(path(sparkle_d(114, 12, 12), '#ffd23f', OUT, 3))
    o.append(circle(114, 12, 4, '#ffffff'))
    bun = 'M12 96 Q8 50 50 34 Q66 26 82 34 Q122 50 118 96 Q118 126 65 128 Q12 126 12 96 Z'
    o.append(path(bun, '#f4ece0', OUT, W))
    o.append(path('M20 100 Q20 118 65 120 Q110 118 110 100 Q110 112 65 114 Q20 112 20 100 Z', '#e2d2bc'))
    o.append(ellipse(38, 60, 12, 7, '#ffffff', transform='rotate(-30 38 60)'))
    for k in range(6):
        a = -math.pi / 2 + (k - 2.5) * 0.35
        o.append(path('M65 40 Q%s %s %s %s' % (n(65 + 20 * math.cos(a + 0.3)), n(44 + 20 * math.sin(a + 0.3)),
                                              n(65 + 34 * math.cos(a)), n(50 + 30 * math.sin(a) + 16)),
                      None, '#d8c7a2', 3.5))
    o.append(circle(65, 40, 7, '#d8c7a2', OUT, 3.5))
    o.append(path(bun, None, OUT, W))
    o += angry_eyes(40, 80, 26, 9, -3)
    o.append(path('M40 104 Q56 96 76 104 Q58 116 40 104 Z', '#3b1020', OUT, 4))
    o.append(ellipse(30, 98, 7, 4, '#ff9a8a', opacity=0.7))
    o.append(ellipse(94, 98, 7, 4, '#ff9a8a', opacity=0.7))
    return o


# ---------------------------------------------------------------- water

def water_runner(f):
    red, red_s, helm = '#ff5a4a', '#d13a32', '#3c77c2'
    o = []
    # legs: three each side, alternating
    for k in range(3):
        for side in (-1, 1):
            up = (k + (0 if side < 0 else 1) + f) % 2
            x0 = 90 + side * (20 + k * 12)
            y0 = 108
            x1 = x0 + side * 22
            y1 = 140 - (8 if up else 0)
            o.append(path('M%s %s Q%s %s %s %s' % (n(x0), n(y0), n(x0 + side * 18), n(y0 - 12), n(x1), n(y1)), None, OUT, 14))
            o.append(path('M%s %s Q%s %s %s %s' % (n(x0), n(y0), n(x0 + side * 18), n(y0 - 12), n(x1), n(y1)), None, red_s, 6))
    # back claw
    o.append(path('M126 86 Q150 70 150 50', None, OUT, 16))
    o.append(path('M126 86 Q150 70 150 50', None, red_s, 7))
    o.append(path('M140 52 Q150 24 166 40 Q156 44 158 56 Q148 62 140 52 Z', red_s, OUT, 5))
    # body
    o.append(ellipse(90, 96, 56, 32, red, OUT, W))
    o.append(ellipse(98, 106, 44, 18, red_s))
    o.append(ellipse(86, 90, 46, 22, red))
    for x in (70, 90, 110):
        o.append(circle(x, 84, 3.5, '#ffc0b0'))
    # eye stalks and a little helmet
    for x in (70, 96):
        o.append(line(x, 70, x - 4, 46, OUT, 11))
        o.append(line(x, 70, x - 4, 46, red, 5))
    o += angry_eyes(62, 42, 28, 9, -3, brow=False)
    o.append(path('M58 30 L74 36 M86 36 L102 28', None, OUT, 5))
    o.append(path('M62 70 Q84 46 108 70 Z', helm, OUT, 5))
    o.append(rect(58, 66, 54, 9, '#2b5793', OUT, 4, rx=3))
    o.append(path('M70 108 Q80 116 92 108', None, OUT, 4))
    # front claw holding a trident
    sp = -4 if f == 0 else 4
    o.append(line(14, 30 + sp, 40, 140 + sp, OUT, 9))
    o.append(line(14, 30 + sp, 40, 140 + sp, '#a8733f', 4))
    o.append(path('M%s %s l-8 -24 l6 2 l4 -16 l4 16 l6 -2 l-2 24 Z' % (n(8), n(34 + sp)), '#d9e0ea', OUT, 4))
    o.append(path('M40 96 Q24 90 26 %s' % n(76 + sp), None, OUT, 16))
    o.append(path('M40 96 Q24 90 26 %s' % n(76 + sp), None, red, 7))
    o.append(path('M%s %s Q10 %s 18 %s Q30 %s 36 %s Q30 %s %s %s Z' % (
        n(14), n(70 + sp), n(56 + sp), n(46 + sp), n(54 + sp), n(64 + sp), n(76 + sp), n(22), n(82 + sp)), red, OUT, 5))
    return o


def water_flyer(f):
    blue, blue_s, belly, fin = '#3c9ae8', '#2a6fb8', '#d6f0ff', '#8fe0f5'
    o = []
    wing_up = f == 0
    # back fin-wing
    d = 'M98 58 Q120 %s 150 %s Q128 62 110 70 Z' % (('10', '2') if wing_up else ('96', '108'))
    o.append(path(d, fin, OUT, 5))
    # tail
    o.append(path('M148 60 L176 %s L170 60 L176 %s Z' % (('30', '88') if wing_up else ('36', '94')), blue_s, OUT, 5))
    body = 'M20 64 Q40 30 96 34 Q140 38 154 60 Q140 84 96 88 Q40 92 20 64 Z'
    o.append(path(body, blue, OUT, W))
    o.append(path('M28 68 Q60 86 100 82 Q140 76 150 62 Q140 84 96 88 Q40 92 28 68 Z', belly))
    o.append(path('M60 40 Q100 30 140 52', None, '#7cc4ff', 5))
    for x in (80, 100, 120):
        o.append(path('M%s 50 q6 10 0 20' % x, None, blue_s, 3.5))
    o.append(path(body, None, OUT, W))
    o += angry_eyes(40, 54, 0, 11, -4)[:3]
    o.append(path('M30 44 L52 50', None, OUT, 5))
    o.append(path('M22 70 Q30 74 40 70', None, OUT, 4))
    # front fin-wing
    d = 'M70 62 Q86 %s 120 %s Q100 64 84 76 Z' % (('12', '4') if wing_up else ('110', '116'))
    o.append(path(d, fin, OUT, 5))
    o.append(path('M78 66 Q92 %s 110 %s' % (('36', '20') if wing_up else ('90', '104')), None, '#5cc6e6', 3))
    return o


def water_mine():
    o = []
    o.append(line(70, 110, 70, 138, OUT, 8))
    for y in (116, 128):
        o.append(ellipse(70, y, 5, 7, None, '#5d6b80', 4))
    for k in range(8):
        a = k * math.pi / 4 + 0.2
        x, y = 70 + 52 * math.cos(a), 66 + 52 * math.sin(a)
        o.append(line(70 + 40 * math.cos(a), 66 + 40 * math.sin(a), x, y, OUT, 16))
        o.append(line(70 + 40 * math.cos(a), 66 + 40 * math.sin(a), x, y, '#5d6b80', 8))
        o.append(circle(x, y, 7, '#ffd23f', OUT, 4))
    o.append(circle(70, 66, 44, '#2f6f7a', OUT, W))
    o.append(circle(76, 72, 34, '#24535c'))
    o.append(circle(66, 62, 34, '#2f6f7a'))
    o.append(path(band_in_circle_d(70, 66, 44, 86, 94, 2), '#5d6b80'))
    for x in (40, 56, 72, 88, 100):
        o.append(circle(x, 90, 2.5, '#9aa6b8'))
    o.append(ellipse(50, 42, 10, 6, '#6fb0b8', transform='rotate(-35 50 42)'))
    o.append(circle(70, 66, 44, None, OUT, W))
    o += angry_eyes(52, 64, 24, 8, -3, '#ffe66b')
    return o


# ---------------------------------------------------------------- canyon

def canyon_runner(f):
    sk, sk_s, fur, fur_s, bone, helm = '#d99a6c', '#b87a50', '#8a5a3a', '#6a4028', '#f4ead2', '#9a9aa8'
    o = []
    legs = [((80, 146), (56, 190)), ((108, 146), (126, 188))] if f == 0 else [((80, 146), (96, 192)), ((108, 146), (80, 184))]
    for (h, ft) in legs[::-1]:
        o += limb(h[0], h[1], ft[0], ft[1] - 6, sk_s, 15)
        o.append(ellipse(ft[0] - 4, ft[1], 17, 9, fur_s, OUT, 5))
    # back arm
    o += limb(124, 96, 140, 126 if f == 0 else 118, sk_s, 14)
    o.append(circle(140, 126 if f == 0 else 118, 11, sk, OUT, 4))
    # body
    o.append(ellipse(96, 114, 50, 46, sk, OUT, W))
    o.append(ellipse(106, 122, 36, 34, sk_s))
    o.append(ellipse(92, 108, 40, 36, sk))
    o.append(path('M70 96 Q80 110 92 100 M98 102 Q110 112 118 100', None, sk_s, 4))
    # fur loincloth and a strap
    o.append(path('M48 130 L144 130 L140 160 L128 152 L116 164 L104 152 L92 166 L80 152 L68 164 L56 152 L48 160 Z',
                  fur, OUT, 5))
    o.append(path('M60 72 L128 140', None, OUT, 14))
    o.append(path('M60 72 L128 140', None, fur_s, 7))
    # head with a horned helmet and beard
    o.append(circle(78, 56, 30, sk, OUT, W))
    o.append(path('M50 62 Q46 100 74 98 Q100 100 102 66 Q90 80 76 78 Q60 78 50 62 Z', '#c0612a', OUT, 5))
    o.append(path('M50 46 Q78 14 108 46 L108 52 L48 52 Z', helm, OUT, 5))
    o.append(rect(46, 46, 64, 10, '#7a7a88', OUT, 4, rx=4))
    for sx, hx in ((-1, 50), (1, 106)):
        d = 'M%s 40 Q%s 20 %s 4' % (n(hx), n(hx + sx * 22), n(hx + sx * 8))
        o.append(path(d, None, OUT, 16))
        o.append(path(d, None, bone, 8))
    o += angry_eyes(58, 66, 20, 7, -3)
    o.append(path('M64 86 L82 86', None, OUT, 4))
    # front arm swinging a bone club
    rot = -30 if f == 0 else 10
    o += limb(64, 100, 42, 90 if f == 0 else 104, sk, 14)
    club = [path('M0 0 L0 -70', None, OUT, 22), path('M0 0 L0 -70', None, bone, 12),
            circle(-9, -76, 12, bone, OUT, 5), circle(9, -76, 12, bone, OUT, 5),
            circle(-7, 4, 9, bone, OUT, 4), circle(7, 4, 9, bone, OUT, 4),
            path('M0 -10 L0 -62', None, bone, 12), path('M3 -14 L3 -60', None, '#d7c7a4', 4)]
    hy = 90 if f == 0 else 104
    o.append(g(club, transform='translate(42 %s) rotate(%s)' % (hy, rot)))
    o.append(circle(42, hy, 11, sk, OUT, 4))
    return o


def canyon_flyer(f):
    br, br_s, head, ruff = '#7a4a2e', '#5a3420', '#f0a0a0', '#f4ead2'
    o = []
    up = f == 0
    # back wing
    d = 'M110 70 Q140 %s 200 %s Q180 %s 160 %s Q150 %s 130 %s Z' % (
        ('10', '6', '30', '40', '56', '80') if up else ('110', '140', '120', '110', '96', '84'))
    o.append(path(d, br_s, OUT, 5))
    # tail
    o.append(path('M150 84 L196 100 L186 108 L196 118 L150 100 Z', br_s, OUT, 5))
    o.append(ellipse(118, 86, 44, 28, br, OUT, W))
    o.append(ellipse(124, 94, 32, 16, br_s))
    # feet
    for x in (104, 124):
        o.append(path('M%s 110 l-4 20 m0 0 l-8 4 m8 -4 l2 8 m-2 -8 l8 2' % x, None, OUT, 5))
    # neck ruff and bald head
    o.append(circle(76, 70, 20, ruff, OUT, 5))
    o.append(circle(58, 60, 22, head, OUT, W))
    o.append(path('M38 56 L14 66 L38 72 Z', '#ffd23f', OUT, 5))
    o.append(path('M14 66 Q16 76 26 74', None, OUT, 4))
    o += angry_eyes(50, 52, 0, 7, -3)[:3]
    o.append(path('M40 42 L58 48', None, OUT, 5))
    # front wing
    d = 'M96 74 Q110 %s 170 %s Q150 %s 136 %s Q124 %s 108 %s Z' % (
        ('14', '0', '26', '36', '50', '80') if up else ('120', '150', '128', '118', '104', '90'))
    o.append(path(d, br, OUT, 5))
    o.append(path('M110 76 Q130 %s 150 %s' % (('40', '22') if up else ('110', '130')), None, br_s, 4))
    return o


def canyon_barrel():
    o = []
    o.append(path('M72 22 Q80 2 96 8', None, OUT, 9))
    o.append(path('M72 22 Q80 2 96 8', None, '#c9a06a', 4))
    o.append(path(sparkle_d(98, 8, 10), '#ffd23f', OUT, 3))
    body = 'M24 30 Q18 84 24 138 L106 138 Q112 84 106 30 Z'
    o.append(path(body, '#b9773f', OUT, W))
    for x in (44, 64, 84):
        o.append(path('M%s 32 Q%s 84 %s 136' % (x, x - 4 if x < 64 else x + 4, x), None, '#8f5526', 4))
    o.append(path('M92 34 Q100 84 94 134 L104 134 Q108 84 102 34 Z', '#8f5526'))
    for y in (44, 122):
        o.append(rect(18, y - 7, 94, 14, '#5d6b80', OUT, 5, rx=4))
    o.append(ellipse(65, 30, 42, 10, '#d99a5c', OUT, 6))
    o.append(path(body, None, OUT, W))
    # skull mark
    o.append(circle(65, 80, 20, '#f4ead2', OUT, 4))
    o.append(rect(56, 94, 18, 10, '#f4ead2', OUT, 4, rx=2))
    o.append(circle(58, 80, 5, OUT))
    o.append(circle(72, 80, 5, OUT))
    o.append(path('M65 86 l-3 5 l6 0 Z', OUT))
    return o


# ---------------------------------------------------------------- noodle knights

def bowl_helmet(cx, cy, s=1.0):
    o = []
    # noodle fringe and plume hanging from the helmet
    for k in range(1, 5):
        x = cx + k * 9 * s
        d = 'M%s %s q5 8 0 16 q-5 8 0 16' % (n(x), n(cy + 8 * s))
        o.append(path(d, None, OUT, 10 * s))
        o.append(path(d, None, '#ffd860', 5 * s))
    o.append(path('M%s %s Q%s %s %s %s Z' % (n(cx - 40 * s), n(cy + 10 * s), n(cx), n(cy - 56 * s), n(cx + 40 * s),
                                            n(cy + 10 * s)), '#fff4e0', OUT, W))
    o.append(path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        n(cx - 36 * s), n(cy - 2 * s), n(cx), n(cy - 24 * s), n(cx + 36 * s), n(cy - 2 * s),
        n(cx + 38 * s), n(cy + 6 * s), n(cx), n(cy - 14 * s), n(cx - 38 * s), n(cy + 6 * s)), '#d8433a'))
    o.append(rect(cx - 44 * s, cy + 6 * s, 88 * s, 12 * s, '#e8d2ae', OUT, 5, rx=5))
    o.append(path('M%s %s q-10 -24 6 -40 q6 16 -6 40' % (n(cx + 6 * s), n(cy - 40 * s)), '#ffd860', OUT, 4))
    return o


def noodle_knight(f):
    arm, arm_s, cape = '#e8d2ae', '#c9ab7e', '#d8433a'
    o = []
    # cape behind
    o.append(path('M104 80 Q150 110 140 190 L96 180 Z', cape, OUT, 6))
    o.append(path('M112 92 Q140 120 132 182 L116 180 Z', '#ad2f2a'))
    legs = [((76, 150), (56, 198)), ((104, 150), (120, 196))] if f == 0 else [((76, 150), (92, 200)), ((104, 150), (76, 192))]
    for (h, ft) in legs[::-1]:
        o += limb(h[0], h[1], ft[0], ft[1] - 8, '#9aa6b8', 13)
        o.append(ellipse(ft[0] - 4, ft[1], 16, 9, '#6a7890', OUT, 5))
    # body armour
    o.append(path('M52 90 Q50 150 90 156 Q128 150 126 90 Q90 70 52 90 Z', arm, OUT, W))
    o.append(path('M98 84 Q124 88 122 100 Q124 146 92 152 Q112 130 98 84 Z', arm_s))
    o.append(path('M60 120 Q90 130 120 120', None, arm_s, 5))
    o.append(rect(60, 132, 60, 12, '#8a5a3a', OUT, 4, rx=4))
    o.append(rect(84, 130, 14, 16, '#ffd23f', OUT, 3, rx=2))
    # head: eyes in the shade of the bowl helmet
    o.append(circle(86, 70, 26, '#f2c29a', OUT, W))
    o.append(rect(62, 64, 48, 18, '#3b2a40', rx=8))
    o += angry_eyes(70, 72, 18, 5.5, -2, '#fff3a0', brow=False)
    o += bowl_helmet(86, 50, 1.0)
    # shield with a bowl emblem on the front arm
    sy = 0 if f == 0 else 6
    o.append(path('M30 %s Q50 %s 66 %s Q68 %s 48 %s Q28 %s 30 %s Z' % (
        n(96 + sy), n(90 + sy), n(96 + sy), n(140 + sy), n(160 + sy), n(140 + sy), n(96 + sy)), '#4aa3f0', OUT, W))
    o.append(path('M36 %s a12 10 0 0 0 24 0 Z' % n(116 + sy), '#fff4e0', OUT, 3.5))
    o.append(path('M42 %s q-4 -6 0 -12 M54 %s q-4 -6 0 -12' % (n(110 + sy), n(110 + sy)), None, '#ffffff', 3))
    # chopstick lance
    o.append(line(4, 134 - sy, 100, 120 - sy, OUT, 12))
    o.append(line(4, 134 - sy, 100, 120 - sy, '#c98a50', 6))
    o.append(circle(98, 121 - sy, 9, arm, OUT, 4))
    return o


def noodle_flyer(f):
    up = f == 0
    o = []
    wing = 'M0 0 Q10 %s 56 %s Q44 %s 50 %s Q30 %s 0 0 Z' % (
        ('-50', '-66', '-44', '-30', '-20') if up else ('40', '56', '34', '20', '12'))
    o.append(g([path(wing, '#e8d2ae', OUT, 5)], transform='translate(100 70) rotate(%s)' % (-14 if up else 14)))
    o.append(g([path(wing, '#fff4e0', OUT, 5), path('M8 %s q16 %s 36 %s' % (('-8', '-20', '-40') if up else ('6', '16', '30')),
                                                   None, '#e8d2ae', 4)], transform='translate(112 66)'))
    # noodles dangling below the bowl
    for k in range(-2, 3):
        d = 'M%s 100 q5 8 0 16 q-5 8 0 16' % n(84 + k * 12 + (3 if f else -3))
        o.append(path(d, None, OUT, 10))
        o.append(path(d, None, '#ffd860', 5))
    bowl = 'M30 60 Q34 108 84 110 Q134 108 138 60 Z'
    o.append(path(bowl, '#fff4e0', OUT, W))
    o.append(path('M34 76 Q84 90 134 76 L132 88 Q84 102 36 88 Z', '#d8433a'))
    o.append(path('M108 66 Q132 64 134 62 Q130 100 96 108 Q120 90 108 66 Z', '#e8d2ae'))
    o.append(path(bowl, None, OUT, W))
    o.append(ellipse(84, 60, 54, 12, '#d8893a', OUT, 6))
    for k in range(-3, 4):
        o.append(path('M%s 54 q5 6 0 12' % n(84 + k * 12), None, '#ffd860', 4))
    o += angry_eyes(48, 80, 22, 7, -3, brow=True)
    # helmet bump with a plume
    o.append(path('M60 50 Q84 20 108 50 Z', '#d8433a', OUT, 5))
    o.append(path('M86 30 q-8 -20 10 -28 q0 18 -10 28', '#ffd860', OUT, 4))
    # chopstick lance held under the bowl
    o.append(line(2, 118, 70, 106, OUT, 10))
    o.append(line(2, 118, 70, 106, '#c98a50', 5))
    return o


def enemy_dead():
    o = [path(pts_d(star_pts(60, 60, 56, 30, 10, -90)), '#ffd23f', OUT, W)]
    o.append(path(pts_d(star_pts(60, 60, 34, 18, 8, -70)), '#ffffff'))
    for x, y, r in ((16, 20, 9), (104, 24, 7), (100, 100, 9), (20, 98, 6)):
        o.append(path(sparkle_d(x, y, r), '#ffffff', OUT, 2.5))
    o.append(path('M48 52 l10 10 m0 -10 l-10 10 M66 52 l10 10 m0 -10 l-10 10', None, OUT, 5))
    return o


def make():
    for f in (0, 1):
        write('enemies/street_runner_%d' % f, 150, 180, street_runner(f))
        write('enemies/street_flyer_%d' % f, 140, 180, street_flyer(f))
        write('enemies/water_runner_%d' % f, 180, 150, water_runner(f))
        write('enemies/water_flyer_%d' % f, 180, 120, water_flyer(f))
        write('enemies/canyon_runner_%d' % f, 180, 200, canyon_runner(f))
        write('enemies/canyon_flyer_%d' % f, 210, 160, canyon_flyer(f))
        write('enemies/noodle_knight_%d' % f, 170, 220, g(noodle_knight(f), transform='translate(0 12)'))
        write('enemies/noodle_flyer_%d' % f, 180, 140, noodle_flyer(f))
    write('enemies/street_bomb', 130, 135, street_bomb())
    write('enemies/water_mine', 140, 140, water_mine())
    write('enemies/canyon_barrel', 130, 145, canyon_barrel())
    write('enemies/enemy_dead', 120, 120, enemy_dead())
