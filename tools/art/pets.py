"""The twelve pets (items 301..312): small round companions that run behind
the figure. 90x90, facing right, feet on y = 86 (4 px above the bottom edge).
Four-legged pets share one body plan, birds (and the frog) another; each
pet adds its ears, face, tail and extras. Writes assets/sprites/pets/<key>/
run_0..3, jump, fall, idle_0..1 and data/anim/pets/<key>.json."""
import math
from svgkit import *  # noqa: F401,F403
from animsets import cond, state, trans, write_set

S = 90
GROUND = 86
SW = 4.5
PINK = '#ff9bb5'
BLACK = '#2b2430'


def poses():
    """name -> pose: bob (px up), rot (deg), legs (phase per leg or None),
    eyes, tail swing, ear lift, wing flap."""
    out = {}
    for i in range(4):
        ph = 2 * math.pi * i / 4
        out['run_%d' % i] = dict(bob=2.5 - 2.5 * math.cos(2 * ph), rot=-3 * math.sin(ph), ph=ph, mode='run',
                                 eyes='open', tail=math.sin(ph), ear=0.5 + 0.5 * math.sin(ph), flap=math.sin(ph))
    out['jump'] = dict(bob=4, rot=-12, ph=0, mode='jump', eyes='open', tail=-1, ear=-1, flap=1)
    out['fall'] = dict(bob=2, rot=8, ph=0, mode='fall', eyes='wide', tail=1, ear=1.5, flap=-1)
    out['idle_0'] = dict(bob=0, rot=0, ph=0, mode='stand', eyes='open', tail=0.3, ear=0, flap=0, breathe=0)
    out['idle_1'] = dict(bob=0, rot=0, ph=0, mode='stand', eyes='closed', tail=-0.3, ear=0.2, flap=0.2, breathe=1)
    return out


def eye(x, y, r, kind, col=BLACK, lid=OUT):
    if kind == 'closed':
        return [path('M%s %s Q%s %s %s %s' % (n(x - r), n(y), n(x), n(y + r * 0.9), n(x + r), n(y)), None, lid, 3)]
    rr = r * (1.15 if kind == 'wide' else 1)
    return [ellipse(x, y, rr * 0.8, rr, col), circle(x + rr * 0.25, y - rr * 0.4, rr * 0.32, '#ffffff')]


def limb(x0, y0, x1, y1, col, w=9):
    return [line(x0, y0, x1, y1, OUT, w + 2 * SW), line(x0, y0, x1, y1, col, w)]


# ---------------------------------------------------------------- four-legged pets

def quad_legs(pose, col, hips, length=13):
    """Feet positions for the four legs (back far, front far, back near, front near)."""
    m = pose['mode']
    out = []
    for k, (hx, hy) in enumerate(hips):
        far = k < 2
        front = k % 2 == 1
        if m == 'run':
            a = pose['ph'] + (0 if front else math.pi) + (0.6 if far else 0)
            fx = hx + 7 * math.cos(a)
            fy = hy + length - max(0.0, math.sin(a)) * 5
        elif m == 'jump':
            fx, fy = (hx + 9, hy + length - 4) if front else (hx - 9, hy + length - 3)
        elif m == 'fall':
            fx, fy = hx + (3 if front else -2), hy + length + 2
        else:
            fx, fy = hx + (1 if front else -1), hy + length
        c = darker(col, 0.18) if far else col
        out.append(limb(hx, hy, fx, fy, c))
    return out


