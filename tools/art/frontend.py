"""The way into the game: the title's studio badge, the hub's rooms and furniture (shop counter,
dojo television, divider, desk, vault door, the moving floor strip), the story map's zone grounds,
path stones, nodes and locks, and the focus ring of keyboard menus.  No text: the game writes its own
words."""
import os

from svgkit import *  # noqa: F401,F403
import animsets as A

OUTL = OUT
WOOD, WOOD_S, WOOD_H = '#a8683a', '#7f4a26', '#c88a56'
CREAM, CREAM_S = '#fff4de', '#f0dcb6'
RED, RED_S = '#d8433a', '#a8302b'
GOLD, GOLD_S = '#ffcf3d', '#e09a1f'
STEEL, STEEL_S, STEEL_H = '#8e9bb3', '#5f6a82', '#c4cde0'
PINK, PINK_S = '#ff6fb5', '#d94a92'
W = 10


def badge():
    # a donut wearing a headband: the studio's mark on the splash
    o = [circle(200, 200, 170, '#ffb86b', OUTL, W), circle(200, 186, 150, '#ffcf8a'),
         circle(200, 200, 150, None, OUTL, 0), path('M58 170 Q200 60 342 170 Q330 250 200 250 Q70 250 58 170 Z', PINK, OUTL, W),
         circle(200, 190, 46, '#3b2a40', OUTL, W)]
    for i, (x, y) in enumerate([(120, 140), (170, 110), (250, 112), (290, 150), (140, 210), (270, 215)]):
        o.append(rect(x, y, 22, 8, ['#5fd1ff', '#fff07a', '#8cf07a'][i % 3], OUTL, 3, rx=4,
                      transform='rotate(%d %d %d)' % (i * 37, x, y)))
    o += [rect(40, 250, 320, 60, RED, OUTL, W, rx=20), path('M340 270 L392 250 L384 300 Z', RED, OUTL, W),
          path('M340 290 L396 312 L372 330 Z', RED_S, OUTL, W)]
    write('frontend/badge', 400, 400, o)


def backdrop():
    # the hub's wall: warm paper panels between dark posts, a frieze of lanterns on top
    o = [rect(0, 0, 2400, 1080, '#f6dfb6'), rect(0, 0, 2400, 160, '#7a3b2e'), rect(0, 150, 2400, 20, '#5e2b22')]
    for x in range(0, 2400, 300):
        o += [rect(x + 30, 220, 240, 560, '#fff3dc', OUTL, 8, rx=10),
              line(x + 150, 220, x + 150, 780, '#e8cfa2', 6), line(x + 30, 500, x + 270, 500, '#e8cfa2', 6),
              rect(x - 14, 160, 28, 920, WOOD, OUTL, 6)]
        o += [line(x + 150, 170, x + 150, 200, OUTL, 4), ellipse(x + 150, 230, 34, 44, RED, OUTL, 6),
              rect(x + 130, 186, 40, 10, GOLD_S, OUTL, 3), ellipse(x + 140, 222, 8, 16, '#ff8a7a')]
    o += [rect(0, 800, 2400, 280, '#b77a4a'), rect(0, 800, 2400, 18, OUTL)]
    for x in range(0, 2400, 200):
        o.append(line(x, 818, x - 60, 1080, '#a06a3e', 6))
    write('frontend/wall', 2400, 1080, o)


def floor_strip():
    o = [rect(5, 5, 1990, 150, WOOD, OUTL, W, rx=14), rect(12, 12, 1976, 40, WOOD_H, rx=10)]
    for x in range(100, 2000, 200):
        o.append(line(x, 56, x, 150, WOOD_S, 6))
    write('frontend/floor', 2000, 160, o)


