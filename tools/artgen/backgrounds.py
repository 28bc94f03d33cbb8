from common import *
BG = 'backgrounds/'
BW, BH, FL = 4267, 2400, 2050
NOTE = 'floor surface at 350 px from the bottom (SVG y=2050); fills the 42.67 x 24 unit view'

def S(d, f, col, sw=8, **kw):
    """A background shape with a soft outline in its own darker shade."""
    return P(d, f, sw, stroke=col, **kw)

def cloud(x, y, s, fill='#ffffff', shade='#d8eefc', line='#a8d4f0'):
    circ = [(-120, 20, 70), (-50, -30, 90), (50, -40, 80), (120, 10, 70), (0, 30, 80)]
    b = ''.join(C(x + dx * s, y + dy * s, r * s, line, 12 * s, stroke=line) for dx, dy, r in circ)
    b += ''.join(C(x + dx * s, y + dy * s, r * s, fill, 0) for dx, dy, r in circ)
    b += E(x, y + 60 * s, 170 * s, 30 * s, shade, 0)
    b += R(x - 170 * s, y + 30 * s, 340 * s, 40 * s, fill, 0)
    return b

def tree(x, base, s, trunk='#8a5a32', leaf='#3fa83a', leaf2='#5cc447', line='#2f7a2a'):
    b = S(f'M{x - 22 * s},{base} L{x - 14 * s},{base - 260 * s} L{x + 14 * s},{base - 260 * s} L{x + 22 * s},{base} Z', trunk, '#5a3a20')
    circ = [(0, -380, 120), (-100, -300, 90), (100, -300, 95), (-50, -460, 85), (60, -450, 90)]
    b += ''.join(C(x + dx * s, base + dy * s, r * s, line, 16, stroke=line) for dx, dy, r in circ)
    b += ''.join(C(x + dx * s, base + dy * s, r * s, leaf, 0) for dx, dy, r in circ)
    b += ''.join(C(x + (dx - r * 0.25) * s, base + (dy - r * 0.3) * s, r * 0.5 * s, leaf2, 0) for dx, dy, r in circ)
    return b

def sky(id, stops):
    return lg(id, stops), R(0, 0, BW, BH, f'url(#{id})', 0)

def park():
    d, b = sky('p_s', [(0, '#4fbdff'), (0.85, '#c9f0ff')])
    d += rg('p_sun', [(0, '#fff6b0'), (0.5, '#ffe14a', 0.6), (1, '#ffe14a', 0)])
    b += C(3520, 400, 330, 'url(#p_sun)', 0) + C(3520, 400, 160, '#ffe14a', 10, stroke='#ffc21f')
    b += cloud(700, 360, 1.3) + cloud(1900, 240, 0.9) + cloud(2800, 560, 1.1) + cloud(3900, 900, 0.7)
    b += S(f'M0,1560 Q500,1380 1100,1500 Q1700,1620 2300,1440 Q2900,1300 3500,1480 Q3900,1580 {BW},1420 L{BW},{FL} L0,{FL} Z', '#9ed97a', '#86c466')
    b += S(f'M0,1760 Q700,1620 1400,1740 Q2100,1860 2800,1700 Q3500,1580 {BW},1720 L{BW},{FL} L0,{FL} Z', '#74c650', '#5fae3e')
    b += tree(420, 1980, 1.25) + tree(1500, 1900, 0.8) + tree(3000, 1960, 1.1) + tree(3950, 1930, 0.9)
    # park bench
    b += R(2180, 1890, 20, 160, '#5a3a20', 0) + R(2500, 1890, 20, 160, '#5a3a20', 0)
    b += R(2140, 1880, 420, 30, '#d9803a', 6, stroke='#8a4a1c', rx=8)
    b += R(2140, 1800, 420, 26, '#d9803a', 6, stroke='#8a4a1c', rx=8) + R(2140, 1760, 420, 26, '#d9803a', 6, stroke='#8a4a1c', rx=8)
    # lamp post
    b += R(2900, 1500, 24, 550, '#3d4456', 0) + R(2870, 2010, 84, 40, '#3d4456', 0, rx=8)
    b += C(2912, 1480, 42, '#fff6b0', 8, stroke='#3d4456')
    for x in range(80, BW, 420):
        b += P(blob(x, 2040, 70, n=7, bulge=0.6, jitter=0.2, seed=x), '#4fae3a', 8, stroke='#3a8a2a')
    b += R(0, FL, BW, 350, '#5cb83a', 0)
    for i, y in enumerate(range(FL + 70, BH, 90)):
        b += R(0, y, BW, 45, '#54ab35', 0)
    b += R(0, FL, BW, 26, '#86dd5e', 0) + R(0, FL + 26, BW, 8, '#3f8f2a', 0, opacity=0.4)
    for x in range(120, BW, 530):
        b += P(f'M{x},{FL + 150} l14,-40 l10,36 l12,-46 l10,48 Z', '#3f8f2a', 0)
    return add(BG + 'bg0', BW, BH, b, d, note='sunny park; ' + NOTE)