def quad(look, pose):
    """A chubby four-legged pet. look: body, shade, belly, and hooks taking
    (pose, head centre) for ears/face/tail/extras."""
    bob = pose['bob']
    br = 1 + 0.03 * pose.get('breathe', 0)
    bx, by = 38, 62 - bob
    hx, hy = 60, 44 - bob
    o = []
    hips = [(28, by + 8), (48, by + 8), (26, by + 10), (50, by + 10)]
    length = GROUND - 4.5 - (by + 10) + (bob * 0.2 if pose['mode'] == 'run' else 0)
    if pose['mode'] in ('jump', 'fall'):
        length *= 0.8     # tucked up in the air
    if look.get('short_legs'):
        length -= 3
    legs = quad_legs(pose, look['leg'] if 'leg' in look else look['shade'], hips, length)
    o += legs[0] + legs[1]
    o += look.get('tail', lambda p, b: [])(pose, (bx - 22, by - 4))
    o += look.get('back', lambda p, b, h: [])(pose, (bx, by), (hx, hy))
    o.append(ellipse(bx, by, 25 * br, 17 * br, look['shade'], OUT, SW))
    o.append(ellipse(bx - 2, by - 3, 21 * br, 12.5 * br, look['body']))
    if look.get('belly'):
        o.append(ellipse(bx + 6, by + 8, 13, 6, look['belly']))
    o.append(ellipse(bx, by, 25 * br, 17 * br, None, OUT, SW))
    o += look.get('body_extra', lambda p, b: [])(pose, (bx, by))
    o += legs[2] + legs[3]
    o += look.get('ears_back', lambda p, h: [])(pose, (hx, hy))
    o.append(circle(hx, hy, 19, look['shade'], OUT, SW))
    o.append(circle(hx - 2, hy - 2.5, 15.5, look['body']))
    o.append(ellipse(hx - 8, hy - 12, 5, 2.5, lighter(look['body'], 0.45), transform='rotate(-30 %s %s)' % (n(hx - 8), n(hy - 12))))
    o += look.get('face', lambda p, h: [])(pose, (hx, hy))
    o.append(circle(hx, hy, 19, None, OUT, SW))
    o += look.get('ears', lambda p, h: [])(pose, (hx, hy))
    return g(o, transform='rotate(%s %s %s)' % (n(pose['rot']), n(bx), n(by)))


def cute_face(pose, h, eye_col=BLACK, cheeks=PINK, muzzle=None, nose=BLACK, mouth=True):
    x, y = h
    o = []
    if muzzle:
        o.append(ellipse(x + 10, y + 6, 9, 7, muzzle))
    o += eye(x + 2, y - 3, 3.6, pose['eyes'], eye_col) + eye(x + 13, y - 3, 3.6, pose['eyes'], eye_col)
    if cheeks:
        o += [ellipse(x - 4, y + 6, 3.5, 2.2, cheeks, opacity=0.8)]
    if nose:
        o.append(ellipse(x + 16, y + 3.5, 3, 2.2, nose))
    if mouth:
        o.append(path('M%s %s Q%s %s %s %s' % (n(x + 10), n(y + 8), n(x + 13), n(y + 11), n(x + 16), n(y + 8)),
                      None, OUT, 2.2))
    return o


# ---------------------------------------------------------------- birds and the frog: one round body

def round_body(look, pose):
    bob = pose['bob']
    br = 1 + 0.03 * pose.get('breathe', 0)
    tall = look.get('tall', 1.0)
    cx, cy = 45, 57 - bob - 25 * (tall - 1)
    r = 25
    o = []
    m = pose['mode']
    feet = []
    for k, off in enumerate((-8, 8)):
        if m == 'run':
            a = pose['ph'] + k * math.pi
            fx, lift = cx + off + 5 * math.cos(a), max(0.0, math.sin(a)) * 5
        elif m == 'jump':
            fx, lift = cx + off - 4, 6
        elif m == 'fall':
            fx, lift = cx + off + 2, -1
        else:
            fx, lift = cx + off, 0
        feet.append((fx, GROUND - 3.5 - lift))
    foot_col = look.get('foot', '#ff9a3c')
    for fx, fy in feet:
        if look.get('frog_feet'):
            o.append(ellipse(fx, fy, 9, 4, foot_col, OUT, 3.5))
        else:
            o.append(line(fx, cy + r * tall - 6, fx, fy - 2, OUT, 7))
            o.append(path('M%s %s l9 1 l-4 -5 Z' % (n(fx - 3), n(fy)), foot_col, OUT, 3))
    o += look.get('back', lambda p, c: [])(pose, (cx, cy))
    o.append(ellipse(cx, cy, r * br, r * tall * 1.02 / br, look['shade'], OUT, SW))
    o.append(ellipse(cx - 3, cy - 4, (r - 5) * br, (r * tall - 6) / br, look['body']))
    o.append(ellipse(cx - 12, cy - 15, 6, 3, lighter(look['body'], 0.5), transform='rotate(-35 %s %s)' % (n(cx - 12), n(cy - 15))))
    o += look.get('front', lambda p, c: [])(pose, (cx, cy))
    o.append(ellipse(cx, cy, r * br, r * tall * 1.02 / br, None, OUT, SW))
    o += look.get('top', lambda p, c: [])(pose, (cx, cy))
    return g(o, transform='rotate(%s %s %s)' % (n(pose['rot'] * 0.7), n(cx), n(cy)))