def shop_counter():
    o = [rect(20, 120, 560, 60, PINK, OUTL, W, rx=16)]
    for i in range(7):
        o.append(path('M%d 180 q40 60 80 0' % (20 + i * 80), CREAM if i % 2 else PINK_S, OUTL, 6))
    o += [rect(40, 240, 520, 260, WOOD, OUTL, W, rx=10), rect(60, 260, 480, 90, '#cdefff', OUTL, 6, rx=8)]
    for i, c in enumerate(['#ffb86b', '#ff8fc8', '#b47a4a', '#ffe37a']):
        x = 110 + i * 115
        o += [circle(x, 310, 34, c, OUTL, 6), circle(x, 310, 11, '#cdefff', OUTL, 4)]
    o += [rect(30, 360, 540, 26, WOOD_H, OUTL, 6, rx=6), line(40, 20, 40, 130, OUTL, 8), line(560, 20, 560, 130, OUTL, 8)]
    write('frontend/shop_counter', 600, 500, o)


def tv():
    o = [rect(20, 20, 420, 300, '#3b2a40', OUTL, W, rx=30), rect(50, 48, 360, 240, '#6fd3ff', OUTL, 6, rx=16),
         path('M70 230 Q160 120 260 200 T390 160 L390 270 L70 270 Z', '#8cf07a'), circle(330, 100, 30, GOLD),
         rect(150, 320, 160, 40, WOOD, OUTL, 8, rx=6), rect(60, 356, 340, 36, WOOD_S, OUTL, 8, rx=8)]
    write('frontend/tv', 460, 400, o)
    # switching off: the picture shrinks to a line, then the screen goes dark
    base = [rect(20, 20, 420, 300, '#3b2a40', OUTL, W, rx=30), rect(150, 320, 160, 40, WOOD, OUTL, 8, rx=6),
            rect(60, 356, 340, 36, WOOD_S, OUTL, 8, rx=8)]
    write('frontend/tv_off_0', 460, 400, base + [rect(50, 48, 360, 240, '#1e1428', OUTL, 6, rx=16),
                                                 rect(60, 150, 340, 36, '#dff6ff', rx=18)])
    write('frontend/tv_off_1', 460, 400, base + [rect(50, 48, 360, 240, '#1e1428', OUTL, 6, rx=16),
                                                 circle(230, 168, 10, '#dff6ff')])


def divider():
    o = []
    for i in range(4):
        x = 10 + i * 110
        o += [rect(x, 20, 100, 420, CREAM, OUTL, 8, rx=6), line(x + 50, 30, x + 50, 430, CREAM_S, 5),
              path('M%d 140 q30 -50 60 0 q-30 40 -60 0 Z' % (x + 20), PINK if i % 2 else RED, OUTL, 4)]
    write('frontend/divider', 460, 460, o)


def desk():
    o = [rect(10, 150, 480, 40, WOOD_H, OUTL, W, rx=8), rect(40, 190, 40, 150, WOOD, OUTL, 8),
         rect(420, 190, 40, 150, WOOD, OUTL, 8), rect(120, 40, 170, 110, '#3b2a40', OUTL, 8, rx=10),
         rect(135, 54, 140, 78, '#9fe3ff', rx=6), path('M340 150 L350 70 L420 70 L430 150 Z', GOLD, OUTL, 8),
         rect(355, 40, 60, 34, GOLD_S, OUTL, 6, rx=8)]
    write('frontend/desk', 500, 350, o)


def vault():
    o = [rect(10, 10, 560, 640, STEEL_S, OUTL, W, rx=30), rect(40, 40, 500, 580, STEEL, OUTL, 8, rx=20),
         circle(290, 330, 150, STEEL_H, OUTL, W), circle(290, 330, 40, STEEL_S, OUTL, 8)]
    for a in range(0, 360, 60):
        o.append(rect(282, 190, 16, 100, STEEL_S, OUTL, 5, rx=6, transform='rotate(%d 290 330)' % a))
    for y in (100, 560):
        o.append(rect(500, y - 30, 50, 60, STEEL_S, OUTL, 6, rx=8))
    write('frontend/vault', 580, 660, o)


