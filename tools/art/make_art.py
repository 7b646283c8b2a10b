#!/usr/bin/env python3
"""Regenerates every SVG under assets/sprites/{world,zadoziz,ui,food,enemies}.

Usage: python3 tools/art/make_art.py [group ...]
Groups: world ui zadoziz food enemies common (default: all).
Python 3 standard library only; the written SVGs are what the game loads.
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit  # noqa: E402

GROUPS = {
    'world': ['look_street', 'look_water', 'look_canyon', 'look_sky', 'look_noodle'],
    'common': ['common'],
    'zadoziz': ['zadoziz'],
    'ui': ['ui'],
    'food': ['food'],
    'enemies': ['enemies'],
}


def main(argv):
    groups = argv or list(GROUPS)
    for grp in groups:
        for mod in GROUPS[grp]:
            try:
                m = importlib.import_module(mod)
            except ModuleNotFoundError as e:
                if e.name == mod:
                    print('skip %s (not written yet)' % mod)
                    continue
                raise
            m.make()
    print('%d files written' % len(svgkit.WRITTEN))


if __name__ == '__main__':
    main(sys.argv[1:])
