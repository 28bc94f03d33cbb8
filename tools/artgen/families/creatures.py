"""Rig parts of the shark (it faces -x, its mouth at the left) and the frames of the clam, the
toggle prop. The skeleton in assets/anim/shark.json places the parts (tools/riggen)."""
from common import *
from weapons import M0, M1, RED, YEL, WHITE

C_ = 'creatures/'
SK, SKD, SKL = '#6b8fb8', '#4f7099', '#9cbddf'


def shark_body():
    d = lg('skb_g', [(0, SKL), (1, SK)])
    body = ('M14,84 C40,36 130,16 220,20 C300,24 346,62 354,88 C340,112 290,136 200,142 '
            'C150,146 120,140 104,120 L40,106 Q18,100 14,84 Z')
    b = P('M38,102 L108,116 L112,134 Q70,136 40,118 Z', '#6a1a2e', 6)   # the mouth, seen when the jaw drops
    b += P(body, 'url(#skb_g)', 8)
    b += Clip(ellipse_pts(210, 150, 170, 44)).fill(body, '#eef3f8', 0)  # pale belly: the body cut to an ellipse
    b += P(body, 'none', 8)
    # upper teeth along the mouth line
    b += P(poly([(44, 104), (50, 116), (56, 106), (64, 119), (72, 109), (80, 122), (88, 111), (96, 124), (104, 114),
                 (104, 118), (40, 106)]), WHITE, 3)
    b += C(78, 62, 13, '#ffffff', 5) + C(74, 63, 6.5, OL, 0) + C(72, 60, 2, '#ffffff', 0)
    b += L('M58,44 L96,52', 7)
    b += L('M150,70 Q142,90 150,110 M166,68 Q158,90 166,112 M182,70 Q174,90 182,110', 5, SKD)
    b += HL('M70,40 C140,22 220,20 290,34 C220,30 150,34 90,48 Z', 0.35)
    return add(C_ + 'shark_body', 360, 160, b, d, note='rig part; faces -x, mouth corner at (0.3, 0.25) from bottom-left')


def shark_jaw():
    b = P('M134,10 L24,4 Q6,6 10,18 Q34,50 104,54 Q128,50 138,24 Z', '#eef3f8', 7)
    b += P(poly([(26, 8), (32, 0), (38, 9), (48, 1), (56, 10), (66, 3), (74, 11), (84, 4), (92, 12), (102, 6), (110, 13)]),
           WHITE, 3)
    b += L('M34,34 Q70,46 112,40', 4, '#c7d3e0')
    return add(C_ + 'shark_jaw', 144, 60, b, note='rig part; lower jaw, hinged at its right end')


def shark_tail():
    d = lg('skt_g', [(0, SKL), (1, SK)])
    b = P('M4,62 L70,58 L120,6 Q130,-2 128,14 L102,80 L128,146 Q130,162 120,154 L70,102 L4,98 Z', 'url(#skt_g)', 7)
    b += L('M20,80 L84,80', 4, SKD)
    return add(C_ + 'shark_tail', 136, 160, b, d, note='rig part; joins the body at its left middle')


def shark_fin():
    b = P('M4,86 L58,8 Q66,0 72,10 L98,86 Z', SK, 7) + HL('M52,24 L62,14 L66,22 L44,70 Z', 0.3)
    return add(C_ + 'shark_fin', 104, 92, b, note='rig part; dorsal fin, base at the bottom')


def shark_flipper():
    b = P('M96,8 L12,48 Q2,56 16,56 L98,32 Z', SKD, 6)
    return add(C_ + 'shark_flipper', 104, 62, b, note='rig part; pectoral fin, root at the right')


def _clam(name, open_deg, pearl=False, shine=False):
    """Bottom shell resting, top shell hinged at the back (right) and lifted by open_deg."""
    shell = '#f2a7b8'
    b = P('M10,92 Q10,132 84,134 Q158,132 158,92 Z', shell, 7)
    for x in (40, 62, 84, 106, 128):
        b += L(f'M{x},96 L{84 + (x - 84) * 0.6},128', 4, '#d77a90')
    if open_deg:
        b += P('M20,92 Q84,70 148,92 Q84,104 20,92 Z', '#7a2b4a', 5)
        if pearl:
            b += C(84, 86, 15, '#fff7fb', 5) + C(79, 81, 4, '#ffffff', 0)
            if shine:
                b += L('M84,60 L84,48 M64,68 L56,60 M104,68 L112,60', 4, YEL)
    top = 'M10,92 Q10,50 84,46 Q158,50 158,92 Q84,82 10,92 Z'
    ribs = ''.join(L(f'M{x},88 L{84 + (x - 84) * 0.55},52', 4, '#d77a90') for x in (36, 60, 84, 108, 132))
    b += G(P(top, '#f7c0cc', 7) + ribs, f'rotate({open_deg} 158 92)')
    return add(C_ + name, 168, 180, G(b, 'translate(0,42)'), note='toggle prop frame; hinge at the back (right)')


def piranha_trail():
    b = ''.join(C(x, y, r, '#e6f6ff', 4, opacity=0.85) for x, y, r in ((14, 22, 9), (40, 12, 6), (58, 28, 7), (80, 16, 4)))
    b += ''.join(L(f'M{x},30 L{x + 22},30', 4, '#ffffff', opacity=0.7) for x in (20, 52))
    return add(C_ + 'piranha_trail', 100, 44, b, note='bubbles left behind a thrown piranha; the fish is at the right')


def build():
    piranha_trail()
    for f in (shark_body, shark_jaw, shark_tail, shark_fin, shark_flipper):
        f()
    _clam('clam_closed', 0)
    _clam('clam_half', 18, pearl=True)
    _clam('clam_open', 34, pearl=True)
    _clam('clam_open_shine', 34, pearl=True, shine=True)
