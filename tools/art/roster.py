"""The enemy roster: every kind of ordinary enemy in its faction's palette,
each state its behaviour plays, the bombs, the food truck with its crew and
the explosions. Everything faces left (towards the player); the game mirrors
the ones that travel right. Writes the animation sets beside the pictures
(data/anim/enemies/<art>.json)."""
import math

from svgkit import *  # noqa: F401,F403
from animsets import write_set, state, trans, cond
import enemies as base

W = 7
OUT_ = OUT

# Faction palettes: skin, main cloth, its shade, trim, weapon metal, weapon dark.
PAL = {
    'street': dict(skin='#f2b28a', cloth='#e2583e', shade='#b53f2c', trim='#6a3f8a', metal='#d9e0ea', dark='#9aa6b8',
                   hair='#2e2436'),
    'canyon': dict(skin='#d9956a', cloth='#8a5a3a', shade='#6a4028', trim='#e0a040', metal='#c9ccd6', dark='#8a8f9e',
                   hair='#5a2e1a'),
    'water': dict(skin='#f0c09a', cloth='#3a8fd8', shade='#2a67a8', trim='#ffffff', metal='#e8f0f4', dark='#9ab0c0',
                  hair='#243048'),
    'noodle': dict(skin='#f2c29a', cloth='#e8d2ae', shade='#c9ab7e', trim='#d8433a', metal='#c98a50', dark='#8a5a30',
                   hair='#3b2a40'),
}


def loop_and_once(art, loop_name, loop_frames, loop_rate, once_name, once_frames, once_rate):
    """A set that loops one state and plays another once, then goes back to the loop."""
    f = lambda s: 'enemies/%s_%s' % (art, s)  # noqa: E731
    write_set('enemies/' + art, loop_name, {
        loop_name: state([f(x) for x in loop_frames], loop_rate),
        once_name: state([f(x) for x in once_frames], once_rate, False)},
        transitions=[trans(once_name, loop_name, exit_time=1)])


def limb(x0, y0, x1, y1, col, w=10):
    return [line(x0, y0, x1, y1, OUT, w + 10), line(x0, y0, x1, y1, col, w)]


def eyes(x, y, gap=16, r=6.5, look=-3):
    return base.angry_eyes(x, y, gap, r, look)


# ---------------------------------------------------------------- sword fighters

def weapon(kind, hx, hy, ang, p):
    """A weapon held at (hx, hy), pointing at angle `ang` degrees (0 = left)."""
    o = []
    t = 'rotate(%s %s %s)' % (n(ang), n(hx), n(hy))
    if kind == 'katana':
        o.append(g([path('M%s %s l-78 -6 q-10 4 -14 10 l92 4 Z' % (n(hx), n(hy - 2)), p['metal'], OUT, 5),
                    line(hx - 70, hy - 1, hx - 6, hy + 2, p['dark'], 2.5),
                    rect(hx - 4, hy - 6, 20, 12, p['trim'], OUT, 3, rx=3),
                    rect(hx - 8, hy - 10, 5, 20, '#ffd23f', OUT, 2.5)], transform=t))
    elif kind == 'axe':
        o.append(g([line(hx + 14, hy, hx - 60, hy, OUT, 14), line(hx + 14, hy, hx - 60, hy, '#a0703a', 7),
                    path('M%s %s q-30 -8 -34 22 q10 18 34 16 Z' % (n(hx - 44), n(hy - 26)), p['metal'], OUT, 5),
                    path('M%s %s q-20 2 -26 18' % (n(hx - 48), n(hy - 16)), None, p['dark'], 3)], transform=t))
    elif kind == 'trident':
        o.append(g([line(hx + 16, hy, hx - 74, hy, OUT, 12), line(hx + 16, hy, hx - 74, hy, '#ffd23f', 5),
                    path('M%s %s l-20 0 M%s %s l-26 -12 M%s %s l-26 12' % (
                        n(hx - 74), n(hy), n(hx - 70), n(hy), n(hx - 70), n(hy)), None, OUT, 10),
                    path('M%s %s l-20 0 M%s %s l-26 -12 M%s %s l-26 12' % (
                        n(hx - 74), n(hy), n(hx - 70), n(hy), n(hx - 70), n(hy)), None, p['metal'], 4)],
                   transform=t))
    else:  # lance: a chopstick
        o.append(g([line(hx + 20, hy, hx - 96, hy, OUT, 13), line(hx + 20, hy, hx - 96, hy, p['metal'], 6),
                    line(hx - 96, hy, hx - 70, hy, p['trim'], 6)], transform=t))
    return o


