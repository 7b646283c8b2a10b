"""Interface pictures: buttons, icons, bars, the dojo screen door, signs,
panels and medals.  No text anywhere: the game draws its own words."""
import math
from svgkit import *  # noqa: F401,F403
from animsets import write_set, state

UI = dict(btn='#ff7a3c', btn_shade='#d9542a', btn_hi='#ffb27a', cream='#fff4de', cream_shade='#f0dcb6',
          tan='#e2c28e', wood='#a8683a', wood_shade='#7f4a26', wood_hi='#c88a56', wood_dark='#5e3520',
          paper='#fbf1dc', paper_shade='#efdcb8', red='#d8433a', red_shade='#a8302b', gold='#ffcf3d',
          gold_shade='#e09a1f', gold_hi='#fff0a0', green='#5fbf4a', green_shade='#3f9a36', dark='#3b2a40',
          dark2='#2e2033', white='#ffffff', pink='#ff6fb5', pink_shade='#d94a92', pink_hi='#ffb3d9',
          bar='#ffd23f', bar_shade='#f0a21e', bar_hi='#fff3a0')
W = 8


def rounded_button(w, h, col, shade, hi, r=None, sw=W):
    r = r if r is not None else h / 2 - 4
    o = [rect(sw / 2, sw / 2, w - sw, h - sw, shade, OUT, sw, rx=r)]
    o.append(rect(sw / 2 + 2, sw / 2 + 2, w - sw - 4, h - sw - 18, col, rx=r - 2))
    o.append(rect(sw + 14, sw + 8, w - 2 * sw - 28, (h - sw) * 0.18, hi, rx=(h - sw) * 0.09, opacity=0.9))
    o.append(rect(sw / 2, sw / 2, w - sw, h - sw, None, OUT, sw, rx=r))
    return o


def round_button(s, col, shade, hi, sw=W):
    c = s / 2
    r = s / 2 - sw / 2 - 1
    return [circle(c, c, r, shade, OUT, sw), circle(c, c - 5, r - 5, col),
            ellipse(c - r * 0.3, c - r * 0.55, r * 0.38, r * 0.16, hi, opacity=0.9,
                    transform='rotate(-25 %s %s)' % (n(c - r * 0.3), n(c - r * 0.55))),
            circle(c, c, r, None, OUT, sw)]


# -- glyphs: white shapes with a dark outline, drawn on a 96 box -------------

def gl_stroke(d, w=12, extra=6):
    return [path(d, None, OUT, w + 2 * extra), path(d, None, '#ffffff', w)]


def gl_fill(el_fn):
    return [el_fn(OUT, 12), el_fn(None, 0)]


def shape(d):
    return lambda st, sw: path(d, '#ffffff', st, sw) if st else path(d, '#ffffff')


def icon(name, parts):
    write('ui/icon_' + name, 96, 96, parts)


def speaker():
    return shape('M18 38 L32 38 L50 22 L50 74 L32 58 L18 58 Z')


