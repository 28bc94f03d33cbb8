import sys, os, importlib
sys.path.insert(0, os.path.dirname(__file__))
import common
from common import SPRITES, svg
for m in ['backgrounds', 'characters', 'weapons', 'effects']:
    importlib.import_module(m).build()
S = {s.name: s for s in SPRITES}
def place(name, cx, cy, rot=0, px=None, py=None):
    s = S[name]
    px = s.pivot[0] if px is None else px; py = s.pivot[1] if py is None else py
    inner = f'<svg x="{-px*s.w}" y="{-(1-py)*s.h}" width="{s.w}" height="{s.h}" viewBox="0 0 {s.w} {s.h}">{"<defs>"+s.defs+"</defs>" if s.defs else ""}{s.body}</svg>'
    return f'<g transform="translate({cx} {cy}) rotate({rot})">{inner}</g>'
def char(i, x, kind='open', m='smile'):
    fl = 2050; c = 'character/'
    b = place(c+f'c{i}_neck', x, fl-560)
    b += place(c+f'c{i}_foot', x-45, fl-22) + place(c+f'c{i}_foot', x+45, fl-22)
    b += place(c+f'c{i}_torso', x, fl-340)
    b += place(c+f'c{i}_hand', x-100, fl-330) + place(c+f'c{i}_hand', x+100, fl-330)
    hy = fl-640
    b += place(c+f'c{i}_head', x, hy)
    b += place(c+f'c{i}_eyes_{kind}', x, hy + 80 - 0.51*160)
    b += place(c+f'mouth_{m}', x, hy + 80 - 0.28*160)
    return b
out = []
for bgi, items in enumerate([
    [('weapons/pistol', 900, 1700, 0), ('weapons/toilet', 3400, 1900, 0), ('weapons/tnt', 3000, 1990, 0), ('effects/explosion', 1500, 1300, 0)],
    [('weapons/shark', 3300, 1200, -10), ('weapons/grenade', 1400, 2010, 0), ('weapons/robot', 600, 1880, 0), ('effects/pow', 2400, 1400, 0)],
    [('weapons/sword_stone', 3300, 1980, 0), ('weapons/sword', 3300, 1620, 0), ('weapons/buzzsaw', 900, 1500, 0), ('weapons/thundercloud', 2133, 400, 0), ('weapons/bolt', 2133, 480, 0)],
    [('weapons/lamp', 1200, 2000, 0), ('weapons/genie', 1345, 1980, 0), ('weapons/penguin', 3000, 1970, 0), ('weapons/black_hole', 3500, 700, 0)],
    [('weapons/saucer', 1200, 600, 0), ('weapons/robot_speaker', 3400, 1890, 0), ('weapons/nuke', 800, 1400, 0), ('effects/splat_green', 2600, 1700, 0)],
    [('weapons/gatling', 900, 1700, 0), ('weapons/popcorn_box', 3200, 1970, 0), ('weapons/icecream', 3500, 1940, 0), ('weapons/meteor', 3000, 700, 20), ('effects/cracked_glass', 1100, 900, 0)],
]):
    b = place(f'backgrounds/bg{bgi}', 2133.5, 1200)
    b += char([2, 0, 1, 3, 4, 2][bgi], 2133, ['open', 'closed', 'ko', 'open', 'open', 'closed'][bgi], ['smile', 'idle', 'scared', 'open', 'idle', 'smile'][bgi])
    for n, x, y, r in items:
        b += place(n, x, y, r)
    if bgi == 4:
        b += place('backgrounds/starry', 2133.5, 1200)
    open(f'/tmp/render/scene{bgi}.svg', 'w').write(svg(4267, 2400, b))