def head_gear(kind, cx, cy, p):
    if kind == 'katana':  # topknot and headband
        return [circle(cx + 16, cy - 30, 10, p['hair'], OUT, 5),
                path(band_in_circle_d(cx, cy, 28, 14, 22, 2), p['trim'], OUT, 4),
                path('M%s %s l18 -8 l-2 14 Z' % (n(cx + 26), n(cy - 14)), p['trim'], OUT, 3.5)]
    if kind == 'axe':  # horned helmet
        return [path('M%s %s a28 26 0 0 1 56 0 Z' % (n(cx - 28), n(cy - 4)), p['metal'], OUT, 5),
                path('M%s %s q-22 -6 -20 -30 q10 14 26 16 Z' % (n(cx - 22), n(cy - 14)), '#fff4e0', OUT, 4),
                path('M%s %s q22 -6 20 -30 q-10 14 -26 16 Z' % (n(cx + 22), n(cy - 14)), '#fff4e0', OUT, 4),
                rect(cx - 30, cy - 8, 60, 9, p['trim'], OUT, 3.5, rx=3)]
    if kind == 'trident':  # diving mask
        return [path('M%s %s a28 28 0 0 1 56 0 Z' % (n(cx - 28), n(cy - 6)), p['cloth'], OUT, 5),
                rect(cx - 26, cy - 8, 36, 22, '#bfe8ff', OUT, 4, rx=8, opacity=0.85),
                line(cx + 22, cy - 20, cx + 30, cy - 44, OUT, 9), line(cx + 22, cy - 20, cx + 30, cy - 44, '#ffd23f', 4)]
    return base.bowl_helmet(cx, cy - 16, 0.95)


def fighter(art, pal, kind, pose):
    """A sword fighter, 170x190, feet on y = 186. pose: idle0, idle1, slash0..2."""
    p = PAL[pal]
    o = []
    bob = 3 if pose == 'idle1' else 0
    lean = {'slash0': 6, 'slash1': -10, 'slash2': -6}.get(pose, 0)
    # legs: a wide stance
    for (h, f) in (((96, 142), (122, 184)), ((80, 142), (54 + lean * 0.5, 184))):
        o += limb(h[0], h[1], f[0], f[1] - 8, p['shade'], 13)
        o.append(ellipse(f[0] - 4, f[1] - 2, 15, 8, p['hair'], OUT, 5))
    cx, cy = 88 + lean, 112 + bob
    o.append(ellipse(cx, cy, 38, 40, p['cloth'], OUT, W))
    o.append(ellipse(cx + 8, cy + 8, 26, 28, p['shade']))
    o.append(ellipse(cx - 4, cy - 4, 30, 30, p['cloth']))
    o.append(path('M%s %s L%s %s L%s %s' % (n(cx - 20), n(cy - 30), n(cx), n(cy + 10), n(cx + 20), n(cy - 30)),
                  None, p['trim'], 6))
    o.append(rect(cx - 36, cy + 14, 72, 12, p['trim'], OUT, 4, rx=4))
    hx, hy = cx - 6, cy - 52
    o.append(circle(hx, hy, 28, p['skin'], OUT, W))
    o += head_gear(kind, hx, hy, p)
    o += eyes(hx - 20, hy + 2)
    o.append(path('M%s %s q10 -6 20 0' % (n(hx - 22), n(hy + 18)), None, OUT, 4))
    # arms and weapon by pose
    ang = {'idle0': -20, 'idle1': -24, 'slash0': -70, 'slash1': 10, 'slash2': 40}[pose]
    hand = {'idle0': (cx - 30, cy - 4), 'idle1': (cx - 30, cy - 2), 'slash0': (cx - 8, cy - 44),
            'slash1': (cx - 44, cy - 8), 'slash2': (cx - 40, cy + 14)}[pose]
    o += limb(cx + 10, cy - 20, hand[0], hand[1], p['cloth'], 11)
    o += weapon(kind, hand[0], hand[1], ang, p)
    o.append(circle(hand[0], hand[1], 9, p['skin'], OUT, 4))
    if pose == 'slash1':  # the swing's trail
        o.append(path('M%s %s Q%s %s %s %s' % (n(cx - 20), n(cy - 96), n(cx - 120), n(cy - 40), n(cx - 60), n(cy + 40)),
                      None, '#ffffff', 8, opacity=0.8))
    return o


FIGHTERS = [('street_samurai', 'street', 'katana'), ('canyon_barbarian', 'canyon', 'axe'),
            ('water_diver', 'water', 'trident'), ('noodle_lancer', 'noodle', 'lance')]


def make_fighters():
    for art, pal, kind in FIGHTERS:
        for pose in ('idle0', 'idle1', 'slash0', 'slash1', 'slash2'):
            name = pose[:-1] + '_' + pose[-1]
            write('enemies/%s_%s' % (art, name), 170, 190, fighter(art, pal, kind, pose))
        # the first idle frame doubles as the picture a template starts with
        write('enemies/%s_0' % art, 170, 190, fighter(art, pal, kind, 'idle0'))
        loop_and_once(art, 'Idle', ['idle_0', 'idle_1'], 4, 'Slash', ['slash_0', 'slash_1', 'slash_2'], 8)


# ---------------------------------------------------------------- jumpserker