def icons():
    # restart: a circular arrow
    cx, cy, r = 48, 52, 27

    def P(a):
        return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
    e, s_ = P(20), P(-60)
    d = 'M%s %s A%s %s 0 1 1 %s %s' % (n(e[0]), n(e[1]), n(r), n(r), n(s_[0]), n(s_[1]))
    th = math.radians(-60)
    tx, ty = -math.sin(th), math.cos(th)
    nx_, ny_ = math.cos(th), math.sin(th)
    tip = (s_[0] + tx * 18, s_[1] + ty * 18)
    head = shape(pts_d([(s_[0] + nx_ * 15 - tx * 4, s_[1] + ny_ * 15 - ty * 4), tip,
                        (s_[0] - nx_ * 15 - tx * 4, s_[1] - ny_ * 15 - ty * 4)]))
    o = [path(d, None, OUT, 24), head(OUT, 12), path(d, None, '#ffffff', 12), head(None, 0)]
    icon('restart', o)
    # next: a bold arrow to the right
    a = shape('M14 38 L48 38 L48 20 L84 48 L48 76 L48 58 L14 58 Z')
    icon('next', [a(OUT, 12), a(None, 0)])
    # leaderboards: a three-step podium
    pod = shape('M10 84 L10 54 L34 54 L34 34 L62 34 L62 46 L86 46 L86 84 Z')
    icon('leaderboards', [pod(OUT, 12), pod(None, 0), path('M48 14 L52 22 L60 23 L54 28 L56 36 L48 32 L40 36 L42 28 L36 23 L44 22 Z', '#ffffff', OUT, 5)])
    # home
    h = shape('M48 14 L86 46 L76 46 L76 82 L56 82 L56 60 L40 60 L40 82 L20 82 L20 46 L10 46 Z')
    icon('home', [h(OUT, 12), h(None, 0)])
    # play
    p = shape('M30 16 L80 48 L30 80 Z')
    icon('play', [p(OUT, 12), p(None, 0)])
    # sound
    s = speaker()
    waves = 'M60 36 Q68 48 60 60 M68 26 Q84 48 68 70'
    icon('sound', [s(OUT, 12), path(waves, None, OUT, 21), s(None, 0), path(waves, None, '#ffffff', 9)])
    x = 'M62 34 L84 62 M84 34 L62 62'
    icon('sound_off', [s(OUT, 12), path(x, None, OUT, 22), s(None, 0), path(x, None, '#ffffff', 10)])
    # music: two joined notes
    m = shape('M34 24 L78 14 L78 64 A11 9 0 1 1 70 56 L70 32 L42 38 L42 72 A11 9 0 1 1 34 64 Z')
    icon('music', [m(OUT, 12), m(None, 0)])
    slash = 'M16 16 L82 82'
    icon('music_off', [m(OUT, 12), path(slash, None, OUT, 22), m(None, 0), path(slash, None, '#ffffff', 10)])
    # vibrate: a phone with buzz marks
    ph = shape('M34 12 L62 12 Q68 12 68 18 L68 78 Q68 84 62 84 L34 84 Q28 84 28 78 L28 18 Q28 12 34 12 Z')
    buzz = 'M18 30 L10 38 L18 46 L10 54 L18 62 M78 30 L86 38 L78 46 L86 54 L78 62'
    scr = rect(35, 22, 26, 42, OUT, rx=3)
    icon('vibrate', [ph(OUT, 12), path(buzz, None, OUT, 17), ph(None, 0), path(buzz, None, '#ffffff', 6), scr,
                     circle(48, 74, 3.5, OUT)])
    icon('vibrate_off', [ph(OUT, 12), path(slash, None, OUT, 22), ph(None, 0), scr, circle(48, 74, 3.5, OUT),
                         path(slash, None, '#ffffff', 10)])
    # flashing: a lightning bolt; crossed out when flashes are reduced to a dim
    bolt = shape('M54 10 L24 54 L44 54 L36 86 L72 38 L52 38 L62 10 Z')
    icon('flash', [bolt(OUT, 12), bolt(None, 0)])
    icon('flash_off', [bolt(OUT, 12), path(slash, None, OUT, 22), bolt(None, 0), path(slash, None, '#ffffff', 10)])
    # quit: a door with an arrow leaving it
    dr = shape('M16 12 L56 12 L56 84 L16 84 Z')
    ar = shape('M42 42 L64 42 L64 30 L88 48 L64 66 L64 54 L42 54 Z')
    icon('quit', [dr(OUT, 12), ar(OUT, 12), dr(None, 0), rect(24, 20, 24, 56, OUT, rx=2),
                  rect(28, 24, 16, 48, '#ffffff', rx=1), ar(None, 0), circle(38, 50, 3, OUT)])