def city():
    d, b = sky('c_s', [(0, '#23215e'), (0.45, '#8a3f86'), (0.75, '#f0647a'), (0.9, '#ffb36b')])
    b += C(1300, 1620, 260, '#ffd07a', 0, opacity=0.85)
    for (x, y, r) in [(300, 200, 5), (900, 120, 4), (1600, 260, 6), (2300, 150, 4), (3100, 90, 5), (3800, 220, 4)]:
        b += C(x, y, r, '#ffffff', 0, opacity=0.8)
    rnd = random.Random(11)
    x = -40
    while x < BW:
        w = rnd.randint(220, 420); h = rnd.randint(500, 1000)
        b += R(x, FL - 150 - h, w, h + 150, '#5a3f7a', 0)
        x += w + rnd.randint(-20, 30)
    x = -60
    wins = ''
    while x < BW:
        w = rnd.randint(380, 620); h = rnd.randint(520, 1100)
        top = FL - 100 - h
        col = rnd.choice(['#3a2a55', '#40305e', '#35264e'])
        b += R(x, top, w, h + 100, col, 8, stroke='#241a38')
        b += R(x - 14, top - 20, w + 28, 34, '#2a1f42', 0)
        for wy in range(top + 70, FL - 300, 150):
            for wx in range(x + 50, x + w - 90, 120):
                lit = rnd.random() < 0.55
                wins += R(wx, wy, 70, 90, '#ffd26a' if lit else '#4e3d70', 0, rx=6)
        x += w + rnd.randint(40, 160)
    b += wins
    d += rg('c_g', [(0, '#fff2b0', 0.7), (1, '#ffd26a', 0)])
    for x in (500, 1800, 3100, 4000):
        b += C(x + 60, 1330, 170, 'url(#c_g)', 0)
        b += R(x - 8, 1330, 22, FL - 1330, '#20182e', 0) + P(f'M{x},1340 Q{x},1300 {x + 50},1300 L{x + 70},1300', 'none', 14, stroke='#20182e')
        b += E(x + 64, 1322, 36, 20, '#fff2b0', 6, stroke='#20182e')
    b += R(0, FL, BW, 130, '#8a8196', 0)
    for x in range(0, BW, 280):
        b += R(x, FL, 6, 130, '#6f6780', 0)
    b += R(0, FL, BW, 18, '#a89fb5', 0)
    b += R(0, FL + 130, BW, 26, '#b8afc6', 0) + R(0, FL + 156, BW, 200, '#3a3546', 0)
    for x in range(40, BW, 420):
        b += R(x, FL + 250, 220, 22, '#f0e06a', 0, rx=8)
    return add(BG + 'bg1', BW, BH, b, d, note='city street at dusk; ' + NOTE)