def jumpserker(pose):
    p = PAL['canyon']
    o = []
    air = pose == 'leap'
    # legs
    if air:
        legs = [((100, 138), (132, 160)), ((82, 138), (58, 170))]
    else:
        step = 8 if pose == 'run1' else -8
        legs = [((100, 140), (124 + step, 194)), ((82, 140), (60 - step, 194))]
    for (h, f) in legs:
        o += limb(h[0], h[1], f[0], f[1] - 8, '#6a4028', 15)
        o.append(ellipse(f[0] - 4, f[1] - 3, 16, 9, '#3a2418', OUT, 5))
    cx, cy = 92, 108
    # bare, broad chest with a fur mantle
    o.append(ellipse(cx, cy, 46, 42, p['skin'], OUT, W))
    o.append(ellipse(cx + 10, cy + 8, 30, 28, '#c07a52'))
    o.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (n(cx - 46), n(cy - 18), n(cx), n(cy - 50), n(cx + 46),
                                                        n(cy - 18), n(cx), n(cy - 2), n(cx - 46), n(cy - 18)),
                  '#8a6a4a', OUT, 5))
    o.append(rect(cx - 42, cy + 22, 84, 14, '#5a2e1a', OUT, 4, rx=4))
    hx, hy = cx - 8, cy - 52
    o.append(circle(hx, hy, 26, p['skin'], OUT, W))
    o.append(path('M%s %s q20 30 40 0 q-4 30 -20 34 q-16 -4 -20 -34 Z' % (n(hx - 20), n(hy + 10)), '#e0702a', OUT, 4))
    o += head_gear('axe', hx, hy, p)
    o += eyes(hx - 18, hy + 2, 15, 6, -3)
    o.append(path('M%s %s q10 8 18 0 Z' % (n(hx - 18), n(hy + 14)), '#3b1020', OUT, 3.5))
    ang = {'leap': -80, 'run0': -30, 'run1': -26, 'slash0': -100, 'slash1': 0, 'slash2': 50}[pose]
    hand = {'leap': (cx - 16, cy - 60), 'run0': (cx - 36, cy - 8), 'run1': (cx - 36, cy - 4),
            'slash0': (cx - 4, cy - 62), 'slash1': (cx - 52, cy - 14), 'slash2': (cx - 44, cy + 20)}[pose]
    o += limb(cx + 6, cy - 22, hand[0], hand[1], p['skin'], 13)
    o += weapon('axe', hand[0], hand[1], ang, p)
    o.append(circle(hand[0], hand[1], 10, p['skin'], OUT, 4))
    if pose == 'slash1':
        o.append(path('M%s %s Q%s %s %s %s' % (n(cx - 10), n(cy - 110), n(cx - 130), n(cy - 40), n(cx - 60), n(cy + 50)),
                      None, '#ffffff', 9, opacity=0.8))
    if air:  # a scream
        for k in range(3):
            o.append(line(hx - 40 - k * 6, hy + 10 + k * 10, hx - 58 - k * 8, hy + 6 + k * 14, OUT, 4))
    return o


def make_jumpserker():
    art = 'canyon_jumpserker'
    for pose in ('leap', 'run0', 'run1', 'slash0', 'slash1', 'slash2'):
        nm = pose if pose == 'leap' else pose[:-1] + '_' + pose[-1]
        write('enemies/%s_%s' % (art, nm), 190, 200, jumpserker(pose))
    write('enemies/%s_0' % art, 190, 200, jumpserker('leap'))
    f = lambda s: 'enemies/%s_%s' % (art, s)  # noqa: E731
    write_set('enemies/' + art, 'Leap', {
        'Leap': state([f('leap')], 4),
        'Run': state([f('run_0'), f('run_1')], 6),
        'AxeSlash1': state([f('slash_0'), f('slash_1'), f('slash_2')], 9, False)},
        parameters={'OnFloor': False},
        transitions=[trans('Leap', 'Run', [cond('OnFloor', 'true')]), trans('AxeSlash1', 'Run', exit_time=1)])


# ---------------------------------------------------------------- bombs, barrels

def spark(x, y, r, on):
    if not on:
        return [circle(x, y, r * 0.45, '#ffb347', OUT, 2.5)]
    return [path(sparkle_d(x, y, r), '#ffd23f', OUT, 3), circle(x, y, r * 0.35, '#ffffff')]


