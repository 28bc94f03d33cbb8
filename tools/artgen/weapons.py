from common import *

W = 'weapons/'
# palette
M0, M1, M2, M3 = '#3d4456', '#5f6a82', '#8d99b2', '#c6cfe0'   # metal dark..light
RED, ORA, YEL, GRN, BLU, PUR, PNK = '#ec4438', '#f7901e', '#ffd23f', '#5cc447', '#3d8ff0', '#8a52d9', '#ff7eb6'
WOOD, WOODD = '#d08a43', '#9a5a26'
WHITE = '#f6f8fc'

def metal(id, light=M3, mid=M2, dark=M1):
    return lg(id, [(0, light), (0.45, mid), (1, dark)])

# ---------- guns ----------
def pistol():
    d = metal('pi_m')
    b = ''
    b += P('M32,38 L72,38 L67,58 L63,82 Q62,86 58,86 L30,86 Q24,86 25,80 L29,58 Z', ORA, 7)
    b += L('M36,54 L60,54 M35,64 L58,64 M34,74 L57,74', 4, '#c2621a')
    b += L('M68,48 Q70,70 92,66 L94,46', 7)
    b += L('M78,46 L80,58', 5)
    b += R(44, 36, 80, 14, M1, 7, rx=4)
    b += R(12, 12, 120, 28, 'url(#pi_m)', 7, rx=7)
    b += R(8, 14, 10, 14, M0, 5, rx=3)
    b += R(118, 6, 8, 8, M0, 4, rx=2)
    b += L('M60,22 L60,32 M70,22 L70,32 M80,22 L80,32', 4, M1)
    b += HL('M20,17 L124,17 L124,22 L20,22 Z', 0.6)
    return add(W + 'pistol', 140, 90, b, d, note='points +x; muzzle at the right end, ~0.78 from bottom')

def rifle():
    d = metal('ri_m') + lg('ri_w', [(0, '#e9a35a'), (1, WOODD)])
    b = ''
    b += P('M8,30 L72,36 L78,60 L16,78 Q8,80 8,72 Z', 'url(#ri_w)', 7)
    b += P('M120,52 L142,52 L150,84 Q150,87 146,87 L130,87 Z', M0, 6)
    b += P('M90,52 L110,52 L104,82 L86,82 Z', M0, 6)
    b += L('M110,52 Q114,68 128,64', 6)
    b += R(168, 32, 86, 12, 'url(#ri_m)', 6, rx=3)
    b += R(246, 28, 10, 18, M0, 5, rx=2)
    b += R(66, 26, 104, 28, M1, 7, rx=6)
    b += R(150, 27, 62, 24, 'url(#ri_w)', 6, rx=8)
    b += L('M162,32 L162,46 M174,32 L174,46 M186,32 L186,46', 4, WOODD)
    b += R(104, 20, 10, 8, M0, 4) + R(150, 20, 10, 8, M0, 4)
    b += R(96, 6, 74, 16, M2, 6, rx=8)
    b += C(168, 14, 5, '#7fe0ff', 3)
    b += HL('M74,30 L164,30 L164,35 L74,35 Z', 0.35)
    b += HL('M104,9 L160,9 L160,12 L104,12 Z', 0.6)
    return add(W + 'rifle', 260, 90, b, d, note='points +x; muzzle at the right end, ~0.6 from bottom')

def gatling():
    d = metal('ga_m') + lg('ga_b', [(0, '#ffd04a'), (1, '#e07a12')])
    b = ''
    b += R(60, 82, 54, 24, '#4a5a2e', 6, rx=4)
    b += L('M100,82 Q110,70 124,74', 8, '#c9a227')
    b += R(130, 20, 138, 60, M0, 7, rx=6)
    for y in (26, 44, 62):
        b += R(132, y, 132, 12, 'url(#ga_m)', 4, rx=5)
    for x in (168, 226):
        b += R(x, 12, 12, 76, M1, 6, rx=4)
    b += R(258, 14, 16, 72, M1, 6, rx=5)
    b += C(266, 50, 10, M0, 4)
    b += P('M40,30 L16,30 L16,70 L40,70', 'none', 8)
    b += R(8, 24, 14, 52, M1, 6, rx=6)
    b += R(38, 14, 100, 72, 'url(#ga_b)', 7, rx=16)
    b += C(88, 50, 16, M2, 6) + L('M88,50 L104,36', 6) + C(104, 36, 5, RED, 4)
    b += HL('M48,20 L128,20 L128,27 L48,27 Z', 0.5)
    return add(W + 'gatling', 280, 110, b, d, note='points +x; barrels end at the right, muzzle ~0.55 from bottom')

def shotgun():
    d = metal('sh_m') + lg('sh_w', [(0, '#e9a35a'), (1, WOODD)])
    b = ''
    b += L('M70,50 Q74,68 94,62 L96,48', 6)
    b += P('M8,28 L62,30 L68,56 L16,72 Q8,74 8,66 Z', 'url(#sh_w)', 7)
    b += R(110, 38, 112, 10, M0, 5, rx=3)
    b += R(110, 22, 124, 14, 'url(#sh_m)', 6, rx=3)
    b += R(58, 22, 58, 28, M1, 7, rx=5)
    b += R(140, 34, 54, 20, 'url(#sh_w)', 6, rx=7)
    for x in (152, 164, 176, 188):
        b += L(f'M{x},38 L{x},50', 3, WOODD)
    b += R(226, 16, 6, 6, M0, 3)
    b += HL('M64,26 L230,26 L230,29 L64,29 Z', 0.5)
    return add(W + 'shotgun', 240, 80, b, d, note='points +x; muzzle at the right end, ~0.63 from bottom')

def toilet():
    d = (lg('to_p', [(0, '#ffffff'), (1, '#cdd7e6')], 0, 0, 1, 0)
         + rg('to_l', [(0, '#ffffff'), (0.35, '#ff5a6e'), (1, '#ff2d55', 0)]))
    b = ''
    b += P('M118,232 L182,232 L192,290 L108,290 Z', 'url(#to_p)', 7)
    b += P('M92,160 L230,160 Q234,160 232,168 Q222,228 164,236 L120,236 Q94,232 92,200 Z', 'url(#to_p)', 8)
    b += HL('M104,176 Q110,222 150,226 L124,226 Q102,220 104,176 Z', 0.6, '#aab6c8')
    b += R(90, 150, 144, 16, '#35c2c9', 7, rx=8)
    b += P('M100,70 L116,70 L122,152 L104,152 Z', '#35c2c9', 7)
    b += R(16, 40, 86, 124, 'url(#to_p)', 8, rx=12)
    b += R(8, 28, 102, 20, WHITE, 7, rx=9)
    b += R(96, 60, 14, 8, M2, 4, rx=3)
    # angry eyes on the tank
    b += E(42, 94, 15, 17, '#ffffff', 5) + E(78, 94, 15, 17, '#ffffff', 5)
    b += C(48, 98, 7, OL, 0) + C(84, 98, 7, OL, 0)
    b += L('M26,72 L56,82 M64,82 L94,72', 7)
    b += L('M44,134 Q60,126 76,134', 6)
    # laser turret on the lid
    b += R(38, 10, 40, 20, M1, 6, rx=5)
    b += R(70, 8, 62, 22, M2, 6, rx=5)
    b += L('M86,10 L86,28 M98,10 L98,28 M110,10 L110,28', 4, M0)
    b += R(126, 4, 16, 30, M0, 6, rx=4)
    b += C(150, 19, 20, 'url(#to_l)', 0) + C(144, 19, 6, '#ffe0e6', 3)
    return add(W + 'toilet', 240, 300, b, d, note='faces +x; laser lens at (0.6, 0.94) from bottom-left')