def wing(pose, x, y, col, line_col=OUT, size=1.0):
    a = -25 * pose['flap']
    d = 'M0 0 Q-16 2 -20 14 Q-8 16 0 8 Z'
    return [path(d, col, line_col, 3.5, transform='translate(%s %s) rotate(%s) scale(%s)' % (n(x), n(y), n(a), n(size)))]


def beak(x, y, col='#ff9a3c', w=9, h=5):
    return [path('M%s %s L%s %s L%s %s Z' % (n(x), n(y - h), n(x + w), n(y), n(x), n(y + h)), col, OUT, 3)]


# ---------------------------------------------------------------- the pets

def tail_line(pose, base, col, ang0, length=14, w=6, curl=0, tip=None):
    x, y = base
    a = math.radians(ang0 + 18 * pose['tail'])
    ex, ey = x + length * math.cos(a), y + length * math.sin(a)
    mx, my = (x + ex) / 2 + curl * math.sin(a), (y + ey) / 2 - curl * math.cos(a)
    d = 'M%s %s Q%s %s %s %s' % (n(x + 4), n(y + 2), n(mx), n(my), n(ex), n(ey))
    o = [path(d, None, OUT, w + 2 * SW), path(d, None, col, w)]
    if tip:
        o.append(circle(ex, ey, w * 0.75, tip, OUT, 3))
    return o


def puppy():
    body, shade, ear = '#e6ad6e', '#c0854a', '#8a5a34'

    def ears(p, h):
        x, y = h
        sw = 6 * p['ear']
        return [path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (n(x - 14), n(y - 12), n(x - 26), n(y - 2 - sw), n(x - 20),
                                                             n(y + 12 - sw), n(x - 12), n(y + 6), n(x - 6), n(y - 14)),
                     ear, OUT, 3.5)]
    return dict(body=body, shade=shade, belly='#fff0d8', ears=ears,
                face=lambda p, h: cute_face(p, h, muzzle='#fff0d8'),
                tail=lambda p, b: tail_line(p, b, shade, -140, 12, 6, 3),
                body_extra=lambda p, b: [circle(b[0] - 6, b[1] - 6, 5, '#8a5a34', opacity=0.9)])


def kitten():
    body, shade = '#b8b2cc', '#8f88a8'

    def ears(p, h):
        x, y = h
        o = []
        for ex in (-8, 8):
            tip = (x + ex - 1, y - 26 - 2 * p['ear'])
            o.append(poly([(x + ex - 8, y - 12), tip, (x + ex + 7, y - 15)], shade, OUT, 3.5))
            o.append(poly([(x + ex - 4, y - 14), (tip[0], tip[1] + 6), (x + ex + 3, y - 15)], PINK))
        return o

    def face(p, h):
        x, y = h
        o = cute_face(p, h, nose=PINK)
        for dy in (-1, 3):
            o.append(line(x + 19, y + 5 + dy, x + 26, y + 3 + dy * 2, OUT, 1.5))
        o.append(path('M%s %s l0 6 M%s %s l0 5' % (n(x - 2), n(y - 17), n(x + 4), n(y - 18)), None, shade, 2.5))
        return o
    return dict(body=body, shade=shade, belly='#eeeaf6', ears=ears, face=face,
                tail=lambda p, b: tail_line(p, b, shade, -120, 22, 6, 8),
                body_extra=lambda p, b: [path('M%s %s q3 8 0 14 M%s %s q3 8 0 14' % (n(b[0] - 10), n(b[1] - 14),
                                                                                     n(b[0]), n(b[1] - 15)),
                                              None, shade, 3)])


def chick():
    body, shade = '#ffe14a', '#f0b429'
    return dict(body=body, shade=shade, kind='round',
                front=lambda p, c: wing(p, c[0] - 4, c[1] + 2, shade) + eye(c[0] + 10, c[1] - 7, 3.8, p['eyes'])
                + beak(c[0] + 20, c[1] - 1) + [ellipse(c[0] + 6, c[1] + 4, 3.5, 2.2, PINK, opacity=0.8)],
                top=lambda p, c: [path('M%s %s q-2 -10 5 -12 q-1 6 2 8 q2 -7 8 -5 q-5 4 -6 9' % (n(c[0] - 4), n(c[1] - 22)),
                                       body, OUT, 3)])