def make_bombs():
    body = base.street_bomb()
    for f in (0, 1):
        o = [g(body, transform='scale(0.7)')]
        o.append(g(spark(114, 12, 14 if f else 9, True), transform='scale(0.7)'))
        write('enemies/street_bomb_%d' % f, 91, 95, o)
    write_set('enemies/street_bomb', 'Fuse', {'Fuse': state(['enemies/street_bomb_0', 'enemies/street_bomb_1'], 8)})
    mine = base.water_mine()
    for f in (0, 1):
        write('enemies/water_mine_%d' % f, 98, 98, g(mine, transform='scale(0.7) translate(0 %d)' % (f * 4)))
    write_set('enemies/water_mine', 'Float', {'Float': state(['enemies/water_mine_0', 'enemies/water_mine_1'], 3)})
    for f in (0, 1):
        o = []
        o.append(path('M60 22 Q70 6 84 10', None, OUT, 8))
        o.append(path('M60 22 Q70 6 84 10', None, '#c98a50', 4))
        o += spark(86, 10, 11 if f else 7, True)
        bowl = 'M10 44 Q14 94 50 96 Q86 94 90 44 Z'
        o.append(path(bowl, '#fff4e0', OUT, W))
        o.append(path('M14 58 Q50 70 86 58 L84 68 Q50 80 16 68 Z', '#d8433a'))
        o.append(ellipse(50, 44, 40, 10, '#3b2a40', OUT, 5))
        o.append(path(bowl, None, OUT, W))
        o += eyes(32, 76, 20, 6, -3)
        write('enemies/noodle_bomb_%d' % f, 100, 100, o)
    write_set('enemies/noodle_bomb', 'Fuse', {'Fuse': state(['enemies/noodle_bomb_0', 'enemies/noodle_bomb_1'], 8)})
    barrel = base.canyon_barrel()
    for f in (0, 1):
        write('enemies/canyon_barrel_%d' % f, 130, 145, g(barrel, transform='rotate(%d 65 72)' % (-6 if f else 6)))
    write('enemies/canyon_barrel_bounce', 130, 145, g(barrel, transform='translate(0 18) scale(1.06 0.88)'))
    loop_and_once('canyon_barrel', 'Roll', ['0', '1'], 6, 'Bounce', ['bounce', '0'], 10)
    for f_ in (0, 1, 2):
        o = []
        sq = 'translate(0 16) scale(1.05 0.88)' if f_ == 2 else 'rotate(%d 65 80)' % (-5 if f_ else 5)
        pot = [rect(14, 40, 102, 96, '#6a7890', OUT, W, rx=18),
               rect(22, 48, 40, 80, '#8a98b0', rx=12),
               rect(6, 30, 118, 20, '#4a5870', OUT, 5, rx=8),
               path('M6 40 q-8 0 -6 12 M124 40 q8 0 6 12', None, OUT, 6)]
        for k in range(-2, 3):
            pot.append(path('M%d 30 q6 -14 0 -26' % (65 + k * 16), None, '#ffd860', 6))
        pot += eyes(40, 92, 30, 8, -3)
        pot.append(path('M44 116 q20 -10 40 0', None, OUT, 5))
        o.append(g(pot, transform=sq))
        write('enemies/noodle_pot_%s' % ('bounce' if f_ == 2 else str(f_)), 130, 145, o)
    loop_and_once('noodle_pot', 'Roll', ['0', '1'], 6, 'Bounce', ['bounce', '0'], 10)
    write('enemies/cannonball', 56, 56, [circle(28, 28, 22, '#3a3a48', OUT, W), circle(20, 20, 7, '#8a8aa0')])
    write('enemies/arrow', 84, 24, [line(10, 12, 70, 12, OUT, 10), line(10, 12, 70, 12, '#c98a50', 4),
                                    path('M2 12 L18 2 L16 22 Z', '#d9e0ea', OUT, 4),
                                    path('M66 12 L82 2 L78 12 L82 22 Z', '#d8433a', OUT, 3.5)])


# ---------------------------------------------------------------- flyers

def pigeon(f):
    o = []
    up = f == 0
    wing = 'M70 50 Q96 %s 128 %s Q110 62 76 66 Z' % (('6', '14') if up else ('90', '84'))
    o.append(path(wing, '#8a8fa8', OUT, 5))
    o.append(path('M100 58 L146 40 L140 70 Z', '#6a6f88', OUT, 5))  # tail
    o.append(ellipse(80, 62, 40, 26, '#b8bcd0', OUT, W))
    o.append(ellipse(86, 70, 28, 14, '#9aa0b8'))
    o.append(path('M52 58 Q60 76 80 70', None, '#7ad0a0', 6))  # neck sheen
    o.append(circle(42, 44, 20, '#b8bcd0', OUT, W))
    o.append(path('M24 44 L8 50 L24 54 Z', '#ffb347', OUT, 4))
    o += eyes(32, 40, 12, 5, -2)
    o.append(path(wing.replace('70 50', '74 54'), '#a0a6c0', OUT, 5))
    o.append(line(74, 86, 70, 100, OUT, 5))
    o.append(line(88, 86, 90, 100, OUT, 5))
    return o


def falcon(pose):
    o = []
    if pose in ('0', '1'):
        up = pose == '0'
        wing = 'M80 50 Q110 %s 164 %s Q130 60 90 66 Z' % (('0', '10') if up else ('100', '92'))
        body_rot = 0
    elif pose == 'dive':
        wing = 'M86 46 Q120 30 160 20 Q130 52 92 60 Z'
        body_rot = -28
    else:
        wing = 'M80 50 Q100 %s 150 %s Q126 62 90 66 Z' % (('10', '0') if pose == 'attack0' else ('96', '100'))
        body_rot = -8
    b = []
    b.append(path(wing, '#6a4028', OUT, 5))
    b.append(path('M110 56 L150 48 L144 76 Z', '#5a3420', OUT, 5))
    b.append(ellipse(84, 62, 44, 22, '#a0683a', OUT, W))
    b.append(ellipse(80, 70, 30, 12, '#f4e0c0'))
    b.append(circle(44, 50, 18, '#f4e0c0', OUT, W))
    b.append(path('M46 36 Q30 30 26 50 Q40 44 46 36 Z', '#5a3420', OUT, 3))
    b.append(path('M28 48 Q12 50 14 62 Q22 56 30 56 Z', '#ffd23f', OUT, 4))
    b += eyes(34, 46, 11, 4.5, -2)
    if pose.startswith('attack') or pose == 'dive':  # talons out
        b.append(path('M74 80 l-8 16 m8 -16 l2 18 M92 80 l-6 16 m6 -16 l4 16', None, OUT, 5))
        b.append(path('M74 80 l-8 16 m8 -16 l2 18 M92 80 l-6 16 m6 -16 l4 16', None, '#ffd23f', 2.5))
    b.append(path(wing.replace('M80', 'M84').replace('M86', 'M90'), '#8a5a34', OUT, 4))
    o.append(g(b, transform='rotate(%d 84 60)' % body_rot))
    return o


