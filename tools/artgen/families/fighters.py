"""Rig parts and frames of the dragged fighters: the loudspeaker robot (assets/anim/speaker.json),
its sound blast, the whirlwind's spin frames and the lamp genie (assets/anim/genie.json, facing -x:
the spout and the genie's fists to the left)."""
import math
from common import *
from weapons import M0, M1, M2, M3, RED, ORA, YEL, PUR, WHITE, metal

F_ = 'fighters/'


# ---------- loudspeaker robot ----------
def speaker_body():
    d = metal('spb_m', '#8c7bc8', '#5b4a8a', '#3a2f5c')
    b = R(6, 20, 228, 176, 'url(#spb_m)', 8, rx=22)
    b += R(60, 4, 120, 24, M1, 6, rx=10)       # carry handle
    b += R(92, 150, 56, 30, '#1e2233', 5, rx=6)
    for i, c in enumerate(('#4af07a', YEL, RED)):
        b += R(100 + 14 * i, 156, 10, 18, c, 0, rx=2)
    b += HL('M22,34 Q24,26 36,26 L200,26 Q180,32 30,36 Z', 0.45)
    return add(F_ + 'speaker_body', 240, 200, b, d, note='rig part; a boombox torso, cones on at (0.29, 0.5) and (0.71, 0.5)')


def speaker_cone():
    b = C(45, 45, 42, M0, 7) + C(45, 45, 33, '#3a2f5c', 4) + C(45, 45, 22, '#5b4a8a', 4)
    b += C(45, 45, 9, M2, 4) + L('M24,28 A26,26 0 0 1 40,20', 4, '#ffffff', opacity=0.5)
    return add(F_ + 'speaker_cone', 90, 90, b, note='rig part; pulses with the beat')


def speaker_head():
    d = metal('sph_m')
    b = R(8, 8, 104, 66, 'url(#sph_m)', 8, rx=16)
    b += C(36, 40, 13, '#1e2233', 4) + C(84, 40, 13, '#1e2233', 4)
    b += C(36, 40, 7, '#4ff0ff', 0) + C(84, 40, 7, '#4ff0ff', 0)
    b += L('M44,62 L76,62', 5, M0)
    return add(F_ + 'speaker_head', 120, 82, b, d, note='rig part; neck at the bottom centre')


def speaker_antenna():
    b = L('M10,44 L10,12', 5) + C(10, 9, 7, '#4ff0ff', 4)
    return add(F_ + 'speaker_antenna', 20, 48, b, note='rig part')


def speaker_tread():
    b = R(6, 8, 208, 40, M0, 7, rx=20)
    for x in (30, 72, 114, 156, 194):
        b += C(x, 28, 12, M2, 4) + C(x, 28, 4, M0, 0)
    return add(F_ + 'speaker_tread', 220, 56, b, note='rig part; rolls on the floor')


def sound_rings(i):
    b = ''
    for k, r in enumerate((60, 110, 160)):
        rr = r + 18 * i
        b += C(200, 200, rr, 'none', 0) + L(f'M{200 - rr},200 A{rr},{rr} 0 1 1 {200 + rr},200 A{rr},{rr} 0 1 1 {200 - rr},200',
                                              14 - 3 * k, ['#ffe15a', '#ff9ad1', '#8ef0ff'][(k + i) % 3], opacity=0.85 - 0.2 * k)
    for a in range(0, 360, 45):
        x = 200 + (185 - 10 * i) * math.cos(math.radians(a + 22 * i))
        y = 200 + (185 - 10 * i) * math.sin(math.radians(a + 22 * i))
        b += P(f'M{fmt(x)},{fmt(y)} m-8,6 l0,-22 l14,-6 l0,22', 'none', 4, stroke=YEL, opacity=0.8)
    return add(F_ + 'sound_rings_%d' % i, 400, 400, b, note='the sound blast around the loudspeaker robot')


# ---------- whirlwind ----------
def whirlwind(i):
    """A funnel of overlapping, see-through swirls, wide at the top and narrow at the floor, with
    streaks wound round it and grit caught up in it; the three frames turn it a little each."""
    b = ''
    ph = 0.7 * i
    rings = 13
    for k in range(rings):
        y = 34 + k * 34
        w = 140 - k * 9
        dx = 12 * math.sin(ph + k * 0.8)
        col = ['#dfe8f1', '#c3d1df', '#eef3f8'][(k + i) % 3]
        b += E(150 + dx, y, w, 26, col, 4, opacity=0.78)
    for k in range(rings - 1):
        y = 34 + k * 34
        w = 140 - k * 9
        dx = 12 * math.sin(ph + k * 0.8)
        x0, x1 = 150 + dx - w * 0.85, 150 + dx + w * 0.6
        b += L(f'M{fmt(x0)},{fmt(y + 10)} Q{fmt(150 + dx)},{fmt(y + 34)} {fmt(x1)},{fmt(y + 22)}', 5, '#8397ae', opacity=0.7)
    for k in range(7):
        a = ph * 2 + k * 1.9
        x = 150 + (40 + 12 * k) * math.cos(a)
        y = 60 + 58 * k
        b += C(x, y, 6, '#9a8060', 3) + P(f'M{fmt(x + 14)},{fmt(y - 6)} l10,4 l-6,8 z', '#7fae5a', 2)
    b += E(150, 478, 70, 14, '#b9a78a', 0, opacity=0.55)
    return add(F_ + 'whirlwind_%d' % i, 300, 500, b, note='whirlwind spin frame; the funnel narrows toward the floor')