def lamp():
    d = lg('la_g', [(0, '#fff0a0'), (0.5, '#f5c23a'), (1, '#b9730f')])
    b = ''
    b += L('M38,54 Q6,42 12,66 Q18,84 42,74', 16) + L('M38,54 Q6,42 12,66 Q18,84 42,74', 7, '#f5c23a')
    b += R(60, 82, 42, 12, '#c98a1a', 6, rx=4)
    b += P('M34,62 Q34,38 80,38 Q118,38 126,56 L150,34 Q158,30 156,40 L134,70 Q120,86 80,86 Q40,86 34,62 Z', 'url(#la_g)', 7)
    b += P('M60,40 Q80,18 100,40 Z', 'url(#la_g)', 6) + C(80, 20, 6, '#f5c23a', 5)
    b += C(80, 62, 7, RED, 4)
    b += HL('M46,52 Q56,44 74,44 L72,48 Q58,48 48,56 Z', 0.7)
    return add(W + 'lamp', 160, 100, b, d, note='spout tip at (0.97, 0.64) from bottom-left; the genie rises from it')

def genie():
    d = lg('ge_t', [(0, '#3d8ff0'), (1, '#9fd8ff', 0.6)])
    b = ''
    b += P('M112,296 Q66,282 94,252 Q124,224 78,198 L152,198 Q164,236 128,258 Q102,274 112,296 Z', 'url(#ge_t)', 7)
    b += P('M60,112 Q110,90 160,112 L152,200 L70,200 Z', '#3d8ff0', 8)
    b += R(66, 186, 90, 20, PUR, 7, rx=8)
    b += R(40, 136, 140, 32, '#4b9bf5', 8, rx=16)
    b += R(38, 134, 22, 36, YEL, 6, rx=6) + R(160, 134, 22, 36, YEL, 6, rx=6)
    b += P('M74,70 L52,52 L78,56 Z', '#3d8ff0', 6) + P('M146,70 L168,52 L142,56 Z', '#3d8ff0', 6)
    b += C(110, 72, 38, '#4b9bf5', 8)
    b += P('M98,38 Q104,8 128,4 Q116,20 124,36 Z', PUR, 6)
    b += E(96, 66, 9, 11, '#ffffff', 4) + E(124, 66, 9, 11, '#ffffff', 4)
    b += C(99, 68, 4.5, OL, 0) + C(127, 68, 4.5, OL, 0)
    b += L('M86,52 L104,56 M116,56 L134,52', 5)
    b += P('M92,84 Q110,100 128,84 Z', '#7a1f3a', 5)
    b += P('M104,106 L110,122 L116,106 Z', PUR, 4)
    b += L('M110,140 L110,168', 5)
    b += HL('M86,44 Q98,36 112,38 Q98,42 90,50 Z', 0.5)
    return add(W + 'genie', 220, 300, b, d, pivot=(0.5, 0.02),
               note='pivot at the tail tip (bottom centre) so it can grow out of the lamp spout')

# ---------- blades ----------
def throwing_star():
    d = metal('ts_m')
    b = P(star(45, 45, 42, 13, 4, rot=-45), 'url(#ts_m)', 6)
    b += L('M45,45 L16,16 M45,45 L74,16 M45,45 L74,74 M45,45 L16,74', 3, '#ffffff', opacity=0.6)
    b += C(45, 45, 8, M0, 4)
    return add(W + 'throwing_star', 90, 90, b, d, note='spins about its centre')

def buzzsaw():
    d = metal('bz_m') + rg('bz_d', [(0, '#eef2f8'), (1, M2)])
    b = P(teeth(80, 80, 76, 62, 18), 'url(#bz_m)', 6)
    b += C(80, 80, 52, 'url(#bz_d)', 5)
    b += L('M44,62 A40,40 0 0 1 70,40', 6, '#ffffff', opacity=0.8)
    b += C(80, 80, 18, RED, 6) + C(80, 80, 6, OL, 0)
    for a in range(0, 360, 90):
        x = 80 + 34 * math.cos(math.radians(a + 45)); y = 80 + 34 * math.sin(math.radians(a + 45))
        b += C(x, y, 4, M1, 0)
    return add(W + 'buzzsaw', 160, 160, b, d, note='spins about its centre')

def harpoon():
    d = metal('hp_m')
    b = ''
    b += R(80, 14, 170, 7, M3, 4)
    b += P('M240,6 L258,17.5 L240,29 L244,17.5 Z', M2, 4)
    b += L('M196,22 Q150,44 108,30', 6, '#3a3a3a')
    b += P('M74,34 L102,34 L96,66 L70,66 Z', M0, 6)
    b += L('M98,40 Q104,54 114,50', 5)
    b += R(66, 20, 144, 18, YEL, 7, rx=9)
    b += R(196, 16, 18, 26, M1, 6, rx=5)
    b += R(10, 20, 62, 22, '#e8a21a', 7, rx=11)
    b += HL('M76,23 L204,23 L204,27 L76,27 Z', 0.6)
    return add(W + 'harpoon', 260, 70, b, d, note='spear gun, points +x; the loaded head sits at the right end (0.96, 0.75)')

def harpoon_head():
    b = L('M4,17.5 L40,17.5', 5, M0)
    b += C(7, 17.5, 5, 'none', 3)
    b += P('M77,17.5 L44,4 L49,14 L34,14 L34,21 L49,21 L44,31 Z', M3, 4)
    return add(W + 'harpoon_head', 80, 35, b, note='points +x; rope ring at the left end (0.09, 0.5)')