def make_flyers():
    for f in (0, 1):
        write('enemies/street_pigeon_%d' % f, 150, 110, pigeon(f))
    write_set('enemies/street_pigeon', 'Fly', {'Fly': state(['enemies/street_pigeon_0', 'enemies/street_pigeon_1'], 8)})
    names = {'0': '0', '1': '1', 'dive': 'dive_0', 'attack0': 'attack_0', 'attack1': 'attack_1'}
    for pose, nm in names.items():
        write('enemies/canyon_falcon_%s' % nm, 170, 120, falcon(pose))
    f = lambda s: 'enemies/canyon_falcon_%s' % s  # noqa: E731
    write_set('enemies/canyon_falcon', 'Fly', {
        'Fly': state([f('0'), f('1')], 5), 'Falcon': state([f('0'), f('1')], 9),
        'FalconDive': state([f('dive_0')], 4), 'FalconAttack': state([f('attack_0'), f('attack_1')], 8)})


# ---------------------------------------------------------------- riders

def rider_head(cx, cy, p, hat='band'):
    o = [circle(cx, cy, 22, p['skin'], OUT, W)]
    if hat == 'helmet':
        o.append(path('M%s %s a24 24 0 0 1 48 0 Z' % (n(cx - 24), n(cy - 2)), p['cloth'], OUT, 5))
        o.append(rect(cx - 26, cy - 2, 30, 8, '#bfe8ff', OUT, 3, rx=3))
    else:
        o.append(path(band_in_circle_d(cx, cy, 22, 8, 16, 2), p['trim'], OUT, 4))
    o += eyes(cx - 16, cy + 4, 12, 5, -2)
    return o


def moped(pose):
    p = PAL['street']
    o = []
    wob = 2 if pose == '1' else 0
    for wx in (44, 156):
        o.append(circle(wx, 124, 22, '#2e2436', OUT, W))
        o.append(circle(wx, 124, 9, '#9aa6b8', OUT, 3))
        o.append(line(wx - 14 + wob * 4, 124, wx + 14 - wob * 4, 124, '#9aa6b8', 3))
    o.append(path('M30 112 Q40 84 80 88 L150 88 Q176 92 178 116 L120 120 Q90 106 60 118 Z', '#ffd23f', OUT, W))
    o.append(path('M40 108 Q50 94 80 96 L100 96', None, '#ffffff', 4, opacity=0.7))
    o.append(line(40, 92, 30, 54, OUT, 10))
    o.append(line(40, 92, 30, 54, '#9aa6b8', 5))
    o.append(rect(18, 48, 24, 8, '#2e2436', OUT, 3, rx=3))
    # rider
    cx, cy = 112, 70 - wob
    o += limb(110, 90, 86, 112, p['shade'], 11)
    o.append(ellipse(cx, cy, 26, 24, p['cloth'], OUT, W))
    o.append(ellipse(cx + 6, cy + 6, 16, 14, p['shade']))
    o += rider_head(cx - 8, cy - 36, p, 'helmet')
    if pose.startswith('throw'):
        arm = (cx + 30, cy - 50) if pose == 'throw0' else (cx - 40, cy - 40)
    else:
        arm = (36, 56)
    o += limb(cx - 6, cy - 8, arm[0], arm[1], p['cloth'], 10)
    o.append(circle(arm[0], arm[1], 8, p['skin'], OUT, 4))
    o.append(path('M168 100 l22 -4 M172 110 l24 0', None, '#ffffff', 5, opacity=0.8))  # speed lines
    return o


def jetski(pose):
    p = PAL['water']
    o = []
    bob = 3 if pose == '1' else 0
    o.append(path('M10 100 Q40 120 100 116 L186 110 Q200 96 184 86 L60 86 Q24 84 10 100 Z', '#ffffff', OUT, W))
    o.append(path('M16 102 Q44 116 100 112 L180 106', None, p['cloth'], 8))
    o.append(path('M120 86 L150 62 L170 86 Z', '#3a3a48', OUT, 5))
    o.append(line(62, 86, 52, 54, OUT, 9))
    o.append(line(62, 86, 52, 54, '#9aa6b8', 4))
    cx, cy = 112, 56 + bob
    o.append(ellipse(cx, cy, 24, 22, p['cloth'], OUT, W))
    o += rider_head(cx - 6, cy - 32, p)
    o += limb(cx - 10, cy - 6, 54, 54, p['cloth'], 10)
    o.append(circle(54, 54, 8, p['skin'], OUT, 4))
    for k in range(3):  # spray behind (the right, since it is mirrored when it charges)
        o.append(circle(186 + k * 6, 104 - k * 8 - bob * 2, 7 - k, '#dff4ff', OUT, 3))
    o.append(path('M0 118 Q50 128 100 122 Q150 128 200 118', None, '#9fdcff', 6))
    return o


