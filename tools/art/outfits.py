"""The fourteen outfits (items 201..214): the plain figure of zadoziz.py in
another palette with accessory layers, so every outfit has every pose.
Writes assets/sprites/outfits/<key>/* and data/anim/outfits/<key>_{run,jog,ball}.json."""
import math
from svgkit import *  # noqa: F401,F403
import zadoziz as Z
from animsets import cond, state, trans, write_set

R = Z.R
BLACK = '#2b2430'
GOLD, GOLD_SHADE, GOLD_HI = '#ffcf3d', '#e09a1f', '#fff0a0'


class Outfit:
    def __init__(self, key, pal, layers=None, ball=None, gradients=False):
        self.key = key
        self.pal = pal
        self.layers = layers or {}
        self.ball = ball
        self.gradients = gradients

    def layer(self, key, pose, pal, grads):
        fn = self.layers.get(key)
        return fn(pose, pal, grads) if fn else []

    def ball_layer(self, pal, spin, grads):
        return self.ball(pal, spin, grads) if self.ball else []


def palette(body, shade, hi, band, band_shade, **extra):
    p = dict(Z.PAL, body=body, shade=shade, hi=hi, band=band, band_shade=band_shade,
             hand=shade, foot=darker(shade, 0.3))
    p.update(extra)
    return p


# ---------------------------------------------------------------- accessories (body-local: centre 0,0, radius 50)

def leaf(pose, pal, grads):
    d = 'M-12 -38 Q-34 -48 -32 -68 Q-8 -60 -12 -38 Z'
    return [path(d, '#8fdc5a', pal['line'], 4),
            path('M-13 -40 Q-22 -52 -29 -63', None, '#4f9a36', 2.5),
            path('M-20 -50 l-6 1 M-24 -56 l-5 0', None, '#4f9a36', 2)]


def crown(pose, pal, grads):
    pts = [(-17, -43), (-20, -63), (-9, -53), (0, -67), (9, -53), (20, -63), (17, -43)]
    d = pts_d(pts[:-1], closed=False) + ' L17 -43 Q0 -38 -17 -43 Z'
    return [path(d, GOLD, pal['line'], 4),
            path('M-15 -47 Q0 -43 15 -47', None, GOLD_SHADE, 3),
            circle(-20, -64, 3.2, GOLD_HI, pal['line'], 2.5), circle(0, -68, 3.5, GOLD_HI, pal['line'], 2.5),
            circle(20, -64, 3.2, GOLD_HI, pal['line'], 2.5), circle(0, -49, 4, '#e8413c', pal['line'], 2.5)]


def sunglasses(pose, pal, grads):
    if pose.get('eyes') == 'cross':
        return []
    lens = '#2b1d2e'
    return [line(-10, -7, -24, -13, pal['line'], 4),
            path('M-9 -13 Q4 -17 17 -13 Q17 4 4 5 Q-9 4 -9 -13 Z', lens, pal['line'], 3),
            path('M18 -13 Q31 -17 45 -13 Q46 4 32 5 Q18 4 18 -13 Z', lens, pal['line'], 3),
            line(15, -10, 20, -10, pal['line'], 4),
            line(-4, -10, 2, -12, '#ffffff', 2.5), line(24, -10, 31, -12, '#ffffff', 2.5)]


def snowflake(pose, pal, grads):
    out = []
    for a in (0, 60, 120):
        r = math.radians(a)
        out.append(line(25 - 4.2 * math.cos(r), -33.5 - 4.2 * math.sin(r),
                        25 + 4.2 * math.cos(r), -33.5 + 4.2 * math.sin(r), '#4ea9d4', 1.8))
    return out


def chef_hat(pose, pal, grads):
    # its top stays 76 px above the centre, so the hat fits the highest poses
    puffs = [(-15, -55, 11), (15, -55, 11), (0, -59, 13)]
    o = [circle(x, y, r, pal['line'], pal['line'], 8) for x, y, r in puffs]
    o.append(rect(-21, -53, 42, 14, pal['line'], pal['line'], 8, rx=4))
    o += [circle(x, y, r, '#ffffff') for x, y, r in puffs]
    o.append(rect(-21, -53, 42, 14, '#f1eee8', rx=4))
    o.append(path('M-21 -48 L21 -48', None, '#d8d2c6', 2.5))
    o.append(path('M-8 -61 Q-4 -67 2 -65', None, '#e4e0d8', 2.5))
    return o


