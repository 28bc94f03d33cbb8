"""The end-of-round and reward panels: cards, ribbons, buttons, gift boxes, coin heaps, glows and
bursts, the free-coin tab and the achievement rows (all under ui/round/)."""
import math
from common import *

U = 'ui/round/'


def _coin_defs(p):
    return rg(p + '_coin', [(0, '#fff6b0'), (0.55, '#ffc61f'), (1, '#d48a00')], 0.38, 0.32, 0.75)


def coin(cx, cy, r, p, tilt=1.0):
    """A gold coin with a star, seen a little from above when tilt < 1."""
    b = E(cx, cy + r * 0.12, r, r * tilt, '#b36b00', max(3, r * 0.12))
    b += E(cx, cy, r, r * tilt, f'url(#{p}_coin)', max(3, r * 0.12))
    b += E(cx, cy, r * 0.72, r * 0.72 * tilt, 'none', max(2, r * 0.08), stroke='#c98a10')
    pts_ = []
    for i in range(10):
        rr = r * (0.45 if i % 2 == 0 else 0.2)
        a = math.radians(-90 + i * 36)
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * tilt))
    b += P(poly(pts_), '#ffe58a', max(2, r * 0.06), stroke='#b87a08')
    b += L(f'M{fmt(cx - r * 0.62)},{fmt(cy - r * 0.25 * tilt)} A{fmt(r * 0.66)},{fmt(r * 0.66 * tilt)} 0 0 1 '
           f'{fmt(cx - r * 0.15)},{fmt(cy - r * 0.65 * tilt)}', max(2, r * 0.1), '#ffffff', opacity=0.8)
    return b


def card():
    d = lg('rc_body', [(0, '#fffaf0'), (1, '#ffe3b8')]) + lg('rc_rim', [(0, '#9b6cf0'), (1, '#5a2ea6')])
    b = R(14, 30, 972, 700, '#000000', 0, rx=64, opacity=0.22)
    b += R(8, 8, 984, 704, 'url(#rc_rim)', 8, rx=64)
    b += R(34, 34, 932, 652, 'url(#rc_body)', 0, rx=44)
    b += R(54, 46, 892, 40, '#ffffff', 0, rx=20, opacity=0.55)
    for x, y in ((70, 660), (930, 660), (70, 70), (930, 70)):
        b += C(x, y, 9, '#ffd54a', 3)
    add(U + 'card', 1000, 740, b, d, note='panel card; content sits in the cream body')


def ribbon():
    d = lg('rr_face', [(0, '#ff6f91'), (1, '#d81b60')]) + lg('rr_tail', [(0, '#b0124a'), (1, '#7a0b33')])
    b = P('M40,70 L170,70 L170,170 L40,170 L90,120 Z', 'url(#rr_tail)', 8)
    b += P('M900,70 L770,70 L770,170 L900,170 L850,120 Z', 'url(#rr_tail)', 8)
    b += P('M150,150 L190,180 L190,150 Z', '#5c0826', 6) + P('M790,150 L750,180 L750,150 Z', '#5c0826', 6)
    b += P('M130,30 Q470,0 810,30 L810,150 Q470,120 130,150 Z', 'url(#rr_face)', 8)
    b += HL('M150,42 Q470,14 790,42 L790,64 Q470,38 150,64 Z', 0.35)
    add(U + 'ribbon', 940, 200, b, d, note='title banner; the title text sits on its middle')


def rays():
    # One gradient for the whole star, centred on the canvas (per-wedge boxes would each fade alone).
    d = ('<radialGradient id="ry_g" gradientUnits="userSpaceOnUse" cx="300" cy="300" r="300">'
         '<stop offset="0" stop-color="#fff3a0" stop-opacity="0.95"/>'
         '<stop offset="0.45" stop-color="#ffd23f" stop-opacity="0.6"/>'
         '<stop offset="1" stop-color="#ffb000" stop-opacity="0"/></radialGradient>')
    b = ''
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n - 360 / n * 0.3)
        a1 = math.radians(i * 360 / n + 360 / n * 0.3)
        b += P(f'M300,300 L{fmt(300 + 300 * math.cos(a0))},{fmt(300 + 300 * math.sin(a0))} '
               f'L{fmt(300 + 300 * math.cos(a1))},{fmt(300 + 300 * math.sin(a1))} Z', 'url(#ry_g)', 0)
    b += C(300, 300, 120, 'url(#ry_g)', 0)
    add(U + 'rays', 600, 600, b, d, note='glow behind a reward; turns slowly')


def burst():
    d = rg('bu_g', [(0, '#ffffff'), (0.35, '#fff59d'), (1, '#ff9800')])
    b = P(star(250, 250, 240, 110, 12, jitter=0.12, seed=7), 'url(#bu_g)', 8, stroke='#ff7b00')
    b += P(star(250, 250, 150, 70, 8, rot=-70), '#ffffff', 0, opacity=0.85)
    for i in range(10):
        a = math.radians(i * 36 + 10)
        b += C(250 + 225 * math.cos(a), 250 + 225 * math.sin(a), 10 + (i % 3) * 4, '#fff176', 4, stroke='#ff9800')
    add(U + 'burst', 500, 500, b, d, note='a box bursting open')