def horse(pose):
    p = PAL['noodle']
    o = []
    rear = pose.startswith('ready')
    step = 10 if pose in ('1', 'ready1') else -10
    t = 'rotate(-16 140 150)' if rear else None
    h = []
    for (x, dx) in ((60, step), (80, -step), (150, -step), (170, step)):
        if rear and x < 100:
            h += limb(x, 124, x - 24, 100, '#c98a50', 13)
        else:
            h += limb(x, 124, x + dx, 168, '#c98a50', 13)
            h.append(rect(x + dx - 9, 164, 18, 10, '#3b2a40', OUT, 3, rx=2))
    h.append(ellipse(116, 112, 66, 30, '#e0a060', OUT, W))
    h.append(ellipse(124, 120, 48, 16, '#c98a50'))
    h.append(path('M64 100 Q40 64 34 40 Q52 30 70 50 Q80 76 88 94 Z', '#e0a060', OUT, W))
    h.append(ellipse(28, 46, 22, 14, '#e0a060', OUT, W, transform='rotate(-20 28 46)'))
    h.append(circle(24, 40, 4, OUT))
    h.append(path('M52 34 Q70 40 80 70 Q74 46 58 30 Z', '#fff4e0', OUT, 3))  # mane
    h.append(path('M178 104 Q206 110 204 146 Q194 124 180 118 Z', '#fff4e0', OUT, 4))  # tail
    # knight
    kx, ky = 118, 62
    h.append(path('M%s %s Q%s %s %s %s Z' % (n(kx - 26), n(ky + 30), n(kx), n(ky - 40), n(kx + 26), n(ky + 30)),
                  p['cloth'], OUT, W))
    h.append(rect(kx - 22, ky + 14, 44, 10, p['trim'], OUT, 3, rx=3))
    h.append(circle(kx - 4, ky - 16, 20, p['skin'], OUT, W))
    h += base.bowl_helmet(kx - 4, ky - 32, 0.8)
    h += eyes(kx - 18, ky - 14, 11, 4.5, -2)
    h += weapon('lance', kx - 10, ky + 4, -8 if not rear else -30, p)
    o.append(g(h, transform=t) if t else h)
    return o


def raft(pose):
    p = PAL['water']
    o = []
    bob = 3 if pose == '1' else 0
    for k in range(5):
        o.append(rect(14 + k * 36, 96 + bob, 34, 26, '#b07a46', OUT, 5, rx=8))
        o.append(line(20 + k * 36, 104 + bob, 42 + k * 36, 104 + bob, '#d09a5e', 4))
    o.append(line(130, 96 + bob, 130, 20 + bob, OUT, 10))
    o.append(line(130, 96 + bob, 130, 20 + bob, '#8a5a30', 5))
    o.append(path('M134 24 Q176 40 170 80 L134 80 Z', '#fff4e0', OUT, 5))
    o.append(path('M142 44 l14 10 m0 -10 l-14 10', None, OUT, 4))
    cx, cy = 96, 70 + bob
    o.append(ellipse(cx, cy, 22, 22, '#ffffff', OUT, W))
    o.append(path('M%s %s h40' % (n(cx - 20), n(cy - 4)), None, p['cloth'], 5))
    o.append(path('M%s %s h40' % (n(cx - 20), n(cy + 8)), None, p['cloth'], 5))
    o += rider_head(cx - 4, cy - 32, p)
    o.append(path('M%s %s q22 -16 44 0 Z' % (n(cx - 26), n(cy - 48)), '#2e2436', OUT, 4))  # pirate hat
    o.append(path('M0 124 Q50 134 100 128 Q150 134 200 124', None, '#9fdcff', 6))
    return o


def cannon(pose):
    o = []
    recoil = {'0': 0, '1': -4, '2': 10}[pose]
    o.append(rect(26 + recoil, 20, 60, 26, '#3a3a48', OUT, W, rx=10))
    o.append(rect(18 + recoil, 16, 14, 34, '#2a2a36', OUT, 5, rx=4))
    o.append(circle(58, 48, 14, '#8a5a30', OUT, 5))
    if pose == '1':
        o.append(path(sparkle_d(84, 18, 10), '#ffd23f', OUT, 3))
    if pose == '2':
        o.append(path(pts_d(star_pts(10, 32, 20, 10, 8, 0)), '#ffb347', OUT, 4))
        o.append(circle(10, 32, 7, '#ffffff'))
    return o


def wave_piece(part):
    if part == 'top':
        return [path('M10 96 Q20 30 90 20 Q170 14 190 60 Q160 40 130 56 Q150 70 140 96 Z', '#3a9fe0', OUT, W),
                path('M30 90 Q40 46 90 36 Q140 32 160 50', None, '#bfe8ff', 8),
                path('M130 56 Q150 44 176 52', None, '#ffffff', 6),
                circle(170, 66, 8, '#ffffff', OUT, 3), circle(184, 78, 5, '#ffffff', OUT, 3)]
    if part == 'middle':
        return [rect(10, 0, 160, 100, '#2a7fc8', OUT, W), rect(10, 0, 160, 100, '#2a7fc8'),
                path('M40 20 q10 30 0 60 M110 10 q12 30 0 70', None, '#5ab4f0', 6)]
    return [path('M0 40 Q30 10 60 30 Q90 8 120 30 Q150 8 180 30 Q210 10 240 40 L240 70 L0 70 Z', '#ffffff', OUT, W),
            path('M10 50 Q60 40 120 50 Q180 40 230 50', None, '#bfe8ff', 6)]