def treadmill_frames(name, w, h, belt_y, belt_h, post_h, k, frames=3):
    """A treadmill facing right: a belt whose stripes run back toward the left frame by frame, rollers
    at both ends, an upright post with its console at the front.  The belt's top edge is at belt_y,
    where the runner's feet go; k scales the rollers, the post and the console."""
    sw = max(4, int(8 * k))
    for f in range(frames):
        o = [rect(10 * k, belt_y, w - 20 * k, belt_h, '#3b2a40', OUTL, sw, rx=belt_h / 2)]
        step = 60 * k
        x = 30 * k + (frames - 1 - f) * step / frames
        while x < w - 40 * k:
            o.append(rect(x, belt_y + belt_h * 0.22, 22 * k, belt_h * 0.26, '#8a7a96', rx=4 * k))
            x += step
        for cx in (30 * k, w - 30 * k):
            o += [circle(cx, belt_y + belt_h / 2, belt_h * 0.42, STEEL, OUTL, max(3, int(5 * k))),
                  circle(cx, belt_y + belt_h / 2, belt_h * 0.14, OUTL)]
        px = w - 74 * k
        o += [rect(px, belt_y - post_h, 20 * k, post_h + 4 * k, STEEL_S, OUTL, sw, rx=6 * k),
              rect(px - 110 * k, belt_y - post_h + 24 * k, 126 * k, 14 * k, STEEL, OUTL, max(3, int(6 * k)), rx=7 * k),
              rect(px - 38 * k, belt_y - post_h - 26 * k, 96 * k, 44 * k, RED, OUTL, sw, rx=10 * k),
              rect(px - 26 * k, belt_y - post_h - 16 * k, 56 * k, 24 * k, '#8cf07a', OUTL, max(2, int(4 * k)), rx=5 * k),
              circle(px + 42 * k, belt_y - post_h - 4 * k, 7 * k, GOLD, OUTL, max(2, int(3 * k)))]
        write('frontend/%s_%d' % (name, f), w, h, o)
    A.loop('frontend/' + name, 'Run', ['frontend/%s_%d' % (name, f) for f in range(frames)], 14)


def treadmill():
    # his treadmill in the dojo (the belt's top on the floor line) and the pet's small one
    treadmill_frames('treadmill', 330, 200, 150, 36, 110, 1.0)
    treadmill_frames('mini_treadmill', 110, 80, 56, 16, 40, 0.3)


ZONES = [('#ffd8a8', '#f59e6b'), ('#bfe8ff', '#6fb7e8'), ('#ffe0a0', '#e8a05a'), ('#d0d8e0', '#9aa6b4'),
         ('#d7e2ee', '#8fa3bd'), ('#e6d9c9', '#b09a80'), ('#e0d0ff', '#8a6ad0'), ('#fff0b8', '#e8c060')]


