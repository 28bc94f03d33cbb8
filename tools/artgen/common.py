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
    def __init__(self, name, w, h, body, defs='', pivot=(0.5, 0.5), note='', outline=None):
        self.name, self.w, self.h, self.body, self.defs = name, w, h, body, defs
        self.pivot, self.note = pivot, note
        self.outline = outline   # physics outline, SVG pixels (y down); main.py writes it in world units

    def text(self):
        return svg(self.w, self.h, self.body, self.defs)

SPRITES = []

def add(name, w, h, body, defs='', pivot=(0.5, 0.5), note='', outline=None):
    s = Sprite(name, w, h, body, defs, pivot, note, outline)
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

# ---------- plain-geometry clipping ----------
# The game's SVG rasteriser ignores <clipPath>, clip-path and <mask>, so a drawing that has to stay
# inside an outline is cut to that outline here, in Python, and written out as ordinary paths.

def _num_tokens(d):
    import re
    return re.findall(r'[A-Za-z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?', d)

def flatten(d, n=16):
    """The subpaths of an absolute M/L/H/V/Q/C/Z path as point lists, each curve cut into n chords.
    Returns [(points, closed), ...]."""
    tk = _num_tokens(d)
    out, cur, i, cmd = [], [], 0, None
    x = y = 0.0
    def num():
        nonlocal i
        v = float(tk[i]); i += 1
        return v
    while i < len(tk):
        if tk[i].isalpha():
            cmd = tk[i]; i += 1
            if cmd in 'Zz':
                if cur:
                    out.append((cur, True))
                    x, y = cur[0]
                cur = []
                continue
        if cmd is None or cmd.islower():
            raise ValueError(f'flatten: only absolute commands, got {cmd!r} in {d!r}')
        if cmd == 'M':
            if cur:
                out.append((cur, False))
            x, y = num(), num(); cur = [(x, y)]; cmd = 'L'
        elif cmd == 'L':
            x, y = num(), num(); cur.append((x, y))
        elif cmd == 'H':
            x = num(); cur.append((x, y))
        elif cmd == 'V':
            y = num(); cur.append((x, y))
        elif cmd == 'Q':
            x1, y1, x2, y2 = num(), num(), num(), num()
            for k in range(1, n + 1):
                t = k / n; u = 1 - t
                cur.append((u * u * x + 2 * u * t * x1 + t * t * x2, u * u * y + 2 * u * t * y1 + t * t * y2))
            x, y = x2, y2
        elif cmd == 'C':
            x1, y1, x2, y2, x3, y3 = (num() for _ in range(6))
            for k in range(1, n + 1):
                t = k / n; u = 1 - t
                cur.append((u ** 3 * x + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
                            u ** 3 * y + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3))
            x, y = x3, y3
        else:
            raise ValueError(f'flatten: unsupported command {cmd!r} in {d!r}')
    if cur:
        out.append((cur, False))
    return out

def rect_pts(x, y, w, h, rx=0, n=6):
    if not rx:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    rx = min(rx, w / 2, h / 2)
    p = []
    for (cx, cy, a0) in [(x + w - rx, y + rx, -90), (x + w - rx, y + h - rx, 0), (x + rx, y + h - rx, 90), (x + rx, y + rx, 180)]:
        for k in range(n + 1):
            a = math.radians(a0 + 90 * k / n)
            p.append((cx + rx * math.cos(a), cy + rx * math.sin(a)))
    return p

def ellipse_pts(cx, cy, rx, ry, n=72):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]

def _area(p):
    return sum(p[k - 1][0] * p[k][1] - p[k][0] * p[k - 1][1] for k in range(len(p))) / 2