def helmet(pose, pal, grads):
    iron, trim = '#4a4458', '#6c6480'
    o = [path(band_in_circle_d(0, 0, R + 4, -R - 4, -R * 0.62, 2), iron, pal['line'], 4),
         path('M-34 -44 Q0 -58 34 -44', None, trim, 3),
         path('M-8 -52 L-8 -38 M12 -53 L12 -38', None, trim, 3),
         # a flared brim over the headband
         path('M-56 -26 Q-54 -40 -43 -36 Q0 -46 43 -36 Q54 -40 56 -26 Q0 -44 -56 -26 Z', GOLD, pal['line'], 4),
         # the crest: a golden crescent over the front, its horns low enough
         # to stay inside the picture when the somersault turns them forwards
         path('M22 -42 Q8 -48 6 -64 Q14 -55 22 -52 Q30 -55 38 -64 Q36 -48 22 -42 Z', GOLD, pal['line'], 3.5),
         circle(22, -44, 5.5, '#e8413c', pal['line'], 3)]
    return o


def eyepatch(pose, pal, grads):
    return [line(-4, -28, 50, 6, pal['line'], 4),
            ellipse(30, -5, 12, 13, '#1c1820', pal['line'], 3),
            path('M24 -12 Q29 -15 34 -12', None, '#4a4050', 2)]


def bandana_dots(pose, pal, grads):
    return [circle(x, y, 3.2, '#ffffff') for x, y in ((-34, -31), (-20, -35), (-6, -34), (8, -32), (40, -30))]


def bee_back(pose, pal, grads):
    o = []
    for x0, y0, x1, y1 in ((-4, -44, -16, -67), (12, -46, 24, -66)):
        d = 'M%s %s Q%s %s %s %s' % (n(x0), n(y0), n((x0 + x1) / 2 - 6), n((y0 + y1) / 2 - 4), n(x1), n(y1))
        o.append(path(d, None, pal['line'], 5))
        o.append(circle(x1, y1, 5.5, BLACK, pal['line'], 3))
    # two little wings on the upper back, mostly outside the body
    for x, y, rx, ry, ang in ((-44, -48, 14, 8, -35), (-32, -60, 12, 6.5, -65)):
        tr = 'rotate(%s %s %s)' % (ang, x, y)
        o.append(ellipse(x, y, rx, ry, '#dff1ff', pal['line'], 3.5, transform=tr))
        o.append(path('M%s %s L%s %s' % (n(x + rx * 0.7), n(y), n(x - rx * 0.5), n(y)), None, '#a9cde8', 2, transform=tr))
    return o


def bee_stripes(pose, pal, grads):
    return [path(band_in_circle_d(0, 0, R, 12, 23, 3), BLACK),
            path(band_in_circle_d(0, 0, R, 31, 41, 3), BLACK)]


def panda_ears(pose, pal, grads):
    return [circle(-28, -42, 13, BLACK, pal['line'], 4), circle(24, -45, 13, BLACK, pal['line'], 4)]


def panda_face(pose, pal, grads):
    # dark lines for shut or crossed eyes would vanish on black: those get grey patches
    patch = BLACK if pose.get('eyes', 'open') in ('open', 'wide', 'determined') else '#8a8494'
    return [ellipse(3, -4, 12, 15, patch, transform='rotate(25 3 -4)'),
            ellipse(31, -4, 13, 15, patch, transform='rotate(-25 31 -4)'),
            ellipse(18, 8, 4.5, 3.2, BLACK)]


def robot_back(pose, pal, grads):
    return [line(6, -46, 6, -65, pal['line'], 9), line(6, -46, 6, -65, '#c9d2dd', 4),
            circle(6, -68, 6, '#ff5a4a', pal['line'], 3)]


def robot_skin(pose, pal, grads):
    return [path('M-44 -8 Q-30 30 0 44', None, pal['shade'], 3),
            circle(-36, 18, 3, '#e4ebf3', pal['line'], 2), circle(-26, 30, 3, '#e4ebf3', pal['line'], 2),
            circle(-12, 38, 3, '#e4ebf3', pal['line'], 2)]


def visor(pose, pal, grads):
    return [rect(-12, -19, 60, 27, '#5ee0ff', pal['line'], 3.5, rx=10, opacity=0.45),
            line(-5, -14, 12, -14, '#ffffff', 2.5, opacity=0.8)]


