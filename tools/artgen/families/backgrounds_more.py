"""What the backgrounds bring besides their pictures: the holes a bullet leaves in each kind of floor
(grass for the park, cracked asphalt for the street, a dark pit for the rest) and the pieces of the
paged pickers (page dots, arrows, the entry card, the chosen mark)."""
from common import *

F = 'effects/'
UI = 'ui/'

def grass_hole():
    b = E(40, 26, 36, 14, '#6a4428', 0)
    b += E(40, 27, 28, 9, '#2a1a10', 0)
    b += E(40, 25, 18, 4, '#4a2e1a', 0, opacity=0.8)
    for x, h in ((6, 12), (16, 16), (62, 14), (74, 10), (30, 8), (52, 9)):
        b += P(f'M{x - 4},22 L{x},{22 - h} L{x + 4},22 Z', '#4fae3a', 0)
    for x, y, r in ((10, 30, 3.5), (70, 31, 3), (24, 38, 2.5), (58, 38, 3)):
        b += C(x, y, r, '#9a6a44', 0)
    add(F + 'ground_hole_grass', 80, 44, b, note='bullet hole in the park lawn')

def asphalt_crack(k):
    rnd = random.Random(30 + k)
    b = E(40, 22, 13, 7, '#1a1620', 0)
    for n in range(5 + k):
        a = rnd.uniform(0, 6.28)
        ln = rnd.uniform(16, 34)
        x1, y1 = 40 + math.cos(a) * ln, 22 + math.sin(a) * ln * 0.45
        mx, my = 40 + math.cos(a + 0.3) * ln * 0.5, 22 + math.sin(a + 0.3) * ln * 0.25
        b += L(f'M40,22 L{fmt(mx)},{fmt(my)} L{fmt(x1)},{fmt(y1)}', 2.5, '#2a2432')
    b += E(40, 21, 7, 3, '#4e4658', 0)
    add(F + f'ground_crack_{k}', 80, 44, b, note='bullet crack in the street asphalt')

def dark_hole():
    b = E(35, 22, 31, 13, '#3a2e2a', 0, opacity=0.85)
    b += E(35, 23, 22, 8, '#120c0a', 0)
    for x, y, r in ((6, 18, 3), (64, 20, 2.5), (14, 32, 2), (56, 33, 2.5), (35, 8, 2)):
        b += C(x, y, r, '#5a4a40', 0)
    add(F + 'ground_hole_dark', 70, 44, b, note='bullet pit in any other floor')

def picker_parts():
    add(UI + 'dot_on', 40, 40, C(20, 20, 14, '#ffd23f', 5, stroke='#8a5a10') + C(16, 15, 4, '#ffffff', 0, opacity=0.7),
        note='current page dot')
    add(UI + 'dot_off', 40, 40, C(20, 20, 11, '#5a6478', 4, stroke='#2b2137', opacity=0.9), note='other page dot')
    arrow = P('M62,12 L24,50 L62,88 L76,74 L52,50 L76,26 Z', '#ffd23f', 7, stroke='#8a5a10')
    arrow += HL('M60,20 L30,50 L36,50 L62,24 Z', 0.45)
    add(UI + 'arrow_left', 100, 100, arrow, note='previous page')
    add(UI + 'arrow_right', 100, 100, G(arrow, 'translate(100,0) scale(-1,1)'), note='next page')
    card = R(8, 8, 284, 344, '#24304a', 8, rx=28, stroke='#0e1424')
    card += R(20, 20, 260, 250, '#34476e', 0, rx=18)
    card += HL('M28,28 L272,28 L272,60 Q150,80 28,60 Z', 0.12)
    add(UI + 'card', 300, 360, card, note='picker entry: preview on top, price strip below')
    tick = C(40, 40, 32, '#3fbf6a', 6, stroke='#1f6a3a') + L('M22,40 L35,54 L59,28', 9, '#ffffff')
    add(UI + 'tick', 80, 80, tick, note='the chosen entry')

def build():
    grass_hole()
    for k in range(3):
        asphalt_crack(k)
    dark_hole()
    picker_parts()
