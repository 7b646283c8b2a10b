"""Shop, inventory and gift pictures: item cards, the sold-out ribbon, the
pointing hand, tab icons, the shopkeeper, the donut box of the reward screen,
coin piles and the power-up, the prize wheel, the television and the missions
board.  No text: the game writes prices, names and labels itself."""
import math
from svgkit import *  # noqa: F401,F403
import animsets
from ui import UI, W, icon

PINK = dict(col='#ff8fc7', shade='#e0609f', hi='#ffd0e8')
CHOC = dict(col='#8a4b2c', shade='#6a3520', hi='#b06a44')


def card(name, col, shade, hi):
    o = [rect(4, 4, 212, 252, shade, OUT, W, rx=28), rect(10, 8, 200, 224, col, rx=24),
         rect(22, 16, 176, 22, hi, rx=11, opacity=0.8),
         rect(26, 176, 168, 58, UI['cream_shade'], OUT, 5, rx=18),
         rect(4, 4, 212, 252, None, OUT, W, rx=28)]
    write('shop/' + name, 220, 260, o)


def sold_ribbon():
    o = [path('M6 20 L214 20 L200 50 L214 80 L6 80 L20 50 Z', UI['red_shade'], OUT, 6),
         path('M14 26 L206 26 L194 48 L14 48 Z', UI['red'], opacity=0.9)]
    write('shop/sold_ribbon', 220, 100, o)


def hand():
    d = ('M40 108 Q22 96 22 74 L22 58 Q22 48 32 48 Q40 48 42 58 L42 22 Q42 10 54 10 Q66 10 66 22 '
         'L66 50 Q80 44 90 52 Q104 48 110 60 Q120 60 122 72 L122 90 Q122 112 98 118 L62 118 Q50 118 40 108 Z')
    o = [path(d, '#ffe0c2', OUT, W), path('M50 112 Q44 96 48 84 L114 84 Q116 108 96 112 Z', '#f2bf96'),
         path('M66 50 L66 74 M90 52 L90 76', None, '#c98e68', 5), path(d, None, OUT, W)]
    write('shop/hand', 130, 130, o)


def bubble():
    """A speech bubble with its tail up and to the right, toward the shopkeeper."""
    d = 'M40 30 L330 30 Q370 30 370 70 L370 150 Q370 190 330 190 L40 190 Q10 190 10 150 L10 70 Q10 30 40 30 Z'
    tail = 'M300 34 L350 4 L330 40 Z'
    write('shop/bubble', 380, 200, [path(tail, '#ffffff', OUT, 6), path(d, '#ffffff', OUT, 6),
                                     path('M302 36 L336 38', None, '#ffffff', 8),
                                     rect(30, 44, 320, 14, UI['cream_shade'], rx=7, opacity=0.7)])


def tick():
    d = 'M14 52 L38 76 L82 22'
    write('shop/tick', 96, 96, [circle(48, 48, 42, UI['green_shade'], OUT, 6), circle(46, 45, 36, UI['green']),
                               path(d, None, OUT, 22), path(d, None, '#ffffff', 11)])


def tabs():
    k = shape_('M20 78 L60 38 L78 20 L82 22 L76 40 L36 80 Z')
    icon('weapons', [k(OUT, 12), k(None, 0), circle(26, 74, 9, '#ffffff', OUT, 6)])
    shirt = shape_('M30 18 L44 26 Q48 32 52 26 L66 18 L86 34 L76 48 L68 42 L68 82 L28 82 L28 42 L20 48 L10 34 Z')
    icon('outfits', [shirt(OUT, 12), shirt(None, 0)])
    paw = [ellipse(48, 62, 20, 16, '#ffffff', OUT, 6)] + [circle(x, y, 8, '#ffffff', OUT, 5)
                                                         for x, y in ((24, 40), (40, 26), (58, 26), (74, 40))]
    icon('pets', paw)
    icon('donuts', [circle(48, 48, 34, '#ffffff', OUT, 10), circle(48, 48, 12, OUT),
                    path('M30 36 L34 40 M56 28 L60 32 M64 56 L68 52 M36 62 L40 64', None, OUT, 5)])


def shape_(d):
    return lambda st, sw: path(d, '#ffffff', st, sw) if st else path(d, '#ffffff')


