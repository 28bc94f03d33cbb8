from common import *
CH = 'character/'
TORSO = 'M34,16 Q80,4 126,16 Q148,22 148,48 L142,178 Q140,194 122,194 L38,194 Q20,194 18,178 L12,48 Q12,22 34,16 Z'

CHARS = [
    # skin, skin shade, hand colour, eye iris
    dict(skin='#ffd6b0', shade='#e8a983', hand='#ffd6b0', iris='#3d8ff0'),
    dict(skin='#8a5232', shade='#6a3a22', hand='#8a5232', iris='#5a3218'),
    dict(skin='#ffbe3d', shade='#e08a14', hand='#ffbe3d', iris=OL),
    dict(skin='#dba36e', shade='#b07a48', hand='#ffffff', iris='#3faa5a'),
    dict(skin='#c07e4e', shade='#96572e', hand='#ffd23f', iris='#6a7a8a'),
]
FACE_NOTE = 'eyes centre at (0.5, 0.51), mouth centre at (0.5, 0.28) from bottom-left'

def stitch(d, col='#ffffff', w=3, op=0.9):
    return L(d, w, col, stroke_dasharray='7 6', opacity=op)

def torso_inner(i):
    """The clothes, cut to the torso outline."""
    c = Clip(TORSO)
    k = CHARS[i]
    inner = ''
    if i == 0:
        inner += c.rect(0, 0, 160, 200, '#ec4438', 0)
        inner += c.rect(0, 72, 160, 16, '#ffffff', 0)
        inner += c.fill('M58,10 Q80,40 102,10 Z', k['skin'], 5)
        inner += c.rect(0, 134, 160, 70, '#3d6fd0', 0)
        inner += c.line('M80,150 L80,200', 4, '#2a4f9e')
        inner += c.line('M30,156 Q44,170 58,156 M102,156 Q116,170 130,156', 3, '#7fa8ff')
        inner += c.rect(0, 132, 160, 14, '#5a3a20', 0) + c.rect(70, 130, 20, 18, '#ffd23f', 4, rx=3)
    elif i == 1:
        inner += c.rect(0, 0, 160, 200, '#3fbf6a', 0)
        inner += c.fill('M36,18 Q80,56 124,18 Q120,6 80,6 Q40,6 36,18 Z', '#2f9a52', 5)
        inner += c.fill('M62,14 Q80,34 98,14 Z', k['skin'], 5)
        inner += c.line('M70,32 L66,70 M90,32 L94,70', 4, '#ffffff')
        inner += C(66, 72, 4, '#ffffff', 0) + C(94, 72, 4, '#ffffff', 0)
        inner += c.fill('M44,104 L116,104 L126,146 L34,146 Z', '#34a85c', 5)
        inner += c.rect(0, 146, 160, 10, '#2f9a52', 0)
        inner += c.rect(0, 156, 160, 50, '#5a6170', 0) + c.line('M80,160 L80,200', 4, '#40465a')
    elif i == 2:
        for y in range(0, 200, 24):
            inner += c.rect(0, y, 160, 12, '#ff5a5a', 0)
        inner = c.rect(0, 0, 160, 200, '#ffffff', 0) + inner
        inner += c.fill('M40,54 L120,54 L122,136 L38,136 Z', '#3d8ff0', 5)
        inner += c.fill('M38,56 L26,16 L44,12 L54,56 Z M122,56 L134,16 L116,12 L106,56 Z', '#3d8ff0', 5)
        inner += c.rect(0, 130, 160, 80, '#3d8ff0', 0)
        inner += c.line('M38,132 L122,132', 5) + c.line('M80,150 L80,200', 4, '#2a64b8')
        inner += C(48, 64, 6, '#ffd23f', 4) + C(112, 64, 6, '#ffd23f', 4)
        inner += c.fill('M80,122 Q56,104 58,90 Q60,78 72,80 Q78,82 80,90 Q82,82 88,80 Q100,78 102,90 Q104,104 80,122 Z', '#ff4a5a', 5)
        inner += stitch('M80,112 Q64,100 65,91 Q67,86 72,87 Q77,88 80,96 Q83,88 88,87 Q93,86 95,91 Q96,100 80,112', '#ffffff', 2.5)
        inner += stitch('M46,62 L46,126 M114,62 L114,126', '#9fd0ff', 3)
        inner += stitch('M20,150 L24,186 M140,150 L136,186', '#9fd0ff', 3)
        inner += c.fill('M62,10 Q80,30 98,10 Z', k['skin'], 5)
    elif i == 3:
        inner += c.rect(0, 0, 160, 200, '#8a52d9', 0)
        inner += c.rect(12, 0, 16, 200, '#ffffff', 0) + c.rect(132, 0, 16, 200, '#ffffff', 0)
        inner += c.fill('M52,8 L80,34 L108,8 L112,24 L80,44 L48,24 Z', '#6a3ab0', 5)
        inner += c.line('M80,44 L80,150', 4, '#ffd23f')
        inner += c.rect(76, 56, 8, 14, '#ffd23f', 3, rx=2)
        inner += c.rect(0, 150, 160, 60, '#6a3ab0', 0) + c.rect(0, 146, 160, 8, '#ffffff', 0)
        inner += c.line('M80,156 L80,200', 4, '#4e2a88')
    else:
        inner += c.rect(0, 0, 160, 200, '#8a93a6', 0)
        inner += c.fill('M10,20 L58,14 L72,60 L72,150 L10,150 Z M150,20 L102,14 L88,60 L88,150 L150,150 Z', '#ff8a1f', 5)
        inner += c.rect(0, 88, 72, 14, '#fff06a', 0) + c.rect(88, 88, 72, 14, '#fff06a', 0)
        inner += c.rect(0, 118, 72, 14, '#fff06a', 0) + c.rect(88, 118, 72, 14, '#fff06a', 0)
        inner += c.fill('M60,12 Q80,30 100,12 Z', k['skin'], 5)
        inner += c.rect(0, 146, 160, 60, '#7a5a3a', 0) + c.rect(0, 142, 160, 12, '#4a3424', 0)
        inner += c.rect(28, 160, 28, 22, '#6a4c30', 3, rx=3) + c.rect(104, 160, 28, 22, '#6a4c30', 3, rx=3)
    return inner