def sword_stone():
    d = lg('ss_r', [(0, '#b3aca6'), (1, '#6f6862')])
    b = P('M8,134 L20,64 Q36,32 80,32 L122,28 Q168,34 182,70 L194,134 Z', 'url(#ss_r)', 8)
    b += HL('M30,70 Q44,44 80,42 L90,58 L40,84 Z', 0.3)
    b += HL('M150,60 L184,118 L186,134 L130,134 Z', 0.25, '#2b2137')
    b += L('M60,100 L80,82 L104,96 M140,108 L158,90', 4, '#5a534e')
    b += P('M14,134 Q30,112 54,124 Q70,112 88,128 L88,134 Z', GRN, 5)
    b += P('M150,134 Q160,118 176,122 Q186,124 190,134 Z', GRN, 5)
    b += R(93, 26, 14, 14, '#2b2137', 0, rx=3)
    return add(W + 'sword_stone', 200, 140, b, d,
               note='the sword slot is at (0.5, 0.76) from bottom-left; the sword blade goes in there')

def sword():
    d = lg('sw_b', [(0, '#ffffff'), (0.5, '#c6cfe0'), (1, '#7d889e')], 0, 0, 1, 0) + lg('sw_g', [(0, '#fff0a0'), (1, '#c98a1a')])
    b = P('M20,78 L40,78 L40,282 L30,314 L20,282 Z', 'url(#sw_b)', 6)
    b += L('M30,90 L30,276', 3, M1, opacity=0.6)
    b += R(22, 24, 16, 44, '#8a4b24', 6, rx=4)
    b += L('M23,34 L37,40 M23,46 L37,52 M23,58 L37,64', 3, '#5b2f14')
    b += R(4, 64, 52, 16, 'url(#sw_g)', 6, rx=8)
    b += C(30, 72, 5, BLU, 3)
    b += C(30, 16, 11, 'url(#sw_g)', 6)
    return add(W + 'sword', 60, 320, b, d, pivot=(0.5, 0.86),
               note='hilt up, blade down; pivot in the grip at the hilt end')

def bow():
    b = L('M20,10 L20,230', 3, '#f1ead8')
    b += L('M20,10 Q120,120 20,230', 17) + L('M20,10 Q120,120 20,230', 8, WOOD)
    b += R(60, 98, 18, 44, '#7a3f1c', 5, rx=5)
    b += C(20, 10, 6, WOODD, 4) + C(20, 230, 6, WOODD, 4)
    return add(W + 'bow', 90, 240, b, note='faces +x (string on the left); grip at (0.77, 0.5)')

def arrow():
    b = L('M20,10 L152,10', 8) + L('M20,10 L152,10', 4, WOOD)
    b += P('M177,10 L150,2 L155,10 L150,18 Z', M3, 3)
    b += P('M4,3 L28,3 L38,10 L28,17 L4,17 L12,10 Z', RED, 3)
    return add(W + 'arrow', 180, 20, b, note='points +x')

# ---------- explosives ----------
def grenade():
    d = rg('gr_b', [(0, '#9be06a'), (1, '#3f7d2a')], 0.35, 0.35, 0.7)
    b = L('M14,16 Q2,10 8,22 Q14,28 20,18', 4, M2)
    b += E(30, 50, 24, 27, 'url(#gr_b)', 6)
    b += L('M8,42 L52,42 M7,58 L53,58 M22,24 L22,76 M38,24 L38,76', 3, '#2f5e1f')
    b += R(20, 12, 20, 14, M1, 5, rx=3)
    b += P('M38,14 L50,18 L52,44 L46,44 L44,22 Z', M2, 4)
    b += HL('M16,34 Q20,28 28,28 L26,32 Q20,34 18,40 Z', 0.6)
    return add(W + 'grenade', 60, 80, b, d)

def rocket():
    b = P('M40,16 L18,2 L10,2 L26,20 Z', RED, 4) + P('M40,34 L18,48 L10,48 L26,30 Z', RED, 4)
    b += R(12, 18, 22, 14, M1, 4, rx=3)
    b += R(28, 14, 104, 22, WHITE, 5, rx=10)
    b += R(70, 14, 10, 22, RED, 0)
    b += P('M128,14 Q160,25 128,36 Z', RED, 5)
    b += C(104, 25, 5, '#7fe0ff', 3)
    b += HL('M36,18 L126,18 L126,21 L36,21 Z', 0.7, '#ffffff')
    b += R(28, 14, 104, 22, 'none', 5, rx=10)
    return add(W + 'rocket', 160, 50, b, note='points +x; exhaust at the left end')

def tnt():
    d = lg('tn_r', [(0, '#ff6a5a'), (1, '#b81f1f')], 0, 0, 1, 0)
    b = L('M45,30 Q44,14 60,12 Q72,10 74,4', 5, '#6b4a2a')
    for x in (8, 32, 56):
        b += R(x, 28, 26, 86, 'url(#tn_r)', 5, rx=7)
        b += E(x + 13, 32, 9, 4, '#ffd0c8', 0)
    b += R(4, 62, 82, 18, '#e9d49a', 5, rx=3)
    b += R(34, 64, 22, 14, '#2b2137', 0, rx=2)
    return add(W + 'tnt', 90, 120, b, d, note='fuse tip at (0.82, 0.97) from bottom-left')

def detonator():
    d = lg('de_w', [(0, '#d08a43'), (1, '#8a4f22')])
    b = R(48, 30, 24, 20, M1, 6, rx=3)
    b += R(10, 56, 100, 78, 'url(#de_w)', 7, rx=6)
    b += R(4, 44, 112, 18, '#7a4520', 7, rx=5)
    b += L('M24,72 L24,124 M96,72 L96,124', 4, '#6b3c1a')
    b += P(poly([(66, 70), (44, 100), (58, 100), (50, 124), (78, 92), (63, 92), (72, 70)]), YEL, 4)
    b += C(20, 140 - 30, 0, 'none', 0)
    return add(W + 'detonator', 120, 140, b, d,
               note='plunger box; put detonator_plunger so its pivot sits at (0.5, 0.72) of this sprite')

def detonator_plunger():
    b = R(38, 16, 14, 42, M2, 5, rx=2)
    b += R(4, 4, 82, 18, RED, 6, rx=9)
    b += HL('M14,8 L76,8 L76,11 L14,11 Z', 0.6)
    return add(W + 'detonator_plunger', 90, 60, b, pivot=(0.5, 0.03),
               note='T-handle; pivot at the bottom of the rod, pushes down ~0.35 units into the box')

def cluster_bomb():
    d = rg('cb_b', [(0, '#8a96b8'), (1, '#2f3550')], 0.35, 0.35, 0.75)
    b = L('M76,16 Q80,4 92,6', 5, '#6b4a2a')
    b += R(60, 14, 22, 16, M1, 5, rx=3)
    b += C(70, 80, 56, 'url(#cb_b)', 8)
    for (x, y) in [(46, 58), (80, 50), (104, 78), (88, 110), (52, 104), (70, 80), (32, 84)]:
        b += C(x, y, 10, ORA, 4)
        b += C(x - 3, y - 3, 3, '#ffd9a0', 0)
    b += HL('M34,60 Q44,36 70,32 Q50,42 42,64 Z', 0.45)
    return add(W + 'cluster_bomb', 140, 140, b, d)