def door(side):
    """Half of a sliding dojo screen: 960x1080.  The emblem is centred on the
    meeting edge, so each half shows one half of it."""
    dx = 0 if side == 'left' else -960
    o = []
    # outer wooden frame
    o.append(rect(0, 0, 960, 1080, UI['wood']))
    # paper panes in a wooden lattice
    x0, x1 = (60, 900) if side == 'left' else (60, 900)
    y0, y1 = 60, 820
    o.append(rect(x0, y0, x1 - x0, y1 - y0, UI['paper'], OUT, 6))
    cols, rows = 4, 5
    for i in range(1, cols):
        x = x0 + (x1 - x0) * i / cols
        o.append(rect(x - 9, y0, 18, y1 - y0, UI['wood_hi'], OUT, 4))
    for j in range(1, rows):
        y = y0 + (y1 - y0) * j / rows
        o.append(rect(x0, y - 9, x1 - x0, 18, UI['wood_hi'], OUT, 4))
    # soft shade on the paper under each bar
    for j in range(rows):
        y = y0 + (y1 - y0) * j / rows
        o.append(rect(x0 + 4, y + 10, x1 - x0 - 8, 14, UI['paper_shade'], opacity=0.8))
    # lower wooden panel
    o.append(rect(60, 860, 840, 170, UI['wood_shade'], OUT, 6, rx=6))
    o.append(rect(80, 880, 800, 130, UI['wood'], OUT, 4, rx=4))
    for k in range(1, 5):
        o.append(line(80 + k * 160, 884, 80 + k * 160, 1006, UI['wood_shade'], 5))
    # frame edges
    o.append(rect(0, 0, 960, 1080, None, OUT, 16))
    o.append(rect(0, 0, 960, 24, UI['wood_dark']))
    o.append(rect(0, 1056, 960, 24, UI['wood_dark']))
    # recessed pull handle near the outer edge
    hx = 30 if side == 'left' else 930
    o.append(ellipse(hx, 540, 14, 60, UI['wood_dark'], OUT, 5))
    # the big round emblem, drawn in whole-door coordinates
    cx, cy = 960 + dx, 540
    e = [circle(cx, cy, 300, OUT), circle(cx, cy, 288, UI['red']), circle(cx, cy, 288, None, UI['red_shade'], 12),
         circle(cx, cy, 246, UI['cream'], OUT, 8)]
    # a doughnut with a swirl
    e.append(path(ring_d(cx, cy, 190, 74), OUT, OUT, 12))
    e.append(path(ring_d(cx, cy, 184, 80), UI['gold']))
    e.append(path(ring_d(cx, cy + 8, 170, 90), UI['gold_shade']))
    e.append(path(ring_d(cx, cy - 4, 168, 96), UI['gold']))
    for k in range(12):
        a = k * math.pi / 6 + 0.2
        rr = 128 + (k % 2) * 24
        e.append(rect(cx + rr * math.cos(a) - 14, cy + rr * math.sin(a) - 5, 28, 10,
                      [UI['pink'], UI['white'], UI['green'], UI['red']][k % 4], OUT, 3, rx=5,
                      transform='rotate(%s %s %s)' % (n(math.degrees(a) + 90), n(cx + rr * math.cos(a)),
                                                     n(cy + rr * math.sin(a)))))
    e.append(circle(cx, cy, 74, None, OUT, 12))
    e.append(circle(cx, cy, 190, None, OUT, 12))
    o += e
    # meeting-edge stile
    ex = 948 if side == 'left' else 12
    o.append(line(ex, 0, ex, 1080, UI['wood_dark'], 8))
    write('ui/door_' + side, 960, 1080, o)


def laurel(x, y, side, s=1.0):
    """A curved branch of leaves; side = -1 for the left, +1 for the right."""
    o = []
    pts = [(x + side * 40 * math.sin(t * 1.6) * s, y - 200 * t * s) for t in [i / 10 for i in range(11)]]
    o.append(path(smooth_d(pts, False), None, OUT, 14))
    o.append(path(smooth_d(pts, False), None, UI['green_shade'], 6))
    for i, (px, py) in enumerate(pts[1:], 1):
        for k in (-1, 1):
            a = -math.pi / 2 + k * 0.9 + side * 0.3
            lx, ly = px + math.cos(a) * 22 * s, py + math.sin(a) * 22 * s
            o.append(ellipse(0, 0, 18 * s, 8 * s, UI['green'], OUT, 5,
                             transform='translate(%s %s) rotate(%s)' % (n(lx), n(ly), n(math.degrees(a)))))
    return o


def board(x, y, w, h, col, shade, hi, planks=3):
    o = [rect(x, y, w, h, col, OUT, W, rx=18)]
    for k in range(1, planks):
        yy = y + h * k / planks
        o.append(line(x + 6, yy, x + w - 6, yy, shade, 6))
    for k in range(planks):
        yy = y + h * k / planks
        o.append(rect(x + 20, yy + 10, w - 40, 8, hi, rx=4, opacity=0.7))
    o.append(rect(x + 6, y + h - 22, w - 12, 14, shade, rx=7))
    o.append(rect(x, y, w, h, None, OUT, W, rx=18))
    for nx_, ny_ in ((x + 26, y + 26), (x + w - 26, y + 26), (x + 26, y + h - 26), (x + w - 26, y + h - 26)):
        o.append(circle(nx_, ny_, 7, '#d9cbb8', OUT, 4))
    return o


