"""Art of the service panels: rating stars, the offline sign and the privacy shield."""
from common import *

UI = 'ui/services/'


def _star(name, fill, shine):
    body = P(star(100, 106, 92, 40), fill, 10)
    if shine:
        body += HL(star(86, 90, 40, 17), 0.45)
    add(UI + name, 200, 200, body, note='rate-us star')


def _offline():
    # A wifi fan in grey with a red bar across it.
    body = C(100, 100, 92, '#fff3d6', 10)
    for r, w in ((62, 16), (42, 16), (22, 16)):
        body += L(f'M{100 - r * 0.92},{128 - r * 0.55} A{r},{r} 0 0 1 {100 + r * 0.92},{128 - r * 0.55}', w, '#8a8296')
    body += C(100, 136, 11, '#8a8296', 0)
    body += L('M42,44 L158,160', 26, OL)
    body += L('M42,44 L158,160', 14, '#e63946')
    add(UI + 'offline', 200, 200, body, note='offline panel sign')


def _shield():
    d = 'M100,14 L170,40 C170,110 146,160 100,188 C54,160 30,110 30,40 Z'
    body = P(d, '#2a9d8f', 10)
    body += HL('M100,30 L156,50 C154,100 136,138 100,162 Z', 0.25)
    body += L('M66,100 L92,126 L138,76', 18, '#ffffff')
    add(UI + 'shield', 200, 200, body, note='consent form')


def build():
    _star('star_on', '#ffc93c', True)
    _star('star_off', '#d9d3e2', False)
    _offline()
    _shield()