def piglet():
    body, shade = '#ffb3c2', '#f08aa2'

    def ears(p, h):
        x, y = h
        return [poly([(x - 12, y - 10), (x - 14, y - 24 + 2 * p['ear']), (x - 2, y - 17)], shade, OUT, 3.5),
                poly([(x + 4, y - 17), (x + 10, y - 26 + 2 * p['ear']), (x + 14, y - 11)], shade, OUT, 3.5)]

    def face(p, h):
        x, y = h
        return (eye(x + 1, y - 4, 3.4, p['eyes']) + eye(x + 11, y - 4, 3.4, p['eyes'])
                + [ellipse(x + 16, y + 5, 6.5, 5, '#ff9ab0', OUT, 3), ellipse(x + 14, y + 5, 1.4, 2, '#b0506a'),
                   ellipse(x + 18.5, y + 5, 1.4, 2, '#b0506a'), ellipse(x - 5, y + 6, 3.5, 2.2, '#ff7a9a', opacity=0.8)])

    def tail(p, b):
        x, y = b
        d = 'M%s %s q-6 -2 -6 -7 q0 -5 5 -4 q3 2 0 5 q-3 2 -7 -1' % (n(x + 3), n(y + 2))
        return [path(d, None, OUT, 8), path(d, None, shade, 3)]
    return dict(body=body, shade=shade, ears=ears, face=face, tail=tail, short_legs=True)


def bunny():
    body, shade = '#f7f3ee', '#d9d0c6'

    def ears(p, h):
        x, y = h
        o = []
        for k, (ex, lean) in enumerate(((-7, -14), (4, -4))):
            a = lean - 10 * p['ear']
            tr = 'translate(%s %s) rotate(%s)' % (n(x + ex), n(y - 12), n(a))
            o.append(ellipse(0, -12, 6, 13, shade if k == 0 else body, OUT, 3.5, transform=tr))
            o.append(ellipse(0, -12, 2.8, 8.5, PINK, transform=tr))
        return o

    def tail(p, b):
        x, y = b
        return [circle(x + 2, y + 1 - 2 * p['tail'], 7, '#ffffff', OUT, 3.5)]
    return dict(body=body, shade=shade, ears_back=ears, tail=tail,
                face=lambda p, h: cute_face(p, h, nose=PINK))


def frog():
    body, shade = '#72c64e', '#4f9a36'

    def top(p, c):
        x, y = c
        o = []
        for ex in (-2, 14):
            o.append(circle(x + ex, y - 22, 9, body, OUT, SW))
            o += eye(x + ex + 1, y - 22, 4.2, p['eyes'])
        return o

    def front(p, c):
        x, y = c
        return [ellipse(x + 4, y + 10, 15, 10, '#d8f0b0'),
                path('M%s %s Q%s %s %s %s' % (n(x + 2), n(y - 4), n(x + 12), n(y + 4), n(x + 24), n(y - 6)), None, OUT, 3),
                ellipse(x - 2, y - 2, 3.5, 2.2, PINK, opacity=0.8)]
    return dict(body=body, shade=shade, kind='round', foot=shade, frog_feet=True, top=top, front=front)


def penguin():
    body, shade = '#3a4560', '#262e44'

    def front(p, c):
        x, y = c
        return ([ellipse(x + 7, y + 5, 15, 23, '#ffffff')] + wing(p, x - 8, y + 2, shade, size=1.2)
                + eye(x + 10, y - 8, 3.6, p['eyes']) + beak(x + 20, y - 2, '#ff9a3c', 8, 4)
                + [ellipse(x + 5, y + 1, 3.5, 2.2, PINK, opacity=0.8)])
    return dict(body=body, shade=shade, kind='round', front=front, tall=1.18)