def golden_skin(pose, pal, grads):
    shine = grads.radial([(0, '#fffbe0'), (0.45, '#ffd84a'), (1, '#e9a91c')], cx=0.35, cy=0.3, r=0.7)
    return [circle(-5, -6, R - 8, shine),
            ellipse(-18, -42, 10, 4.5, '#ffffff', transform='rotate(-20 -18 -42)'),
            ellipse(-34, 6, 4.5, 10, '#fff6c8', opacity=0.7)]


def golden_head(pose, pal, grads):
    return [path(sparkle_d(44, -46, 9), '#ffffff', pal['line'], 2.5),
            path(sparkle_d(-50, -44, 6), '#fff3a0', pal['line'], 2)]


def golden_ball(pal, spin, grads):
    return [path(sparkle_d(116, 40, 9), '#ffffff', pal['line'], 2.5)]


OUTFITS = [
    Outfit('plain', Z.PAL),
    Outfit('crimson', palette('#d63a3a', '#a32630', '#f27a6e', '#34293a', '#1f1922', plate=GOLD)),
    Outfit('forest', palette('#3f9a45', '#2c7334', '#7fd07a', '#a8683a', '#7f4a26'), {'head': leaf}),
    Outfit('midnight', palette('#3a3c52', '#25263a', '#63668a', '#d3dae4', '#98a3b4', plate='#63668a',
                               foot='#1a1b2a')),
    Outfit('royal', palette('#7a3fc0', '#5a2a96', '#b088e8', GOLD, GOLD_SHADE), {'head': crown}),
    Outfit('sunny', palette('#ffe14a', '#e8b420', '#fff4a8', '#ff7a3c', '#d9542a', foot='#c0782a',
                            hand='#e8b420'), {'eyes': sunglasses}),
    Outfit('snow', palette('#f2f6fb', '#c4d2e4', '#ffffff', '#7fd0f0', '#4ea9d4', foot='#8ea4c2',
                           plate='#eefaff'), {'head': snowflake}),
    Outfit('chef', palette('#f7f4ee', '#d6cfc2', '#ffffff', '#e8413c', '#b52b2f', foot='#3b3b4a',
                           hand='#ffffff'), {'head': chef_hat}),
    Outfit('samurai', palette('#9a4a2e', '#733321', '#c87a58', '#f4efe6', '#cfc6b6', foot='#3b2a40'),
           {'head': helmet}),
    Outfit('pirate', palette('#2c3e72', '#1e2b54', '#5a72b0', '#d8433a', '#a8302b', foot='#3a2618',
                             plate='#ffffff'), {'eyes': eyepatch, 'head': bandana_dots}),
    Outfit('bee', palette('#ffc21f', '#e0951a', '#ffe98a', BLACK, '#17121a', foot=BLACK, hand=BLACK,
                          plate='#ffe98a'), {'back': bee_back, 'skin': bee_stripes}),
    Outfit('panda', palette('#fbfbf8', '#d5d8de', '#ffffff', '#5fbf4a', '#3f9a36', foot=BLACK, hand=BLACK,
                            face='#ffffff', face_shade='#e6e6ea'), {'back': panda_ears, 'face': panda_face}),
    Outfit('robot', palette('#a9b4c2', '#7d8899', '#e4ebf3', '#4a5566', '#333c4a', foot='#4a5566',
                            face='#dfe6ee', face_shade='#b9c4d2', plate='#ff5a4a'),
           {'back': robot_back, 'skin': robot_skin, 'eyes': visor}),
    Outfit('golden', palette('#ffc93a', '#d9961a', '#fff3b0', '#fff4c2', '#f0c860', foot='#b9761a',
                             dough='#fff6d8'), {'skin': golden_skin, 'head': golden_head},
           ball=golden_ball, gradients=True),
]

BALL_SHIFT = 'translate(2 %s)' % n(Z.GROUND - 3.5 - 60 - 82)   # the ball rests on y = 156


def poses():
    """(name, pose) for every picture of an outfit."""
    out = [('run_%d' % i, Z.run_pose(i)) for i in range(6)]
    out += [('jump_1', Z.jump1_pose()), ('jump_2', Z.jump2_pose()), ('fall', Z.fall_pose()),
            ('throw_left', Z.throw_pose(left=True)), ('throw_right', Z.throw_pose()),
            ('hold_left', Z.hold_pose(left=True)), ('hold_right', Z.hold_pose())]
    out += [('jog_%d' % i, Z.jog_pose(i)) for i in range(4)]
    out += [('celebrate_%d' % i, dict(Z.celebrate_pose(i), shift=8 if i == 2 else 0)) for i in range(4)]
    out += [('idle_%d' % i, Z.idle_pose(i)) for i in range(2)]
    out += [('dead', Z.dead_pose()), ('hurt', Z.hurt_pose())]
    return out