def cluster_child():
    b = L('M24,10 Q26,3 34,4', 3.5, '#6b4a2a')
    b += R(18, 7, 10, 8, M1, 3, rx=2)
    b += C(22.5, 26, 15, ORA, 4.5)
    b += C(17, 21, 4, '#ffd9a0', 0)
    return add(W + 'cluster_child', 45, 45, b)

def nuke():
    d = lg('nu_b', [(0, '#fff09a'), (0.5, YEL), (1, '#d99a14')], 0, 0, 1, 0)
    b = P('M46,62 L22,14 L118,14 L94,62 Z', M1, 7)
    b += L('M70,14 L70,62', 6)
    b += R(16, 6, 108, 14, M2, 6, rx=5)
    b += P('M70,254 Q20,242 20,150 Q20,74 46,56 L94,56 Q120,74 120,150 Q120,242 70,254 Z', 'url(#nu_b)', 8)
    b += P('M28,206 Q70,218 112,206 L106,222 Q70,232 34,222 Z', '#2b2137', 0)
    # radiation trefoil
    tre = ''
    for a0 in (90, 210, 330):
        a1, a2 = math.radians(a0 - 30), math.radians(a0 + 30)
        r1, r2 = 13, 34
        cx, cy = 70, 140
        tre += (f'M{fmt(cx + r1 * math.cos(a1))},{fmt(cy + r1 * math.sin(a1))} '
                f'L{fmt(cx + r2 * math.cos(a1))},{fmt(cy + r2 * math.sin(a1))} '
                f'A{r2},{r2} 0 0 1 {fmt(cx + r2 * math.cos(a2))},{fmt(cy + r2 * math.sin(a2))} '
                f'L{fmt(cx + r1 * math.cos(a2))},{fmt(cy + r1 * math.sin(a2))} '
                f'A{r1},{r1} 0 0 0 {fmt(cx + r1 * math.cos(a1))},{fmt(cy + r1 * math.sin(a1))} Z ')
    b += P(tre, '#2b2137', 0) + C(70, 140, 8, '#2b2137', 0)
    b += HL('M34,110 Q36,78 52,66 Q44,96 44,130 Z', 0.55)
    return add(W + 'nuke', 140, 260, b, d, note='falling bomb, nose down (-y); tail fins at the top')

MARBLES = [('#ff4d5e', '#9e1226'), ('#3d9bff', '#123f9e'), ('#5ee06a', '#1c7a2c'),
           ('#ffd84a', '#b27a00'), ('#b26bff', '#4e1a9e'), ('#4fe6e0', '#0f7a86')]

def marble(i):
    hi, lo = MARBLES[i]
    d = rg(f'mb{i}', [(0, '#ffffff'), (0.25, hi), (1, lo)], 0.38, 0.35, 0.7)
    b = C(30, 30, 26, f'url(#mb{i})', 5)
    b += P('M12,38 Q28,16 48,22 Q32,30 12,38 Z', lo, 0, opacity=0.7)
    b += P('M18,44 Q34,36 50,34', 'none', 0)
    b += L('M16,44 Q32,38 48,36', 3, '#ffffff', opacity=0.5)
    b += E(21, 19, 7, 4.5, '#ffffff', 0, opacity=0.85)
    return add(W + f'marble_{i}', 60, 60, b, d)

def syringe():
    b = R(14, 16, 30, 8, M2, 3)
    b += R(6, 6, 10, 28, M1, 4, rx=3)
    b += L('M137,20 L157,20', 3, M1)
    b += P('M124,12 L138,16 L138,24 L124,28 Z', M2, 4)
    b += R(40, 8, 86, 24, '#e6f6ff', 5, rx=4)
    b += R(58, 12, 66, 16, '#7dff5a', 0, rx=2)
    b += R(54, 11, 6, 18, '#3a3a48', 0)
    b += L('M72,8 L72,16 M88,8 L88,16 M104,8 L104,16', 2.5)
    b += R(36, 2, 8, 36, M1, 4, rx=3)
    b += R(40, 8, 86, 24, 'none', 5, rx=4)
    b += HL('M62,14 L120,14 L120,17 L62,17 Z', 0.7)
    return add(W + 'syringe', 160, 40, b, note='needle points +x')

def _baton(lit):
    name = 'baton_lit' if lit else 'baton'
    d = metal('bt_m' + name[-1]) if not lit else lg('bt_l', [(0, '#ffffff'), (0.5, '#8ff3ff'), (1, '#2ab8ff')])
    b = ''
    if lit:
        d += rg('bt_g', [(0, '#ffffff', 0.9), (0.4, '#6fe8ff', 0.7), (1, '#2ab8ff', 0)])
        b += E(186, 22.5, 16, 22, 'url(#bt_g)', 0)
    b += R(84, 14, 96, 17, 'url(#bt_l)' if lit else f'url(#bt_m{name[-1]})', 5, rx=6)
    b += R(176, 9, 12, 27, M0, 4, rx=4)
    b += L('M188,14 L196,14 M188,31 L196,31', 4, M2)
    b += R(8, 10, 72, 25, '#2f2f3a', 5, rx=9)
    b += L('M24,12 L24,33 M36,12 L36,33 M48,12 L48,33 M60,12 L60,33', 3, '#5a5a6a')
    b += R(76, 6, 10, 33, YEL, 4, rx=3)
    if lit:
        b += L('M196,14 L190,22 L197,25 L191,31', 2.5, '#ffffff')
        b += L('M120,16 L128,24 L136,18 L146,27 L156,17 L166,25', 2, '#ffffff', opacity=0.9)
    return add(W + name, 200, 45, b, d, note='stun baton, tip +x' + ('; glowing version' if lit else ''))

def bazooka():
    d = lg('bk_t', [(0, '#a6c75a'), (1, '#4a6424')])
    b = P('M112,54 L130,54 L125,84 L104,84 Z', M0, 6)
    b += R(160, 54, 14, 24, M0, 5, rx=4)
    b += R(138, 8, 22, 18, M1, 5, rx=3)
    b += P('M26,20 L6,12 L6,68 L26,60 Z', M1, 6)
    b += R(22, 22, 218, 36, 'url(#bk_t)', 7, rx=8)
    b += R(60, 22, 14, 36, '#3d5220', 0) + R(196, 22, 14, 36, '#3d5220', 0)
    b += R(22, 22, 218, 36, 'none', 7, rx=8)
    b += P('M236,18 L254,12 L254,68 L236,62 Z', M1, 6)
    b += E(254, 40, 3, 22, '#ff6b8b', 0)
    b += HL('M32,27 L230,27 L230,32 L32,32 Z', 0.45)
    return add(W + 'bazooka', 260, 90, b, d, note='melon launcher, points +x; muzzle at the right end (0.98, 0.56)')

