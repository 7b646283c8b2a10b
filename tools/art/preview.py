#!/usr/bin/env python3
"""Look at the art: stack one look's layers into a 1920x1080 screen PNG.

Usage: python3 tools/art/preview.py LOOK [--seam] [--out DIR]
Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert; writes PNGs
under /tmp/art_preview (never into the repository).  With --seam every layer
is drawn twice so that its right edge meets its left edge mid-screen.
Set ART_RENDER to a program taking "in.svg out.png" to use another rasteriser.
"""
import os
import subprocess
import sys

# prefer the real ImageMagick tools over any stand-ins earlier on PATH
IM = '/usr/bin/' if os.path.exists('/usr/bin/convert') else ''

HERE = os.path.dirname(os.path.abspath(__file__))
SPR = os.path.join(HERE, '..', '..', 'assets', 'sprites')
# layer, top y on the 1080-high screen (ground line at y = 850)
LAYERS = [('sky', 0), ('stars', 0), ('bigclouds', 40), ('smallclouds', 250),
          ('background', 150), ('midground', 350), ('foreground', 750)]


def render(svg, png):
    cmd = os.environ.get('ART_RENDER')
    if cmd:
        subprocess.check_call([cmd, svg, png], stdout=subprocess.DEVNULL)
    else:
        subprocess.check_call(['rsvg-convert', '-o', png, svg])


def main(argv):
    look = argv[0]
    seam = '--seam' in argv
    out = '/tmp/art_preview'
    if '--out' in argv:
        out = argv[argv.index('--out') + 1]
    os.makedirs(out, exist_ok=True)
    args = [IM + 'convert', '-size', '1920x1080', 'xc:black']
    for name, y in LAYERS:
        svg = os.path.join(SPR, 'world', look, name + '.svg')
        if not os.path.exists(svg):
            continue
        png = os.path.join(out, '%s_%s.png' % (look, name))
        render(svg, png)
        xs = [-1440, 960] if seam else [0]
        for x in xs:
            args += [png, '-geometry', '%+d%+d' % (x, y), '-composite']
    props = sorted(f for f in os.listdir(os.path.join(SPR, 'world', look)) if f.startswith('fg_'))
    x = 700
    if not seam:
        for f in props:
            png = os.path.join(out, '%s_%s.png' % (look, f[:-4]))
            render(os.path.join(SPR, 'world', look, f), png)
            h = int(subprocess.check_output([IM + 'identify', '-format', '%h %w', png]).split()[0])
            w = int(subprocess.check_output([IM + 'identify', '-format', '%h %w', png]).split()[1])
            args += [png, '-geometry', '+%d+%d' % (x, 850 - h + 6), '-composite']
            x += w + 60
    hero = os.path.join(SPR, 'zadoziz', 'run_0.svg')
    if os.path.exists(hero):
        png = os.path.join(out, 'hero.png')
        render(hero, png)
        args += [png, '-geometry', '+330+%d' % (850 - 156), '-composite']
    dst = os.path.join(out, '%s%s.png' % (look, '_seam' if seam else ''))
    subprocess.check_call(args + [dst])
    print(dst)


if __name__ == '__main__':
    main(sys.argv[1:])