def keeper():
    """The donut shop's keeper: a round baker in a tall hat behind his counter."""
    o = [ellipse(200, 330, 150, 140, '#f7c9a0', OUT, W), ellipse(190, 350, 120, 100, '#ffdcb8'),
         # apron
         path('M100 360 Q200 430 300 360 L300 470 L100 470 Z', '#ffffff', OUT, 6),
         # hat
         path('M120 200 Q100 120 160 110 Q200 60 240 110 Q300 120 280 200 Z', '#ffffff', OUT, W),
         rect(120, 190, 160, 40, UI['cream_shade'], OUT, 6, rx=10),
         # face
         ellipse(160, 300, 12, 16, OUT), ellipse(240, 300, 12, 16, OUT),
         ellipse(156, 294, 4, 5, '#ffffff'), ellipse(236, 294, 4, 5, '#ffffff'),
         path('M170 342 Q200 370 230 342', None, OUT, 7),
         path('M150 330 Q200 318 250 330 Q230 350 200 340 Q170 350 150 330 Z', '#6a3520', OUT, 5),
         ellipse(130, 330, 16, 10, '#ff9c9c', opacity=0.7), ellipse(270, 330, 16, 10, '#ff9c9c', opacity=0.7),
         # counter
         rect(10, 430, 380, 80, UI['wood'], OUT, W, rx=12), rect(18, 436, 364, 18, UI['wood_hi'], rx=8),
         ]
    for i, x in enumerate((60, 140, 260, 340)):
        c = (PINK, CHOC, UI, PINK)[i]
        col = c['col'] if 'col' in c else UI['gold']
        o += [circle(x, 424, 28, col, OUT, 6), circle(x, 424, 9, UI['wood_shade'], OUT, 4)]
    write('shop/keeper', 400, 520, o)


def donut_box():
    frames = []
    for f in range(4):
        lid = f * 20  # degrees the lid turns open
        o = [rect(40, 150, 320, 170, PINK['shade'], OUT, W, rx=16), rect(48, 156, 304, 70, PINK['col'], rx=12),
             path('M40 230 L360 230', None, OUT, 5)]
        for x in (110, 200, 290):
            o += [circle(x, 276, 26, UI['cream'], OUT, 5), circle(x, 276, 8, PINK['shade'])]
        lid_g = [rect(30, 110, 340, 50, PINK['col'], OUT, W, rx=14), rect(40, 116, 320, 14, PINK['hi'], rx=7),
                 circle(200, 135, 18, UI['cream'], OUT, 5), circle(200, 135, 6, PINK['shade'])]
        o.append(g(lid_g, transform='rotate(%d 40 150)' % (-lid)))
        if f == 3:
            o += [path(pts_d(star_pts(250, 60, 22, 8)), UI['gold_hi'], OUT, 4),
                  path(pts_d(star_pts(340, 90, 18, 7)), UI['gold_hi'], OUT, 4)]
        write('shop/donut_box_%d' % f, 400, 520, [g(o, transform='translate(0 180)')])
        frames.append('shop/donut_box_%d' % f)
    animsets.write_set('shop/donut_box', 'Closed', {
        'Closed': animsets.state(frames[:1], 24, True),
        'Open': animsets.state(frames, 24, False)})


def coin(cx, cy, r):
    return [circle(cx, cy, r, UI['gold_shade'], OUT, 5), circle(cx - 1, cy - 2, r - 5, UI['gold']),
            path(ring_d(cx, cy, r * 0.5, r * 0.2), UI['gold_shade'])]


def coin_piles():
    small = []
    for x, y in ((80, 130), (120, 130), (100, 100)):
        small += coin(x, y, 30)
    write('shop/coins_small', 200, 180, small)
    big = []
    for x, y in ((50, 160), (100, 160), (150, 160), (75, 120), (125, 120), (100, 80), (170, 120)):
        big += coin(x, y, 32)
    write('shop/coins_big', 220, 200, big)
    # the power-up: a glowing donut with a lightning bolt
    o = [circle(100, 100, 86, UI['gold_hi'], opacity=0.5), circle(100, 100, 66, PINK['shade'], OUT, W),
         circle(96, 94, 56, PINK['col']), circle(100, 100, 22, '#fff4de', OUT, 6),
         path('M92 30 L70 96 L98 96 L86 168 L132 84 L104 84 L118 30 Z', UI['gold'], OUT, 6)]
    write('shop/powerup', 200, 200, o)


WHEEL_COLS = ['#ff7a3c', '#ffd23f', '#5fbf4a', '#3fa0e0', '#ff6fb5', '#ffd23f', '#5fbf4a', '#9b6ee0']


def wedge_d(cx, cy, r, a0, a1):
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    return 'M%s %s L%s %s A%s %s 0 0 1 %s %s Z' % (n(cx), n(cy), n(p0[0]), n(p0[1]), n(r), n(r), n(p1[0]), n(p1[1]))