def signs():
    o = []
    o += laurel(110, 280, -1)
    o += laurel(590, 280, 1)
    o += board(90, 70, 520, 200, UI['wood_hi'], UI['wood_shade'], '#e0a872')
    for (x, y, r) in ((250, 60, 34), (350, 44, 46), (450, 60, 34)):
        o.append(path(pts_d(star_pts(x, y, r, r * 0.48)), UI['gold'], OUT, 7))
        o.append(path(pts_d(star_pts(x - 3, y + 3, r * 0.55, r * 0.25)), UI['gold_hi'], opacity=0.8))
    write('ui/sign_victory', 700, 300, o)
    # game over: a cracked, tilted board with a chipped corner
    o = []
    b = [rect(90, 60, 520, 200, '#8a6a52', OUT, W, rx=18)]
    for k in (1, 2):
        yy = 60 + 200 * k / 3
        b.append(line(96, yy, 604, yy, '#6a4e3a', 6))
    b.append(rect(96, 238, 508, 14, '#6a4e3a', rx=7))
    b.append(path('M300 62 L320 120 L290 160 L330 200 L310 258', None, OUT, 9))
    b.append(path('M320 120 L370 136 M290 160 L250 176', None, OUT, 6))
    b.append(path('M520 60 L612 60 L612 150 L580 110 L560 120 L540 84 Z', '#5a4636', OUT, 6))
    b.append(rect(90, 60, 520, 200, None, OUT, W, rx=18))
    b.append(circle(116, 86, 7, '#a89a8a', OUT, 4))
    b.append(circle(116, 234, 7, '#a89a8a', OUT, 4))
    b.append(circle(584, 234, 7, '#a89a8a', OUT, 4))
    b.append(path('M520 60 L612 60 L612 150 L580 110 L560 120 L540 84 Z', '#00000000' and None, None))
    o.append(g(b, transform='rotate(-4 350 160)'))
    # hanging rope with one broken side
    o.append(path('M160 20 L130 66', None, OUT, 10))
    o.append(path('M160 20 L130 66', None, '#d8c08a', 5))
    o.append(path('M540 20 L560 44', None, OUT, 10))
    o.append(path('M540 20 L560 44', None, '#d8c08a', 5))
    o.append(path('M120 286 l18 -10 l6 12 Z M560 290 l20 -6 l-4 14 Z', '#8a6a52', OUT, 4))
    write('ui/sign_gameover', 700, 300, o)


def medal(name, col, shade, hi):
    o = []
    o.append(path('M30 4 L54 4 L66 50 L46 60 Z', '#3f7fd0', OUT, 6))
    o.append(path('M90 4 L66 4 L54 50 L74 60 Z', '#d8433a', OUT, 6))
    o.append(circle(60, 76, 38, shade, OUT, W))
    o.append(circle(57, 72, 31, col))
    o.append(circle(60, 76, 28, None, shade, 4))
    o.append(path(pts_d(star_pts(60, 76, 18, 8)), hi, OUT, 4))
    o.append(ellipse(44, 58, 9, 4, '#ffffff', opacity=0.7, transform='rotate(-35 44 58)'))
    o.append(circle(60, 76, 38, None, OUT, W))
    write('ui/medal_' + name, 120, 120, o)
    return o


def sparkle(x, y, r):
    return path('M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z' % (
        n(x), n(y - r), n(x + r * 0.25), n(y - r * 0.25), n(x + r), n(y), n(x + r * 0.25), n(y + r * 0.25),
        n(x), n(y + r), n(x - r * 0.25), n(y + r * 0.25), n(x - r), n(y), n(x - r * 0.25), n(y - r * 0.25)),
        '#ffffff', OUT, 3)