def torso(i):
    b = torso_inner(i)
    b += HL('M24,44 Q26,26 40,24 Q30,36 32,80 Z', 0.25)
    b += P(TORSO, 'none', 8)
    return add(CH + f'c{i}_torso', 160, 200, b,
               note='neck at the top centre (0.5, 0.95), shoulders at (0.13/0.87, 0.8), hips at (0.3/0.7, 0.05)')

def head_layers(i):
    """The head in drawing order: back (ears, back hair), face, beard, front (hair, hat), gloss."""
    k = CHARS[i]
    s, sh = k['skin'], k['shade']
    back = face = beard = front = gloss = ''
    if i == 0:
        back += E(14, 92, 10, 14, s, 6) + E(136, 92, 10, 14, s, 6)
        face += E(75, 90, 62, 64, s, 8)
        front += P('M14,72 Q10,30 40,22 L36,6 L58,18 L66,2 L82,16 L96,4 L102,20 L122,10 L118,28 Q142,40 138,72 '
                   'Q124,52 104,48 L96,58 L86,46 Q60,50 44,46 L36,58 Q24,58 14,72 Z', '#8a4b24', 7)
        gloss += HL('M48,28 L60,22 L70,30 L58,34 Z', 0.3)
    elif i == 1:
        back += P(blob(75, 66, 60, n=12, bulge=0.6, jitter=0.08, seed=8, sx=1.08, sy=0.9), '#1e1612', 7)
        face += E(75, 98, 56, 58, s, 8)
        front += P(blob(75, 34, 44, n=9, bulge=0.6, jitter=0.1, seed=9, sx=1.25, sy=0.48), '#1e1612', 0)
        gloss += HL('M36,20 Q50,10 68,12 Q52,18 44,26 Z', 0.25)
    elif i == 2:
        face += E(75, 88, 64, 68, s, 8)
        face += stitch('M75,22 L75,40', OL, 3, 0.6)
        face += stitch('M20,110 Q16,88 22,66 M130,110 Q134,88 128,66', '#c96a0a', 3, 0.7)
        for (x, y, r) in [(60, 18, 11), (75, 12, 12), (90, 18, 11)]:
            front += C(x, y, r, 'none', 8, stroke=OL)
        for (x, y, r) in [(60, 18, 11), (75, 12, 12), (90, 18, 11)]:
            front += C(x, y, r, 'none', 6, stroke='#ff4a3a')
        gloss += E(38, 116, 11, 7, '#ff7a7a', 0, opacity=0.6) + E(112, 116, 11, 7, '#ff7a7a', 0, opacity=0.6)
        gloss += HL('M34,48 Q50,28 72,26 Q52,36 42,56 Z', 0.35)
    elif i == 3:
        back += P('M32,46 Q-2,44 5,100 Q8,140 26,146 Q14,110 34,70 Z', '#ffd75a', 6)
        back += R(6, 52, 24, 14, '#ff4fa8', 5, rx=6, transform='rotate(-25 18 59)')
        face += R(16, 22, 118, 134, s, 8, rx=52)
        front += P('M20,70 Q18,16 75,14 Q132,16 130,70 Q118,44 92,42 Q98,54 92,58 Q80,44 56,44 Q34,46 20,70 Z', '#ffd75a', 7)
        gloss += HL('M44,26 Q60,20 78,22 Q60,28 50,36 Z', 0.4)
    else:
        back += E(14, 96, 9, 13, s, 6) + E(136, 96, 9, 13, s, 6)
        face += P('M18,60 Q18,28 75,28 Q132,28 132,60 L132,112 Q132,156 75,156 Q18,156 18,112 Z', s, 8)
        beard += P('M18,96 L26,96 Q30,130 50,136 Q75,144 100,136 Q120,130 124,96 L132,96 L132,112 '
                   'Q132,158 75,158 Q18,158 18,112 Z', '#4a2e1c', 6)
        beard += P('M52,130 Q75,124 98,130 Q98,140 75,142 Q52,140 52,130 Z', s, 0)
        front += P('M16,46 Q14,8 75,8 Q136,8 134,46 Z', '#2fb8a8', 7)
        front += R(10, 36, 130, 18, '#239486', 7, rx=8)
        front += L('M34,18 L34,36 M54,13 L54,36 M75,12 L75,36 M96,13 L96,36 M116,18 L116,36', 3, '#239486')
    return dict(back=back, face=face, beard=beard, front=front, gloss=gloss)

