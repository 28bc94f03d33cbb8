"""The spring blade: a cutlass that hangs from the finger on a coiled spring at its pommel, and its
shop icon. Drawn hilt up; the coil's top loop is where the finger holds it."""
import math
from common import *
import common

W = 'weapons/'
IC = 'ui/icons/'
STEEL_L, STEEL_M, STEEL_D = '#ffffff', '#c6cfe0', '#7d889e'
GOLD_L, GOLD_D = '#fff0a0', '#c98a1a'
GRIP, GRIP_D = '#d8342c', '#8e1c17'
COIL = '#5f6a82'


def _coil(cx, top, bottom, turns, half):
    """A zigzag coil spring from top to bottom, drawn as a thick ink line with a lighter core."""
    step = (bottom - top) / (turns * 2)
    d = f'M{fmt(cx)},{fmt(top)}'
    for i in range(turns * 2):
        x = cx + (half if i % 2 == 0 else -half)
        d += f' L{fmt(x)},{fmt(top + step * (i + 0.5))}'
    d += f' L{fmt(cx)},{fmt(bottom)}'
    return L(d, 9) + L(d, 4, COIL)


def spring_blade():
    d = lg('spb_b', [(0, STEEL_L), (0.45, STEEL_M), (1, STEEL_D)], 0, 0, 1, 0)
    d += lg('spb_g', [(0, GOLD_L), (1, GOLD_D)])
    # Hanging loop and coil above the pommel.
    b = C(45, 12, 8, 'none', 7)
    b += _coil(45, 20, 52, 4, 11)
    b += C(45, 62, 11, 'url(#spb_g)', 6) + C(45, 62, 4, GOLD_D, 0)
    # Grip with its wraps.
    b += R(35, 70, 20, 60, GRIP, 6, rx=5)
    b += L('M36,82 L54,90 M36,96 L54,104 M36,110 L54,118', 4, GRIP_D)
    # Guard, curling at both ends.
    b += P('M6,140 Q6,126 20,130 L70,130 Q84,126 84,140 Q84,148 74,146 L16,146 Q6,148 6,140 Z', 'url(#spb_g)', 6)
    # The curved blade: the edge on the right, a fuller along the back.
    blade = 'M34,146 L58,146 C72,214 70,282 44,352 C46,296 42,224 34,146 Z'
    b += P(blade, 'url(#spb_b)', 6)
    b += L('M40,156 C46,214 48,270 44,318', 3, STEEL_D, opacity=0.7)
    b += HL('M56,152 C66,210 66,262 52,314 C60,262 60,210 52,152 Z', 0.6)
    return add(W + 'spring_blade', 90, 360, b, d, pivot=(0.5, 0.62),
               note='hilt up, blade down; pivot at the guard; the coil top (0, 1.32) units above it is held')


def icon():
    s = next(x for x in common.SPRITES if x.name == W + 'spring_blade')
    # A fingertip at the loop says it hangs from the finger. Drawn twice as wide as in the game,
    # so the blade reads at button size, tilted into the square and fitted by its turned bounds.
    body = f'<defs>{s.defs}</defs>' + C(45, 4, 16, '#ffd8b0', 6) + s.body
    wide = 2.0
    w, h, rot = s.w * wide, s.h + 20, -38
    a = math.radians(rot)
    bw = w * abs(math.cos(a)) + h * abs(math.sin(a))
    bh = w * abs(math.sin(a)) + h * abs(math.cos(a))
    k = 200 * 0.98 / max(bw, bh)
    tf = (f'translate(100,100) rotate({rot}) scale({k * wide:.4f},{k:.4f}) '
          f'translate({fmt(-s.w / 2)},{fmt(-h / 2 + 20)})')
    return add(IC + 'icon_spring_blade', 200, 200, G(body, tf), note='shop icon')


def build():
    spring_blade()
    icon()
