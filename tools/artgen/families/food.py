from common import *

W = 'weapons/'
F = 'effects/'
RED, PNK, GRN, CHOC = '#ec4438', '#ff8fb4', '#8fe8b8', '#9a5a34'
CREAM, WAFFLE, WAFFLED = '#fff4d8', '#f0bd6a', '#a8692a'

# ---------- ice cream: the cone's looks from whole to eaten ----------
# The cone of weapons/icecream on the same 100 x 220 canvas; each look gives its physics outline, so
# the cone's collider follows what is left of it.
CONE = [(12, 70), (88, 70), (52, 212), (48, 212)]

def _waffle(c, top):
    return ''.join(c.line(f'M{x},{top - 10} L{x + 90},220', 3, WAFFLED) + c.line(f'M{x + 90},{top - 10} L{x},220', 3, WAFFLED)
                   for x in range(-60, 100, 22))

def _cone(top_pts, rim=True):
    """The waffle cone cut below the polyline top_pts (left to right)."""
    outline = list(top_pts) + [(52, 212), (48, 212)]
    d = lg('icl_w', [(0, '#f0bd6a'), (1, '#c98a3a')], 0, 0, 1, 0)
    path = poly(outline)
    b = P(path, 'url(#icl_w)', 7)
    b += _waffle(Clip(outline), min(y for _, y in top_pts))
    b += P(path, 'none', 7)
    return b, d, outline