def balls(o):
    folder = 'outfits/' + o.key
    for i in range(4):
        grads = Gradients('g') if o.gradients else None
        parts = Z.ball_parts(o.pal, spin=90 * i, tail_phase=i * math.pi / 2, outfit=o, grads=grads)
        write('%s/ball_%d' % (folder, i), Z.SIZE, Z.SIZE, [g(parts, transform=BALL_SHIFT)], grads)
    grads = Gradients('g') if o.gradients else None
    parts = Z.ball_parts(o.pal, spin=20, tail_phase=1.0, outfit=o, grads=grads)
    stretch = '%s translate(80 82) scale(0.95 1.05) translate(-80 -82)' % BALL_SHIFT
    lines = Z.speed_lines([(40, 40, 40, 22), (120, 40, 120, 22), (80, 26, 80, 8)])
    write(folder + '/ball_air', Z.SIZE, Z.SIZE, [lines, g(parts, transform=stretch)], grads)


def frames(key, names):
    return ['outfits/%s/%s' % (key, nm) for nm in names]


AIR = [cond('In Air', 'true'), cond('Falling', 'false')]
AIR_FALL = [cond('In Air', 'true'), cond('Falling', 'true')]
LANDED = [cond('In Air', 'false')]
FALLING = [cond('Falling', 'true')]


def figure_states(key):
    f = lambda *names: frames(key, names)  # noqa: E731
    return {
        'Ninja': state(f(*['run_%d' % i for i in range(6)]), 14),
        'Jump': state(f('jump_1'), 8),
        'Second Jump': state(f('jump_2'), 8, False),
        'Fall': state(f('fall'), 8),
        'Left Throw': state(f('throw_left'), 5, False),
        'Right Throw': state(f('throw_right'), 5, False),
        'Left Hold': state(f('hold_left'), 5),
        'Right Hold': state(f('hold_right'), 5),
        'Celebrate': state(f(*['celebrate_%d' % i for i in range(4)]), 8),
        'Idle': state(f('idle_0', 'idle_1'), 3),
        'Dead': state(f('dead'), 1),
        'Hurt': state(f('hurt'), 1),
    }


def figure_transitions(ground, starts):
    """The air transitions of the plain set; `ground` is where a landing goes,
    `starts` the ground states that lift off."""
    t = []
    for s in starts:
        t += [trans(s, 'Jump', AIR), trans(s, 'Fall', AIR_FALL)]
    t += [trans('Jump', 'Fall', FALLING), trans('Jump', ground, LANDED),
          trans('Second Jump', 'Fall', FALLING), trans('Second Jump', ground, LANDED, exit_time=1),
          trans('Fall', ground, LANDED)]
    for s in ('Left Throw', 'Right Throw'):
        t += [trans(s, ground, LANDED, exit_time=1), trans(s, 'Fall', [cond('In Air', 'true')], exit_time=1)]
    return t


def anim_sets(o):
    params = {'In Air': False, 'Falling': False}
    run = figure_states(o.key)
    write_set('outfits/%s_run' % o.key, 'Ninja', run, params, figure_transitions('Ninja', ['Ninja']))
    # jogging: the trot first; the rest of the figure's states stay at hand for
    # cutscenes and the hub, and a landing goes back to the trot
    jog = {'Jogging': state(frames(o.key, ['jog_%d' % i for i in range(4)]), 8)}
    jog.update(run)
    write_set('outfits/%s_jog' % o.key, 'Jogging', jog, params,
              figure_transitions('Jogging', ['Jogging', 'Ninja']))
    write_set('outfits/%s_ball' % o.key, 'Ball',
              {'Ball': state(frames(o.key, ['ball_%d' % i for i in range(4)]), 12),
               'Ball Air': state(frames(o.key, ['ball_air']), 8)},
              {'OnFloor': True},
              [trans('Ball', 'Ball Air', [cond('OnFloor', 'false')]),
               trans('Ball Air', 'Ball', [cond('OnFloor', 'true')])])


def make():
    for o in OUTFITS:
        for name, pose in poses():
            Z.draw(pose, name, pal=o.pal, outfit=o, folder='outfits/' + o.key)
        # his soul keeps the outfit's pieces but takes the pale ghost colours
        Z.draw(Z.ghost_pose(), 'ghost', pal=Z.GHOST, outfit=o, folder='outfits/' + o.key)
        balls(o)
        anim_sets(o)
