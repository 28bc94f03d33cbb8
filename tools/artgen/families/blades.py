"""Blades, needles and bows: the bow drawn without its string (the game draws the string as two
lines to the drawn-back nock), the cracked stone, the sword's electric flash and the harpoon's
speed lines."""
import math
from common import *

W = 'weapons/'
WOOD, WOODD = '#d08a43', '#9a5a26'
STONE_L, STONE_D = '#b3aca6', '#6f6862'


def longbow():
    # Bow frame: +x toward the finger (the string side); origin at (75, 130) px, 100 px a unit.
    # The tips sit at (0.35, +-1.15) units, where the game ties the string.
    limb = 'M110,15 C60,18 22,74 30,130 C22,186 60,242 110,245'
    b = L(limb, 19) + L(limb, 10, WOOD)
    b += L('M104,20 C62,26 34,78 38,126', 3, '#f2c28a', opacity=0.8)
    b += R(20, 104, 22, 52, '#7a3f1c', 5, rx=6)
    b += L('M22,116 L40,122 M22,128 L40,134 M22,140 L40,146', 3, '#4e2710')
    b += C(110, 15, 7, WOODD, 4) + C(110, 245, 7, WOODD, 4)
    return add(W + 'longbow', 120, 260, b, pivot=(0.625, 0.5),
               note='bow without its string: limbs bulge toward -x, tips at (+0.35, +-1.15) units from the pivot')


def sword_stone_cracked():
    d = lg('sc_r', [(0, STONE_L), (1, STONE_D)])
    left = [(10, 134), (22, 66), (40, 40), (78, 32), (92, 30), (84, 58), (98, 76), (82, 98), (94, 134)]
    right = [(106, 134), (116, 100), (104, 80), (116, 56), (108, 28), (124, 30), (166, 38), (182, 72), (192, 134)]
    b = P(poly(left), 'url(#sc_r)', 8) + P(poly(right), 'url(#sc_r)', 8)
    b += HL('M30,72 Q42,48 74,42 L80,56 L40,84 Z', 0.3)
    b += HL('M150,62 L180,116 L182,134 L134,134 Z', 0.25, OL)
    b += L('M36,104 L58,90 L66,104 M146,108 L160,94 L172,100 M126,48 L140,64', 4, '#5a534e')
    # Chips flying off the split.
    for x, y, r in ((100, 14, 6), (84, 8, 4), (118, 10, 5)):
        b += P(star(x, y, r, r * 0.5, 4, rot=20), STONE_L, 3)
    b += P('M14,134 Q30,114 52,124 Q66,114 80,128 L80,134 Z', '#5cc447', 5)
    b += P('M152,134 Q162,120 176,124 Q186,126 188,134 Z', '#5cc447', 5)
    return add(W + 'sword_stone_cracked', 200, 140, b, d, note='the stone split open once the sword is pulled out')


def _bolt_path(x0, y0, x1, y1, n, amp, seed):
    rnd = __import__('random').Random(seed)
    pts_ = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        if 0 < i < n:
            x += rnd.uniform(-amp, amp)
        pts_.append((x, y))
    return 'M' + ' L'.join(f'{fmt(x)},{fmt(y)}' for x, y in pts_)


def sword_flash():
    d = rg('sf_g', [(0, '#ffffff', 0.9), (0.35, '#9ff0ff', 0.6), (0.75, '#3fb8ff', 0.3), (1, '#2ab8ff', 0)])
    b = E(160, 420, 156, 416, 'url(#sf_g)', 0)
    for i, (x0, x1) in enumerate(((70, 30), (250, 290), (110, 80), (210, 240), (160, 140))):
        arc = _bolt_path(x0, 30 + 25 * i, x1, 800 - 35 * i, 16, 34, 11 + i)
        b += L(arc, 22, '#1f7fff', opacity=0.5) + L(arc, 11, '#6fe3ff') + L(arc, 4, '#ffffff')
    for cx, cy in ((160, 50), (50, 420), (270, 340), (160, 780), (90, 650), (240, 180)):
        b += P(star(cx, cy, 34, 9, 4, rot=0), '#ffffff', 0)
    return add(W + 'sword_flash', 320, 840, b, d, note='electric flash over the sword in the stone, centred on it')


def harpoon_whoosh():
    d = lg('hw_g', [(0, '#ffffff', 0), (1, '#ffffff', 0.95)], 0, 0, 1, 0)
    b = ''
    for y, x0, w in ((10, 30, 8), (20, 4, 10), (30, 26, 8)):
        b += P(f'M{x0},{y - w / 2} L116,{y - 1} L116,{y + 1} L{x0},{y + w / 2} Z', 'url(#hw_g)', 0)
    return add(W + 'harpoon_whoosh', 120, 40, b, d, note='speed lines behind the flying harpoon head, toward +x')


def build():
    longbow()
    sword_stone_cracked()
    sword_flash()
    harpoon_whoosh()