def dojo():
    d = lg('d_w', [(0, '#f7e4bd'), (1, '#ecd09a')])
    b = R(0, 0, BW, BH, 'url(#d_w)', 0)
    posts = list(range(0, BW + 1, 710))
    for i in range(len(posts) - 1):
        x0, x1 = posts[i] + 70, posts[i + 1] - 30
        if i in (1, 4):
            b += R(x0 + 40, 420, x1 - x0 - 80, 900, '#fff8e6', 10, stroke='#9a5a2a')
            for gx in range(x0 + 40, x1 - 40, 150):
                b += R(gx, 420, 8, 900, '#b8743a', 0)
            for gy in range(420, 1320, 180):
                b += R(x0 + 40, gy, x1 - x0 - 80, 8, '#b8743a', 0)
    for x in posts:
        b += R(x - 30, 0, 70, FL, '#9a5a2a', 8, stroke='#6a3a18')
    b += R(0, 150, BW, 80, '#8a4a1e', 8, stroke='#6a3a18')
    b += R(0, 1560, BW, 490, '#c98a4a', 0)
    for x in range(0, BW, 178):
        b += R(x, 1560, 8, 490, '#a8682e', 0)
    b += R(0, 1540, BW, 40, '#8a4a1e', 8, stroke='#6a3a18')
    # a banner with a red sun on the middle panel
    b += R(1540, 330, 460, 1000, '#fffdf4', 10, stroke='#9a5a2a')
    b += C(1770, 700, 170, '#ffe9b0', 30, stroke='#e8402b')
    b += P('M1620,790 L1720,600 L1770,680 L1820,620 L1920,790 Z', '#3a5a8a', 0)
    b += P('M1695,650 L1720,600 L1745,650 L1730,640 L1720,655 L1708,640 Z', '#ffffff', 0)
    b += P('M1610,1000 Q1690,960 1770,1000 Q1850,1040 1930,1000 L1930,1040 Q1850,1080 1770,1040 Q1690,1000 1610,1040 Z', '#3a5a8a', 0, opacity=0.8)
    b += R(1520, 300, 500, 40, '#8a4a1e', 0, rx=12)
    # dumbbell rack
    b += R(260, 1760, 760, 28, '#6a3a18', 8, stroke='#4a2a10', rx=6) + R(290, 1788, 24, 262, '#6a3a18', 0) + R(966, 1788, 24, 262, '#6a3a18', 0)
    for k, x in enumerate((340, 560, 780)):
        r = 40 + k * 8
        b += R(x, 1752 - r, 140, 18, '#8d99b2', 6, stroke='#3d4456', rx=8)
        b += C(x + 16, 1761 - r, r, '#3d4456', 6, stroke='#20242e') + C(x + 124, 1761 - r, r, '#3d4456', 6, stroke='#20242e')
    b += C(1200, 2000, 50, '#3d4456', 8, stroke='#20242e') + L('M1165,1960 Q1200,1900 1235,1960', 16, '#3d4456')
    # punching bag
    b += L('M3480,230 L3480,560', 10, '#5a5a6a')
    b += R(3380, 560, 200, 560, '#d93a2f', 10, stroke='#8a1a14', rx=70)
    b += R(3380, 680, 200, 50, '#2b2137', 0, opacity=0.25) + R(3380, 950, 200, 50, '#2b2137', 0, opacity=0.25)
    b += R(3420, 600, 30, 460, '#ffffff', 0, opacity=0.25, rx=15)
    # tatami floor
    b += R(0, FL, BW, 350, '#d9d08a', 0)
    x = 0; k = 0
    while x < BW:
        w = 620 if k % 2 == 0 else 310
        b += R(x + 8, FL + 10, w - 16, 330, '#e0d894' if k % 2 else '#d2c97c', 8, stroke='#4a6a2a')
        x += w; k += 1
    b += R(0, FL, BW, 18, '#8a4a1e', 0)
    return add(BG + 'bg2', BW, BH, b, d, note='dojo/gym interior; ' + NOTE)

