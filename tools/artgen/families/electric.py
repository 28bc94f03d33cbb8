"""Electric weapons: the baton's tip glow and the ball lightning's pulsing aura."""
import math, random
from common import *

W = 'weapons/'


def baton_glow():
    d = rg('bg_g', [(0, '#ffffff', 0.95), (0.35, '#8ff3ff', 0.7), (1, '#2ab8ff', 0)])
    b = C(70, 70, 68, 'url(#bg_g)', 0)
    rnd = random.Random(5)
    for k in range(6):
        a = math.radians(k * 60 + rnd.uniform(-15, 15))
        x1, y1 = 70 + 22 * math.cos(a), 70 + 22 * math.sin(a)
        xm, ym = 70 + 42 * math.cos(a + 0.3), 70 + 42 * math.sin(a + 0.3)
        x2, y2 = 70 + 62 * math.cos(a - 0.1), 70 + 62 * math.sin(a - 0.1)
        arc = f'M{fmt(x1)},{fmt(y1)} L{fmt(xm)},{fmt(ym)} L{fmt(x2)},{fmt(y2)}'
        b += L(arc, 6, '#2ab8ff', opacity=0.6) + L(arc, 2.5, '#ffffff')
    b += P(star(70, 70, 24, 8, 4, rot=45), '#ffffff', 0)
    return add(W + 'baton_glow', 140, 140, b, d, note='crackling glow at the baton tip, centred')


def ball_aura():
    d = rg('ba_g', [(0, '#bff6ff', 0), (0.55, '#6fd8ff', 0.3), (0.8, '#3fb8ff', 0.6), (1, '#2a6bff', 0)])
    b = C(120, 120, 118, 'url(#ba_g)', 0)
    rnd = random.Random(9)
    for k in range(7):
        a0 = k * 2 * math.pi / 7 + rnd.uniform(-0.2, 0.2)
        pts_ = []
        for i in range(6):
            a = a0 + i * 0.14
            r = 92 + rnd.uniform(-12, 12)
            pts_.append((120 + r * math.cos(a), 120 + r * math.sin(a)))
        arc = 'M' + ' L'.join(f'{fmt(x)},{fmt(y)}' for x, y in pts_)
        b += L(arc, 16, '#1f5fd6', opacity=0.55) + L(arc, 8, '#5fd0ff') + L(arc, 3, '#ffffff')
    return add(W + 'ball_aura', 240, 240, b, d, note='electric ring around the ball lightning; pulses and turns in the game')


def build():
    baton_glow()
    ball_aura()