def head(i):
    h = head_layers(i)
    b = h['back'] + h['face'] + h['beard'] + h['front'] + h['gloss']
    return add(CH + f'c{i}_head', 150, 160, b, note='hair drawn in; ' + FACE_NOTE)

HAND = 'M12,30 Q10,8 30,8 Q48,8 48,28 Q48,48 28,48 Q12,48 12,30 Z'
CUFFS = {3: (20, 42, 24, 8, '#8a52d9'), 4: (20, 40, 26, 9, '#a8861a')}

def hand(i):
    k = CHARS[i]
    c = k['hand']
    b = P(HAND, c, 5)
    b += E(13, 33, 8, 10, c, 5)
    b += L('M38,18 Q44,22 44,28 M38,30 Q44,34 42,40', 3.5)
    if i == 2:
        b += stitch('M22,14 Q16,22 18,30', '#c96a0a', 2.5)
    if i in CUFFS:
        x, y, w, h, col = CUFFS[i]
        b += R(x, y, w, h, col, 3, rx=3)
    b += HL('M20,16 Q26,10 34,12 Q26,16 22,22 Z', 0.45)
    return add(CH + f'c{i}_hand', 55, 55, b, note='mitten/fist, thumb on the left')

SHOES = [('#ec4438', '#ffffff', '#ffffff'), ('#ffffff', '#3fbf6a', '#3fbf6a'), ('#3d8ff0', '#ffd23f', '#ffffff'),
         ('#8a52d9', '#ffffff', '#ffd23f'), ('#8a5a32', '#3a2818', '#e8c070')]

def shoe(i):
    if i == 4:
        return 'M8,38 L8,10 Q8,4 16,4 L44,4 Q50,4 50,12 L50,18 Q66,18 74,26 Q78,30 78,38 Z'
    return 'M6,36 L6,18 Q6,8 18,8 L40,8 Q46,8 48,14 Q52,20 64,22 Q76,24 76,34 L76,38 Z'