def medal_sets(medals):
    # The medal pops in (small, large, settled) and a glint crosses it; one state per medal.
    states = {}
    for name, body in medals:
        frames = []
        for k, sc in enumerate((0.35, 0.75, 1.12)):
            write('ui/medal_%s_pop%d' % (name, k), 120, 120,
                  [g(body, transform='translate(60 70) scale(%s) translate(-60 -70)' % sc)])
            frames.append('ui/medal_%s_pop%d' % (name, k))
        write('ui/medal_%s_shine' % name, 120, 120, body + [sparkle(82, 56, 14), sparkle(40, 92, 8)])
        frames += ['ui/medal_' + name, 'ui/medal_%s_shine' % name, 'ui/medal_' + name]
        states[name.capitalize()] = state(frames, 14, False)
    write_set('ui/medal', 'Bronze', states)


def coin_lying(x, y, s=1.0):
    # a coin seen from the side of the heap: a flat ellipse with its rim
    return [ellipse(x, y + 4 * s, 20 * s, 8 * s, UI['gold_shade'], OUT, 4),
            ellipse(x, y, 20 * s, 8 * s, UI['gold'], OUT, 4),
            ellipse(x - 3 * s, y - 1 * s, 10 * s, 3.5 * s, UI['gold_hi'])]


def heap(w, h, top):
    # a mound of coins, gold with a darker foot, from the bottom edge up to `top`
    cx = w / 2
    return [path('M8 %s Q%s %s %s %s Z' % (n(h - 6), n(cx), n(top - (h - top) * 0.3), n(w - 8), n(h - 6)),
                 UI['gold'], OUT, 6),
            path('M16 %s Q%s %s %s %s' % (n(h - 14), n(cx), n(h - 26), n(w - 16), n(h - 14)), None, UI['gold_shade'], 7),
            ellipse(cx - 14, top + (h - top) * 0.35, 16, 6, UI['gold_hi'], opacity=0.8)]


def coin_pile():
    # The end screen's coin pile: a few coins, a growing heap (two frames) and the full heap (two frames).
    w, h = 110, 90
    few = coin_lying(34, 72) + coin_lying(72, 74) + coin_lying(54, 62, 0.9)
    write('ui/coin_pile_0', w, h, few)
    mid = heap(w, h, 50)
    write('ui/coin_pile_1', w, h, mid + coin_lying(40, 52, 0.8) + coin_lying(70, 60, 0.8))
    write('ui/coin_pile_2', w, h, mid + coin_lying(46, 46, 0.8) + coin_lying(74, 56, 0.8) + [sparkle(30, 58, 8)])
    full = heap(w, h, 24)
    top = coin_lying(52, 22, 0.9) + coin_lying(30, 44, 0.8) + coin_lying(80, 42, 0.8)
    write('ui/coin_pile_3', w, h, full + top)
    write('ui/coin_pile_4', w, h, full + top + [sparkle(86, 18, 11), sparkle(22, 60, 7)])
    stage = lambda v: {'param': 'Stage', 'op': 'equals', 'value': v}  # noqa: E731
    write_set('ui/coin_pile', 'Idle', {
        'Idle': state(['ui/coin_pile_0'], 1),
        'Empty': state(['ui/coin_pile_0'], 1),
        'Counting': state(['ui/coin_pile_1', 'ui/coin_pile_2'], 8),
        'Full': state(['ui/coin_pile_3', 'ui/coin_pile_4'], 3),
    }, parameters={'Stage': -1}, transitions=[
        {'from': 'any', 'to': 'Empty', 'conditions': [stage(0)]},
        {'from': 'any', 'to': 'Counting', 'conditions': [stage(1)]},
        {'from': 'any', 'to': 'Full', 'conditions': [stage(2)]},
    ])


