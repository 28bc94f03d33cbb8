import json, os, sys, importlib
sys.path.insert(0, os.path.dirname(__file__))
from common import SPRITES
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')
mods = [m for m in ['backgrounds', 'characters', 'weapons', 'effects', 'icons'] if os.path.exists(os.path.join(os.path.dirname(__file__), m + '.py'))]
for m in mods:
    importlib.import_module(m).build()
# One module per family of later art (families/<name>.py with a build() that adds its sprites).
fam_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'families')
for f in sorted(os.listdir(fam_dir)) if os.path.isdir(fam_dir) else []:
    if f.endswith('.py') and not f.startswith('_'):
        importlib.import_module('families.' + f[:-3]).build()
from common import shrink
for n, k in [('effects/blood_pool', 0.9), ('weapons/piranha', 0.95), ('weapons/penguin', 0.96),
             ('character/c2_head', 0.96), ('character/c0_head', 0.97),
             ('character/c2_head_shock', 0.96), ('character/c0_head_shock', 0.97), ('weapons/shark', 0.98),
             ('weapons/thundercloud', 0.96), ('weapons/robot', 0.98), ('effects/spark', 0.98)]:
    shrink(n, k)
man = {}
names = set()
by_name = {s.name: s for s in SPRITES}
for s in SPRITES:
    # the game's rasteriser ignores clipping and masks: art that needs them would bleed in the game
    t = s.text()
    assert 'clipPath' not in t and 'clip-path' not in t and '<mask' not in t, s.name + ' clips or masks'
    if s.name.endswith('_shock'):    # an electrified skin swaps in place of its normal part
        n = by_name[s.name[:-len('_shock')]]
        assert (s.w, s.h, s.pivot) == (n.w, n.h, n.pivot), s.name
for s in SPRITES:
    assert s.name not in names, s.name
    names.add(s.name)
    path = os.path.join(OUT, s.name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(s.text())
    side = os.path.join(OUT, s.name + '.json')
    px, py = (round(s.pivot[0], 3), round(s.pivot[1], 3))
    extra = {}
    if (px, py) != (0.5, 0.5):
        extra['pivot'] = [px, py]
    if s.outline:   # the physics outline in world units from the pivot, y up
        extra['outline'] = [[round((x - s.pivot[0] * s.w) / 100, 3), round((s.h - y - s.pivot[1] * s.h) / 100, 3)]
                            for x, y in s.outline]
    if extra:
        open(side, 'w').write(json.dumps(extra) + '\n')
    elif os.path.exists(side):
        os.remove(side)
    e = {'w': round(s.w / 100, 3), 'h': round(s.h / 100, 3), 'pivot': [px, py]}
    if s.note:
        e['note'] = s.note
    man[s.name] = e
open(os.path.join(OUT, 'manifest.json'), 'w').write(json.dumps(man, indent=1, sort_keys=True) + '\n')
print(len(SPRITES), 'sprites')