def make_riders():
    for pose in ('0', '1', 'throw0', 'throw1'):
        nm = pose if len(pose) == 1 else 'throw_' + pose[-1]
        write('enemies/street_moped_%s' % nm, 200, 150, moped(pose))
    loop_and_once('street_moped', 'Ride', ['0', '1'], 10, 'MopedThrow', ['throw_0', 'throw_1'], 6)
    for pose in ('0', '1'):
        write('enemies/water_jetski_%s' % pose, 210, 140, jetski(pose))
        write('enemies/water_raft_%s' % pose, 200, 140, raft(pose))
    write_set('enemies/water_jetski', 'Ride', {'Ride': state(['enemies/water_jetski_0', 'enemies/water_jetski_1'], 10)})
    write_set('enemies/water_raft', 'Paddle', {'Paddle': state(['enemies/water_raft_0', 'enemies/water_raft_1'], 3)})
    for pose in ('0', '1', '2'):
        write('enemies/water_raft_cannon_%s' % pose, 100, 70, cannon(pose))
    loop_and_once('water_raft_cannon', 'Idle', ['0'], 4, 'Cannon', ['0', '1', '1', '2'], 4)
    for pose in ('0', '1', 'ready0', 'ready1'):
        nm = pose if len(pose) == 1 else 'readying_' + pose[-1]
        write('enemies/noodle_horse_%s' % nm, 220, 180, horse(pose))
    loop_and_once('noodle_horse', 'Gallop', ['0', '1'], 8, 'Readying', ['readying_0', 'readying_1'], 4)
    for part, (w, h) in (('top', (200, 100)), ('middle', (180, 100)), ('bottom', (240, 70))):
        write('enemies/water_wave_%s' % part, w, h, wave_piece(part))


# ---------------------------------------------------------------- the food truck

def truck(pose):
    o = []
    bob = 2 if pose == '1' else 0
    for wx in (100, 360):
        o.append(circle(wx, 226, 32, '#2e2436', OUT, W))
        o.append(circle(wx, 226, 13, '#9aa6b8', OUT, 4))
    o.append(rect(20, 40 + bob, 420, 170, '#8a98b0', OUT, W, rx=22))  # armour
    o.append(rect(28, 48 + bob, 404, 40, '#aab6cc', rx=14))
    for k in range(6):
        o.append(circle(50 + k * 72, 196 + bob, 5, '#5a6880', OUT, 2))
        o.append(circle(50 + k * 72, 58 + bob, 5, '#5a6880', OUT, 2))
    o.append(rect(150, 90 + bob, 230, 70, '#e2583e', OUT, 5, rx=8))  # the sushi sign panel
    o.append(ellipse(210, 125 + bob, 34, 22, '#ffffff', OUT, 4))
    o.append(ellipse(210, 125 + bob, 16, 10, '#ff7a5a'))
    o.append(ellipse(300, 125 + bob, 34, 22, '#ffffff', OUT, 4))
    o.append(rect(288, 106 + bob, 24, 38, '#2e4a2e'))
    o.append(path('M20 120 L0 150 L0 200 L20 206 Z', '#6a7890', OUT, 5))  # ram
    o.append(rect(34, 96 + bob, 60, 40, '#bfe8ff', OUT, 5, rx=8))  # windscreen
    o.append(path('M46 128 q16 -12 36 0', None, OUT, 4))
    o.append(path('M400 40 L440 40 L440 20 L400 20 Z', '#5a6880', OUT, 4))
    o.append(path('M444 200 q16 -4 14 -20', None, '#c0c0c0', 6, opacity=0.6))
    return o


def crew(kind, pose):
    p = PAL['street']
    o = [rect(10, 80, 80, 30, '#5a6880', OUT, 5, rx=6)]  # the hatch rim
    cx, cy = 50, 66
    o.append(ellipse(cx, cy, 24, 22, p['cloth'] if kind == 'bomber' else p['trim'], OUT, W))
    o += rider_head(cx - 4, cy - 30, p, 'band')
    if kind == 'archer':
        draw = pose in ('shoot0',)
        bow = 'M%d 20 Q%d 56 %d 92' % (18, -2 if draw else 6, 18)
        o.append(path(bow, None, OUT, 9))
        o.append(path(bow, None, '#a0703a', 4))
        o.append(line(18, 20, 30 if draw else 20, 56, '#ffffff', 2))
        o.append(line(30 if draw else 20, 56, 18, 92, '#ffffff', 2))
        o += limb(cx - 6, cy - 4, 18, 56, p['trim'], 9)
    else:
        up = pose in ('shoot0',)
        hand = (cx + 18, cy - 52) if up else (cx - 30, cy - 20)
        o += limb(cx + 4, cy - 6, hand[0], hand[1], p['cloth'], 9)
        if pose != 'shoot1':
            o.append(circle(hand[0], hand[1] - 12, 13, '#f4ece0', OUT, 4))
            o += spark(hand[0] + 8, hand[1] - 26, 7, True)
    o.append(rect(10, 80, 80, 30, None, OUT, 5, rx=6))
    return o