def watermelon():
    d = rg('wm_g', [(0, '#7be06a'), (1, '#2f8a37')], 0.35, 0.3, 0.8)
    b = E(45, 40, 40, 34, 'url(#wm_g)', 0)
    c = Clip(ellipse_pts(45, 40, 40, 34))
    b += ''.join(c.line(f'M{x},0 Q{x - 12},20 {x},40 Q{x + 12},60 {x},80', 7, '#1f6a2a') for x in (14, 34, 56, 76))
    b += E(45, 40, 40, 34, 'none', 6)
    b += HL('M20,24 Q30,12 44,12 Q30,18 24,30 Z', 0.5)
    b += L('M45,6 Q48,1 54,2', 4, '#6b4a2a')
    return add(W + 'watermelon', 90, 80, b, d)

def tomato():
    d = rg('tm_g', [(0, '#ff8a70'), (0.5, '#f0322a'), (1, '#a81414')], 0.38, 0.38, 0.7)
    b = P('M40,18 Q74,14 74,46 Q74,76 40,76 Q6,76 6,46 Q6,14 40,18 Z', 'url(#tm_g)', 6)
    b += P(star(40, 20, 17, 6, 5, rot=90), '#3faa3a', 4)
    b += R(37, 4, 6, 12, '#2f7a2a', 3, rx=2)
    b += E(24, 36, 7, 5, '#ffffff', 0, opacity=0.7)
    return add(W + 'tomato', 80, 80, b, d)

def sausage():
    b = P('M14,28 Q14,8 32,10 L108,10 Q126,8 126,28 Z', '#eab56a', 5)
    b += R(4, 16, 132, 20, '#c8553d', 5, rx=10)
    b += L('M18,24 L28,30 L38,22 L48,30 L58,22 L68,30 L78,22 L88,30 L98,22 L108,30 L120,24', 4, '#ffd400')
    b += HL('M14,19 L126,19 L126,21 L14,21 Z', 0.4)
    b += P('M10,30 Q10,46 30,46 L110,46 Q130,46 130,30 Z', '#f2c27c', 5)
    b += HL('M24,40 L116,40 L116,42 L24,42 Z', 0.4, '#b07a3a')
    return add(W + 'sausage', 140, 50, b, note='hot dog, long axis along x')

def icecream():
    d = lg('ic_w', [(0, '#f0bd6a'), (1, '#c98a3a')], 0, 0, 1, 0)
    b = P('M12,70 L88,70 L52,212 Q50,218 48,212 Z', 'url(#ic_w)', 7)
    c = Clip('M12,70 L88,70 L52,212 L48,212 Z')
    b += ''.join(c.line(f'M{x},60 L{x + 90},220', 3, '#a8692a') + c.line(f'M{x + 90},60 L{x},220', 3, '#a8692a')
                 for x in range(-60, 100, 22))
    b += P('M12,70 L88,70 L52,212 Q50,218 48,212 Z', 'none', 7)
    b += P('M14,56 Q10,22 50,14 Q90,22 86,56 Q70,66 50,60 Q30,66 14,56 Z', '#fff4d8', 6)
    b += P('M30,34 Q50,24 70,34', 'none', 0) + L('M30,36 Q50,26 70,36', 4, '#e8d4a8')
    b += R(6, 54, 88, 20, '#dba057', 6, rx=8)
    b += HL('M26,28 Q36,20 48,20 Q36,26 30,34 Z', 0.7)
    return add(W + 'icecream', 100, 220, b, d, note='cone with a vanilla top; scoops stack on top at (0.5, 0.95)')

SCOOPS = [('#ff8fb4', '#d45a86'), ('#8fe8b8', '#3fa873'), ('#9a5a34', '#5e3018')]

def scoop(i):
    col, sh = SCOOPS[i]
    b = P('M8,54 Q6,8 45,8 Q84,8 82,54 L78,58 Q74,72 66,62 Q58,56 52,66 Q46,78 40,64 Q32,56 26,66 Q18,72 14,60 Z', col, 6)
    b += HL('M14,52 Q22,60 30,58 Q40,54 48,60 Q60,54 76,56 L80,50 Q60,46 46,52 Q30,46 14,52 Z', 0.35, sh)
    if i == 0:
        for (x, y, c, a) in [(30, 26, '#ffe14a', 30), (52, 20, '#6ad1ff', -20), (62, 36, '#7ae06a', 60), (38, 42, '#ffffff', -40)]:
            b += G(R(-6, -2, 12, 4, c, 0, rx=2), f'translate({x},{y}) rotate({a})')
    if i == 1:
        for (x, y) in [(30, 28), (56, 22), (62, 42), (40, 46)]:
            b += R(x - 4, y - 3, 8, 6, '#5e3018', 0, rx=2)
    b += HL('M20,30 Q26,16 42,14 Q28,22 24,36 Z', 0.55)
    return add(W + f'scoop_{i}', 90, 80, b, note=['strawberry', 'mint choc chip', 'chocolate'][i])

def popcorn_box():
    b = ''
    for (x, y, r) in [(26, 48, 16), (46, 34, 18), (70, 30, 18), (92, 44, 16), (58, 16, 13), (36, 20, 11), (84, 22, 11)]:
        b += C(x, y, r, '#fff4d2', 5)
    for (x, y, r) in [(46, 30, 5), (70, 26, 5), (30, 44, 4), (90, 40, 4), (58, 12, 4)]:
        b += C(x, y, r, '#ffd34a', 0)
    b += P('M14,52 L106,52 L94,156 L26,156 Z', WHITE, 0)
    c = Clip('M14,52 L106,52 L94,156 L26,156 Z')
    b += ''.join(c.rect(x, 40, 14, 130, RED, 0) for x in (16, 44, 72, 100))
    b += P('M14,52 L106,52 L94,156 L26,156 Z', 'none', 7)
    b += R(10, 50, 100, 14, '#ffd23f', 6, rx=4)
    return add(W + 'popcorn_box', 120, 160, b, note='popcorn pops out of the top (0.5, 0.8)')

def popcorn():
    b = P(blob(17.5, 17.5, 10, n=5, bulge=0.62, jitter=0.2, seed=4), '#fff4d2', 3)
    b += C(19, 19, 3.5, '#ffd34a', 0)
    return add(W + 'popcorn', 35, 35, b)

def kernel():
    b = P('M3,7 Q4,2 10,2 Q16,2 17,7 Q17,13 10,18 Q3,13 3,7 Z', '#ffb52a', 2.5)
    b += P('M6,12 Q10,9 14,12 Q12,16 10,17 Q8,16 6,12 Z', '#fff4d2', 0)
    return add(W + 'kernel', 20, 20, b)