def twinkle(cx, cy, r, col='#ffffff'):
    return P(f'M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + r * 0.18)},{fmt(cy - r * 0.18)} {fmt(cx + r)},{fmt(cy)} '
             f'Q{fmt(cx + r * 0.18)},{fmt(cy + r * 0.18)} {fmt(cx)},{fmt(cy + r)} '
             f'Q{fmt(cx - r * 0.18)},{fmt(cy + r * 0.18)} {fmt(cx - r)},{fmt(cy)} '
             f'Q{fmt(cx - r * 0.18)},{fmt(cy - r * 0.18)} {fmt(cx)},{fmt(cy - r)} Z', col, 3, stroke='#ffb300')


def sparkles():
    b = ''
    spots = [(80, 120, 40), (620, 100, 46), (130, 400, 30), (580, 420, 36), (350, 40, 26), (40, 260, 22),
             (660, 270, 26), (250, 470, 20), (470, 470, 18), (200, 60, 16), (510, 50, 18)]
    for i, (x, y, r) in enumerate(spots):
        b += twinkle(x, y, r, '#ffffff' if i % 2 else '#fff59d')
    add(U + 'sparkles', 700, 500, b, note='stars around a gift; the middle stays clear')


def giftbox(name, face, dark, band, band_dark):
    d = lg(name + '_f', [(0, face), (1, dark)]) + lg(name + '_b', [(0, band), (1, band_dark)])
    b = E(200, 378, 150, 16, '#000000', 0, opacity=0.25)
    b += R(62, 170, 276, 200, f'url(#{name}_f)', 8, rx=14)
    b += R(44, 122, 312, 70, f'url(#{name}_f)', 8, rx=14)
    b += R(176, 170, 48, 200, f'url(#{name}_b)', 6) + R(170, 122, 60, 70, f'url(#{name}_b)', 6)
    b += HL('M70,180 L168,180 L168,196 L70,196 Z', 0.3) + HL('M56,130 L164,130 L164,142 L56,142 Z', 0.4)
    # the bow
    b += P('M200,120 C150,40 80,70 112,112 C130,134 176,128 200,120 Z', f'url(#{name}_b)', 7)
    b += P('M200,120 C250,40 320,70 288,112 C270,134 224,128 200,120 Z', f'url(#{name}_b)', 7)
    b += P('M190,122 L160,170 L180,168 L196,150 Z', band_dark, 5) + P('M210,122 L240,170 L220,168 L204,150 Z', band_dark, 5)
    b += C(200, 118, 20, band, 7)
    b += twinkle(330, 90, 18) + twinkle(70, 250, 12)
    add(U + name, 400, 400, b, d, note='closed gift box')


def coin_one():
    p = 'c1'
    b = E(110, 170, 70, 10, '#000000', 0, opacity=0.2) + coin(110, 95, 72, p)
    add(U + 'coin_one', 220, 190, b, _coin_defs(p), note='prize: a few coins')


def coin_stack():
    p = 'cs'
    b = E(110, 176, 92, 11, '#000000', 0, opacity=0.2)
    for i in range(4):
        b += coin(80, 160 - i * 22, 50, p, 0.42)
    b += coin(150, 118, 46, p) + coin(155, 150, 30, p, 0.45)
    add(U + 'coin_stack', 220, 190, b, _coin_defs(p), note='prize: a stack of coins')


def coin_pile():
    p = 'cp'
    b = E(180, 254, 160, 18, '#000000', 0, opacity=0.22)
    b += P('M30,250 Q60,150 180,120 Q300,150 330,250 Z', '#d48a00', 8)
    spots = [(70, 230, 40), (130, 238, 42), (200, 240, 40), (270, 232, 40), (100, 190, 40), (170, 196, 44),
             (245, 192, 40), (140, 150, 40), (215, 150, 40), (178, 112, 42)]
    for x, y, r in spots:
        b += coin(x, y, r, p, 0.55)
    b += coin(300, 180, 40, p) + coin(60, 160, 34, p)
    b += twinkle(292, 90, 20) + twinkle(78, 96, 14)
    add(U + 'coin_pile', 360, 280, b, _coin_defs(p), note='a heap of coins: the reward')


def button(name, top, bottom, rim):
    d = lg(name + '_g', [(0, top), (1, bottom)])
    b = R(6, 20, 428, 116, rim, 0, rx=56)
    b += R(6, 6, 428, 116, f'url(#{name}_g)', 6, rx=56, stroke=rim)
    b += R(36, 16, 368, 40, '#ffffff', 0, rx=20, opacity=0.35)
    add(U + name, 440, 140, b, d, note='button face; label in white')


