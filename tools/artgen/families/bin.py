from common import *

# The recycle bin that clears the scene: a green wheelie bin with the recycling arrows, its lid
# (hinged on the right: it flips open away from the play field) and the gust it blows when open.
GR, GRD, GRL = '#3fb05a', '#23763a', '#7fe08f'

def _arrow(cx, cy, r, a0, col):
    """One of the three chasing arrows of the recycling mark."""
    a1 = a0 + 80
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    b = L(f'M{fmt(p0[0])},{fmt(p0[1])} A{r},{r} 0 0 1 {fmt(p1[0])},{fmt(p1[1])}', 9, col)
    t = math.radians(a1 + 90)
    n = math.radians(a1)
    tip = (p1[0] + 11 * math.cos(t), p1[1] + 11 * math.sin(t))
    s1 = (p1[0] + 9 * math.cos(n), p1[1] + 9 * math.sin(n))
    s2 = (p1[0] - 9 * math.cos(n), p1[1] - 9 * math.sin(n))
    return b + P(poly([s1, tip, s2]), col, 0)

def bin_body():
    outline = [(26, 34), (154, 34), (140, 226), (40, 226)]
    b = C(44, 226, 13, '#2b2137', 0) + C(136, 226, 13, '#2b2137', 0)
    b += C(44, 226, 6, '#8d99b2', 0) + C(136, 226, 6, '#8d99b2', 0)
    b += P(poly(outline), GR, 8)
    c = Clip(outline)
    b += ''.join(c.line(f'M{x},40 L{x + 6},222', 5, GRD, opacity=0.6) for x in (56, 84, 112))
    b += P(poly(outline), 'none', 8)
    b += R(18, 26, 144, 18, GRD, 7, rx=6)
    b += C(90, 128, 34, '#ffffff', 0, opacity=0.9)
    for a in (-90, 30, 150):
        b += _arrow(90, 128, 22, a, GRD)
    b += HL('M36,52 L48,52 L58,212 L50,212 Z', 0.4)
    b += HL('M124,44 L150,44 L138,222 L118,222 Z', 0.25, '#1b5a2c')
    return add('props/recycle_bin', 180, 240, b, pivot=(0.24, 0.04),
               note='recycle bin body; pivot on its left wheel, so it leans over it; rim at the top')

def bin_lid():
    # Pivot on the hinge at the right end, so the lid turns about it.
    b = P('M6,30 Q8,10 30,8 L150,8 Q172,10 174,30 Z', GR, 7)
    b += R(2, 26, 176, 12, GRD, 6, rx=5)
    b += R(70, 0, 40, 10, GRD, 5, rx=4)
    b += HL('M22,16 L140,16 L140,20 L22,20 Z', 0.45)
    return add('props/recycle_bin_lid', 180, 40, b, pivot=(0.96, 0.2), note='bin lid; pivot on its hinge at the right end')

def wind_gust():
    b = ''
    for k, (y, w, op) in enumerate([(20, 150, 0.9), (50, 190, 0.75), (80, 130, 0.85)]):
        x0 = 10 + k * 8
        streak = (f'M{x0},{y} Q{x0 + w * 0.4},{y - 14} {x0 + w * 0.7},{y} Q{x0 + w * 0.85},{y + 8} {x0 + w},{y - 4} '
                  f'Q{x0 + w + 14},{y - 12} {x0 + w + 6},{y - 22}')
        b += L(streak, 17, '#6fa8cf', opacity=0.55)   # a soft edge so the gust reads on a pale sky
        b += L(streak, 10, '#ffffff', opacity=op)
    b += C(40, 102, 6, '#ffffff', 0, opacity=0.7) + C(120, 106, 4, '#ffffff', 0, opacity=0.6)
    return add('effects/wind_gust', 240, 120, b, note='gust streaks blowing toward +x; drawn without outline')

def build():
    bin_body()
    bin_lid()
    wind_gust()
