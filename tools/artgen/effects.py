from common import *
F = 'effects/'

def explosion():
    b = ''
    for (x, y, r, s) in [(52, 70, 26, 11), (250, 64, 24, 12), (248, 236, 22, 13), (60, 232, 20, 14)]:
        b += P(blob(x, y, r, n=6, bulge=0.6, jitter=0.2, seed=s), '#ff7a1f', 6)
    b += P(blob(150, 150, 118, n=12, bulge=0.62, jitter=0.18, seed=5), '#e8402b', 8)
    b += P(blob(150, 148, 92, n=10, bulge=0.62, jitter=0.2, seed=6), '#ff8a1f', 0)
    b += P(blob(150, 144, 62, n=9, bulge=0.62, jitter=0.2, seed=7), '#ffd23f', 0)
    b += P(blob(146, 138, 32, n=7, bulge=0.62, jitter=0.2, seed=8), '#fff6c8', 0)
    return add(F + 'explosion', 300, 300, b, note='fireball; scale up from ~0.3 and fade')

def smoke():
    b = P(blob(100, 108, 74, n=9, bulge=0.62, jitter=0.22, seed=21), '#c4bfd2', 6, stroke='#8e88a3')
    b += P(blob(86, 92, 40, n=7, bulge=0.62, jitter=0.2, seed=22), '#e4e0ee', 0)
    b += P(blob(124, 140, 30, n=6, bulge=0.6, jitter=0.2, seed=23), '#aaa4bc', 0)
    return add(F + 'smoke', 200, 200, G(b, opacity=0.92), note='grey puff; tint and fade as it rises')

def spark():
    b = P(star(50, 50, 37, 8, 8, jitter=0.3, seed=2), '#ffe14a', 4, stroke='#ff8a1f')
    b += P(star(50, 50, 26, 6, 8, rot=-67, jitter=0.25, seed=3), '#ffffff', 0)
    return add(F + 'spark', 100, 100, b, note='hit sparks')

def pow_():
    b = P(star(70, 70, 58, 38, 12, jitter=0.12, seed=9), '#ff4f3a', 7)
    b += P(star(70, 70, 40, 27, 12, rot=-75, jitter=0.12, seed=10), '#ffd23f', 0)
    b += P(star(70, 70, 22, 14, 8, rot=-80), '#ffffff', 0)
    return add(F + 'pow', 140, 140, b, note='comic impact burst, no lettering')

def ripple():
    b = C(50, 50, 42, 'none', 10, stroke='#5ad1ff', opacity=0.5)
    b += C(50, 50, 42, 'none', 5, stroke='#ffffff')
    b += C(50, 50, 26, 'none', 3, stroke='#ffffff', opacity=0.6)
    return add(F + 'ripple', 100, 100, b, note='tap ring; scale up and fade')

def blood_pool():
    b = P(blob(100, 25, 86, n=11, bulge=0.6, jitter=0.15, seed=31, sy=0.16), '#c8102e', 4, stroke='#7a0a1e')
    b += E(78, 22, 30, 5, '#ff5a5a', 0, opacity=0.6)
    return add(F + 'blood_pool', 200, 50, b, note='flat puddle; grows in x on the floor')

def scorch():
    d = rg('sc_g', [(0, '#140a08', 0.8), (0.6, '#2a1a14', 0.55), (1, '#2a1a14', 0)])
    b = E(80, 25, 78, 24, 'url(#sc_g)', 0)
    b += P(star(80, 26, 56, 26, 9, jitter=0.3, seed=12), '#1a100c', 0, opacity=0.45, transform='translate(80 26) scale(1 0.32) translate(-80 -26)')
    return add(F + 'scorch', 160, 50, b, d, note='burn mark left on the floor by explosions')

def bullet_hole():
    b = L('M15,15 L3,9 M15,15 L24,3 M15,15 L27,20 M15,15 L9,28', 2, '#3a3440', opacity=0.7)
    b += C(15, 15, 8, '#6b6470', 0, opacity=0.6)
    b += C(15, 15, 5.5, '#1a1420', 0)
    return add(F + 'bullet_hole', 30, 30, b)

def ground_hole():
    b = E(25, 18, 23, 10, '#7a5236', 0)
    b += E(25, 19, 18, 7, '#2a1c16', 0)
    for (x, y, r) in [(6, 12, 3), (44, 11, 3), (14, 6, 2.5), (36, 5, 2), (25, 7, 2)]:
        b += C(x, y, r, '#9a6a44', 0)
    return add(F + 'ground_hole', 50, 30, b, note='crater left in the floor')

SPL = {'red': ('#e8303a', '#9a1420'), 'green': ('#6ad13f', '#2f7a1a'), 'pink': ('#ff7ec0', '#c23c86')}

def splat(k):
    col, dk = SPL[k]
    b = P(blob(70, 50, 34, n=9, bulge=0.7, jitter=0.4, seed=41, sx=1.15, sy=0.9), col, 5, stroke=dk)
    for (x, y, r) in [(14, 30, 6), (126, 38, 7), (118, 84, 5), (24, 80, 5), (70, 8, 4), (100, 12, 3.5), (40, 94, 3)]:
        b += C(x, y, r, col, 3, stroke=dk)
    b += E(58, 40, 12, 6, '#ffffff', 0, opacity=0.45)
    return add(F + f'splat_{k}', 140, 100, b, note=f'{k} splat (food, goo)')