def foot(i):
    up, sole, lace = SHOES[i]
    b = P(shoe(i), up, 5)
    b += R(3, 34, 75, 9, sole, 5, rx=4)
    if i == 4:
        b += L('M26,12 L40,12 M26,20 L40,20', 3.5, lace)
    else:
        b += L('M34,14 L44,24 M28,16 L38,26', 3.5, lace)
    b += HL('M12,14 Q16,10 26,11 Q18,14 14,22 Z', 0.4)
    return add(CH + f'c{i}_foot', 80, 45, b, note='shoe, toe points +x, sole at the bottom')

def eyes(i, kind):
    k = CHARS[i]
    b = ''
    for cx in (25, 65):
        if kind == 'open':
            if i == 2:
                b += C(cx, 20, 15, '#1e1a24', 5)
                b += C(cx - 5, 15, 4.5, '#ffffff', 0) + C(cx + 5, 25, 2, '#ffffff', 0, opacity=0.7)
            else:
                b += E(cx, 20, 14, 16, '#ffffff', 4.5)
                b += C(cx + 2, 22, 8, k['iris'], 0) + C(cx + 2, 22, 4, OL, 0)
                b += C(cx - 1, 18, 2.6, '#ffffff', 0)
        elif kind == 'closed':
            b += L(f'M{cx - 13},18 Q{cx},30 {cx + 13},18', 10, '#ffffff', opacity=0.4)
            b += L(f'M{cx - 13},18 Q{cx},30 {cx + 13},18', 5)
            if i == 3:
                b += L(f'M{cx + 11},22 L{cx + 16},26 M{cx - 11},22 L{cx - 16},26', 3.5)
        else:
            w = 5.5 if i == 2 else 5
            b += L(f'M{cx - 11},9 L{cx + 11},31 M{cx + 11},9 L{cx - 11},31', w + 5, '#ffffff', opacity=0.55)
            b += L(f'M{cx - 11},9 L{cx + 11},31 M{cx + 11},9 L{cx - 11},31', w)
    return add(CH + f'c{i}_eyes_{kind}', 90, 40, b, note='sits on the face: ' + FACE_NOTE.split(',')[0])

def mouths():
    add(CH + 'mouth_idle', 50, 30, L('M12,11 Q25,22 38,11', 5), note='small smile; ' + FACE_NOTE.split(', ')[1])
    b = E(25, 15, 12, 12, '#7a1f3a', 4.5) + E(25, 21, 7, 4, '#ff7a8a', 0)
    add(CH + 'mouth_open', 50, 30, b, note='open "oh"')
    b = P('M5,6 L45,6 Q45,27 25,27 Q5,27 5,6 Z', '#7a1f3a', 4.5)
    b += P('M8,8 L42,8 L41,13 L9,13 Z', '#ffffff', 0)
    b += P('M15,23 Q25,16 35,23 Q30,26 25,26 Q20,26 15,23 Z', '#ff7a8a', 0)
    add(CH + 'mouth_smile', 50, 30, b, note='big grin')
    b = R(6, 6, 38, 18, '#ffffff', 4.5, rx=6)
    b += L('M6,15 L44,15 M16,7 L16,23 M25,7 L25,23 M34,7 L34,23', 2.5)
    add(CH + 'mouth_scared', 50, 30, b, note='gritted-teeth grimace')

def neck(i):
    k = CHARS[i]
    b = R(5, 3, 20, 44, k['skin'], 0, rx=8)
    b += P('M18,4 L17,46 L22,46 Q25,46 25,40 L25,10 Q25,4 18,4 Z', k['shade'], 0)
    b += R(5, 3, 20, 12, k['shade'], 0, rx=6)
    b += R(5, 3, 20, 44, 'none', 5, rx=8)
    add(CH + f'c{i}_neck', 30, 50, b,
        note='sits behind the torso top centre and the chin; its lower quarter tucks under the torso')

# ---------- electrified (X-ray) skins ----------
# Each one has the canvas and pivot of the normal part so it swaps in place: the part's own silhouette
# glows electric cyan, the bones show dark inside, hair and hats stay as a darker blue shape and a few
# yellow sparks jump off the edge.
INK = '#0f1746'                         # outline and bone ink
BONE, BONE_HI = '#22337e', '#5a7ee0'    # bone fill and its highlight
HAIR_DK, HAIR_LT = '#1f3c9e', '#4f84ee' # hair / hat / sole blues, dark to light
GLOW_LO, GLOW_HI = '#46d2fa', '#b8f8ff' # clothes seen through the glow, dark to light

