import sys, os, importlib
sys.path.insert(0, os.path.dirname(__file__))
from common import SPRITES, svg
import characters
characters.build()
S = {s.name: s for s in SPRITES}
def place(name, cx, cy, px=None, py=None, rot=0):
    s = S['character/' + name]
    px = s.pivot[0] if px is None else px
    py = s.pivot[1] if py is None else py
    x = cx - px * s.w; y = cy - (1 - py) * s.h
    inner = f'<svg x="{x}" y="{y}" width="{s.w}" height="{s.h}" viewBox="0 0 {s.w} {s.h}">{"<defs>"+s.defs+"</defs>" if s.defs else ""}{s.body}</svg>'
    return inner if not rot else f'<g transform="rotate({rot} {cx} {cy})">{inner}</g>'
out = ''
for i in range(5):
    ox = 60 + i * 320
    for kind, m, dy in (('open', 'idle', 0), ('closed', 'smile', 620), ('ko', 'scared', 1240)):
        oy = 40 + dy
        b = ''
        b += place(f'c{i}_neck', ox + 130, oy + 185)
        b += place(f'c{i}_foot', ox + 90, oy + 520) + place(f'c{i}_foot', ox + 180, oy + 520)
        b += place(f'c{i}_torso', ox + 130, oy + 320)
        b += place(f'c{i}_hand', ox + 30, oy + 330) + place(f'c{i}_hand', ox + 232, oy + 330)
        b += place(f'c{i}_head', ox + 130, oy + 110)
        hx, hy = ox + 130 - 75, oy + 110 - 80
        b += place(f'c{i}_eyes_{kind}', hx + 75, hy + 160 - 0.51 * 160)
        b += place(f'mouth_{m}', hx + 75, hy + 160 - 0.28 * 160)
        out += b
    # the electrified skins swapped in place (the game hides the eyes and mouth meanwhile)
    oy = 40 + 1860
    b = place(f'c{i}_neck', ox + 130, oy + 185)
    for part, x, y in (('foot', 90, 520), ('foot', 180, 520), ('torso', 130, 320), ('hand', 30, 330),
                       ('hand', 232, 330), ('head', 130, 110)):
        b += place(f'c{i}_{part}_shock', ox + x, oy + y)
    out += b
os.makedirs('/tmp/render', exist_ok=True)
open('/tmp/render/preview_chars.svg', 'w').write(svg(1660, 2480, '<rect width="1660" height="2480" fill="#cfe6f5"/>' + out))