def cracked_glass():
    rnd = random.Random(77)
    cx, cy = 300, 300
    rays = []
    for i in range(11):
        a = 2 * math.pi * i / 11 + rnd.uniform(-0.2, 0.2)
        p = [(cx, cy)]
        r = 0
        while r < 430:
            r += rnd.uniform(50, 90)
            aa = a + rnd.uniform(-0.12, 0.12)
            p.append((cx + r * math.cos(aa), cy + r * math.sin(aa)))
        rays.append(p)
    d = ''.join('M' + ' L'.join(f'{x:.0f},{y:.0f}' for x, y in p) for p in rays)
    rings = ''
    for rr in (60, 130, 220):
        for i in range(11):
            if rnd.random() < 0.3:
                continue
            a0 = 2 * math.pi * i / 11 + rnd.uniform(-0.2, 0.2)
            a1 = a0 + 2 * math.pi / 11 * rnd.uniform(0.6, 1.0)
            r0 = rr * rnd.uniform(0.85, 1.15)
            r1 = rr * rnd.uniform(0.85, 1.15)
            rings += (f'M{cx + r0 * math.cos(a0):.0f},{cy + r0 * math.sin(a0):.0f} '
                      f'L{cx + r1 * math.cos(a1):.0f},{cy + r1 * math.sin(a1):.0f}')
    b = L(d + rings, 7, '#1a2030', opacity=0.25)
    b += L(d + rings, 3, '#ffffff', opacity=0.85)
    b += P(star(cx, cy, 34, 14, 7, jitter=0.3, seed=5), '#ffffff', 3, opacity=0.55, stroke='#ffffff')
    return add(F + 'cracked_glass', 600, 600, b, note='screen crack overlay, transparent; impact point at the centre')

def sparkle():
    b = P(star(50, 50, 47, 8, 4), '#fffbe0', 3, stroke='#ffc21f')
    b += P(star(50, 50, 22, 5, 4, rot=-45), '#ffffff', 0, opacity=0.9)
    b += C(50, 50, 6, '#ffffff', 0)
    return add(F + 'sparkle', 100, 100, b, note='twinkle for coins and pick-ups')

def flash():
    b = P(poly([(4, 100), (56, 72), (66, 30), (102, 72), (164, 46), (134, 90), (198, 100), (134, 110), (164, 154),
                (102, 128), (66, 170), (56, 128)]), '#ffb52a', 6, stroke='#ff6a1f')
    b += P(poly([(10, 100), (60, 84), (76, 58), (104, 86), (146, 72), (124, 96), (170, 100), (124, 104), (146, 128),
                 (104, 114), (76, 142), (60, 116)]), '#ffe14a', 0)
    b += E(62, 100, 36, 14, '#ffffff', 0)
    return add(F + 'flash', 200, 200, b, pivot=(0.02, 0.5), note='muzzle flash pointing +x; pivot at its left end (the muzzle)')

def laser_burst():
    d = rg('lb_g', [(0, '#ffffff'), (0.4, '#ffc0d0'), (1, '#ff3b6b', 0)])
    b = C(60, 60, 58, 'url(#lb_g)', 0)
    b += P(star(60, 60, 47, 22, 10, jitter=0.2, seed=4), '#ff3b6b', 4, stroke='#b0103a', opacity=0.9)
    b += P(star(60, 60, 32, 16, 10, rot=-72), '#ffd0dc', 0)
    b += C(60, 60, 12, '#ffffff', 0)
    return add(F + 'laser_burst', 120, 120, b, d, note='laser impact')

def feather():
    b = P('M6,12 Q12,3 24,3 L22,6 L28,4 Q36,4 38,7 Q34,12 26,15 L27,12 L20,16 Q12,18 6,12 Z', '#ffffff', 2, stroke='#8a8aa0')
    b += L('M1,16 Q18,12 36,6', 1.6, '#8a8aa0')
    return add(F + 'feather', 40, 20, b)

def poison_smoke():
    b = P(blob(100, 106, 74, n=9, bulge=0.62, jitter=0.22, seed=61), '#8fdc5a', 6, stroke='#4e9a2c')
    b += P(blob(84, 88, 38, n=7, bulge=0.62, jitter=0.2, seed=62), '#c2f58a', 0)
    b += P(blob(128, 138, 28, n=6, bulge=0.6, jitter=0.2, seed=63), '#6ab83a', 0)
    for (x, y, r) in [(60, 130, 8), (140, 70, 6), (110, 150, 5), (46, 80, 4)]:
        b += C(x, y, r, '#b36bff', 3, stroke='#6a2aa8')
    return add(F + 'poison_smoke', 200, 200, G(b, opacity=0.9), note='toxic green puff')

def build():
    for f in (explosion, smoke, spark, pow_, ripple, blood_pool, scorch, bullet_hole, ground_hole, cracked_glass,
              sparkle, flash, laser_burst, feather, poison_smoke):
        f()
    for k in SPL:
        splat(k)