def _bite(cx, cy, r, n=3):
    """A scalloped bite: n round tooth marks along a circle's lower edge."""
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(200, 341, 140 // n)]

def icecream_looks():
    # 0: whole, the vanilla top untouched.
    b, d, _ = _cone(CONE[:2])
    top = 'M14,56 Q10,22 50,14 Q90,22 86,56 Q70,66 50,60 Q30,66 14,56 Z'
    b += P(top, CREAM, 6) + L('M30,36 Q50,26 70,36', 4, '#e8d4a8')
    b += R(6, 54, 88, 20, '#dba057', 6, rx=8)
    b += HL('M26,28 Q36,20 48,20 Q36,26 30,34 Z', 0.7)
    add(W + 'icecream_0', 100, 220, b, d, note='cone, vanilla top whole',
        outline=[(6, 54), (14, 30), (50, 14), (86, 30), (94, 54), (94, 74), (88, 74), (52, 212), (48, 212), (12, 74), (6, 74)])
    # 1: a bite out of the vanilla top's right side.
    b, d, _ = _cone(CONE[:2])
    top = ('M14,56 Q10,22 50,14 Q62,16 68,20 Q60,26 66,32 Q60,38 70,42 Q74,48 86,46 Q88,52 86,56 '
           'Q70,66 50,60 Q30,66 14,56 Z')
    b += P(top, CREAM, 6) + L('M30,36 Q42,30 54,30', 4, '#e8d4a8')
    b += R(6, 54, 88, 20, '#dba057', 6, rx=8)
    b += HL('M26,28 Q36,20 48,20 Q36,26 30,34 Z', 0.7)
    add(W + 'icecream_1', 100, 220, b, d, note='cone, vanilla top bitten',
        outline=[(6, 54), (14, 30), (50, 14), (68, 20), (70, 42), (86, 46), (94, 54), (94, 74), (88, 74), (52, 212),
                 (48, 212), (12, 74), (6, 74)])
    # 2: the top is gone; a smear of vanilla in the bitten rim.
    rim = [(8, 78), (20, 70), (30, 80), (42, 72), (54, 82), (66, 72), (78, 80), (90, 74)]
    b, d, outline = _cone([(x, y) for x, y in rim])
    b += P('M24,84 Q34,78 44,82 Q54,86 64,82 Q72,80 78,86 Q60,94 44,92 Q30,92 24,84 Z', CREAM, 4)
    b += HL('M24,96 L40,150 L36,150 Z', 0.35)
    add(W + 'icecream_2', 100, 220, b, d, note='cone, top eaten, rim bitten', outline=outline)
    # 3: only the tip of the cone is left.
    tip = [(28, 132), (38, 124), (48, 134), (58, 124), (68, 134), (74, 130)]
    b, d, outline = _cone(tip)
    b += HL('M36,140 L46,190 L43,190 Z', 0.35)
    add(W + 'icecream_3', 100, 220, b, d, note='cone, almost eaten', outline=outline)

# ---------- splats ----------
def _puddle(name, col, edge, dots, seed, note):
    b = P(blob(80, 30, 66, n=10, bulge=0.6, jitter=0.2, seed=seed, sy=0.3), col, 5, stroke=edge)
    for k, (x, y, r) in enumerate([(20, 22, 9), (140, 24, 8), (120, 46, 6), (40, 48, 6)]):
        b += C(x, y, r, col, 4, stroke=edge)
    b += E(66, 24, 26, 6, '#ffffff', 0, opacity=0.45)
    b += dots
    return add(F + name, 160, 60, b, note=note)

def cream_splats():
    sprinkles = ''.join(G(R(-6, -2, 12, 4, c, 0, rx=2), f'translate({x},{y}) rotate({a})')
                        for x, y, c, a in [(50, 30, '#ffe14a', 30), (92, 26, '#6ad1ff', -20), (110, 36, '#7ae06a', 60),
                                           (72, 38, '#ffffff', -40)])
    _puddle('cream_splat_0', PNK, '#c84e7a', sprinkles, 41, 'strawberry scoop splat on the floor')
    chips = ''.join(R(x - 4, y - 3, 8, 6, '#5e3018', 0, rx=2) for x, y in [(54, 28), (84, 22), (104, 36), (70, 40)])
    _puddle('cream_splat_1', GRN, '#3fa873', chips, 42, 'mint choc chip scoop splat on the floor')
    _puddle('cream_splat_2', CHOC, '#5e3018', HL('M40,26 Q70,18 110,26 Q70,24 40,30 Z', 0.35), 43,
            'chocolate scoop splat on the floor')
    # The cone's knock: a vanilla splash in the air.
    b = P(star(70, 70, 64, 34, 9, jitter=0.25, seed=44), CREAM, 6, stroke='#d6b77a')
    b += P(blob(70, 70, 34, n=7, bulge=0.6, jitter=0.2, seed=45), '#fffaf0', 0)
    for x, y, r in [(14, 20, 7), (128, 18, 6), (132, 118, 7), (10, 116, 5)]:
        b += C(x, y, r, CREAM, 4, stroke='#d6b77a')
    add(F + 'cream_splash', 140, 140, b, note='vanilla splash where the cone hits')

def tomato_splat():
    b = P(star(80, 60, 70, 40, 11, jitter=0.3, seed=51), RED, 6, stroke='#8e1a14')
    b += P(blob(80, 60, 36, n=8, bulge=0.6, jitter=0.2, seed=52), '#ff6a4a', 0)
    for x, y in [(62, 52), (84, 44), (98, 66), (72, 72), (88, 60)]:
        b += E(x, y, 4, 2.6, '#ffe9a8', 0)
    for x, y, r in [(10, 22, 7), (150, 28, 6), (146, 104, 7), (16, 100, 5)]:
        b += C(x, y, r, RED, 4, stroke='#8e1a14')
    add(F + 'tomato_splat', 160, 120, b, note='tomato burst, seeds in the pulp')

def tomato_pieces():
    shapes = ['M6,20 Q4,6 20,4 Q34,4 34,18 Q30,30 18,32 Q8,30 6,20 Z',
              'M4,14 Q10,2 26,6 Q36,12 30,26 Q18,34 8,28 Q2,22 4,14 Z',
              'M8,8 Q22,0 32,10 Q36,24 24,30 Q10,32 6,22 Q4,14 8,8 Z']
    for i, d in enumerate(shapes):
        b = P(d, RED, 4, stroke='#8e1a14')
        b += P('M12,18 Q18,12 26,16 Q24,24 16,24 Z', '#ff6a4a', 0)
        b += E(16, 18, 2.6, 1.8, '#ffe9a8', 0) + E(23, 20, 2.4, 1.6, '#ffe9a8', 0)
        add(W + f'tomato_piece_{i}', 38, 36, b, note='a chunk of burst tomato')

def melon_splat():
    b = P(star(100, 70, 84, 46, 12, jitter=0.3, seed=61), '#ff4f6a', 7, stroke='#9e1432')
    b += P(blob(100, 70, 44, n=8, bulge=0.6, jitter=0.2, seed=62), '#ff8a9a', 0)
    for x, y, a in [(80, 60, 20), (108, 52, -30), (122, 78, 40), (92, 86, -10), (70, 78, 60)]:
        b += G(E(0, 0, 5, 3, '#2b2137', 0), f'translate({x},{y}) rotate({a})')
    for x, y, a in [(20, 30, -30), (178, 34, 25), (170, 116, -20), (26, 112, 35)]:
        b += G(P('M-16,-4 Q0,-12 16,-4 L14,4 Q0,-2 -14,4 Z', '#3a9a3f', 4, stroke='#1f6a2a'), f'translate({x},{y}) rotate({a})')
    add(F + 'melon_splat', 200, 140, b, note='watermelon burst: flesh, seeds and rind shards')

# ---------- hot dog ----------
def _half(left):
    # The bun and sausage of weapons/sausage cut in the middle; the cut edge is ragged.
    cut = 'L78,10 L72,18 L80,26 L72,34 L80,40 L78,46' if left else 'L2,46 L8,40 L0,34 L8,26 L0,18 L2,10'
    if left:
        bun_top = 'M14,28 Q14,8 32,10 L78,10 L74,28 Z'
        sausage = 'M4,26 Q4,16 14,16 L76,16 L70,26 L76,36 L14,36 Q4,36 4,26 Z'
        bun_bot = 'M10,30 Q10,46 30,46 L78,46 L74,30 Z'
    else:
        bun_top = 'M6,28 L2,10 L48,10 Q66,8 66,28 Z'
        sausage = 'M4,16 L66,16 Q76,16 76,26 Q76,36 66,36 L4,36 L10,26 Z'
        bun_bot = 'M6,30 L2,46 L50,46 Q70,46 70,30 Z'
    b = P(bun_top, '#eab56a', 5) + P(sausage, '#c8553d', 5)
    b += L('M14,24 L24,30 L34,22 L44,30 L54,22 L64,28' if left else 'M10,24 L20,30 L30,22 L40,30 L50,22 L62,26', 4, '#ffd400')
    b += P(bun_bot, '#f2c27c', 5)
    b += E(74 if left else 6, 26, 3, 8, '#ff9a80', 0)
    add(W + ('sausage_half_0' if left else 'sausage_half_1'), 80, 50, b,
        note='hot dog half, ' + ('left' if left else 'right') + ' end; the torn end faces the middle')

def sausage_bite():
    b = P('M14,28 Q14,8 32,10 L92,10 Q100,14 98,22 L106,28 Z', '#eab56a', 5)
    b += R(4, 16, 100, 20, '#c8553d', 5, rx=10)
    b += L('M18,24 L28,30 L38,22 L48,30 L58,22 L68,30 L78,22 L88,30', 4, '#ffd400')
    b += P('M10,30 Q10,46 30,46 L92,46 Q102,42 100,36 L106,30 Z', '#f2c27c', 5)
    # the bite: three round tooth marks out of the right end
    for y in (14, 26, 38):
        b += P(f'M104,{y - 8} A8,8 0 0 0 104,{y + 8}', '#ff9a80', 4)
    add(W + 'sausage_bite', 120, 50, b, note='hot dog with a bite out of its right end, on its way into the mouth')

# ---------- popcorn ----------
POP = ['#fff4d2', '#fff8e6', '#ffeec0']

def popcorn_looks():
    for i in range(3):
        b = P(blob(30, 30, 17, n=5 + i, bulge=0.62, jitter=0.25, seed=71 + i), POP[i], 4, stroke='#c9a24a')
        b += C(32 + i, 33 - i, 5, '#ffc43a', 0)
        b += E(22, 21, 5, 3.2, '#ffffff', 0, opacity=0.8)
        add(W + f'popcorn_{i}', 60, 60, b, note='popped corn, look ' + str(i))
    b = P('M5,11 Q6,3 15,3 Q24,3 25,11 Q25,20 15,27 Q5,20 5,11 Z', '#ffb52a', 3.5)
    b += P('M9,18 Q15,13 21,18 Q18,24 15,25 Q12,24 9,18 Z', '#fff4d2', 0)
    b += E(11, 9, 3, 2, '#ffffff', 0, opacity=0.7)
    add(W + 'popcorn_kernel', 30, 30, b, note='an unpopped corn kernel')

def popcorn_box_parts():
    # The striped box and the heap of popcorn above it are separate pictures, so the skeleton can
    # shake the box and heave the heap before the box bursts.
    b = P('M14,12 L106,12 L94,116 L26,116 Z', '#f6f8fc', 0)
    c = Clip('M14,12 L106,12 L94,116 L26,116 Z')
    b += ''.join(c.rect(x, 0, 14, 130, RED, 0) for x in (16, 44, 72, 100))
    b += P('M14,12 L106,12 L94,116 L26,116 Z', 'none', 7)
    b += R(10, 6, 100, 14, '#ffd23f', 6, rx=4)
    b += HL('M22,24 L30,24 L34,108 L30,108 Z', 0.5)
    add(W + 'popcorn_box_body', 120, 122, b, note='the popcorn box without its heap; its rim is at the top')
    b = ''
    for x, y, r in [(20, 44, 16), (40, 30, 18), (64, 26, 18), (86, 40, 16), (52, 12, 13), (30, 16, 11), (78, 18, 11),
                    (104, 50, 10), (8, 52, 9)]:
        b += C(x + 4, y, r, '#fff4d2', 5, stroke='#c9a24a')
    for x, y, r in [(44, 26, 5), (68, 22, 5), (24, 40, 4), (88, 36, 4), (56, 8, 4)]:
        b += C(x + 4, y, r, '#ffd34a', 0)
    add(W + 'popcorn_heap', 120, 66, b, note='the heap of popcorn that sits on the box rim')

def build():
    icecream_looks()
    cream_splats()
    tomato_splat()
    tomato_pieces()
    melon_splat()
    _half(True)
    _half(False)
    sausage_bite()
    popcorn_looks()
    popcorn_box_parts()
