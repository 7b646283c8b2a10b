#!/usr/bin/env python3
"""Regenerates every SVG under assets/sprites/ (and the item and effect animation sets).

Usage: python3 tools/art/make_art.py [group ...]
Groups: world ui zadoziz food enemies common outfits pets weapons effects power frontend shop bosses
(default: all). The outfits, pets, weapons and effects groups also write their
animation sets under data/anim/.
Python 3 standard library only; the written SVGs are what the game loads.
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit  # noqa: E402
import animsets  # noqa: E402

GROUPS = {
    'world': ['look_street', 'look_water', 'look_canyon', 'look_sky', 'look_noodle'],
    'common': ['common'],
    'zadoziz': ['zadoziz'],
    'ui': ['ui'],
    'food': ['food'],
    'enemies': ['enemies', 'roster'],
    'outfits': ['outfits'],
    'pets': ['pets'],
    'weapons': ['weapons'],
    'effects': ['effects'],
    'power': ['power'],
    'frontend': ['frontend'],
    'shop': ['shop'],
    'bosses': ['bosses'],
}


def main(argv):
    groups = argv or list(GROUPS)
    unknown = [grp for grp in groups if grp not in GROUPS]
    if unknown:
        print('unknown group %s; groups: %s' % (', '.join(unknown), ' '.join(GROUPS)), file=sys.stderr)
        return 2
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
    print('%d pictures and %d animation sets written' % (len(svgkit.WRITTEN), len(animsets.WRITTEN)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
