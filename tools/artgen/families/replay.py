"""The knock-out replay: the vignette over the replayed picture, the blinking recording dot and the
settings' replay switch (all under ui/replay/)."""
from common import *

U = 'ui/replay/'


def _vignette():
    # Nested layers with oval holes, each a little darker towards the edge and the corners (the
    # rasteriser ignores stop opacity, so no gradient): small on purpose, it is stretched over the
    # whole screen.
    w, h, b = 192, 108, ''
    for i in range(12):
        k = 0.72 - i * 0.029
        hole = poly(ellipse_pts(w / 2, h / 2, w * k, h * k, 48))
        b += f'<path d="M0,0 L{w},0 L{w},{h} L0,{h} Z {hole}" fill="#05060f" fill-rule="evenodd" opacity="0.055"/>'
    add(U + 'vignette', w, h, b, note='darkened edges of the replay')


def _dot():
    d = rg('rd', [(0, '#ff9a9a'), (0.45, '#ff3b3b'), (1, '#c40d1e')], 0.4, 0.35, 0.7)
    b = C(50, 50, 44, '#5c0710', 0) + C(50, 50, 38, 'url(#rd)', 6, stroke='#ffffff')
    b += HL('M32,36 A20,20 0 0 1 54,24 A16,12 0 0 0 32,36 Z', 0.7)
    add(U + 'dot', 100, 100, b, d, note='the blinking recording dot')


def _switch():
    for on in (True, False):
        top, bot = ('#5ee37a', '#1f9e45') if on else ('#b8b0c8', '#7d7396')
        d = lg('rs', [(0, top), (1, bot)])
        b = R(6, 14, 208, 90, bot, 8, rx=45) + R(6, 8, 208, 90, 'url(#rs)', 8, rx=45)
        kx = 162 if on else 58
        b += C(kx, 56, 36, '#ffffff', 6) + HL(f'M{kx - 20},{44} A22,16 0 0 1 {kx + 12},{34} A20,12 0 0 0 {kx - 20},{44} Z', 0.5, '#dfe7ff')
        # A play mark on the track beside the knob: the switch is about replays.
        px = 60 if on else 150
        b += P(f'M{px - 12},38 L{px + 18},56 L{px - 12},74 Z', '#ffffff', 0, opacity=0.9)
        add(U + f'switch_{"on" if on else "off"}', 220, 112, b, d, note=f'settings replay switch, {"on" if on else "off"}')


def build():
    _vignette()
    _dot()
    _switch()
