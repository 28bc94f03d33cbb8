import math, random
OL = '#2b2137'   # shared outline ink

def _attrs(kw):
    return ''.join(f' {k.replace("_", "-")}="{v}"' for k, v in kw.items())

def _stroke(sw, kw=None):
    col = kw.pop('stroke', OL) if kw is not None else OL
    if not sw:
        return ' stroke="none"'
    return f' stroke="{col}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'

def P(d, f, sw=8, **kw):
    return f'<path d="{d}" fill="{f}"{_stroke(sw, kw)}{_attrs(kw)}/>'

def C(cx, cy, r, f, sw=8, **kw):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{f}"{_stroke(sw, kw)}{_attrs(kw)}/>'

def E(cx, cy, rx, ry, f, sw=8, **kw):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{f}"{_stroke(sw, kw)}{_attrs(kw)}/>'

def R(x, y, w, h, f, sw=8, rx=0, **kw):
    r = f' rx="{fmt(rx)}"' if rx else ''
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} fill="{f}"{_stroke(sw, kw)}{_attrs(kw)}/>'

def L(d, sw=8, col=OL, **kw):
    """An unfilled stroke (line work)."""
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"{_attrs(kw)}/>'

def HL(d, op=0.45, col='#ffffff'):
    """A flat highlight or shade patch with no outline."""
    return f'<path d="{d}" fill="{col}" opacity="{op}"/>'

def G(body, tf=None, **kw):
    t = f' transform="{tf}"' if tf else ''
    return f'<g{t}{_attrs(kw)}>{body}</g>'

def fmt(v):
    if isinstance(v, str):
        return v
    s = f'{v:.1f}'
    return s[:-2] if s.endswith('.0') else s

def lg(id, stops, x1=0, y1=0, x2=0, y2=1):
    st = ''.join(_stop(s) for s in stops)
    return f'<linearGradient id="{id}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'

def rg(id, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ''
    st = ''.join(_stop(s) for s in stops)
    return f'<radialGradient id="{id}" cx="{cx}" cy="{cy}" r="{r}"{f}>{st}</radialGradient>'

def _stop(s):
    off, col = s[0], s[1]
    op = f' stop-opacity="{s[2]}"' if len(s) > 2 else ''
    return f'<stop offset="{off}" stop-color="{col}"{op}/>'

def pts(points):
    return ' '.join(f'{fmt(x)},{fmt(y)}' for x, y in points)

def poly(points, close=True):
    d = 'M' + ' L'.join(f'{fmt(x)},{fmt(y)}' for x, y in points)
    return d + ('Z' if close else '')

def star(cx, cy, ro, ri, n=5, rot=-90, jitter=0.0, seed=1):
    rnd = random.Random(seed)
    p = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        if jitter:
            r *= 1 + rnd.uniform(-jitter, jitter)
        a = math.radians(rot + i * 180 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(p)

def blob(cx, cy, r, n=9, bulge=0.55, jitter=0.0, seed=3, sx=1.0, sy=1.0):
    """A puffy cloud outline: points on an ellipse joined by outward arcs."""
    rnd = random.Random(seed)
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-jitter, jitter) * 0.3
        rr = r * (1 + rnd.uniform(-jitter, jitter))
        p.append((cx + rr * math.cos(a) * sx, cy + rr * math.sin(a) * sy))
    d = f'M{fmt(p[0][0])},{fmt(p[0][1])}'
    for i in range(n):
        x1, y1 = p[i]
        x2, y2 = p[(i + 1) % n]
        ch = math.hypot(x2 - x1, y2 - y1)
        rr = ch * bulge * (1 + rnd.uniform(-jitter, jitter) * 0.5)
        rr = max(rr, ch / 2 + 0.1)
        d += f' A{fmt(rr)},{fmt(rr)} 0 0 1 {fmt(x2)},{fmt(y2)}'
    return d + 'Z'

def teeth(cx, cy, ro, ri, n, hook=0.35):
    """A saw-blade outline with n hooked teeth."""
    p = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + 2 * math.pi / n * hook
        p.append((cx + ri * math.cos(a0), cy + ri * math.sin(a0)))
        p.append((cx + ro * math.cos(a1), cy + ro * math.sin(a1)))
    return poly(p)

def svg(w, h, body, defs='', vb=None):
    vb = vb or f'0 0 {fmt(w)} {fmt(h)}'
    d = f'<defs>{defs}</defs>' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
            f'viewBox="{vb}">{d}{body}</svg>\n')

class Sprite:
    def __init__(self, name, w, h, body, defs='', pivot=(0.5, 0.5), note=''):
        self.name, self.w, self.h, self.body, self.defs = name, w, h, body, defs
        self.pivot, self.note = pivot, note

    def text(self):
        return svg(self.w, self.h, self.body, self.defs)

SPRITES = []

def add(name, w, h, body, defs='', pivot=(0.5, 0.5), note=''):
    s = Sprite(name, w, h, body, defs, pivot, note)
    SPRITES.append(s)
    return s

def shrink(name, k):
    """Scales a finished drawing about its centre so its outline clears the canvas edge."""
    for s in SPRITES:
        if s.name == name:
            cx, cy = s.w / 2, s.h / 2
            s.body = G(s.body, f'translate({fmt(cx)},{fmt(cy)}) scale({k}) translate({fmt(-cx)},{fmt(-cy)})')
            return
    raise KeyError(name)