def wheel():
    cx = cy = 360
    r = 320
    o = [circle(cx, cy, r + 30, UI['wood'], OUT, W), circle(cx, cy, r + 16, UI['wood_hi'])]
    step = 360 / 8
    for i, c in enumerate(WHEEL_COLS):
        o.append(path(wedge_d(cx, cy, r, -90 + i * step, -90 + (i + 1) * step), c, OUT, 6))
    for i in range(8):
        a = math.radians(-90 + i * step)
        o.append(circle(cx + (r + 16) * math.cos(a), cy + (r + 16) * math.sin(a), 10, UI['gold_hi'], OUT, 4))
    o += [circle(cx, cy, 60, UI['gold_shade'], OUT, W), circle(cx, cy - 4, 48, UI['gold']),
          circle(cx, cy, 20, UI['wood_shade'], OUT, 5)]
    write('shop/wheel', 720, 720, o)
    # one segment's glow, pointing up from the centre, for the highlighted segment
    write('shop/wheel_glow', 720, 720, [path(wedge_d(cx, cy, r - 4, -90, -90 + step), '#ffffff')])
    o = [path('M50 110 L14 20 Q50 2 86 20 Z', UI['red'], OUT, W), circle(50, 28, 12, UI['red_shade'], OUT, 5)]
    write('shop/wheel_pointer', 100, 120, o)
    # reward icons for the segments
    write('shop/seg_small', 120, 120, coin(60, 60, 40))
    write('shop/seg_big', 120, 120, coin(44, 72, 30) + coin(76, 72, 30) + coin(60, 44, 30))
    write('shop/seg_power', 120, 120, [circle(60, 60, 44, PINK['shade'], OUT, 6), circle(58, 56, 36, PINK['col']),
                                       path('M56 20 L40 64 L58 64 L50 104 L80 54 L62 54 L72 20 Z', UI['gold'], OUT, 5)])


def television():
    for state, screen in (('off', '#35424f'), ('on', '#8fe3ff')):
        o = [path('M120 40 L170 90 M250 40 L200 90', None, OUT, 8),
             rect(20, 86, 330, 240, UI['wood'], OUT, W, rx=30), rect(30, 94, 310, 40, UI['wood_hi'], rx=20),
             rect(46, 110, 220, 190, screen, OUT, 6, rx=24)]
        if state == 'on':
            o += coin(120, 220, 30) + coin(170, 240, 30) + coin(150, 190, 30)
            o += [path(pts_d(star_pts(220, 150, 20, 8)), '#ffffff', OUT, 3)]
        else:
            o.append(path('M70 130 Q100 120 120 150', None, '#5b6b7a', 8))
        o += [circle(306, 150, 20, UI['gold'], OUT, 5), circle(306, 210, 20, UI['gold'], OUT, 5),
              rect(290, 250, 34, 40, UI['wood_dark'], rx=6),
              rect(60, 326, 40, 30, UI['wood_dark'], OUT, 5), rect(270, 326, 40, 30, UI['wood_dark'], OUT, 5)]
        write('shop/tv_' + state, 370, 360, o)


def board():
    o = [rect(10, 30, 880, 620, UI['wood_shade'], OUT, W, rx=26), rect(30, 50, 840, 580, '#4a7a4f', OUT, 6, rx=16),
         rect(40, 60, 820, 24, '#5c8f61', rx=12), rect(390, 4, 120, 50, UI['wood'], OUT, 6, rx=10)]
    for y in (170, 330, 490):
        o += [rect(70, y - 60, 760, 130, '#fbf1dc', OUT, 5, rx=14), circle(90, y - 52, 10, UI['red'], OUT, 4)]
    write('shop/board', 900, 660, o)
    k = shape_('M20 78 L60 38 L78 20 L82 22 L76 40 L36 80 Z')
    icon('mission_kills', [k(OUT, 12), k(None, 0), path('M60 60 L84 84 M84 60 L60 84', None, OUT, 10)])
    icon('mission_food', [circle(48, 48, 34, '#ffffff', OUT, 10), circle(48, 48, 12, OUT)])
    icon('mission_distance', [path('M12 70 Q48 20 84 70', None, OUT, 18), path('M12 70 Q48 20 84 70', None, '#ffffff', 8),
                              path('M70 56 L88 72 L66 80 Z', '#ffffff', OUT, 6)])
    write('shop/bar_bg', 400, 40, [rect(3, 3, 394, 34, UI['dark'], OUT, 6, rx=17)])
    write('shop/bar_fill', 400, 40, [rect(3, 3, 394, 34, UI['bar'], OUT, 6, rx=17), rect(14, 8, 372, 8, UI['bar_hi'], rx=4)])


def make():
    card('card', UI['cream'], UI['tan'], '#ffffff')
    card('card_pink', PINK['col'], PINK['shade'], PINK['hi'])
    sold_ribbon()
    bubble()
    hand()
    tick()
    tabs()
    keeper()
    donut_box()
    coin_piles()
    wheel()
    television()
    board()
