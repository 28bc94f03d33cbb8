from common import *
from icons import icon, piece, single

W = 'weapons/'
M0, M1, M2, M3 = '#3d4456', '#5f6a82', '#8d99b2', '#c6cfe0'
RED, ORA, YEL, BLU = '#ec4438', '#f7901e', '#ffd23f', '#3d8ff0'
WOOD, WOODD = '#d08a43', '#9a5a26'

def saw_blade():
    d = rg('sb_m', [(0, '#ffffff'), (0.5, M3), (1, M2)], 0.4, 0.35, 0.7)
    b = P(teeth(65, 65, 62, 48, 16, hook=0.45), 'url(#sb_m)', 6)
    b += C(65, 65, 40, '#dfe5ef', 5)
    for a in range(0, 360, 60):
        x, y = 65 + 26 * math.cos(math.radians(a)), 65 + 26 * math.sin(math.radians(a))
        b += C(x, y, 6, M1, 3)
    b += C(65, 65, 16, RED, 5) + C(65, 65, 6, '#ffffff', 0)
    b += L('M34,46 A36,36 0 0 1 56,30', 6, '#ffffff', opacity=0.8)
    return add(W + 'saw_blade', 130, 130, b, d, note='bouncing saw blade, spins about its centre')

def rope_peg():
    b = R(34, 58, 12, 40, WOODD, 4, rx=3)
    b += C(40, 40, 26, M1, 6) + C(40, 40, 16, M2, 4) + C(40, 40, 7, M0, 0)
    b += L('M24,30 A20,20 0 0 1 40,20', 4, '#ffffff', opacity=0.7)
    return add(W + 'rope_peg', 80, 100, b, pivot=(0.5, 0.6), note='the rope\'s fixed ring; pivot at the ring centre')

def wrecking_ball():
    d = rg('wb_g', [(0, '#9aa3b8'), (0.5, '#4b5166'), (1, '#22252f')], 0.38, 0.35, 0.75)
    b = R(50, 2, 20, 20, M1, 5, rx=4)
    b += C(60, 68, 46, 'url(#wb_g)', 7)
    b += E(44, 50, 14, 9, '#ffffff', 0, opacity=0.45)
    b += L('M22,84 Q40,108 76,110', 5, '#15171e', opacity=0.6)
    return add(W + 'wrecking_ball', 120, 120, b, d, pivot=(0.5, 0.43), note='the weight on the rope; eye at the top, pivot at the ball centre')

def stretch_base():
    b = R(10, 54, 60, 24, M1, 6, rx=6)
    b += L('M24,54 L30,38 L40,50 L50,34 L56,48', 7, M2)
    b += C(40, 34, 14, RED, 5) + C(40, 34, 5, '#ffffff', 0)
    return add(W + 'stretch_base', 80, 80, b, pivot=(0.5, 0.575), note='where the stretchy arm is fixed; pivot at the red knob')

def stretch_hand():
    # A big cartoon glove pointing +x, cuff on the left.
    b = R(4, 30, 30, 40, '#ffffff', 6, rx=8)
    b += L('M12,34 L12,66 M22,34 L22,66', 3, '#c6cfe0')
    b += P('M30,24 Q34,10 56,12 L96,14 Q112,16 112,30 Q112,42 98,44 L80,44 Q104,48 104,60 Q102,72 86,72 '
           'L64,72 Q60,88 44,86 Q30,84 30,70 Z', '#ffd9a8', 6)
    b += L('M80,44 L62,44 M86,72 L66,60', 4, '#c98a5a')
    b += P('M48,12 Q40,-2 58,2 Q70,6 66,14 Z', '#ffd9a8', 5)
    b += HL('M40,22 Q60,16 90,20 Q60,22 44,30 Z', 0.6)
    return add(W + 'stretch_hand', 120, 92, b, pivot=(0.2, 0.5), note='stretchy hand, points +x; pivot at the cuff where the arm joins')

def crank_base():
    b = C(60, 60, 52, '#8a5a2e', 7) + C(60, 60, 40, WOOD, 0)
    for a in range(0, 360, 45):
        x, y = 60 + 46 * math.cos(math.radians(a)), 60 + 46 * math.sin(math.radians(a))
        b += C(x, y, 4, WOODD, 0)
    b += C(60, 60, 16, M1, 6)
    b += P('M56,4 L64,4 L62,14 L58,14 Z', YEL, 3)   # the mark a full turn is counted at
    return add(W + 'crank_base', 120, 120, b, note='the crank\'s hub plate; a yellow mark at the top')

def crank_arm():
    b = R(8, 24, 300, 22, M2, 7, rx=11)
    b += R(8, 24, 300, 8, M3, 0, rx=4)
    b += C(22, 35, 16, M1, 6) + C(22, 35, 6, M0, 0)
    b += R(286, 4, 40, 62, RED, 7, rx=16)
    b += HL('M292,12 L300,12 L300,56 L292,56 Z', 0.5)
    return add(W + 'crank_arm', 330, 70, b, pivot=(22 / 330, 0.5), note='crank handle along +x; pivot at the hub end, grip at the far end')

def steering_wheel():
    d = rg('sw_g', [(0, '#5a6178'), (1, '#23262f')], 0.4, 0.35, 0.8)
    b = C(90, 90, 74, 'none', 22, stroke='#2b2137')
    b += C(90, 90, 74, 'none', 14, stroke='url(#sw_g)')
    for a in (90, 210, 330):
        x, y = 90 + 68 * math.cos(math.radians(a)), 90 + 68 * math.sin(math.radians(a))
        b += L(f'M90,90 L{fmt(x)},{fmt(y)}', 16) + L(f'M90,90 L{fmt(x)},{fmt(y)}', 9, M1)
    b += C(90, 90, 26, M0, 7) + C(90, 90, 14, RED, 0)
    b += R(84, 10, 12, 18, YEL, 4, rx=3)   # the top mark shows how far it is turned
    b += L('M36,48 A72,72 0 0 1 70,20', 5, '#ffffff', opacity=0.5)
    return add(W + 'steering_wheel', 180, 180, b, d, note='steering wheel; the yellow mark is up when it is straight')

def icons():
    single('saw_blade')
    b = L('M60,60 Q110,150 180,170', 8, WOODD) + piece('rope_peg', 60, 60, 1.0) + piece('wrecking_ball', 180, 186, 1.0)
    icon('rope', b, 250, 250)
    b = L('M40,150 Q100,100 140,110 Q170,118 190,100', 12, '#ffd9a8') + piece('stretch_base', 40, 150, 1.0)
    b += piece('stretch_hand', 220, 90, 1.0, -20)
    icon('stretch_hand', b, 290, 220)
    b = piece('crank_base', 80, 150, 1.0) + piece('crank_arm', 150, 100, 0.8, -30)
    icon('crank', b, 300, 230)
    single('steering_wheel')

def build():
    saw_blade()
    rope_peg()
    wrecking_ball()
    stretch_base()
    stretch_hand()
    crank_base()
    crank_arm()
    steering_wheel()
    icons()