def map_pieces():
    for i, (light, dark) in enumerate(ZONES):
        o = [rect(0, 0, 1920, 1080, light)]
        for k in range(6):
            x = 160 + k * 330
            o.append(path('M%d 1080 Q%d %d %d 1080 Z' % (x - 260, x, 640 + (k % 2) * 90, x + 260), dark, OUTL, 8))
        for k in range(5):
            o.append(circle(260 + k * 360, 200 + (k % 2) * 60, 60, '#ffffff', None, 0, opacity=0.6))
        write('frontend/zone_%d' % i, 1920, 1080, o)
    write('frontend/node', 140, 140, [circle(70, 76, 60, RED_S, OUTL, W), circle(70, 68, 56, RED),
                                      ellipse(52, 46, 22, 10, '#ff9a8a'), circle(70, 70, 60, None, OUTL, W)])
    write('frontend/stone', 40, 30, [ellipse(20, 15, 17, 11, CREAM_S, OUTL, 5)])
    write('frontend/lock', 120, 140, [path('M30 60 L30 40 Q60 0 90 40 L90 60', None, OUTL, 26),
                                      path('M30 60 L30 40 Q60 0 90 40 L90 60', None, STEEL, 12),
                                      rect(12, 56, 96, 76, GOLD, OUTL, W, rx=14), circle(60, 90, 12, OUTL),
                                      rect(55, 92, 10, 24, OUTL)])
    write('frontend/zone_lock', 260, 300, [path('M60 120 L60 80 Q130 -10 200 80 L200 120', None, OUTL, 44),
                                           path('M60 120 L60 80 Q130 -10 200 80 L200 120', None, STEEL, 24),
                                           rect(20, 110, 220, 170, GOLD, OUTL, 14, rx=26), circle(130, 180, 24, OUTL),
                                           rect(120, 184, 20, 50, OUTL)])
    write('frontend/empty', 16, 16, [])
    write('frontend/aura', 240, 240, [circle(120, 120, 112, None, GOLD, 10, opacity=0.55),
                                      circle(120, 120, 96, None, '#fff0a0', 6, opacity=0.45),
                                      circle(120, 120, 80, None, GOLD_S, 4, opacity=0.35)])
    write('ui/focus_ring', 200, 200, [rect(8, 8, 184, 184, None, '#ffffff', 14, rx=36),
                                      rect(8, 8, 184, 184, None, GOLD, 8, rx=36)])


def title_shuriken():
    # the title's big shuriken; its shine runs round the blades with a sparkle at each tip
    star = 'M190 100 L127 127 L100 190 L73 127 L10 100 L73 73 L100 10 L127 73 Z'
    blades = ['M100 100 L190 100 L127 73 Z', 'M100 100 L100 190 L127 127 Z',
              'M100 100 L10 100 L73 127 Z', 'M100 100 L100 10 L73 73 Z']
    shade = [path('M100 100 L186 100 L124 124 Z', STEEL_S), path('M100 100 L100 186 L76 124 Z', STEEL_S),
             path('M100 100 L14 100 L76 76 Z', STEEL_S), path('M100 100 L100 14 L124 76 Z', STEEL_S)]
    tips = [(178, 100), (100, 178), (22, 100), (100, 22)]

    def sparkle(x, y, r):
        return path('M%d %d L%d %d L%d %d L%d %d L%d %d L%d %d L%d %d L%d %d Z' % (
            x, y - r, x + r / 4, y - r / 4, x + r, y, x + r / 4, y + r / 4,
            x, y + r, x - r / 4, y + r / 4, x - r, y, x - r / 4, y - r / 4), '#ffffff', OUTL, 3)

    def frame(name, lit):
        body = [path(star, STEEL, OUTL, W)] + shade
        if lit is not None:
            body.append(g([path(blades[lit], '#ffffff')], opacity=0.8))
        body += [path(star, None, OUTL, W), circle(100, 100, 20, STEEL_H, OUTL, W), circle(100, 100, 7, OUTL)]
        if lit is not None:
            body.append(sparkle(tips[lit][0], tips[lit][1], 22))
        write('frontend/' + name, 200, 200, body)
    frame('title_shuriken', None)
    for i in range(4):
        frame('title_shuriken_shine_%d' % i, i)


GLOW = '#fff3a8'
PAD = 14


