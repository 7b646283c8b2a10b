"""Zadoziz, the round ninja: every animation picture is one call of draw()
with a pose, so all frames share proportions, colours and outlines.
Pictures are 160x160 and face right; the feet touch y = 156."""
import math
from svgkit import *  # noqa: F401,F403

SIZE = 160
SW = 7          # outline width
R = 50          # body radius
GROUND = 156

PAL = dict(body='#4b52c8', shade='#353a9c', hi='#8a91ee', face='#ffdcbc', face_shade='#f2b98e',
           band='#e8413c', band_shade='#b52b2f', eye='#ffffff', pupil='#2b1d2e', foot='#2c2d74',
           hand='#353a9c', dough='#ffe4ae', dough_shade='#f0c070', spark='#ffd23f', smoke='#f3f0ff',
           smoke_shade='#cfc8ee', line=OUT)
GHOST = dict(PAL, body='#e9f3ff', shade='#c6d8f6', hi='#ffffff', face='#ffffff', face_shade='#e1ebfb',
             band='#b9d0f4', band_shade='#9db8e6', eye='#ffffff', pupil='#6f86b8', foot='#c6d8f6',
             hand='#c6d8f6', line='#6f86b8')


def tail_ribbon(pts, w0, w1, col, line_col, sw=5):
    """A tapered ribbon along the points (body-local coordinates)."""
    left, right = [], []
    m = len(pts)
    for i, (x, y) in enumerate(pts):
        if i < m - 1:
            dx, dy = pts[i + 1][0] - x, pts[i + 1][1] - y
        else:
            dx, dy = x - pts[i - 1][0], y - pts[i - 1][1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        t = i / (m - 1)
        w = (w0 + (w1 - w0) * t) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    pts_all = left + right[::-1]
    return path(smooth_d(pts_all, True, 0.8), col, line_col, sw)


def swept_tail(x, y, step, sweep, phase, amp):
    """A tail streaming back that bends upwards along its length (by `sweep`
    degrees at the tip) and ripples across itself, so it reads as long and
    flowing while it only reaches about 30 px behind the knot."""
    pts = [(x, y)]
    for j in range(1, 6):
        t = j / 5
        a = math.pi + math.radians(sweep) * (t - 0.1)
        x += step * math.cos(a)
        y += step * math.sin(a)
        wave = amp * (1.5 + 4 * t) * math.sin(phase - j * 0.9)
        pts.append((x - math.sin(a) * wave, y + math.cos(a) * wave))
    return pts


def tails_for(phase, mode='run', amp=1.0):
    """Two headband tails starting at the knot (body-local). The knot sits
    about 40 px from the picture's left edge, so the tails stay short
    sideways and flow up or down instead: nothing may reach past the frame."""
    kx, ky = -R * 0.9, -R * 0.56
    out = []
    for k, (off, lag) in enumerate(((0, 0.0), (9, 1.3))):
        if mode == 'run':
            out.append(swept_tail(kx - 4, ky + off * 0.3, (6.4, 5.8)[k], (66, 32)[k], phase - lag, amp))
            continue
        pts = []
        for j in range(6):
            t = j / 5
            if mode == 'up':        # moving up: tails trail downwards
                x = kx - 5 - 3.8 * j + amp * 3 * math.sin(phase - j - lag)
                y = ky + 4 + 10 * j + off * t * 0.6
            elif mode == 'down':    # falling: tails stream upwards
                x = kx - 4 - 4.4 * j + amp * 4 * math.sin(phase - j - lag)
                y = ky - 4 - 8 * j + off * t * 0.4
            elif mode == 'hang':    # idle: tails hang and sway a little
                x = kx - 4 - 3.2 * j + amp * 2 * math.sin(phase - j * 0.8 - lag)
                y = ky + 4 + 9 * j + off * t * 0.5
            elif mode == 'curl':    # spin: tails wrap around the ball
                a = math.radians(200 + 24 * j + off * 2)
                rr = R + 10 + 2 * j
                x = rr * math.cos(a)
                y = rr * math.sin(a)
            elif mode == 'forward':  # hurt: flung forwards and up
                x = kx + 2 + 4 * j
                y = ky - 6 - 8 * j + off * t * 0.5
            pts.append((x, y))
        out.append(pts)
    return out


def eyes(kind, look=(3, 0), pal=PAL):
    ex = [(4, -5), (30, -5)]
    out = []
    for i, (x, y) in enumerate(ex):
        rx, ry = (10, 13) if i == 1 else (9, 12)
        if kind in ('open', 'wide', 'determined'):
            out.append(ellipse(x, y, rx, ry, pal['eye'], pal['line'], 3.5))
            pr = 6 if kind != 'wide' else 4.5
            out.append(circle(x + look[0], y + look[1], pr, pal['pupil']))
            out.append(circle(x + look[0] + 2, y + look[1] - 3, 2.2, '#ffffff'))
            if kind == 'determined':
                out.append(path('M%s %s L%s %s' % (n(x - rx - 1), n(y - ry + 2), n(x + rx + 1), n(y - ry + 7)),
                                None, pal['line'], 4.5))
        elif kind == 'happy':
            out.append(path('M%s %s Q%s %s %s %s' % (n(x - 8), n(y + 3), n(x), n(y - 10), n(x + 8), n(y + 3)),
                            None, pal['line'], 4.5))
        elif kind == 'closed':
            out.append(path('M%s %s Q%s %s %s %s' % (n(x - 8), n(y - 1), n(x), n(y + 7), n(x + 8), n(y - 1)),
                            None, pal['line'], 4))
        elif kind == 'hurt':
            sgn = 1 if i == 0 else -1
            out.append(path('M%s %s L%s %s L%s %s' % (n(x - 7 * sgn), n(y - 7), n(x + 6 * sgn), n(y),
                                                    n(x - 7 * sgn), n(y + 7)), None, pal['line'], 4.5))
        elif kind == 'cross':
            out.append(path('M%s %s L%s %s M%s %s L%s %s' % (n(x - 7), n(y - 7), n(x + 7), n(y + 7),
                                                            n(x + 7), n(y - 7), n(x - 7), n(y + 7)),
                            None, pal['line'], 4.5))
    return out


def body(pose, pal, outfit=None, grads=None):
    """Body, face, headband and tails in body-local coordinates. An outfit
    adds its own layers in between (see outfits.py): 'back' behind the body,
    'skin' on the body under the face, 'face' under the eyes, 'eyes' over
    them and 'head' on top of everything."""
    layer = (lambda key: outfit.layer(key, pose, pal, grads)) if outfit else (lambda key: [])
    out = []
    L = pal['line']
    tails = pose.get('tails') or []
    for pts in tails[::-1]:
        out.append(tail_ribbon([(-R * 0.86, -R * 0.56)] + pts, 13, 7, pal['band'], L, 4.5))
    out += layer('back')
    out.append(circle(0, 0, R, pal['shade']))
    out.append(circle(-5, -6, R - 8, pal['body']))
    out.append(ellipse(-18, -42, 10, 4.5, pal['hi'], transform='rotate(-20 -18 -42)'))
    out.append(ellipse(-34, 6, 4.5, 10, pal['hi'], opacity=0.55))
    out += layer('skin')
    # face opening
    out.append(ellipse(15, -3, 32, 19, pal['face'], L, 4))
    out.append(path('M-14 4 Q15 22 44 4 Q40 15 15 16 Q-10 15 -14 4 Z', pal['face_shade']))
    out.append(ellipse(15, -3, 32, 19, None, L, 4))
    out += layer('face')
    out += eyes(pose.get('eyes', 'open'), pose.get('look', (3, 0)), pal)
    out += layer('eyes')
    # headband round the forehead
    out.append(path(band_in_circle_d(0, 0, R, -R * 0.8, -R * 0.5, 3), pal['band'], L, 4))
    out.append(path(band_in_circle_d(0, 0, R, -R * 0.6, -R * 0.5, 3), pal['band_shade']))
    out.append(rect(18, -R * 0.78, 14, 11, pal.get('plate', pal['face']), L, 3, rx=2))   # a little plate on the band
    out.append(circle(0, 0, R, None, L, SW))
    # knot
    out.append(circle(-R * 0.88, -R * 0.6, 8, pal['band'], L, 4))
    out += layer('head')
    for extra in pose.get('body_extra', []):
        out.append(extra)
    return out


def foot(x, y, a, pal):
    return ellipse(0, 0, 14, 8.5, pal['foot'], pal['line'], 5, transform='translate(%s %s) rotate(%s)' % (n(x), n(y), n(a)))


def hand(x, y, pal, r=10):
    return circle(x, y, r, pal['hand'], pal['line'], 5)


def draw(pose, name, pal=None, outfit=None, folder='zadoziz'):
    """Writes <folder>/<name>.svg. Without a palette the plain figure (or his
    ghost) is drawn; an outfit brings its palette and accessory layers."""
    if pal is None:
        pal = GHOST if pose.get('ghost') else PAL
    grads = Gradients('g') if outfit and outfit.gradients else None
    cx, cy = pose.get('c', (82, 96))
    sx, sy = pose.get('scale', (1, 1))
    rot = pose.get('rot', 0)
    parts = []
    for e in pose.get('back_extra', []):
        parts.append(e)
    feet = pose.get('feet', [])
    hands = pose.get('hands', [])
    for (fx, fy, fa) in feet:
        parts.append(foot(fx, fy, fa, pal))
    for (hx, hy, front) in hands:
        if not front:
            parts.append(hand(hx, hy, pal))
    for arm in pose.get('arms', []):
        (ax0, ay0), (ax1, ay1) = arm
        parts.append(line(ax0, ay0, ax1, ay1, pal['line'], 19))
        parts.append(line(ax0, ay0, ax1, ay1, pal['shade'], 9))
    tr = 'translate(%s %s) rotate(%s) scale(%s %s)' % (n(cx), n(cy), n(rot), n(sx), n(sy))
    parts.append(g(body(pose, pal, outfit, grads), transform=tr))
    for (hx, hy, front) in hands:
        if front:
            parts.append(hand(hx, hy, pal))
    for e in pose.get('extra', []):
        parts.append(e)
    op = pose.get('opacity')
    if pose.get('shift'):   # room for a tall hat in the highest poses
        parts = [g(parts, transform='translate(0 %s)' % n(pose['shift']))]
    write(folder + '/' + name, SIZE, SIZE, [g(parts, opacity=op)] if op else parts, grads)


def speed_lines(pts, col='#ffffff', w=5):
    return [line(x0, y0, x1, y1, OUT, w + 5) for x0, y0, x1, y1 in pts] + \
           [line(x0, y0, x1, y1, col, w) for x0, y0, x1, y1 in pts]


def puff(x, y, r, pal=PAL):
    cs = [(x - r * 0.6, y + r * 0.1, r * 0.65), (x, y - r * 0.25, r * 0.8), (x + r * 0.6, y + r * 0.1, r * 0.6)]
    o = [circle(a, b, c, pal['line'], pal['line'], 9) for a, b, c in cs]
    o += [circle(a, b, c, pal['smoke_shade']) for a, b, c in cs]
    o += [circle(a - 2, b - 3, c - 4, pal['smoke']) for a, b, c in cs]
    return o


def run_pose(i):
    ph = 2 * math.pi * i / 6
    bob = 3 - 3 * math.cos(2 * ph)        # 0..6 px
    cx, cy = 88, 96 - bob
    feet = []
    for k, off in ((0, 0.0), (1, math.pi)):
        a = ph + off
        fx = cx + 4 + 22 * math.cos(a)
        lift = max(0.0, math.sin(a)) * 14
        fy = GROUND - 8.5 - lift
        feet.append((fx, fy, -25 * math.sin(a) * (1 if math.cos(a) > 0 else 0.4)))
    # the foot further back is drawn first
    feet.sort(key=lambda f: f[1] > GROUND - 10)
    hands = [(cx - 40 + 8 * math.cos(ph), cy + 16 - 3 * math.sin(ph), False),
             (cx + 44 - 8 * math.cos(ph), cy + 18 + 3 * math.sin(ph), True)]
    return dict(c=(cx, cy), scale=(1 + 0.02 * math.cos(2 * ph), 1 - 0.02 * math.cos(2 * ph)),
                feet=feet, hands=hands, tails=tails_for(ph * 2, 'run'), eyes='open', look=(3, 0))


def jog_pose(i):
    """A slow trot: short strides, a soft bob, the tails barely lifting."""
    ph = 2 * math.pi * i / 4
    bob = 1.5 - 1.5 * math.cos(2 * ph)
    cx, cy = 86, 97 - bob
    feet = []
    for off in (0.0, math.pi):
        a = ph + off
        fx = cx + 2 + 14 * math.cos(a)
        lift = max(0.0, math.sin(a)) * 7
        feet.append((fx, GROUND - 8.5 - lift, -14 * math.sin(a) * (1 if math.cos(a) > 0 else 0.4)))
    feet.sort(key=lambda f: f[1] > GROUND - 10)
    hands = [(cx - 42 + 4 * math.cos(ph), cy + 20 - 2 * math.sin(ph), False),
             (cx + 44 - 4 * math.cos(ph), cy + 21 + 2 * math.sin(ph), True)]
    return dict(c=(cx, cy), scale=(1 + 0.012 * math.cos(2 * ph), 1 - 0.012 * math.cos(2 * ph)),
                feet=feet, hands=hands, tails=tails_for(ph, 'run', 0.45), eyes='open', look=(3, 1))


def idle_pose(i):
    cx, cy = 86, 96
    sx, sy, ph = ((1.0, 1.0, 0.0), (1.035, 0.965, 2.0))[i]
    c = (cx, cy + (50 * (1 - sy)))
    return dict(c=c, scale=(sx, sy), feet=[(cx - 18, GROUND - 8.5, 0), (cx + 22, GROUND - 8.5, 0)],
                hands=[(cx - 44, cy + 22, False), (cx + 46, cy + 22 + 50 * (1 - sy), True)],
                tails=tails_for(ph, 'hang'), eyes='open', look=(2, 1))


def jump1_pose():
    # tucked
    return dict(c=(82, 80), scale=(1.02, 0.98), feet=[(70, 128, -30), (98, 130, 20)],
                hands=[(34, 66, False), (130, 64, True)], tails=tails_for(0.5, 'up'), eyes='determined',
                look=(3, -2), extra=speed_lines([(40, 150, 40, 134), (82, 153, 82, 139), (124, 150, 124, 134)]))


def jump2_pose():
    # a forward somersault
    spin = [path('M30 40 A62 62 0 0 1 128 36', None, OUT, 11), path('M30 40 A62 62 0 0 1 128 36', None, '#ffffff', 5),
            path('M132 120 A62 62 0 0 1 40 132', None, OUT, 11), path('M132 120 A62 62 0 0 1 40 132', None, '#ffffff', 5),
            path('M128 36 l-2 14 l12 -10 Z', '#ffffff', OUT, 3), path('M40 132 l2 -14 l-12 10 Z', '#ffffff', OUT, 3)]
    return dict(c=(82, 84), rot=70, scale=(0.98, 0.98), feet=[(104, 124, 60), (118, 108, 80)],
                hands=[(52, 56, False), (128, 80, True)], tails=tails_for(0, 'curl'), eyes='determined',
                look=(3, 0), back_extra=spin)


def fall_pose():
    # arms up, feet dangling, tails streaming upwards
    return dict(c=(82, 90), scale=(0.98, 1.03), feet=[(68, 145, 12), (98, 147, -10)],
                hands=[(36, 56, False), (130, 54, True)], tails=tails_for(1.0, 'down'), eyes='wide',
                look=(2, 4))


def throw_pose(left=False):
    """Front arm forward, body leaning in. The right (near) hand throws by
    default; with `left` the far hand is flung forward behind the body and the
    near one swings back."""
    motion = speed_lines([(146, 56, 154, 54), (144, 72, 154, 72), (146, 88, 154, 90)], '#ffffff', 3)
    if not left:
        return dict(c=(78, 96), rot=8, feet=[(52, GROUND - 8.5, -10), (106, GROUND - 8.5, 10)],
                    hands=[(34, 104, False), (142, 74, True)], arms=[((112, 84), (140, 75))],
                    tails=tails_for(1.8, 'run', 1.0), eyes='determined', look=(4, -1), extra=motion)
    motion = speed_lines([(146, 50, 154, 48), (144, 66, 154, 66), (146, 82, 154, 84)], '#ffffff', 3)
    return dict(c=(76, 97), rot=14, feet=[(50, GROUND - 8.5, -12), (104, GROUND - 8.5, 12)],
                hands=[(140, 66, False), (44, 114, True)], arms=[((108, 74), (138, 66))],
                tails=tails_for(2.4, 'run', 1.0), eyes='determined', look=(4, -2), extra=motion)


def mini_kunai(x, y, a):
    """A small kunai held at its ring, pointing along angle a (degrees)."""
    k = [circle(0, 0, 4, None, OUT, 5), circle(0, 0, 4, None, '#8e9bb0', 2),
         rect(3, -3, 13, 6, PAL['band'], OUT, 2.5, rx=1.5),
         path('M15 0 L20 -5 L34 0 L20 5 Z', '#d3dce8', OUT, 2.5)]
    return g(k, transform='translate(%s %s) rotate(%s)' % (n(x), n(y), n(a)))


def hold_pose(left=False):
    """Aiming in mid-air before the release: leaning back, the throwing hand
    raised behind the head with a kunai, the other hand pointing ahead."""
    feet = [(68, 142, -20), (100, 146, 10)]
    if not left:
        return dict(c=(84, 92), rot=-10, feet=feet,
                    hands=[(128, 96, False), (36, 42, True)], arms=[((98, 84), (126, 95))],
                    tails=tails_for(0.8, 'hang', 1.2), eyes='determined', look=(4, 0),
                    extra=[mini_kunai(36, 42, -130)])
    return dict(c=(86, 92), rot=-6, feet=feet,
                hands=[(30, 48, False), (134, 98, True)], arms=[((64, 64), (32, 50))],
                tails=tails_for(0.2, 'hang', 1.2), eyes='determined', look=(4, 0),
                back_extra=[mini_kunai(30, 48, -140)])


def hurt_pose():
    # knocked back, squeezed eyes, little impact stars
    stars = [path(pts_d(star_pts(136, 30, 12, 5)), PAL['spark'], OUT, 3),
             path(pts_d(star_pts(148, 64, 8, 3.5)), PAL['spark'], OUT, 3),
             path(pts_d(star_pts(112, 14, 7, 3)), '#ffffff', OUT, 3)]
    stars += speed_lines([(146, 96, 154, 100), (142, 112, 152, 120)], '#ffffff', 3)
    return dict(c=(76, 92), rot=-14, scale=(1.08, 0.93), feet=[(56, 146, -30), (104, 140, 30)],
                hands=[(26, 60, False), (126, 52, True)], tails=tails_for(0.6, 'forward'), eyes='hurt',
                extra=stars)


def ghost_pose():
    """The soul rising from the body: pale and see-through, with a wispy tail and a halo."""
    G = GHOST
    tail = [path('M52 118 Q40 150 70 150 Q62 138 82 136 Q92 150 110 140 Q100 132 112 118 Z', G['shade'], G['line'], 4)]
    halo = [ellipse(82, 28, 28, 7, None, '#ffe27a', 5)]
    return dict(c=(82, 84), scale=(0.96, 0.96), ghost=True, back_extra=tail, extra=halo,
                hands=[(36, 96, False), (128, 94, True)], tails=tails_for(1.0, 'hang', 1.5), eyes='closed',
                opacity=0.72)


def dead_pose():
    # lying on his back, crosses for eyes
    return dict(c=(84, 104), rot=-90, scale=(0.92, 1.05), feet=[(132, 98, -80), (146, 112, -60)],
                hands=[(86, 64, False), (52, 146, True)], tails=[[(-R * 0.86 - 8, -R * 0.56 + 14), (-R * 0.8 - 6, -R * 0.56 + 34),
                                                                  (-R * 0.7, -R * 0.56 + 54)],
                                                                 [(-R * 0.86 - 2, -R * 0.56 + 18), (-R * 0.6, -R * 0.56 + 38),
                                                                  (-R * 0.4, -R * 0.56 + 58)]],
                eyes='cross', look=(0, 0))


def celebrate_pose(i):
    # a little victory hop
    frames = [((82, 100), (1.1, 0.9), [(60, GROUND - 8.5, -8), (106, GROUND - 8.5, 8)], [(30, 116, False), (134, 118, True)], 'happy', []),
              ((82, 84), (0.95, 1.06), [(68, 146, 15), (98, 148, -15)], [(34, 44, False), (130, 40, True)], 'happy', []),
              ((82, 74), (1.0, 1.0), [(66, 128, -20), (100, 130, 20)], [(30, 30, False), (134, 28, True)], 'happy',
               [path(sparkle_d(22, 104, 10), PAL['spark'], OUT, 3), path(sparkle_d(144, 100, 12), PAL['spark'], OUT, 3),
                path(sparkle_d(140, 12, 8), '#ffffff', OUT, 3)]),
              ((82, 88), (0.97, 1.03), [(64, 144, 0), (100, 146, 0)], [(32, 60, False), (132, 56, True)], 'happy', [])]
    c, sc, ft, hd, ey, ex = frames[i]
    return dict(c=c, scale=sc, feet=ft, hands=hd, tails=tails_for(i * 1.4, 'up' if i in (1, 2) else 'hang'),
                eyes=ey, extra=ex)


def ball_parts(pal=PAL, spin=0, tail_phase=None, outfit=None, grads=None):
    """Rolled up with a dough swirl, centred on (80, 82). `spin` turns the
    swirl (degrees, clockwise rolls to the right); `tail_phase` lets the
    headband tails flutter instead of the still pose."""
    b = []
    b.append(circle(80, 82, 60, pal['band'], pal['line'], SW))
    b.append(circle(80, 82, 52, pal['shade']))
    b.append(circle(75, 76, 46, pal['body']))
    sp = []
    for k in range(46):
        t = k / 45
        a = t * 3.2 * math.pi
        rr = 6 + 34 * t
        sp.append((80 + rr * math.cos(a), 82 + rr * math.sin(a)))
    d = smooth_d(sp, closed=False)
    turn = 'rotate(%s 80 82)' % n(spin) if spin else None
    swirl = [path(d, None, pal['line'], 19), path(d, None, pal['dough'], 11),
             path(d, None, pal['dough_shade'], 3.5, transform='translate(1.5 2.5)')]
    b += [g(swirl, transform=turn)] if turn else swirl
    if outfit:
        b += outfit.ball_layer(pal, spin, grads)
    b.append(ellipse(58, 52, 11, 5, pal['hi'], transform='rotate(-35 58 52)'))
    b.append(circle(80, 82, 52, None, pal['line'], 4))
    if tail_phase is None:
        b.append(tail_ribbon([(26, 62), (19, 50), (12, 56), (9, 44)], 12, 7, pal['band'], pal['line'], 4))
        b.append(tail_ribbon([(26, 70), (17, 78), (12, 72), (8, 84)], 12, 7, pal['band'], pal['line'], 4))
    else:
        for k, (y0, dy) in enumerate(((62, -1), (70, 1))):
            pts = [(26, y0)]
            for j in range(1, 4):
                pts.append((26 - 7 * j, y0 + dy * 4 * j + 4 * math.sin(tail_phase - j * 1.2 - k)))
            b.append(tail_ribbon(pts, 12, 7, pal['band'], pal['line'], 4))
    b.append(circle(80, 82, 60, None, pal['line'], SW))
    b.append(circle(24, 66, 9, pal['band'], pal['line'], 4))
    return b


def make():
    for i in range(6):
        draw(run_pose(i), 'run_%d' % i)
    for i in range(2):
        draw(idle_pose(i), 'idle_%d' % i)
    draw(jump1_pose(), 'jump_1')
    draw(jump2_pose(), 'jump_2')
    draw(fall_pose(), 'fall')
    draw(throw_pose(), 'throw')
    # teleport: hands in a seal, smoke and sparkles
    ex = puff(38, 136, 22) + puff(122, 137, 22) + puff(82, 141, 18)
    ex += [path(sparkle_d(28, 46, 11), PAL['spark'], OUT, 3), path(sparkle_d(138, 30, 9), PAL['spark'], OUT, 3),
           path(sparkle_d(142, 100, 7), PAL['spark'], OUT, 3)]
    draw(dict(c=(82, 88), scale=(0.94, 1.08), feet=[(70, 140, 0), (96, 140, 0)],
              hands=[(112, 102, True), (122, 96, True)], tails=tails_for(0.3, 'down', 0.6), eyes='closed',
              extra=ex, opacity=None), 'teleport')
    write('zadoziz/ball', SIZE, SIZE, ball_parts())
    draw(hurt_pose(), 'hurt')
    draw(dead_pose(), 'dead')
    draw(ghost_pose(), 'ghost')
    for i in range(4):
        draw(celebrate_pose(i), 'celebrate_%d' % i)
    # kunai 60x20 pointing right
    k = []
    k.append(circle(9.5, 10, 5.5, None, OUT, 6))
    k.append(circle(9.5, 10, 5.5, None, '#8e9bb0', 2.5))
    k.append(rect(13, 6.5, 19, 7, PAL['band'], OUT, 3, rx=2))
    for x in (17, 22, 27):
        k.append(line(x, 7, x + 2, 13, PAL['band_shade'], 1.8))
    k.append(path('M31 10 L38 3.5 L58 10 L38 16.5 Z', '#d3dce8', OUT, 3))
    k.append(path('M38 10 L58 10 L38 16.5 Z', '#8e9bb0'))
    k.append(path('M31 10 L38 3.5 L58 10 L38 16.5 Z', None, OUT, 3))
    write('zadoziz/kunai', 60, 20, k)