def _hex(c):
    return tuple(int(c[k:k + 2], 16) for k in (1, 3, 5))

def _mix(a, b, t):
    a, b = _hex(a), _hex(b)
    return '#' + ''.join(f'{round(a[k] + (b[k] - a[k]) * t):02x}' for k in range(3))

def _lum(c):
    r, g, b = _hex(c)
    return (0.3 * r + 0.59 * g + 0.11 * b) / 255

def xray(body, i, mode, glow):
    """Recolours a drawing for the X-ray look: the outline ink turns deep blue, the character's skin
    becomes the glow `glow`, and every other colour keeps only its lightness, on a blue ('hair')
    or pale cyan ('cloth') ramp."""
    import re
    k = CHARS[i]
    skins = {k['skin'].lower(), k['shade'].lower(), k['hand'].lower()}
    lo, hi = (HAIR_DK, HAIR_LT) if mode == 'hair' else (GLOW_LO, GLOW_HI)
    def sub(m):
        c = m.group(0).lower()
        if c == OL:
            return INK
        if c in skins:
            return glow
        return _mix(lo, hi, min(1, _lum(c) * 1.3))
    return re.sub(r'#[0-9a-fA-F]{6}\b', sub, body)

def halo(body, grow=4, col='#c6fbff'):
    """A pale rim around a drawing: the same shapes in one colour with their strokes widened."""
    import re
    b = re.sub(r'#[0-9a-fA-F]{6}\b|url\(#[^)]*\)', col, body)
    b = re.sub(r'stroke="none"', f'stroke="{col}" stroke-width="0"', b)
    b = re.sub(r'stroke-width="([\d.]+)"', lambda m: f'stroke-width="{float(m.group(1)) + 2 * grow:g}"', b)
    return b.replace('stroke-dasharray', 'data-dash')

def glow_grad(id):
    return rg(id, [(0, '#f2ffff'), (0.55, '#8ff3ff'), (1, '#3cc6f4')], 0.5, 0.45, 0.6)

def bone(d, w=9):
    """A bone: a dark stroke with a thin light core."""
    return L(d, w + 5, INK) + L(d, w, BONE) + L(d, max(1.5, w * 0.28), BONE_HI)

def spark(x, y, ang, size=24, seed=0):
    """A small yellow zig-zag jumping out along `ang` degrees from (x, y)."""
    rnd = random.Random(seed)
    a = math.radians(ang)
    ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
    p = []
    for k in range(5):
        t = size * k / 4
        o = (0 if k in (0, 4) else (1 if k % 2 else -1)) * size * 0.22 * (1 + rnd.uniform(-0.2, 0.2))
        p.append((x + ux * t + nx * o, y + uy * t + ny * o))
    d = poly(p, close=False)
    return L(d, 7, INK) + L(d, 3.2, '#fff35a')

def _normal(name):
    for s in SPRITES:
        if s.name == name:
            return s
    raise KeyError(name)

def shock_add(i, part, body, defs):
    n = _normal(CH + f'c{i}_{part}')
    return add(n.name + '_shock', n.w, n.h, body, defs, pivot=n.pivot,
               note=f'electrified {part}: swaps in for c{i}_{part} (same canvas and pivot)')

def torso_shock(i):
    gid = f'xt{i}'
    b = halo(P(TORSO, 'none', 8))
    b += P(TORSO, f'url(#{gid})', 0)
    b += G(xray(torso_inner(i), i, 'cloth', '#e8ffff'), opacity=0.7)
    # spine, collarbones, ribs, pelvis
    b += bone('M32,30 Q56,24 72,32 M128,30 Q104,24 88,32', 6)
    for k, y in enumerate((52, 76, 100, 122)):
        w = 46 - 5 * k
        b += bone(f'M74,{y} Q{80 - w},{y - 8} {80 - w - 4},{y + 16}', 6.5)
        b += bone(f'M86,{y} Q{80 + w},{y - 8} {80 + w + 4},{y + 16}', 6.5)
    for y in range(26, 152, 15):
        b += R(71, y, 18, 10, BONE, 3.5, rx=4, stroke=INK)
    b += P('M44,154 Q80,144 116,154 Q122,170 108,182 L94,176 Q80,186 66,176 L52,182 Q38,170 44,154 Z', BONE, 5, stroke=INK)
    b += E(62, 166, 6, 5, '#070b24', 0) + E(98, 166, 6, 5, '#070b24', 0)
    b += HL('M24,44 Q26,26 40,24 Q30,36 32,80 Z', 0.5)
    b += P(TORSO, 'none', 8, stroke=INK)
    b += spark(30, 40, 200, 22, 1) + spark(130, 100, -10, 24, 2) + spark(36, 176, 160, 22, 3) + spark(116, 24, -50, 16, 4)
    shock_add(i, 'torso', b, glow_grad(gid))