def clip_poly(subject, clip):
    """Sutherland-Hodgman: the part of polygon `subject` inside the convex polygon `clip`."""
    s = 1 if _area(clip) > 0 else -1   # which side of each clip edge is inside, whatever the winding
    out = list(subject)
    for k in range(len(clip)):
        ax, ay = clip[k - 1]; bx, by = clip[k]
        side = lambda p: s * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) >= 0
        def cut(p, q):
            d1 = (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)
            d2 = (bx - ax) * (q[1] - ay) - (by - ay) * (q[0] - ax)
            t = d1 / (d1 - d2)
            return (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))
        inp, out = out, []
        for j in range(len(inp)):
            p, q = inp[j - 1], inp[j]
            if side(q):
                if not side(p):
                    out.append(cut(p, q))
                out.append(q)
            elif side(p):
                out.append(cut(p, q))
        if not out:
            return []
    return out

def inside(p, clip):
    s = 1 if _area(clip) > 0 else -1
    return all(s * ((clip[k][0] - clip[k - 1][0]) * (p[1] - clip[k - 1][1])
                    - (clip[k][1] - clip[k - 1][1]) * (p[0] - clip[k - 1][0])) >= -1e-9 for k in range(len(clip)))

def ribbon(points, w):
    """The filled outline of a butt-ended stroke of width w along an open polyline."""
    p = [points[0]] + [q for k, q in enumerate(points[1:]) if math.dist(q, points[k]) > 1e-6]
    h = w / 2
    left, right = [], []
    for k, (x, y) in enumerate(p):
        a, b = p[max(k - 1, 0)], p[min(k + 1, len(p) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        left.append((x + nx * h, y + ny * h)); right.append((x - nx * h, y - ny * h))
    return left + right[::-1]

class Clip:
    """Draws shapes cut to a convex outline (a path, or a point list), as plain filled paths.
    A shape wholly inside comes out unchanged; strokes that cross the edge become filled ribbons.
    The cut edges lie on the outline, so the outline's own stroke, drawn afterwards, hides them."""
    def __init__(self, outline):
        self.poly = outline if isinstance(outline, list) else flatten(outline)[0][0]

    def _path(self, subpaths):
        d = ''
        for sp in subpaths:
            c = clip_poly(sp, self.poly)
            if len(c) >= 3:
                d += poly(c)
        return d

    def fill(self, d, f, sw=0, **kw):
        sub = [p for p, _ in flatten(d)] if isinstance(d, str) else [d]
        if all(inside(q, self.poly) for sp in sub for q in sp):
            return P(d if isinstance(d, str) else poly(d), f, sw, **kw)
        cd = self._path(sub)
        return P(cd, f, sw, **kw) if cd else ''

    def rect(self, x, y, w, h, f, sw=0, rx=0, **kw):
        pts_ = rect_pts(x, y, w, h, rx)
        if all(inside(q, self.poly) for q in pts_):
            return R(x, y, w, h, f, sw, rx=rx, **kw)
        return self.fill(pts_, f, sw, **kw)

    def ellipse(self, cx, cy, rx, ry, f, sw=0, **kw):
        pts_ = ellipse_pts(cx, cy, rx, ry)
        if all(inside(q, self.poly) for q in pts_):
            return E(cx, cy, rx, ry, f, sw, **kw)
        return self.fill(pts_, f, sw, **kw)

    def line(self, d, sw=8, col=OL, **kw):
        sub = flatten(d)
        if all(inside(q, self.poly) for sp, _ in sub for q in sp):
            return L(d, sw, col, **kw)
        out = ''
        for sp, closed in sub:
            if closed:
                sp = sp + [sp[0]]
            cd = self._path([ribbon(sp, sw)])
            if cd:
                out += P(cd, col, 0, **kw)
            for q in (sp[0], sp[-1]):       # keep the round caps that fall inside
                if not closed and inside(q, self.poly) and all(
                        inside((q[0] + sw / 2 * math.cos(a), q[1] + sw / 2 * math.sin(a)), self.poly)
                        for a in (0, 1.57, 3.14, 4.71)):
                    out += C(q[0], q[1], sw / 2, col, 0, **kw)
        return out