def palm(x, base, s):
    b = ''
    trunk = f'M{x - 30 * s},{base} Q{x - 10 * s},{base - 500 * s} {x + 150 * s},{base - 900 * s} L{x + 190 * s},{base - 880 * s} Q{x + 40 * s},{base - 500 * s} {x + 40 * s},{base} Z'
    b += S(trunk, '#c98a4a', '#8a5a2a', 10)
    for k in range(7):
        t = (k + 1) / 8
        yy = base - 900 * s * t
        xx = x + (0 + 170 * t * t) * s
        b += L(f'M{xx - 30 * s},{yy + 10} Q{xx},{yy - 14} {xx + 44 * s},{yy}', 8, '#8a5a2a')
    cx, cy = x + 170 * s, base - 900 * s
    for (ex, ey) in [(-380, 40), (-300, -160), (0, -260), (300, -170), (400, 60), (-200, 220), (200, 240)]:
        b += S(f'M{cx},{cy} Q{cx + ex * 0.5 * s},{cy + (ey - 140) * s} {cx + ex * s},{cy + ey * s} Q{cx + ex * 0.45 * s},{cy + (ey - 40) * 0.5 * s} {cx},{cy} Z', '#3fb04a', '#267a2e', 10)
    b += C(cx - 20, cy + 20, 34, '#7a4a22', 6, stroke='#4a2a12') + C(cx + 30, cy + 30, 30, '#7a4a22', 6, stroke='#4a2a12')
    return b