def jutsu_backdrop():
    """The doughjutsu ball's backdrop: slanted speed bands that tile every 120 px across, so the
    game can pan it by whole periods without a seam.  Drawn pale; the game tints it."""
    w, h, period, slant = 2400, 1080, 120, 360
    o = [rect(0, 0, w, h, '#ffd9f0')]
    for k in range(-4, w // period + 4):
        x = k * period
        o.append(poly([(x, h), (x + 56, h), (x + 56 + slant, 0), (x + slant, 0)], '#ff9ad5'))
        o.append(poly([(x + 64, h), (x + 76, h), (x + 76 + slant, 0), (x + 64 + slant, 0)], '#ffffff'))
    write('ui/jutsu_backdrop', w, h, o)


def make():
    jutsu_backdrop()
    # pause button
    o = round_button(120, UI['btn'], UI['btn_shade'], UI['btn_hi'])
    for x in (44, 76):
        o.append(rect(x - 9, 38, 18, 40, '#ffffff', OUT, 6, rx=5))
    write('ui/pause_button', 120, 120, o)
    write('ui/button_round', 140, 140, round_button(140, UI['btn'], UI['btn_shade'], UI['btn_hi']))
    write('ui/button', 360, 140, rounded_button(360, 140, UI['btn'], UI['btn_shade'], UI['btn_hi'], 40))
    # coin with a doughnut emblem
    o = [circle(40, 40, 35, UI['gold_shade'], OUT, 6), circle(38, 38, 30, UI['gold']),
         circle(40, 40, 25, None, UI['gold_shade'], 3),
         path(ring_d(40, 40, 17, 7), UI['gold_shade'], OUT, 3), path(ring_d(39, 38, 13, 8), UI['gold_hi']),
         ellipse(26, 22, 7, 3.5, '#ffffff', opacity=0.8, transform='rotate(-35 26 22)'),
         circle(40, 40, 35, None, OUT, 6)]
    write('ui/coin', 80, 80, o)
    # progress bar
    write('ui/progress_bg', 900, 60, [rect(4, 4, 892, 52, UI['dark'], OUT, 8, rx=26),
                                      rect(14, 12, 872, 10, UI['dark2'], rx=5),
                                      rect(4, 4, 892, 52, None, OUT, 8, rx=26)])
    write('ui/progress_fill', 880, 40, [rect(0, 0, 880, 40, UI['bar_shade'], rx=20),
                                        rect(0, 0, 880, 30, UI['bar'], rx=15),
                                        rect(16, 6, 848, 8, UI['bar_hi'], rx=4)])
    # doughjutsu meter
    write('ui/meter_bg', 500, 50, [rect(4, 4, 492, 42, UI['dark'], OUT, 8, rx=21),
                                   rect(14, 11, 472, 8, UI['dark2'], rx=4),
                                   rect(4, 4, 492, 42, None, OUT, 8, rx=21)])
    write('ui/meter_fill', 500, 50, [rect(9, 9, 482, 32, UI['pink_shade'], rx=16),
                                     rect(9, 9, 482, 24, UI['pink'], rx=12),
                                     rect(22, 13, 456, 6, UI['pink_hi'], rx=3)])
    write('ui/white', 16, 16, [rect(0, 0, 16, 16, '#ffffff')])
    # panel
    write('ui/panel', 900, 700, [rect(6, 6, 888, 688, UI['cream_shade'], OUT, 12, rx=48),
                                 rect(10, 10, 880, 660, UI['cream'], rx=44),
                                 rect(34, 34, 832, 612, None, UI['tan'], 6, rx=30),
                                 rect(6, 6, 888, 688, None, OUT, 12, rx=48)])
    # banner ribbon
    o = []
    o.append(path('M10 70 L150 70 L150 190 L10 190 L60 130 Z', UI['red_shade'], OUT, W))
    o.append(path('M990 70 L850 70 L850 190 L990 190 L940 130 Z', UI['red_shade'], OUT, W))
    o.append(path('M150 190 L120 160 L150 160 Z M850 190 L880 160 L850 160 Z', UI['wood_dark'], OUT, 6))
    o.append(path('M110 40 Q500 0 890 40 L890 170 Q500 130 110 170 Z', UI['red'], OUT, W))
    o.append(path('M130 62 Q500 24 870 62', None, '#ff8a7a', 8))
    o.append(path('M130 150 Q500 112 870 150', None, UI['red_shade'], 10))
    o.append(path('M150 92 Q500 56 850 92', None, UI['cream'], 4, opacity=0.7))
    o.append(path('M150 124 Q500 88 850 124', None, UI['cream'], 4, opacity=0.7))
    write('ui/banner', 1000, 220, o)
    signs()
    medal_sets([('bronze', medal('bronze', '#e0965a', '#a8612c', '#ffd0a0')),
                ('silver', medal('silver', '#e3e9f2', '#9aa6b8', '#ffffff')),
                ('gold', medal('gold', UI['gold'], UI['gold_shade'], UI['gold_hi']))])
    coin_pile()
    door('left')
    door('right')
    icons()