# ---------- creatures ----------
def shark():
    body = 'M488,132 C480,92 420,66 340,64 C260,62 170,82 82,116 L20,34 Q10,26 14,42 L40,130 L22,210 Q20,222 32,212 L86,150 C170,186 280,198 380,190 C440,184 480,164 488,132 Z'
    d = lg('sk_g', [(0, '#5f83ab'), (1, '#8fb2d6')])
    b = P('M246,68 L212,10 Q206,2 220,6 L322,66 Z', '#5f83ab', 8)
    b += P(body, 'url(#sk_g)', 8)
    b += Clip(ellipse_pts(330, 214, 200, 62)).fill(body, '#eef3f8', 0)   # the pale belly: body cut to the ellipse
    b += P(body, 'none', 8)
    b += P('M476,146 Q444,184 396,154 Q440,166 476,146 Z', '#6a1a2e', 6)
    b += P('M470,150 L462,160 L454,156 L446,166 L438,160 L428,168 L420,162 L410,164 L402,158 Q440,164 470,150 Z', '#ffffff', 0)
    b += L('M476,146 Q444,184 396,154', 6)
    b += C(420, 104, 12, '#ffffff', 5) + C(424, 105, 6, OL, 0)
    b += L('M396,84 L438,94', 7)
    b += L('M336,100 Q326,120 336,140 M352,100 Q342,120 352,140 M368,102 Q358,120 368,138', 5, '#3f5f86')
    b += P('M300,178 L258,230 Q250,238 264,232 L344,186 Z', '#5f83ab', 7)
    b += HL('M120,104 C200,80 280,72 360,76 C290,82 210,94 140,114 Z', 0.35)
    return add(W + 'shark', 500, 240, b, d, note='faces +x; mouth at the right end')

def piranha():
    body = 'M112,50 Q104,14 64,12 Q34,12 22,40 L6,18 Q2,14 4,24 L10,46 L4,70 Q4,78 10,72 L24,56 Q38,82 70,82 Q104,80 112,50 Z'
    d = lg('pr_g', [(0, '#6c5c9e'), (0.5, '#8a6cb0'), (0.6, '#ff6a3c'), (1, '#e8402a')])
    b = P('M44,16 L58,2 L78,14 Z', '#6c5c9e', 5)
    b += P(body, 'url(#pr_g)', 6)
    b += P('M112,52 L80,58 L110,70 Z', '#5a1424', 5)
    b += P('M110,54 L104,60 L100,55 L94,61 L90,56 L84,58 Z', '#ffffff', 0)
    b += P('M108,68 L104,62 L100,66 L96,60 L92,64 Z', '#ffffff', 0)
    b += C(84, 32, 9, YEL, 4) + C(87, 33, 4.5, OL, 0)
    b += L('M72,20 L94,26', 5)
    b += P('M50,56 L38,72 L60,64 Z', '#ff8a5c', 4)
    return add(W + 'piranha', 120, 90, b, d, note='faces +x')

def penguin():
    d = rg('pg_b', [(0, '#6a6a7a'), (1, '#1a1a22')], 0.4, 0.35, 0.7)
    b = E(44, 152, 14, 6, ORA, 4) + E(74, 152, 14, 6, ORA, 4)
    b += E(58, 92, 42, 60, '#2c3350', 7)
    b += E(66, 102, 27, 44, '#ffffff', 0)
    b += P('M96,60 L118,68 L96,76 Z', ORA, 4)
    b += E(76, 52, 8, 10, '#ffffff', 3) + E(92, 52, 6, 9, '#ffffff', 3)
    b += C(79, 54, 4, OL, 0) + C(94, 54, 3.5, OL, 0)
    b += R(12, 92, 96, 14, RED, 5, rx=4, transform='rotate(8 60 99)')
    b += P('M34,100 Q12,118 24,132 Q36,124 40,110 Z', '#2c3350', 5)
    b += L('M16,76 Q8,60 16,52', 4, '#6b4a2a')
    b += C(16, 52, 4, YEL, 0)
    b += C(20, 92, 19, 'url(#pg_b)', 6)
    b += R(10, 70, 12, 8, M1, 3, rx=2)
    b += E(14, 86, 5, 3.5, '#ffffff', 0, opacity=0.6)
    return add(W + 'penguin', 120, 160, b, d, note='faces +x; bomb strapped to its back (left), fuse at (0.13, 0.68)')

# ---------- robots ----------
def robot():
    d = lg('rb_y', [(0, '#ffd45a'), (1, '#e08a14')]) + metal('rb_m') + rg('rb_e', [(0, '#ffffff'), (0.4, '#ff4a4a'), (1, '#ff2020', 0)])
    b = R(6, 136, 26, 86, M1, 7, rx=12)
    b += R(50, 250, 30, 60, M1, 7) + R(112, 250, 30, 60, M1, 7)
    b += R(40, 302, 52, 32, M0, 7, rx=6) + R(102, 302, 52, 32, M0, 7, rx=6)
    b += R(82, 104, 28, 22, M1, 6)
    b += R(28, 120, 136, 136, 'url(#rb_y)', 8, rx=18)
    b += ''.join(Clip(rect_pts(32, 230, 128, 22, 12)).fill(
        poly([(x, 230), (x + 14, 230), (x + 4, 254), (x - 10, 254)]), '#2b2137', 0) for x in range(36, 160, 28))
    b += R(28, 120, 136, 136, 'none', 8, rx=18)
    b += R(56, 146, 80, 50, '#2f3550', 6, rx=8)
    b += C(76, 170, 9, '#4af07a', 0) + C(100, 170, 9, YEL, 0) + C(124, 170, 6, RED, 0)
    b += L('M96,30 L96,10', 6) + C(96, 9, 7, RED, 5)
    b += R(48, 30, 96, 78, 'url(#rb_m)', 8, rx=16)
    b += R(60, 52, 72, 28, '#1e2233', 6, rx=12)
    b += E(108, 66, 22, 12, 'url(#rb_e)', 0) + C(108, 66, 6, '#ffe0e0', 0)
    b += L('M66,92 L126,92', 5, M0)
    # saw arm reaching +x
    b += R(150, 140, 46, 24, M2, 7, rx=10)
    b += R(172, 146, 24, 100, M2, 7, rx=10)
    b += C(162, 152, 13, M0, 6)
    b += P(teeth(184, 252, 50, 40, 18), M3, 6)
    b += C(184, 252, 30, '#dfe5ef', 5) + L('M164,236 A26,26 0 0 1 184,226', 5, '#ffffff')
    b += C(184, 252, 10, RED, 5)
    return add(W + 'robot', 240, 340, b, d, note='faces +x; saw blade centre at (0.77, 0.26) from bottom-left')

