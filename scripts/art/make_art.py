#!/usr/bin/env python3
"""Writes every sprite of the game under assets/sprites/ and the catalogue assets/catalog.json.

Run from anywhere: python3 scripts/art/make_art.py [group...]
Without arguments every group is rebuilt and the catalogue is rewritten whole.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')

import fish  # noqa: E402
import guns  # noqa: E402
import fx  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402
import screens  # noqa: E402
import chars  # noqa: E402
import maps  # noqa: E402
import rooms  # noqa: E402
import status  # noqa: E402
import levels  # noqa: E402

GROUPS = [('fish', fish), ('guns', guns), ('fx', fx), ('scenes', scenes), ('ui', ui), ('screens', screens),
          ('chars', chars), ('map', maps), ('rooms', rooms), ('status', status), ('levels', levels)]


def main():
    only = set(sys.argv[1:])
    cat_path = os.path.join(ASSETS, 'catalog.json')
    catalog = {}
    if only and os.path.exists(cat_path):
        with open(cat_path) as f:
            catalog = json.load(f)
    written = 0

    def out(name, group, svg, pivot=None):
        nonlocal written
        rel = 'sprites/%s/%s.svg' % (group, name)
        path = os.path.join(ASSETS, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(svg.text())
        entry = {'file': rel, 'w': round(svg.w_units, 3), 'h': round(svg.h_units, 3)}
        if pivot:
            entry['px'], entry['py'] = round(pivot[0], 3), round(pivot[1], 3)
        catalog[name] = entry
        written += 1

    for gname, mod in GROUPS:
        if only and gname not in only:
            continue
        mod.build(out)
    # hand-drawn sprites: their size comes from their width and height (px at 100 per unit)
    hand = os.path.join(ASSETS, 'sprites', 'hand')
    if os.path.isdir(hand):
        for fn in sorted(os.listdir(hand)):
            if not fn.endswith('.svg'):
                continue
            with open(os.path.join(hand, fn)) as f:
                head = f.read(2000)
            w = re.search(r'<svg[^>]*\swidth="([0-9.]+)', head)
            h = re.search(r'<svg[^>]*\sheight="([0-9.]+)', head)
            if not (w and h):
                print('skipping %s: no width/height on <svg>' % fn)
                continue
            catalog[fn[:-4]] = {'file': 'sprites/hand/' + fn, 'w': round(float(w.group(1)) / 100, 3),
                                'h': round(float(h.group(1)) / 100, 3)}
    with open(cat_path, 'w') as f:
        f.write('{\n')
        names = sorted(catalog)
        for i, n in enumerate(names):
            f.write('  %s: %s%s\n' % (json.dumps(n), json.dumps(catalog[n], separators=(', ', ': ')),
                                      ',' if i + 1 < len(names) else ''))
        f.write('}\n')
    print('wrote %d sprites, catalogue has %d entries' % (written, len(catalog)))


if __name__ == '__main__':
    main()