def outline(rel):
    # the hub's highlight around a tappable piece of furniture: its silhouette grown by a thick glowing
    # stroke, on a canvas padded so the picture's centre (and so its place in the hub) stays the same
    import re
    src = open(os.path.join(ROOT, 'assets', 'sprites', rel + '.svg')).read()
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', src)
    w, h = float(m.group(1)), float(m.group(2))
    body = src[src.index('>', src.index('<svg')) + 1:src.rindex('</svg>')]
    body = re.sub(r'fill="(?!none)[^"]*"', 'fill="%s"' % GLOW, body)
    body = re.sub(r'stroke="(?!none)[^"]*"', 'stroke="%s"' % GLOW, body)
    body = re.sub(r'stroke-width="[^"]*"', 'stroke-width="%d"' % (2 * PAD), body)
    body = re.sub(r'opacity="[^"]*"', '', body)
    # shapes without a stroke of their own still grow with the rest
    body = re.sub(r'<(path|rect|circle|ellipse|polygon)(?![^>]*stroke=)',
                  r'<\1 stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (GLOW, 2 * PAD), body)
    out = os.path.join(ROOT, 'assets', 'sprites', rel + '_outline.svg')
    with open(out, 'w') as fh:
        fh.write('<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
                 'width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>\n'
                 % (w + 2 * PAD, h + 2 * PAD, -PAD, -PAD, w + 2 * PAD, h + 2 * PAD, body))
    WRITTEN.append(rel + '_outline')


def dizzy(x, y, r=18):
    # the stars round a beaten boss's head
    return [path(sparkle_d(x, y, r), GOLD, OUTL, 4), path(sparkle_d(x + r * 1.8, y - r * 0.9, r * 0.7), GOLD, OUTL, 4)]


def map_bosses():
    """The story map's bosses, from the bosses' own pictures: the one to beat standing on the furthest
    open node (Sushi Vav in his truck's door; the submarine, Dode, Vuvi and the king's carriage play
    their own pictures) and each beaten one lying beside its node (the game dims those)."""
    import bosses as B
    for f, pose in enumerate(('idle0', 'idle1')):
        write('frontend/map_truck_%d' % f, 640, 380,
              B.truck_body() + [g(B.sushi_vav(pose), transform='translate(369 150) scale(0.75)')])
    write('frontend/map_truck_beaten', 640, 380,
          [g(B.truck_body() + [g(B.sushi_vav('dead'), transform='translate(369 150) scale(0.75)')],
             transform='rotate(-4 320 340)'),
           g(B.smoke(1), transform='translate(30 50)'), g(B.smoke(2), transform='translate(100 0) scale(0.8)')]
          + dizzy(400, 150))
    write('frontend/map_sub_beaten', 600, 380,
          [g(B.submarine(), transform='translate(20 50) rotate(-14 280 150)'),
           g(B.bubbles(1), transform='translate(10 80)'), g(B.bubbles(2), transform='translate(90 60) scale(0.8)'),
           g(B.smoke(2), transform='translate(420 60) scale(0.9)')] + dizzy(300, 120))
    write('frontend/map_vuvi_beaten', 320, 260,
          [g(B.vuvi('fall', False), transform='translate(20 292) rotate(-90)')] + dizzy(50, 116, 16))
    write('frontend/map_king_beaten', 640, 400,
          [g(B.carriage(), transform='translate(20 0) rotate(8 300 330)'), g(B.smoke(1), transform='translate(60 60)'),
           g(B.smoke(2), transform='translate(540 250) scale(0.7)')] + dizzy(410, 40))
    A.loop('frontend/map_truck', 'Idle', ['frontend/map_truck_0', 'frontend/map_truck_1'], 3)
    A.loop('frontend/map_sub', 'Idle', ['bosses/submarine'], 1)
    A.loop('frontend/map_barb', 'Idle', ['bosses/dode_run0', 'bosses/dode_run1'], 4)
    A.loop('frontend/map_vuvi', 'Idle', ['bosses/vuvi_fly_idle0', 'bosses/vuvi_fly_idle1'], 4)
    A.loop('frontend/map_king', 'Idle', ['bosses/carriage'], 1)


def make():
    title_shuriken()
    map_bosses()
    badge()
    backdrop()
    floor_strip()
    shop_counter()
    tv()
    divider()
    desk()
    vault()
    treadmill()
    map_pieces()
    for piece in ('shop_counter', 'tv', 'divider', 'desk'):
        outline('frontend/' + piece)