def fox():
    body, shade = '#f2843a', '#cc5e22'

    def ears(p, h):
        x, y = h
        o = []
        for ex in (-8, 7):
            tip = (x + ex - 2, y - 28 - 2 * p['ear'])
            o.append(poly([(x + ex - 8, y - 11), tip, (x + ex + 7, y - 15)], body, OUT, 3.5))
            o.append(poly([(x + ex - 4, y - 21), tip, (x + ex + 1, y - 22)], BLACK))
        return o

    def tail(p, b):
        x, y = b
        a = 12 * p['tail']
        tr = 'translate(%s %s) rotate(%s)' % (n(x + 6), n(y), n(40 + a))
        d = 'M0 0 Q-12 -14 -26 -8 Q-30 2 -22 8 Q-10 10 0 6 Z'
        return [g([path(d, body, OUT, SW), path('M-22 -8 Q-30 2 -22 8 Q-18 0 -22 -8 Z', '#ffffff')], transform=tr)]
    return dict(body=body, shade=shade, belly='#fff4e6', ears=ears, tail=tail,
                face=lambda p, h: [path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (n(h[0] + 2), n(h[1] + 2), n(h[0] + 14), n(h[1] - 2),
                                                                              n(h[0] + 19), n(h[1] + 4), n(h[0] + 10), n(h[1] + 16),
                                                                              n(h[0] + 2), n(h[1] + 2)), '#fff4e6')]
                + cute_face(p, h, cheeks=None))


def pandacub():
    body, shade = '#fbfbf8', '#d5d8de'

    def ears(p, h):
        x, y = h
        return [circle(x - 12, y - 14, 7, BLACK, OUT, 3), circle(x + 8, y - 17, 7, BLACK, OUT, 3)]

    def face(p, h):
        x, y = h
        return ([ellipse(x + 2, y - 2, 5.5, 7, BLACK, transform='rotate(25 %s %s)' % (n(x + 2), n(y - 2))),
                 ellipse(x + 13, y - 2, 5.5, 7, BLACK, transform='rotate(-25 %s %s)' % (n(x + 13), n(y - 2)))]
                + eye(x + 2, y - 3, 2.8, p['eyes'], '#ffffff', '#ffffff')
                + [ellipse(x + 16, y + 5, 3, 2.2, BLACK),
                   path('M%s %s Q%s %s %s %s' % (n(x + 11), n(y + 9), n(x + 14), n(y + 12), n(x + 17), n(y + 9)), None, OUT, 2.2)]
                + eye(x + 13, y - 3, 2.8, p['eyes'], '#ffffff', '#ffffff'))
    return dict(body=body, shade=shade, leg=BLACK, ears_back=ears, face=face,
                body_extra=lambda p, b: [path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
                    n(b[0] + 8), n(b[1] - 15), n(b[0] + 18), n(b[1] - 8), n(b[0] + 16), n(b[1] + 12),
                    n(b[0] + 6), n(b[1] + 2), n(b[0] + 8), n(b[1] - 15)), BLACK, OUT, 3)],
                tail=lambda p, b: [circle(b[0] + 2, b[1], 5, BLACK, OUT, 3)])


def turtle():
    skin, skin_shade, shell, shell_shade = '#9ad66a', '#6fae44', '#5a9a3a', '#3f7a2a'

    def shell_fn(p, b):
        x, y = b
        o = [path('M%s %s Q%s %s %s %s Z' % (n(x - 27), n(y + 6), n(x), n(y - 34), n(x + 27), n(y + 6)), shell, OUT, SW),
             path('M%s %s Q%s %s %s %s Z' % (n(x - 20), n(y + 2), n(x), n(y - 22), n(x + 20), n(y + 2)), shell_shade)]
        for hx, hy in ((-10, -8), (6, -10), (-1, -1), (15, -2), (-17, 0)):
            o.append(path(pts_d([(x + hx + 5 * math.cos(math.radians(a)), y + hy + 4.2 * math.sin(math.radians(a)))
                                 for a in range(0, 360, 60)]), '#8cc654', OUT, 2))
        o.append(path('M%s %s L%s %s' % (n(x - 28), n(y + 6), n(x + 28), n(y + 6)), None, '#e8d48a', 6))
        o.append(path('M%s %s L%s %s' % (n(x - 28), n(y + 6), n(x + 28), n(y + 6)), None, OUT, 2))
        return o
    return dict(body=skin, shade=skin_shade, body_extra=shell_fn, short_legs=True,
                tail=lambda p, b: tail_line(p, b, skin_shade, 170, 8, 5),
                face=lambda p, h: cute_face(p, h, nose=None))