def robot_speaker():
    d = rg('rs_c', [(0, '#9a8ac8'), (0.6, '#3a2f5c'), (1, '#1c1630')]) + metal('rs_m')
    b = R(30, 276, 152, 36, M0, 7, rx=18)
    for x in (52, 90, 128, 164):
        b += C(x, 294, 10, M2, 4)
    b += R(100, 86, 24, 20, M1, 6)
    b += R(28, 98, 156, 182, '#5b4a8a', 8, rx=16)
    b += C(106, 142, 28, M0, 6) + C(106, 142, 21, 'url(#rs_c)', 0) + C(106, 142, 7, M2, 3)
    b += C(106, 226, 42, M0, 7) + C(106, 226, 33, 'url(#rs_c)', 0) + C(106, 226, 11, M2, 4)
    b += L('M112,30 L112,12', 6) + C(112, 10, 7, '#4ff0ff', 5)
    b += R(62, 28, 100, 64, 'url(#rs_m)', 8, rx=14)
    b += C(92, 58, 12, '#1e2233', 4) + C(132, 58, 12, '#1e2233', 4)
    b += C(92, 58, 6, '#4ff0ff', 0) + C(132, 58, 6, '#4ff0ff', 0)
    b += L('M96,80 L128,80', 5, M0)
    b += R(176, 126, 28, 22, M2, 6, rx=6)
    b += P('M198,118 L250,94 L250,178 L198,154 Z', ORA, 7)
    b += E(250, 136, 8, 42, '#ffd9a0', 6)
    b += R(190, 114, 14, 44, RED, 6, rx=4)
    return add(W + 'robot_speaker', 260, 320, b, d, note='faces +x; horn mouth at (0.96, 0.58) from bottom-left')

def saucer():
    d = (lg('sa_m', [(0, '#eef2f8'), (0.5, '#a8b4c8'), (1, '#5f6a82')])
         + lg('sa_g', [(0, '#c8f6ff', 0.5), (1, '#5ad1ff', 0.35)]))
    b = L('M142,104 L172,128', 20) + L('M142,104 L172,128', 10, M2)
    b += P('M100,92 Q130,122 160,92 Z', M1, 6)
    b += C(130, 46, 14, '#7ee05a', 4) + C(124, 44, 3.5, OL, 0) + C(136, 44, 3.5, OL, 0)
    b += L('M122,34 L116,22 M138,34 L144,22', 3)
    b += P('M88,64 Q88,12 130,12 Q172,12 172,64 Z', 'url(#sa_g)', 7)
    b += HL('M102,48 Q104,24 124,20 Q110,32 108,52 Z', 0.7)
    b += E(130, 74, 124, 26, 'url(#sa_m)', 8)
    b += E(130, 70, 86, 10, '#ffffff', 0, opacity=0.35)
    for i, x in enumerate(range(34, 240, 32)):
        b += C(x, 76 + 15 * math.sqrt(max(0, 1 - ((x - 130) / 124) ** 2)), 6, [YEL, RED, '#4ff0ff'][i % 3], 3)
    return add(W + 'saucer', 260, 140, b, d, note='gun barrel points down-right; muzzle at (0.68, 0.06)')

def ball_lightning():
    d = (rg('bl_g', [(0, '#bff6ff', 0.9), (0.5, '#3fb8ff', 0.5), (1, '#2a6bff', 0)])
         + rg('bl_c', [(0, '#ffffff'), (0.5, '#9ff0ff'), (1, '#2b8cff')], 0.4, 0.4, 0.6))
    b = C(60, 60, 59, 'url(#bl_g)', 0)
    arcs = 'M60,60 L74,44 L70,34 L86,18 M60,60 L44,70 L36,64 L16,80 M60,60 L70,78 L82,80 L92,102 M60,60 L46,46 L48,30 L34,14 M60,60 L84,62 L96,54 L110,60'
    b += L(arcs, 7, '#2a6bff', opacity=0.5) + L(arcs, 3, '#ffffff')
    b += C(60, 60, 27, 'url(#bl_c)', 5, stroke_opacity=1)
    b += E(52, 50, 8, 5, '#ffffff', 0, opacity=0.9)
    return add(W + 'ball_lightning', 120, 120, b, d)

ROCKS = [
    (100, 100, [(12, 60), (26, 22), (60, 10), (88, 34), (92, 72), (62, 92), (22, 86)]),
    (130, 110, [(10, 70), (20, 30), (56, 12), (98, 16), (122, 48), (116, 88), (70, 102), (24, 96)]),
    (160, 130, [(10, 92), (18, 46), (50, 18), (96, 10), (138, 30), (152, 76), (132, 116), (70, 122), (26, 114)]),
]