def video():
    d = lg('vi_g', [(0, '#ffffff'), (1, '#dde3ff')])
    b = R(8, 18, 104, 84, 'url(#vi_g)', 7, rx=20)
    b += P('M46,38 L86,60 L46,82 Z', '#e53935', 5, stroke='#8e0000')
    b += C(100, 20, 16, '#ffd54a', 5)
    b += P(star(100, 20, 11, 5, 5), '#ffffff', 0)
    add(U + 'video', 120, 120, b, d, note='on a button: watching a video pays')


def close():
    d = rg('cl_g', [(0, '#ff8a80'), (1, '#d32f2f')], 0.4, 0.35, 0.7)
    b = C(60, 64, 52, '#8e0000', 0) + C(60, 58, 52, 'url(#cl_g)', 7)
    b += L('M40,38 L80,78 M80,38 L40,78', 18, OL) + L('M40,38 L80,78 M80,38 L40,78', 10, '#ffffff')
    add(U + 'close', 120, 120, b, d, note='close button')


def clock():
    b = C(50, 54, 40, '#ffffff', 7) + C(50, 54, 30, 'none', 3, stroke='#c6c6e0')
    b += L('M50,54 L50,32 M50,54 L66,62', 7, OL)
    b += R(40, 6, 20, 10, '#ff7043', 5, rx=3)
    add(U + 'clock', 100, 100, b, note='count-down clock')


def tab():
    d = lg('tb_g', [(0, '#ffb74d'), (1, '#f57c00')])
    b = P('M0,10 L190,10 Q236,10 236,56 L236,74 Q236,120 190,120 L0,120 Z', '#a34f00', 0)
    b += P('M0,4 L190,4 Q232,4 232,48 L232,70 Q232,114 190,114 L0,114 Z', 'url(#tb_g)', 7)
    b += R(10, 14, 190, 24, '#ffffff', 0, rx=12, opacity=0.3)
    add(U + 'tab', 240, 130, b, d, pivot=(0.5, 0.5), note='free-coin tab, flat edge on the left')


def ko_star():
    d = rg('ko_g', [(0, '#fff59d'), (1, '#ffb300')], 0.4, 0.35, 0.7)
    b = L('M30,150 Q100,110 170,150', 10, '#ffffff', opacity=0.7)
    b += P(star(100, 92, 70, 30, 5), 'url(#ko_g)', 8)
    b += L('M78,80 L92,94 M92,80 L78,94 M108,80 L122,94 M122,80 L108,94', 7, OL)
    b += P('M82,116 Q100,104 118,116', 'none', 6)
    b += twinkle(40, 52, 16) + twinkle(170, 60, 14) + twinkle(160, 160, 12)
    add(U + 'ko_star', 200, 200, b, d, note='knock-out mission')


def trophy():
    d = lg('tr_g', [(0, '#ffe27a'), (1, '#d99a14')])
    b = P('M56,40 L144,40 L136,110 Q100,140 64,110 Z', 'url(#tr_g)', 8)
    b += L('M58,54 Q20,54 30,86 Q40,108 70,108 M142,54 Q180,54 170,86 Q160,108 130,108', 9)
    b += R(88, 128, 24, 26, '#d99a14', 7) + R(60, 150, 80, 26, '#7b4cc2', 7, rx=6)
    b += HL('M70,50 L86,50 L84,100 L74,96 Z', 0.45)
    b += P(star(100, 80, 18, 8, 5), '#ffffff', 0, opacity=0.8)
    add(U + 'trophy', 200, 200, b, d, note='big achievement')


def check():
    d = rg('ck_g', [(0, '#b9f6ca'), (1, '#2e7d32')], 0.4, 0.35, 0.7)
    b = C(60, 60, 52, 'url(#ck_g)', 7)
    b += L('M34,62 L52,80 L88,40', 18, OL) + L('M34,62 L52,80 L88,40', 10, '#ffffff')
    add(U + 'check', 120, 120, b, d, note='claimed mark')


def row():
    d = lg('ro_g', [(0, '#fffdf7'), (1, '#ffeccc')])
    b = R(8, 14, 864, 172, '#000000', 0, rx=36, opacity=0.2)
    b += R(4, 4, 864, 172, 'url(#ro_g)', 7, rx=36, stroke='#7b4cc2')
    b += C(100, 90, 72, '#efe4ff', 4, stroke='#b79cf0')
    add(U + 'row', 880, 190, b, d, note='achievement row; the round well on the left holds the icon')


def build():
    card()
    ribbon()
    rays()
    burst()
    sparkles()
    giftbox('giftbox_red', '#ff5252', '#c62828', '#ffd54a', '#f9a825')
    giftbox('giftbox_blue', '#42a5f5', '#1565c0', '#ffffff', '#cfd8dc')
    giftbox('giftbox_green', '#66bb6a', '#2e7d32', '#ff80ab', '#d81b60')
    coin_one()
    coin_stack()
    coin_pile()
    button('btn_green', '#7ddc5a', '#2f9e2f', '#1b6b1b')
    button('btn_blue', '#5ab8ff', '#1d6fd6', '#0f4596')
    button('btn_red', '#ff7a7a', '#d83a3a', '#8e1b1b')
    video()
    close()
    clock()
    tab()
    ko_star()
    trophy()
    check()
    row()