def beach():
    d, b = sky('b_s', [(0, '#3cb8ff'), (0.7, '#bdf0ff')])
    d += lg('b_sea', [(0, '#1c8fd0'), (1, '#4fd0e8')])
    b += C(700, 420, 170, '#fff3a0', 12, stroke='#ffd23f')
    b += cloud(1900, 420, 1.0) + cloud(3300, 300, 1.2)
    b += L('M2500,700 q30,-30 60,0 q30,-30 60,0 M2800,820 q24,-24 48,0 q24,-24 48,0 M1300,760 q26,-26 52,0 q26,-26 52,0', 10, '#ffffff')
    b += S('M3000,1660 Q3200,1480 3420,1560 Q3600,1500 3700,1660 Z', '#5ab86a', '#3f9a4e')
    b += R(0, 1650, BW, 420, 'url(#b_sea)', 0)
    for y, op in ((1720, 0.5), (1810, 0.6), (1910, 0.7)):
        wave = f'M0,{y}' + ''.join(f' q60,-30 120,0 q60,30 120,0' for _ in range(BW // 240 + 1))
        b += L(wave, 10, '#ffffff', opacity=op)
    b += palm(300, 2080, 1.3)
    # beach umbrella and ball
    b += L('M3260,2060 L3420,1500', 16, '#f6f8fc')
    b += S('M3040,1640 Q3300,1280 3700,1460 Q3600,1520 3520,1510 Q3440,1490 3380,1560 Q3300,1520 3220,1580 Q3140,1590 3040,1640 Z', '#ff4f5e', '#b02a3a', 10)
    b += P('M3260,1450 Q3330,1340 3420,1330 Q3380,1420 3380,1560 Q3320,1500 3260,1450 Z', '#ffffff', 0, opacity=0.9)
    b += C(2700, 1985, 70, '#ffffff', 10, stroke='#b02a3a')
    b += P('M2630,1985 Q2700,1900 2770,1985 Q2700,1950 2630,1985 Z', '#ff4f5e', 0) + P('M2660,2040 Q2700,1990 2750,2030 Z', '#3d8ff0', 0)
    b += S(f'M0,{FL - 20} Q1000,{FL - 70} 2100,{FL - 30} Q3200,{FL + 10} {BW},{FL - 40} L{BW},{BH} L0,{BH} Z', '#f5d58a', '#e0b868', 10)
    b += R(0, FL, BW, 350, '#f5d58a', 0)
    b += R(0, FL + 120, BW, 230, '#efc978', 0, opacity=0.6)
    rnd = random.Random(5)
    for _ in range(40):
        b += C(rnd.randint(0, BW), rnd.randint(FL + 30, BH - 20), rnd.randint(5, 10), '#d9b060', 0)
    b += P('M1200,2200 q30,-50 60,0 q-30,20 -60,0 Z', '#ff9ab4', 6, stroke='#c86a86')
    b += P(star(2200, 2300, 40, 18, 5), '#ff8a3c', 6, stroke='#c8581a')
    return add(BG + 'bg3', BW, BH, b, d, note='beach; ' + NOTE)

def pine(x, base, s):
    b = R(x - 20 * s, base - 90 * s, 40 * s, 90 * s, '#6a4228', 0)
    for k, (w, y0, y1) in enumerate([(260, -90, -330), (210, -250, -480), (150, -400, -620)]):
        b += S(f'M{x - w * s},{base + y0 * s} L{x},{base + y1 * s} L{x + w * s},{base + y0 * s} Z', '#2f7a4a', '#1f5a34', 8)
        b += P(f'M{x - w * 0.45 * s},{base + (y1 + (y0 - y1) * 0.45) * s} L{x},{base + y1 * s} L{x + w * 0.45 * s},{base + (y1 + (y0 - y1) * 0.45) * s} '
               f'Q{x + w * 0.2 * s},{base + (y1 + (y0 - y1) * 0.55) * s} {x},{base + (y1 + (y0 - y1) * 0.45) * s} Q{x - w * 0.2 * s},{base + (y1 + (y0 - y1) * 0.55) * s} {x - w * 0.45 * s},{base + (y1 + (y0 - y1) * 0.45) * s} Z', '#ffffff', 0)
    return b

def snow():
    d, b = sky('s_s', [(0, '#8fb0d8'), (0.8, '#e6f0fa')])
    b += S(f'M0,1500 Q700,1300 1500,1460 Q2300,1600 3000,1380 Q3600,1240 {BW},1400 L{BW},{FL} L0,{FL} Z', '#eef4fb', '#c8d8ec')
    b += S(f'M0,1700 Q900,1560 1800,1680 Q2700,1800 {BW},1640 L{BW},{FL} L0,{FL} Z', '#f6f9fd', '#d4e2f4')
    b += pine(1500, 1760, 0.8) + pine(2600, 1720, 0.7) + pine(3900, 1900, 1.1)
    # cabin
    b += R(120, 1320, 720, 740, '#a8603a', 10, stroke='#6a3a1e')
    for y in range(1380, 2060, 70):
        b += R(120, y, 720, 6, '#8a4a28', 0)
    b += S('M60,1350 L480,1020 L900,1350 Z', '#7a3a2a', '#4a2218', 10)
    b += S('M40,1360 Q200,1300 480,1010 Q760,1300 920,1360 Q860,1400 780,1350 Q640,1390 480,1330 Q300,1400 140,1360 Q90,1400 40,1360 Z', '#ffffff', '#c8d8ec', 8)
    b += R(300, 1560, 220, 200, '#ffd26a', 10, stroke='#6a3a1e') + L('M410,1560 L410,1760 M300,1660 L520,1660', 10, '#6a3a1e')
    b += R(620, 1640, 160, 420, '#6a3a1e', 8, stroke='#4a2218')
    # fence
    for x in range(1000, 3600, 160):
        b += S(f'M{x},{FL} L{x},{1770} L{x + 45},{1730} L{x + 90},{1770} L{x + 90},{FL} Z', '#c98a4a', '#8a5a2a', 8)
        b += E(x + 45, 1740, 56, 18, '#ffffff', 0)
    b += R(1000, 1850, 2590, 30, '#b8783a', 6, stroke='#8a5a2a') + R(1000, 1960, 2590, 30, '#b8783a', 6, stroke='#8a5a2a')
    # snowman
    b += C(3300, 1930, 140, '#ffffff', 10, stroke='#b8cce4') + C(3300, 1730, 100, '#ffffff', 10, stroke='#b8cce4') + C(3300, 1570, 76, '#ffffff', 10, stroke='#b8cce4')
    b += C(3272, 1556, 10, OL, 0) + C(3328, 1556, 10, OL, 0) + P('M3300,1580 L3380,1596 L3300,1600 Z', '#ff8a1f', 0)
    b += R(3230, 1640, 140, 34, '#ec4438', 0, rx=14) + R(3320, 1640, 34, 120, '#ec4438', 0, rx=12)
    b += C(3300, 1720, 11, OL, 0) + C(3300, 1790, 11, OL, 0)
    b += L('M3210,1720 L3110,1640 M3390,1720 L3490,1650', 12, '#6a4228')
    b += R(0, FL, BW, 350, '#f4f8ff', 0)
    b += R(0, FL, BW, 20, '#ffffff', 0)
    for x in range(0, BW, 600):
        b += E(x + 250, FL + 170, 260, 34, '#d4e2f4', 0)
    rnd = random.Random(3)
    flakes = ''.join(C(rnd.randint(0, BW), rnd.randint(0, FL), rnd.randint(6, 16), '#ffffff', 0) for _ in range(90))
    b += G(flakes, opacity=0.85)
    return add(BG + 'bg4', BW, BH, b, d, note='snowy yard; ' + NOTE)

def lab():
    d = lg('l_w', [(0, '#3a4456'), (1, '#56627a')])
    b = R(0, 0, BW, BH, 'url(#l_w)', 0)
    for x in range(0, BW, 600):
        b += R(x, 0, 8, FL, '#2e3646', 0)
    for y in (500, 1050, 1600):
        b += R(0, y, BW, 8, '#2e3646', 0)
    for x in range(0, BW, 600):
        for y in (500, 1050, 1600):
            for dx in (30, 570):
                b += C(x + dx, y - 22, 9, '#8a96a8', 0) + C(x + dx, y + 30, 9, '#8a96a8', 0)
    # ceiling pipes
    b += R(0, 120, BW, 60, '#8a96a8', 8, stroke='#2e3646') + R(0, 220, BW, 36, '#c07a3a', 8, stroke='#2e3646')
    for x in range(300, BW, 900):
        b += R(x, 104, 50, 92, '#6a7688', 6, stroke='#2e3646', rx=6)
    b += R(4000, 180, 60, 1400, '#8a96a8', 8, stroke='#2e3646') + R(3980, 1540, 100, 60, '#6a7688', 8, stroke='#2e3646', rx=8)
    # lamps and light cones
    for x in (900, 2130, 3360):
        b += P(f'M{x - 90},330 L{x + 90},330 L{x + 500},{FL} L{x - 500},{FL} Z', '#fffbe0', 0, opacity=0.08)
        b += L(f'M{x},256 L{x},300', 10, '#2e3646')
        b += P(f'M{x - 70},300 L{x + 70},300 L{x + 100},340 L{x - 100},340 Z', '#6a7688', 8, stroke='#2e3646')
        b += E(x, 340, 90, 14, '#fff6c0', 0)
    # shutter door with hazard frame
    d += '<pattern id="l_hz" width="120" height="120" patternUnits="userSpaceOnUse" patternTransform="rotate(45)"><rect width="60" height="120" fill="#ffc21f"/><rect x="60" width="60" height="120" fill="#2b2137"/></pattern>'
    b += R(1500, 760, 1260, 1290, 'url(#l_hz)', 8, stroke='#1e2430')
    b += R(1560, 820, 1140, 1230, '#7d889e', 8, stroke='#2e3646')
    for y in range(860, 2050, 70):
        b += R(1560, y, 1140, 10, '#5f6a82', 0)
    b += R(2040, 1960, 180, 30, '#3d4456', 0, rx=10)
    # crates
    def crate(x, y, s):
        c = R(x, y, s, s, '#c98a4a', 10, stroke='#6a3a18')
        c += R(x + 18, y + 18, s - 36, s - 36, 'none', 8, stroke='#8a5a2a')
        c += L(f'M{x + 24},{y + 24} L{x + s - 24},{y + s - 24}', 14, '#8a5a2a')
        return c
    b += crate(120, 1650, 400) + crate(560, 1750, 300) + crate(220, 1250, 380)
    # glowing specimen tank
    d += lg('l_t', [(0, '#7dff7a', 0.85), (1, '#1fa85a', 0.9)])
    b += R(3250, 1180, 420, 720, 'url(#l_t)', 10, stroke='#2e3646', rx=40)
    for (x, y, r) in [(3360, 1700, 20), (3460, 1500, 14), (3540, 1760, 24), (3400, 1360, 12), (3560, 1320, 16)]:
        b += C(x, y, r, '#d8ffd0', 0, opacity=0.8)
    b += R(3300, 1220, 36, 640, '#ffffff', 0, opacity=0.3, rx=18)
    b += R(3210, 1120, 500, 80, '#6a7688', 10, stroke='#2e3646', rx=12) + R(3210, 1880, 500, 170, '#6a7688', 10, stroke='#2e3646', rx=12)
    b += C(3350, 1960, 20, '#ff4a4a', 0) + C(3430, 1960, 20, '#4af07a', 0)
    # floor
    b += R(0, FL, BW, 350, '#6a7282', 0)
    b += R(0, FL, BW, 40, 'url(#l_hz)', 0)
    for x in range(0, BW, 540):
        b += R(x, FL + 40, 6, 310, '#5a6272', 0)
    b += R(0, FL + 200, BW, 6, '#5a6272', 0)
    return add(BG + 'bg5', BW, BH, b, d, note='lab/warehouse; ' + NOTE)

def ground():
    b = R(0, 50, BW, 350, '#9a6a44', 0)
    rnd = random.Random(8)
    for _ in range(60):
        b += E(rnd.randint(0, BW), rnd.randint(120, 390), rnd.randint(10, 24), rnd.randint(7, 14), '#7a5236', 0)
    b += R(0, 50, BW, 50, '#5cb83a', 0) + R(0, 100, BW, 10, '#3f8f2a', 0)
    tufts = 'M0,56'
    for x in range(0, BW, 60):
        tufts += f' L{x + 15},{20 + (x * 7) % 19} L{x + 30},52 L{x + 45},{28 + (x * 11) % 17} L{x + 60},56'
    tufts += f' L{BW},60 L0,60 Z'
    b += P(tufts, '#5cb83a', 0)
    b += R(0, 50, BW, 8, '#86dd5e', 0)
    return add(BG + 'ground', BW, 400, b, pivot=(0.5, 0.875),
               note='grass-topped soil strip; its surface is 50 px below the top, pivot sits on the surface')

def starry():
    d = lg('n_s', [(0, '#050a2a', 0.85), (1, '#0b1640', 0.45)])
    b = R(0, 0, BW, BH, 'url(#n_s)', 0)
    rnd = random.Random(21)
    st = ''
    for _ in range(150):
        st += C(rnd.randint(0, BW), rnd.randint(0, 1900), rnd.choice([3, 4, 5, 6, 8]), '#ffffff', 0, opacity=rnd.choice([0.5, 0.7, 0.9]))
    for _ in range(14):
        x, y = rnd.randint(100, BW - 100), rnd.randint(60, 1500)
        st += P(star(x, y, 30, 6, 4), '#fffbe0', 0)
    b += st
    b += P('M3620,250 A170,170 0 1 0 3760,580 A150,150 0 0 1 3620,250 Z', '#fff6d8', 0)
    return add(BG + 'starry', BW, BH, b, d, note='night overlay: semi-transparent sky with stars and a moon, draw over a backdrop')

def build():
    for f in (park, city, dojo, beach, snow, lab, ground, starry):
        f()