def rock(i):
    w, h, p = ROCKS[i]
    cx = sum(x for x, _ in p) / len(p); cy = sum(y for _, y in p) / len(p)
    b = P(poly(p), '#8c827a', 7)
    n = len(p)
    hi = [p[0], p[1], p[2], (cx - 4, cy - 6)]
    b += HL(poly(hi), 0.3)
    lo = [p[n // 2], p[n // 2 + 1], p[n // 2 + 2] if n // 2 + 2 < n else p[0], (cx + 6, cy + 6)]
    b += HL(poly(lo), 0.25, '#2b2137')
    b += L(f'M{fmt(cx - w * 0.1)},{fmt(cy)} L{fmt(cx + w * 0.08)},{fmt(cy - h * 0.06)} L{fmt(cx + w * 0.16)},{fmt(cy + h * 0.1)}', 4, '#5e5650')
    return add(W + f'rock_{i}', w, h, b, note=f'falling rock {w / 100:g}x{h / 100:g} units')

def shooting_star():
    d = lg('st_t', [(0, '#fff6a0', 0), (1, '#ffd84a', 0.9)], 0, 0, 1, 1)
    b = P('M4,22 L60,56 L52,68 Z', 'url(#st_t)', 0) + P('M22,4 L66,50 L54,58 Z', 'url(#st_t)', 0)
    b += P('M2,52 L52,74 L50,82 Z', 'url(#st_t)', 0)
    b += P(star(72, 72, 40, 18, 5, rot=-90 - 10), '#ffd84a', 7)
    b += P(star(72, 72, 22, 10, 5, rot=-100), '#fff3a8', 0)
    return add(W + 'shooting_star', 120, 120, b, d, pivot=(0.6, 0.4), note='trail to the upper left; pivot at the star centre')

def star_shard():
    b = P(star(20, 20, 18, 6, 4, rot=-90), '#fff0a0', 3)
    return add(W + 'star_shard', 40, 40, b)

def thundercloud():
    circ = [(90, 118, 58), (160, 80, 64), (240, 72, 66), (312, 108, 56), (200, 126, 60), (128, 140, 48),
            (280, 142, 48), (350, 140, 38), (52, 144, 36)]
    b = ''.join(C(x, y, r, OL, 16) for x, y, r in circ)
    b += R(52, 110, 300, 72, OL, 16, rx=34)
    b += ''.join(C(x, y, r, '#6a7188', 0) for x, y, r in circ)
    b += R(52, 110, 300, 72, '#6a7188', 0, rx=34)
    b += P('M60,160 Q200,196 346,160 L346,180 Q200,190 60,180 Z', '#4b5064', 0)
    b += ''.join(C(x - r * 0.25, y - r * 0.3, r * 0.45, '#8a91a8', 0) for x, y, r in circ[:5])
    b += E(172, 122, 16, 14, '#ffffff', 5) + E(228, 122, 16, 14, '#ffffff', 5)
    b += C(176, 126, 7, OL, 0) + C(224, 126, 7, OL, 0)
    b += L('M150,96 L188,110 M250,96 L212,110', 8)
    b += L('M180,160 Q200,148 220,160', 7)
    return add(W + 'thundercloud', 400, 200, b, note='angry storm cloud; bolts start under its middle (0.5, 0.1)')

def bolt():
    d = lg('bo_g', [(0, '#ffffff'), (0.5, '#fff27a'), (1, '#ffc21f')], 0, 0, 1, 0)
    p = [(28, 4), (64, 4), (50, 168), (72, 168), (36, 330), (58, 330), (22, 496), (28, 362), (8, 362), (34, 200), (12, 200)]
    b = P(poly(p), 'url(#bo_g)', 6)
    return add(W + 'bolt', 80, 500, b, d, pivot=(0.575, 0.99), note='hangs from its top; pivot at the top centre')

def meteor():
    d = rg('me_f', [(0, '#fff6c0'), (0.5, '#ffb52a'), (1, '#ff5a1f')], 0.5, 0.8, 0.8)
    b = P('M40,110 Q28,60 52,8 Q62,48 80,26 Q92,56 110,12 Q126,64 120,110 Z', 'url(#me_f)', 7)
    b += P('M58,108 Q54,76 66,52 Q74,74 82,56 Q92,80 100,66 Q106,90 102,108 Z', '#fff0a0', 0)
    p = [(46, 100), (60, 80), (90, 76), (114, 92), (118, 124), (98, 146), (64, 146), (44, 126)]
    b += P(poly(p), '#7a5a4a', 7)
    b += C(70, 104, 8, '#5a3e32', 0) + C(98, 126, 6, '#5a3e32', 0) + C(74, 130, 4, '#5a3e32', 0)
    b += HL('M52,100 L62,84 L86,80 L66,96 Z', 0.35)
    return add(W + 'meteor', 160, 160, b, d, pivot=(0.5, 0.3), note='falls toward -y with flames trailing up; pivot at the rock')

def black_hole():
    d = (rg('bh_g', [(0, '#000000'), (0.3, '#4a1a8a', 0.9), (0.7, '#8a3ad9', 0.35), (1, '#8a3ad9', 0)])
         + lg('bh_d', [(0, '#ff7a2a'), (0.5, '#ffe07a'), (1, '#ff4fa8')], 0, 0, 1, 0))
    b = C(150, 150, 148, 'url(#bh_g)', 0)
    for k in range(4):
        a = k * 90
        b += L(f'M150,150 m0,-60 a70,70 0 0 1 90,40 a110,110 0 0 1 -20,90', 6, '#c88aff', opacity=0.55,
               transform=f'rotate({a} 150 150)')
    b += P('M20,150 A130,42 0 0 1 280,150 L262,150 A112,30 0 0 0 38,150 Z', 'url(#bh_d)', 0, opacity=0.9)
    b += C(150, 150, 50, '#05020a', 6, stroke='#ffb347')
    b += P('M20,150 A130,42 0 0 0 280,150 L262,150 A112,30 0 0 1 38,150 Z', 'url(#bh_d)', 0)
    return add(W + 'black_hole', 300, 300, b, d)

def bullet():
    d = lg('bu_t', [(0, '#ff9d1f', 0), (1, '#ffe14a', 0.95)], 0, 0, 1, 0)
    b = P('M2,8 L32,3 L32,13 Z', 'url(#bu_t)', 0)
    b += R(26, 2.5, 22, 11, '#fff6b0', 2, rx=5.5, stroke='#ff9d1f')
    b += R(34, 5, 10, 3, '#ffffff', 0, rx=1.5)
    return add(W + 'bullet', 50, 16, b, d, note='tracer, flies +x')

def pellet():
    d = rg('pe_g', [(0, '#ffffff'), (0.5, '#ffe27a'), (1, '#ffb52a', 0)])
    b = C(12.5, 12.5, 12, 'url(#pe_g)', 0) + C(12.5, 12.5, 6, '#fff3b0', 2, stroke='#e0901a')
    return add(W + 'pellet', 25, 25, b)

def homing_bullet():
    d = lg('hb_t', [(0, '#ff4fd8', 0), (1, '#ff9bf0', 0.9)], 0, 0, 1, 0)
    b = P('M1,12.5 L16,7 L16,18 Z', 'url(#hb_t)', 0)
    b += P('M18,7 L12,1 L20,2 L26,8 Z', '#c02aa8', 2) + P('M18,18 L12,24 L20,23 L26,17 Z', '#c02aa8', 2)
    b += R(14, 7, 26, 11, '#ff6fe0', 2.5, rx=5)
    b += P('M38,7 Q50,12.5 38,18 Z', '#ffffff', 2.5)
    return add(W + 'homing_bullet', 50, 25, b, d, note='seeker round, flies +x')

def coin():
    d = rg('co_g', [(0, '#fff3a0'), (0.6, '#ffc61f'), (1, '#d48a00')], 0.4, 0.35, 0.7)
    b = C(35, 35, 31, 'url(#co_g)', 5)
    b += C(35, 35, 23, 'none', 3, stroke='#c98a10')
    b += P(star(35, 36, 14, 6, 5), '#ffe58a', 2.5, stroke='#b87a08')
    b += L('M16,26 A21,21 0 0 1 30,14', 4, '#ffffff', opacity=0.8)
    return add(W + 'coin', 70, 70, b, d)

def build():
    for f in (pistol, rifle, gatling, shotgun, toilet, lamp, genie, throwing_star, buzzsaw, harpoon, harpoon_head,
              sword_stone, sword, bow, arrow, grenade, rocket, tnt, detonator, detonator_plunger, cluster_bomb,
              cluster_child, nuke, syringe, bazooka, watermelon, tomato, sausage, icecream, popcorn_box, popcorn,
              kernel, shark, piranha, penguin, robot, robot_speaker, saucer, ball_lightning, shooting_star,
              star_shard, thundercloud, bolt, meteor, black_hole, bullet, pellet, homing_bullet, coin):
        f()
    for i in range(6):
        marble(i)
    for i in range(3):
        scoop(i)
        rock(i)
    _baton(False)
    _baton(True)