# ---------- lamp genie (faces -x) ----------
def lamp_body():
    d = lg('lb_g', [(0, '#fff0a0'), (0.5, '#f5c23a'), (1, '#b9730f')])
    b = L('M122,40 Q154,28 148,52 Q142,70 118,60', 16) + L('M122,40 Q154,28 148,52 Q142,70 118,60', 7, '#f5c23a')
    b += R(58, 70, 44, 12, '#c98a1a', 6, rx=4)
    b += P('M126,48 Q126,24 80,24 Q42,24 34,42 L10,20 Q2,16 4,26 L26,56 Q40,72 80,72 Q120,72 126,48 Z', 'url(#lb_g)', 7)
    b += C(80, 48, 7, RED, 4)
    b += HL('M114,38 Q104,30 86,30 L88,34 Q102,34 112,42 Z', 0.7)
    return add(F_ + 'lamp_body', 160, 90, b, d, note='rig part; faces -x, spout tip at (0.03, 0.78) from bottom-left')


def lamp_lid():
    d = lg('ll_g', [(0, '#fff0a0'), (1, '#c98a1a')])
    b = P('M6,34 Q26,4 46,34 Z', 'url(#ll_g)', 6) + C(26, 8, 6, '#f5c23a', 4)
    return add(F_ + 'lamp_lid', 52, 40, b, d, note='rig part')


def genie_tail():
    b = P('M56,156 Q18,140 44,112 Q72,84 30,58 Q8,40 30,6 L86,6 Q100,44 80,70 Q60,96 86,118 Q104,142 56,156 Z',
          '#7fc4ff', 7, opacity=0.92)
    b += HL('M40,30 Q34,46 52,62 Q40,44 46,28 Z', 0.5)
    return add(F_ + 'genie_tail', 112, 162, b, note='rig part; smoke tail, its tip at the bottom in the spout')


def genie_torso():
    b = P('M20,10 Q70,-6 120,10 L110,100 L30,100 Q16,60 20,10 Z', '#3d8ff0', 8)
    b += R(26, 90, 90, 22, PUR, 7, rx=8)
    b += L('M70,20 L70,88', 5) + HL('M30,20 Q44,14 60,14 Q44,22 36,40 Z', 0.4)
    return add(F_ + 'genie_torso', 140, 118, b, note='rig part; sash at the bottom')


def genie_head():
    b = P('M22,52 L4,30 L30,36 Z', '#3d8ff0', 6) + P('M98,52 L116,30 L90,36 Z', '#3d8ff0', 6)
    b += C(60, 62, 40, '#4b9bf5', 8)
    b += P('M48,28 Q54,-2 80,-4 Q66,12 74,26 Z', PUR, 6)
    b += E(44, 58, 9, 11, '#ffffff', 4) + E(72, 58, 9, 11, '#ffffff', 4)
    b += C(40, 60, 4.5, OL, 0) + C(68, 60, 4.5, OL, 0)
    b += L('M32,42 L52,50 M64,50 L84,42', 5)
    b += P('M40,78 Q58,96 76,78 Z', '#7a1f3a', 5)
    b += P('M52,100 L58,116 L64,100 Z', PUR, 4)
    return add(F_ + 'genie_head', 120, 120, b, note='rig part; faces -x (eyes looking left)')


def genie_arm():
    b = R(4, 8, 92, 26, '#4b9bf5', 7, rx=13) + R(78, 4, 18, 34, YEL, 5, rx=5)
    return add(F_ + 'genie_arm', 100, 42, b, note='rig part; runs along -x from the shoulder at its right end')


def genie_fist():
    b = C(28, 26, 22, '#4b9bf5', 7)
    b += L('M14,16 Q20,12 26,16 M14,26 Q20,22 26,26 M14,36 Q20,32 26,36', 4)
    return add(F_ + 'genie_fist', 56, 52, b, note='rig part; knuckles to the left')


def build():
    for f in (speaker_body, speaker_cone, speaker_head, speaker_antenna, speaker_tread, lamp_body, lamp_lid, genie_tail,
              genie_torso, genie_head, genie_arm, genie_fist):
        f()
    for i in range(2):
        sound_rings(i)
    for i in range(3):
        whirlwind(i)