def owl():
    body, shade = '#a87c52', '#7f5a36'

    def front(p, c):
        x, y = c
        o = [ellipse(x + 6, y + 8, 13, 13, '#f4e2c0')]
        for k in range(3):
            o.append(path('M%s %s q3 3 6 0' % (n(x + 1 + 4 * k), n(y + 6 + 4 * (k % 2))), None, '#c9a26a', 2))
        o += wing(p, x - 10, y, shade, size=1.1)
        for ex in (4, 18):
            o.append(circle(x + ex, y - 9, 8, '#ffe27a', OUT, 3))
            o += eye(x + ex + 1, y - 9, 4, p['eyes'])
        o += beak(x + 10, y - 2, '#ff9a3c', 5, 4)
        return o

    def top(p, c):
        x, y = c
        return [poly([(x - 8, y - 20), (x - 10, y - 31 - 2 * p['ear']), (x - 1, y - 23)], shade, OUT, 3),
                poly([(x + 16, y - 23), (x + 22, y - 32 - 2 * p['ear']), (x + 23, y - 18)], shade, OUT, 3)]
    return dict(body=body, shade=shade, kind='round', front=front, top=top)


def dragon():
    body, shade, belly, wingc, spike = '#7fd88a', '#52b066', '#fff0c0', '#b48cf0', '#ff9a3c'

    def back(p, b, h):
        x, y = b
        a = -30 * p['flap']
        d = 'M0 0 Q-4 -22 -22 -26 Q-16 -16 -24 -12 Q-14 -8 -18 0 Z'
        return [path(d, wingc, OUT, 3.5, transform='translate(%s %s) rotate(%s)' % (n(x + 2), n(y - 10), n(a)))]

    def body_extra(p, b):
        x, y = b
        return [poly([(x - 16 + 10 * k, y - 14 + (2 if k == 1 else 0)), (x - 12 + 10 * k, y - 24), (x - 7 + 10 * k, y - 15)],
                     spike, OUT, 3) for k in range(3)]

    def ears(p, h):
        x, y = h
        return [path('M%s %s q-4 -10 -10 -12 q8 0 14 8 Z' % (n(x - 6), n(y - 14)), '#fff4de', OUT, 3),
                path('M%s %s q0 -10 -4 -14 q8 3 10 12 Z' % (n(x + 5), n(y - 17)), '#fff4de', OUT, 3)]

    def tail(p, b):
        x, y = b
        o = tail_line(p, (x + 2, y + 2), shade, 160, 14, 7, -4)
        a = math.radians(160 + 18 * p['tail'])
        ex, ey = x + 2 + 14 * math.cos(a), y + 2 + 14 * math.sin(a)
        o.append(poly([(ex + 2, ey - 5), (ex - 9, ey - 2), (ex + 1, ey + 6)], spike, OUT, 3))
        return o
    return dict(body=body, shade=shade, belly=belly, back=back, body_extra=body_extra, ears=ears, tail=tail,
                face=lambda p, h: cute_face(p, h, nose=None, muzzle=lighter(body, 0.35))
                + [circle(h[0] + 16, h[1] + 3, 1.3, OUT), circle(h[0] + 12, h[1] + 3.5, 1.3, OUT)])


PETS = [('puppy', puppy), ('kitten', kitten), ('chick', chick), ('piglet', piglet), ('bunny', bunny),
        ('frog', frog), ('penguin', penguin), ('fox', fox), ('pandacub', pandacub), ('turtle', turtle),
        ('owl', owl), ('dragon', dragon)]


def anim_set(key):
    f = lambda *names: ['pets/%s/%s' % (key, nm) for nm in names]  # noqa: E731
    states = {'Run': state(f('run_0', 'run_1', 'run_2', 'run_3'), 12),
              'Jump': state(f('jump'), 8),
              'Fall': state(f('fall'), 8),
              'Idle': state(f('idle_0', 'idle_1'), 2)}
    up = [cond('OnFloor', 'false'), cond('Falling', 'false')]
    down = [cond('Falling', 'true')]
    landed = [cond('OnFloor', 'true')]
    t = [trans('Run', 'Jump', up), trans('Run', 'Fall', down),
         trans('Idle', 'Jump', up), trans('Idle', 'Fall', down),
         trans('Jump', 'Fall', down), trans('Jump', 'Run', landed), trans('Fall', 'Run', landed)]
    write_set('pets/' + key, 'Run', states, {'OnFloor': True, 'Falling': False}, t)


def make():
    for key, fn in PETS:
        look = fn()
        draw_fn = round_body if look.get('kind') == 'round' else quad
        for name, pose in poses().items():
            write('pets/%s/%s' % (key, name), S, S, [draw_fn(look, pose)])
        anim_set(key)
