"""Art of the meta panels: the prize wheel and its cabinet, the energy bar and the prizes; the
seven-day calendar's day cards; the tutorial hand and marks; the settings toggles. The cards,
ribbons and usual buttons are the shared ones of panels_roundend.py. The cabinet's pieces are the
regions of assets/anim/lucky_spin.json (written by tools/artgen/anim_meta.py)."""
import math
from common import *

UI = 'ui/meta/'

GOLD = '#ffc93c'
GOLD_D = '#e59a12'
PURPLE = '#6a2ad9'
PURPLE_D = '#3d1585'
# Segment faces in wheel order: 50 coins, energy, 100 coins, weapon, 200 coins, weapon.
SEG_FACES = ['#ff6b6b', '#4cc9f0', '#ffd166', '#9b5de5', '#06d6a0', '#f15bb5']
SEG_SHADE = ['#d64545', '#2a9fc4', '#e8ae2e', '#7338c4', '#05a87e', '#c93a8f']


def _pt(cx, cy, r, deg):
    """A point at `deg` degrees clockwise from straight up (SVG y points down)."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def _wedge(cx, cy, r0, r1, a0, a1, n=12):
    p = [_pt(cx, cy, r1, a0 + (a1 - a0) * k / n) for k in range(n + 1)]
    p += [_pt(cx, cy, r0, a1 - (a1 - a0) * k / n) for k in range(n + 1)] if r0 > 0 else [(cx, cy)]
    return poly(p)


def _coin(cx, cy, r, sw=6):
    b = C(cx, cy, r, GOLD, sw)
    b += C(cx, cy, r * 0.68, 'none', max(sw * 0.7, 2), stroke=GOLD_D)
    b += P(f'M{fmt(cx - r * 0.12)},{fmt(cy - r * 0.42)} L{fmt(cx + r * 0.12)},{fmt(cy - r * 0.42)} '
           f'L{fmt(cx + r * 0.12)},{fmt(cy + r * 0.42)} L{fmt(cx - r * 0.12)},{fmt(cy + r * 0.42)} Z', GOLD_D, 0)
    b += HL(f'M{fmt(cx - r * 0.7)},{fmt(cy - r * 0.1)} A{fmt(r * 0.75)},{fmt(r * 0.75)} 0 0 1 {fmt(cx - r * 0.05)},{fmt(cy - r * 0.72)} '
            f'L{fmt(cx)},{fmt(cy - r * 0.55)} A{fmt(r * 0.58)},{fmt(r * 0.58)} 0 0 0 {fmt(cx - r * 0.52)},{fmt(cy)} Z', 0.55)
    return b


def _coin_pile(count, w=100, h=100):
    """1, 2 or 3 stacked coins, the bigger the prize the higher the pile."""
    b = ''
    spots = {1: [(50, 52)], 2: [(36, 60), (64, 46)], 3: [(30, 64), (70, 64), (50, 38)]}[count]
    r = {1: 34, 2: 28, 3: 24}[count]
    for x, y in spots:
        b += _coin(x * w / 100, y * h / 100, r, 5)
    return b


def _bolt(cx, cy, s, fill='#7df9ff', sw=6):
    p = [(0.1, -1), (-0.55, 0.12), (-0.05, 0.12), (-0.2, 1), (0.55, -0.2), (0.05, -0.2), (0.3, -1)]
    d = poly([(cx + x * s, cy + y * s) for x, y in p])
    return P(d, fill, sw) + HL(poly([(cx + x * s, cy + y * s) for x, y in [(0.1, -0.9), (-0.35, 0.02), (-0.1, 0.02), (0.22, -0.9)]]), 0.5)


def _gift(cx, cy, s):
    b = R(cx - s, cy - s * 0.55, 2 * s, s * 1.45, '#ff8fab', 6, rx=8)
    b += R(cx - s * 1.12, cy - s * 0.95, 2.24 * s, s * 0.5, '#ff5c8a', 6, rx=8)
    b += R(cx - s * 0.22, cy - s * 0.95, s * 0.44, s * 1.85, GOLD, 0)
    b += L(f'M{fmt(cx - s * 0.22)},{fmt(cy - s * 0.95)} L{fmt(cx - s * 0.22)},{fmt(cy + s * 0.9)} '
           f'M{fmt(cx + s * 0.22)},{fmt(cy - s * 0.95)} L{fmt(cx + s * 0.22)},{fmt(cy + s * 0.9)}', 5)
    b += P(f'M{fmt(cx)},{fmt(cy - s * 0.95)} C{fmt(cx - s * 0.9)},{fmt(cy - s * 1.8)} {fmt(cx - s * 1.1)},{fmt(cy - s * 0.8)} {fmt(cx)},{fmt(cy - s * 0.95)} Z', GOLD, 5)
    b += P(f'M{fmt(cx)},{fmt(cy - s * 0.95)} C{fmt(cx + s * 0.9)},{fmt(cy - s * 1.8)} {fmt(cx + s * 1.1)},{fmt(cy - s * 0.8)} {fmt(cx)},{fmt(cy - s * 0.95)} Z', GOLD, 5)
    b += C(cx, cy - s * 1.0, s * 0.3, 'none', 5, stroke='#ffffff')
    return b


def _question(cx, cy, s):
    q = f'M{fmt(cx - s * 0.35)},{fmt(cy - s * 0.3)} Q{fmt(cx - s * 0.35)},{fmt(cy - s * 0.75)} {fmt(cx)},{fmt(cy - s * 0.75)} ' \
        f'Q{fmt(cx + s * 0.38)},{fmt(cy - s * 0.75)} {fmt(cx + s * 0.38)},{fmt(cy - s * 0.38)} ' \
        f'Q{fmt(cx + s * 0.38)},{fmt(cy - s * 0.1)} {fmt(cx + s * 0.04)},{fmt(cy + s * 0.02)} L{fmt(cx + s * 0.02)},{fmt(cy + s * 0.25)}'
    return L(q, s * 0.36) + L(q, s * 0.2, '#ffffff') + C(cx + s * 0.02, cy + s * 0.62, s * 0.17, OL, 0) + \
        C(cx + s * 0.02, cy + s * 0.62, s * 0.1, '#ffffff', 0)


# ---------- the wheel ----------

def _wheel():
    c, R0 = 300, 292
    icons = [lambda x, y: _coin(x, y, 34),
             lambda x, y: _bolt(x, y, 40),
             lambda x, y: _coin(x - 20, y + 10, 28) + _coin(x + 20, y - 6, 28),
             lambda x, y: _gift(x, y, 34),
             lambda x, y: _coin(x - 24, y + 14, 24) + _coin(x + 24, y + 14, 24) + _coin(x, y - 18, 24),
             lambda x, y: _question(x, y, 70)]
    for i in range(6):
        d = lg(f'sg{i}', [(0, SEG_FACES[i]), (1, SEG_SHADE[i])], 0.5, 0, 0.5, 1)
        b = P(_wedge(c, c, 0, R0, -30, 30), f'url(#sg{i})', 6)
        b += HL(_wedge(c, c, R0 * 0.55, R0 * 0.95, -27, -10, 6), 0.22)
        ix, iy = _pt(c, c, R0 * 0.74, 0)
        b += icons[i](ix, iy)
        add(UI + f'wheel_segment_{i}', 600, 600, b, d, note='prize wheel segment (pointing up)')
    # The highlight over a segment when the wheel stops on it.
    d = rg('gl', [(0, '#ffffff', 0.85), (1, '#fff3b0', 0.35)], 0.5, 0.2, 0.8)
    b = P(_wedge(c, c, 0, R0, -30, 30), 'url(#gl)', 10, stroke='#fff7c2')
    add(UI + 'wheel_glow', 600, 600, b, d, note='prize wheel segment highlight')
    # Rim with studs, drawn over the segments.
    b = C(350, 350, 322, 'none', 52, stroke=PURPLE) + C(350, 350, 322, 'none', 8, stroke=OL)
    b += C(350, 350, 348, 'none', 8) + C(350, 350, 296, 'none', 8)
    for k in range(24):
        x, y = _pt(350, 350, 322, k * 15)
        b += C(x, y, 9 if k % 2 else 12, GOLD if k % 2 == 0 else '#ffffff', 4)
    add(UI + 'wheel_rim', 700, 700, b, note='prize wheel rim')
    d = rg('hb', [(0, '#fff2a8'), (1, GOLD_D)], 0.4, 0.35, 0.7)
    b = C(70, 70, 60, 'url(#hb)', 8) + P(star(70, 70, 34, 15), '#ffffff', 5)
    add(UI + 'wheel_hub', 140, 140, b, d, note='prize wheel hub')
    # The pointer at the top, tip down.
    d = lg('pt', [(0, '#ff8080'), (1, '#d62828')], 0, 0, 1, 0)
    b = P('M60,148 L16,52 A48,48 0 1 1 104,52 Z', 'url(#pt)', 8)
    b += C(60, 48, 16, '#ffffff', 6) + HL('M30,50 A32,32 0 0 1 60,18 L60,30 A20,20 0 0 0 40,52 Z', 0.45)
    add(UI + 'wheel_pointer', 120, 156, b, d, note='prize wheel pointer')


def _cabinet():
    # Back plate: a gold-edged disc with a purple starburst face.
    d = rg('cb', [(0, '#8f55ff'), (1, PURPLE_D)], 0.5, 0.5, 0.55)
    b = C(430, 430, 416, 'url(#cb)', 10)
    for k in range(16):
        b += P(_wedge(430, 430, 120, 400, k * 22.5 - 5, k * 22.5 + 5, 2), '#ffffff', 0, opacity=0.08)
    b += C(430, 430, 398, 'none', 14, stroke=GOLD) + C(430, 430, 380, 'none', 5)
    add(UI + 'spin_cabinet', 860, 860, b, d, note='prize wheel cabinet back')
    d = lg('sd', [(0, GOLD), (1, GOLD_D)])
    b = P('M70,20 L310,20 L360,150 L20,150 Z', 'url(#sd)', 10)
    b += R(0, 140, 380, 40, PURPLE, 10, rx=14) + HL('M90,34 L290,34 L300,60 L80,60 Z', 0.4)
    add(UI + 'spin_stand', 380, 190, b, d, note='prize wheel stand')
    d = lg('cr', [(0, '#ff5d8f'), (1, '#c9184a')])
    b = P('M40,40 L0,40 L30,80 L0,120 L70,120 Z', '#a4133c', 8) + P('M620,40 L660,40 L630,80 L660,120 L590,120 Z', '#a4133c', 8)
    b += P('M50,20 Q330,-10 610,20 L610,120 Q330,90 50,120 Z', 'url(#cr)', 10)
    b += HL('M70,34 Q330,8 590,34 L590,52 Q330,26 70,52 Z', 0.35)
    for x, y, r in ((200, 74, 26), (330, 66, 36), (460, 74, 26)):
        b += P(star(x, y, r, r * 0.45), GOLD, 5)
    add(UI + 'spin_crest', 660, 140, b, d, note='prize wheel title ribbon')
    d = rg('bo', [(0, '#ffffff'), (0.5, '#fff3a0'), (1, '#ffb703')], 0.4, 0.35, 0.6)
    add(UI + 'bulb_on', 48, 48, C(24, 24, 18, 'url(#bo)', 5) + C(24, 24, 23, 'none', 2, stroke='#fff3a0'), d, note='cabinet bulb, lit')
    add(UI + 'bulb_off', 48, 48, C(24, 24, 18, '#8a6d3b', 5) + HL('M14,20 A10,10 0 0 1 24,10 L24,15 A6,6 0 0 0 19,20 Z', 0.3), note='cabinet bulb, dark')
    # Rays behind the cabinet: thin beams that fade out.
    d = rg('ry', [(0, '#fff3a0', 0.9), (0.7, '#ffd166', 0.55), (1, '#ffd166', 0)])
    b = ''
    for k in range(12):
        b += P(_wedge(600, 600, 0, 600, k * 30 - 3.5, k * 30 + 3.5, 3), 'url(#ry)', 0)
    add(UI + 'spin_rays', 1200, 1200, b, d, note='prize wheel rays')


def _energy():
    d = lg('ef', [(0, '#7df9ff'), (1, '#00b4d8')], 0, 0, 0, 1)
    add(UI + 'energy_fill', 460, 44, R(0, 0, 460, 44, 'url(#ef)', 0, rx=18) + HL('M12,6 L448,6 L448,16 L12,16 Z', 0.45), d,
        note='energy bar fill')
    b = R(6, 6, 508, 68, '#1b1035', 8, rx=30)
    for k in range(1, 5):
        x = 30 + 460 * k / 5
        b += L(f'M{fmt(x)},14 L{fmt(x)},66', 4, '#ffffff', opacity=0.35)
    add(UI + 'energy_frame', 520, 80, b, note='energy bar frame with five steps')
    d = rg('ei', [(0, '#fff7a8'), (1, '#ffb703')], 0.4, 0.35, 0.7)
    add(UI + 'energy_icon', 100, 100, C(50, 50, 44, 'url(#ei)', 7) + _bolt(50, 50, 30, '#ffffff', 5), d, note='energy')
    # Prize pictures of the coin and energy segments (shown 1.6 and 2.5 times their size).
    add(UI + 'prize_coins_50', 100, 100, _coin_pile(1), note='50 coins')
    add(UI + 'prize_coins_100', 100, 100, _coin_pile(2), note='100 coins')
    add(UI + 'prize_coins_200', 100, 100, _coin_pile(3), note='200 coins')
    add(UI + 'prize_energy', 64, 64, _bolt(32, 32, 26, '#7df9ff', 4), note='energy prize')
    # The energy bonus: a comet that flies from the bar to the wheel.
    d = lg('tr', [(0, '#7df9ff', 0), (1, '#ffffff', 1)], 0, 0, 1, 0)
    b = P('M0,40 Q120,14 170,30 A14,14 0 0 1 170,50 Q120,66 0,40 Z', 'url(#tr)', 0)
    b += C(176, 40, 20, '#ffffff', 0) + C(176, 40, 28, 'none', 4, stroke='#7df9ff')
    add(UI + 'trail', 210, 80, b, d, note='energy bonus comet')


def _rewards():
    d = lg('rc', [(0, '#fffaf0'), (1, '#ffe3a3')])
    b = R(10, 10, 440, 400, 'url(#rc)', 10, rx=40) + R(30, 30, 400, 360, 'none', 6, rx=28, stroke=GOLD_D)
    add(UI + 'reward_card', 460, 420, b, d, note='prize card')
    for name, col in (('glow_yellow', '#ffe066'), ('glow_green', '#80ffdb')):
        b = ''
        for k in range(18):
            b += P(_wedge(350, 350, 60, 350, k * 20 - 5, k * 20 + 5, 2), col, 0, opacity=0.55)
        d = rg('gg', [(0, col, 0.9), (1, col, 0)])
        b = C(350, 350, 230, 'url(#gg)', 0) + b
        add(UI + name, 700, 700, b, d, note='glow behind a prize')
    for name, col in (('burst_green', '#06d6a0'), ('burst_yellow', '#ffd166')):
        b = P(star(150, 150, 140, 70, 12), col, 8) + P(star(150, 150, 80, 40, 12, rot=-75), '#ffffff', 0, opacity=0.7)
        add(UI + name, 300, 300, b, note='burst')


def _buttons():
    # The faces the shared panel kit has no colour for: the bonus claim and the received day.
    for name, top, bot in (('btn_orange', '#ffb347', '#e06c00'), ('btn_grey', '#d2ccdc', '#8d84a0')):
        d = lg('bf', [(0, top), (1, bot)])
        b = R(8, 14, 344, 100, bot, 8, rx=46) + R(8, 6, 344, 96, 'url(#bf)', 8, rx=46)
        b += HL('M50,18 L310,18 Q330,18 330,34 L330,38 L30,38 L30,34 Q30,18 50,18 Z', 0.4)
        add(UI + name, 360, 124, b, d, note='panel button face')
    # HUD spin button: a small wheel.
    b = C(90, 94, 80, PURPLE, 10)
    for i in range(6):
        b += P(_wedge(90, 94, 0, 66, i * 60 - 30, i * 60 + 30, 6), SEG_FACES[i], 4)
    b += C(90, 94, 18, GOLD, 6) + P('M90,30 L74,2 L106,2 Z', '#e63946', 6)
    add(UI + 'spin_button', 180, 180, b, note='HUD lucky spin button')
    d = lg('fb', [(0, '#5ee37a'), (1, '#1f9e45')])
    add(UI + 'free_badge', 160, 64, R(4, 4, 152, 56, 'url(#fb)', 6, rx=28), d, note='free spin badge')


# ---------- the calendar ----------

def _calendar():
    for name, top, bot, edge in (('day_card', '#fff7e0', '#ffd98a', GOLD_D),):
        d = lg('dc', [(0, top), (1, bot)])
        b = R(8, 8, 214, 284, 'url(#dc)', 8, rx=28) + R(8, 8, 214, 56, edge, 0, rx=28) + R(8, 40, 214, 24, edge, 0)
        b += R(8, 8, 214, 284, 'none', 8, rx=28)
        add(UI + name, 230, 300, b, d, note='check-in day')
        d = lg('dc', [(0, top), (1, bot)])
        b = R(8, 8, 404, 624, 'url(#dc)', 8, rx=36) + R(8, 8, 404, 70, edge, 0, rx=36) + R(8, 50, 404, 28, edge, 0)
        b += R(8, 8, 404, 624, 'none', 8, rx=36)
        add(UI + name + '_big', 420, 640, b, d, note='check-in seventh day')


# ---------- tutorial ----------

def _hand():
    # A pointing hand, finger up; the pivot is the fingertip, where the touch lands.
    d = lg('hd', [(0, '#ffe0c2'), (1, '#f4b183')], 0, 0, 1, 0)
    palm = ('M52,10 Q66,10 66,26 L66,82 L70,82 Q84,70 94,80 L98,84 Q110,76 118,88 L120,92 Q132,88 136,102 '
            'L136,150 Q136,196 96,200 L70,200 Q44,196 34,168 L12,124 Q6,110 18,104 Q30,98 40,112 L38,112 L38,26 Q38,10 52,10 Z')
    b = P(palm, 'url(#hd)', 9)
    b += L('M66,84 L66,118 M98,86 L98,120 M120,94 L120,122', 6, '#c9856a')
    b += HL('M46,20 Q56,14 60,24 L60,80 L46,80 Z', 0.5)
    b += R(36, 188, 100, 40, '#4361ee', 8, rx=10)
    add(UI + 'hand', 150, 236, b, d, pivot=(52 / 150, 10 / 236), note='tutorial hand (pivot at the fingertip)')
    b = C(60, 60, 50, 'none', 10, stroke='#ffffff') + C(60, 60, 50, 'none', 4, stroke='#4cc9f0')
    add(UI + 'tap_ring', 120, 120, b, note='tutorial touch ring')
    d = lg('ma', [(0, '#ffe066'), (1, '#ff9f1c')])
    b = P('M40,6 L80,6 L80,66 L112,66 L60,124 L8,66 L40,66 Z', 'url(#ma)', 9) + HL('M48,14 L60,14 L60,64 L48,64 Z', 0.5)
    add(UI + 'mark_arrow', 120, 130, b, d, note='first-run pointer mark (points down)')
    d = lg('lk', [(0, '#ffe27a'), (1, '#d99a14')])
    b = L('M30,48 L30,32 Q30,10 50,10 Q70,10 70,32 L70,48', 16) + L('M30,48 L30,32 Q30,10 50,10 Q70,10 70,32 L70,48', 8, '#aab4c8')
    b += R(16, 42, 68, 52, 'url(#lk)', 6, rx=10) + C(50, 64, 8, OL, 0) + P('M46,66 L54,66 L56,82 L44,82 Z', OL, 0)
    add(UI + 'lock_badge', 100, 100, b, d, note='locked until the first knock-out')


# ---------- settings ----------

def _speaker(cx, cy, s, col):
    return P(f'M{fmt(cx - s)},{fmt(cy - s * 0.35)} L{fmt(cx - s * 0.45)},{fmt(cy - s * 0.35)} L{fmt(cx + s * 0.15)},{fmt(cy - s * 0.9)} '
             f'L{fmt(cx + s * 0.15)},{fmt(cy + s * 0.9)} L{fmt(cx - s * 0.45)},{fmt(cy + s * 0.35)} L{fmt(cx - s)},{fmt(cy + s * 0.35)} Z', col, 6)


def _settings():
    icons = {
        'voice': lambda col: (C(90, 70, 30, col, 6) + P('M44,150 Q44,104 90,104 Q136,104 136,150 Z', col, 6) +
                              L('M132,50 Q146,70 132,90 M146,38 Q168,70 146,102', 6, col)),
        'sound': lambda col: (_speaker(82, 90, 40, col) + L('M112,70 Q124,90 112,110 M126,56 Q148,90 126,124', 7, col)),
        'vibe': lambda col: (R(66, 36, 48, 108, col, 6, rx=10) + R(74, 50, 32, 70, '#2e1065', 0, rx=4) +
                             L('M44,60 L36,76 L44,92 L36,108 M136,60 L144,76 L136,92 L144,108', 6, col)),
        # Reduced flash: a bolt inside a soft, dimmed halo.
        'flash': lambda col: (C(90, 88, 48, 'none', 6, stroke=col, opacity=0.55) +
                              P('M98,36 L62,96 L88,96 L80,142 L118,78 L92,78 Z', col, 6)),
    }
    for name, draw in icons.items():
        for on in (True, False):
            top, bot = ('#5ee37a', '#1f9e45') if on else ('#b8b0c8', '#7d7396')
            d = lg('tg', [(0, top), (1, bot)])
            b = C(90, 96, 80, bot, 8) + C(90, 88, 80, 'url(#tg)', 8)
            b += G(draw('#ffffff'), 'translate(0,-2)')
            if not on:
                b += L('M36,150 L144,30', 16) + L('M36,150 L144,30', 8, '#e63946')
            add(UI + f'set_{name}_{"on" if on else "off"}', 180, 184, b, d, note=f'settings toggle, {name} {"on" if on else "off"}')


def build():
    _wheel()
    _cabinet()
    _energy()
    _rewards()
    _buttons()
    _calendar()
    _hand()
    _settings()