def make_truck():
    for pose in ('0', '1'):
        write('enemies/street_truck_%s' % pose, 460, 260, truck(pose))
    write_set('enemies/street_truck', 'Drive', {'Drive': state(['enemies/street_truck_0', 'enemies/street_truck_1'], 10)})
    write('enemies/street_truck_door', 70, 110, [rect(6, 6, 58, 98, '#6a7890', OUT, W, rx=6),
                                                 circle(16, 58, 5, '#ffd23f', OUT, 2)])
    for kind in ('archer', 'bomber'):
        for pose, nm in (('0', '0'), ('1', '1'), ('shoot0', 'shoot_0'), ('shoot1', 'shoot_1')):
            write('enemies/street_%s_%s' % (kind, nm), 100, 110, crew(kind, pose))
        loop_and_once('street_' + kind, 'Idle', ['0', '1'], 3, 'Shoot', ['shoot_0', 'shoot_1'], 5)


# ---------------------------------------------------------------- explosions

def explosion(f):
    r = [40, 78, 92, 96][f]
    o = []
    if f < 3:
        o.append(path(pts_d(star_pts(100, 100, r, r * 0.62, 11, f * 9)), '#ff6a2a', OUT, W))
        o.append(path(pts_d(star_pts(100, 100, r * 0.72, r * 0.45, 9, f * 13)), '#ffb347'))
        o.append(circle(100, 100, r * 0.36, '#fff4b0'))
    for k in range(6 if f else 0):
        a = k * math.pi / 3 + f * 0.4
        d = r * (0.9 + 0.1 * f)
        o.append(circle(100 + d * math.cos(a), 100 + d * math.sin(a), 14 - f * 2, '#9a8a9a' if f == 3 else '#ffd23f',
                        OUT, 4))
    if f == 3:
        for cx, cy, rr in ((100, 90, 40), (70, 110, 28), (132, 112, 30)):
            o.append(circle(cx, cy, rr, '#b8aab8', OUT, 5, opacity=0.85))
    return o


def dead(pal):
    """A daze star in the faction's colours with a scrap of its cloth: what a fallen enemy leaves."""
    p = PAL[pal]
    o = [path(pts_d(star_pts(60, 60, 56, 30, 10, -90)), p['cloth'], OUT, W)]
    o.append(path(pts_d(star_pts(60, 60, 34, 18, 8, -70)), p['trim']))
    o.append(circle(60, 60, 14, '#ffffff', OUT, 3))
    for x, y, r in ((16, 20, 9), (104, 24, 7), (100, 100, 9), (20, 98, 6)):
        o.append(path(sparkle_d(x, y, r), '#ffd23f', OUT, 2.5))
    o.append(path('M52 54 l6 6 m0 -6 l-6 6 M62 54 l6 6 m0 -6 l-6 6', None, OUT, 3.5))
    return o


def chewer(f):
    """A round background figure working through a bun: mouth shut, cheeks full, mouth open."""
    p = PAL['street']
    o = [ellipse(70, 120, 46, 40, p['cloth'], OUT, W), ellipse(80, 128, 30, 26, p['shade'])]
    cheek = 6 if f == 1 else 0
    o.append(ellipse(70, 62, 34 + cheek, 32, p['skin'], OUT, W))
    o.append(path(band_in_circle_d(70, 62, 32, 38, 46, 2), p['trim'], OUT, 4))
    for ex in (56, 82):
        o.append(path('M%d 56 q6 -6 12 0' % (ex - 6), None, OUT, 4))  # eyes shut with delight
    if f == 2:
        o.append(ellipse(70, 80, 10, 8, '#3b1020', OUT, 3.5))
    else:
        o.append(path('M60 80 q10 6 20 0', None, OUT, 4))
    o.append(ellipse(46 - cheek, 74, 7, 4, '#ff9a8a', opacity=0.7))
    o.append(ellipse(94 + cheek, 74, 7, 4, '#ff9a8a', opacity=0.7))
    # the bun in both hands, smaller with every bite
    r = 16 - 3 * f
    o.append(circle(70, 104, r, '#f4ece0', OUT, 5))
    o += limb(40, 112, 58, 106, p['cloth'], 10) + limb(100, 112, 82, 106, p['cloth'], 10)
    return o


def make_explosions():
    for f in range(3):
        write('enemies/street_chewer_%d' % f, 140, 170, chewer(f))
    loop_and_once('street_chewer', 'Idle', ['0'], 2, 'Chew', ['1', '2', '1', '0'], 8)
    for pal in PAL:
        write('enemies/%s_dead' % pal, 120, 120, dead(pal))
    for f in range(4):
        write('enemies/explosion_%d' % f, 200, 200, explosion(f))
    write_set('enemies/explosion', 'Boom', {'Boom': state(['enemies/explosion_%d' % f for f in range(4)], 14, False)})


def make():
    make_fighters()
    make_jumpserker()
    make_bombs()
    make_flyers()
    make_riders()
    make_truck()
    make_explosions()