def head_shock(i):
    gid = f'xh{i}'
    h = head_layers(i)
    g = f'url(#{gid})'
    b = halo(h['back'] + h['face'] + h['beard'] + h['front'])
    b += xray(h['back'], i, 'hair', g) + xray(h['face'], i, 'cloth', g) + xray(h['beard'], i, 'hair', g)
    # the skull: cranium and cheekbones, dark sockets and nose, a row of teeth
    sk = P('M33,84 Q31,36 75,34 Q119,36 117,84 Q117,100 106,108 L104,122 L46,122 L44,108 Q33,100 33,84 Z', BONE, 7, stroke=INK)
    sk += L('M44,60 Q58,42 76,42', 4, BONE_HI)
    sk += P('M48,122 L102,122 Q100,144 75,144 Q50,144 48,122 Z', BONE, 7, stroke=INK)
    sk += R(52, 110, 46, 20, '#eaffff', 4, rx=4, stroke=INK)
    sk += L('M52,120 L98,120 M61,110 L61,130 M70,110 L70,130 M80,110 L80,130 M89,110 L89,130', 3, INK)
    sk += E(55, 80, 15, 14, '#05081c', 4, stroke=INK) + E(95, 80, 15, 14, '#05081c', 4, stroke=INK)
    sk += P('M75,90 L68,103 Q75,107 82,103 Z', '#05081c', 3, stroke=INK)
    b += G(sk, 'translate(75,90) scale(0.9) translate(-75,-90)')
    b += xray(h['front'], i, 'hair', g)
    b += spark(30, 40, 220, 20, 5) + spark(120, 124, 30, 18, 6) + spark(118, 30, -45, 16, 7)
    shock_add(i, 'head', b, glow_grad(gid))

def hand_shock(i):
    gid = f'xd{i}'
    g = f'url(#{gid})'
    b = halo(P(HAND, g, 5) + E(13, 33, 8, 10, g, 5), 3)
    b += P(HAND, g, 5, stroke=INK) + E(13, 33, 8, 10, g, 5, stroke=INK)
    if i in CUFFS:
        x, y, w, h, col = CUFFS[i]
        b += R(x, y, w, h, HAIR_DK, 3, rx=3, stroke=INK)
    for y in (18, 28.5, 39):
        b += bone(f'M21,{y} L31,{y} M36,{y} L42,{y}', 3)
    b += spark(38, 14, -40, 11, 8) + spark(14, 14, 225, 10, 9)
    shock_add(i, 'hand', b, glow_grad(gid))

def foot_shock(i):
    gid = f'xf{i}'
    b = halo(P(shoe(i), 'none', 5) + R(3, 34, 75, 9, 'none', 5, rx=4), 3)
    b += P(shoe(i), f'url(#{gid})', 5, stroke=INK)
    b += R(3, 34, 75, 9, HAIR_DK, 5, rx=4, stroke=INK)
    b += E(19, 26, 8, 6, BONE, 3.5, stroke=INK)
    b += bone('M30,22 L50,27 M56,29 L64,31', 3.5)
    b += bone('M30,30 L54,32 M60,33 L70,33', 3.5)
    b += spark(64, 20, -35, 12, 10) + spark(14, 10, 220, 9, 11)
    shock_add(i, 'foot', b, glow_grad(gid))

def build():
    for i in range(5):
        torso(i); head(i); hand(i); foot(i)
        for kind in ('open', 'closed', 'ko'):
            eyes(i, kind)
    mouths()
    for i in range(5):
        neck(i)
        torso_shock(i); head_shock(i); hand_shock(i); foot_shock(i)
