"""Art of the explosives: the pieces that move (fuse sparks, the pin, the rocket flame, the lit TNT,
the detonator's box and plunger, the cluster bomb's rig, the bomblet's light, the penguin's rig),
each blast (grenade, TNT, rocket, penguin, the nuclear flash, ring and mushroom), the skeleton figure
the nuclear flash leaves, and the burns a blast leaves on each character's skin."""
import math, random
from common import *

X = 'explosives/'
M0, M1, M2, M3 = '#3d4456', '#5f6a82', '#8d99b2', '#c6cfe0'
RED, ORA, YEL = '#ec4438', '#f7901e', '#ffd23f'
NAVY = '#2c3350'


# ---------- fuse sparks (the grenade's lit fuse, the cluster bomb's, the penguin's) ----------
def fuse_spark(i):
    rnd = random.Random(40 + i)
    b = C(30, 30, 22 - 3 * i, '#ffb347', 0, opacity=0.45)
    b += P(star(30, 30, 26 - 3 * i, 9, 7, rot=-90 + 23 * i, jitter=0.35, seed=50 + i), YEL, 3, stroke='#ff7a1f')
    b += P(star(30, 30, 13, 5, 6, rot=-60 + 31 * i, jitter=0.3, seed=60 + i), '#ffffff', 0)
    for k in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(20, 27)
        b += C(30 + r * math.cos(a), 30 + r * math.sin(a), 2.2, '#fff6c8', 0)
    return add(X + f'fuse_spark_{i}', 60, 60, b, note='a lit fuse, three frames')


# ---------- grenade ----------
def grenade_pin():
    # the pull ring with its pin, and the spring lever flying off beside it
    b = P('M56,40 L88,20 L92,26 L62,46 Z', M2, 3)
    b += L('M60,43 L90,23', 2, M3)
    b += C(30, 56, 20, 'none', 9, stroke=OL)
    b += C(30, 56, 20, 'none', 5, stroke=M3)
    b += L('M46,48 L62,40', 7)
    b += L('M46,48 L62,40', 3.5, M3)
    b += P('M70,70 Q96,60 108,78 L100,84 Q90,72 74,78 Z', M2, 4)
    for (x, y, a) in [(18, 24, 0), (110, 44, 30), (88, 100, 60)]:
        b += P(star(x, y, 8, 3, 4, rot=a), '#fff3b0', 2, stroke='#ffb347')
    return add(X + 'grenade_pin', 120, 110, b, note='the pin pulled: ring, pin and lever flying off')


# ---------- rocket flame ----------
def rocket_flame(i):
    k = [1.0, 0.82, 0.92][i]
    tip = 96 * k
    b = P(f'M8,4 Q25,{fmt(tip * 0.55)} 25,{fmt(tip)} Q25,{fmt(tip * 0.55)} 42,4 Z', ORA, 4, stroke='#e8402b')
    b += P(f'M15,4 Q25,{fmt(tip * 0.4)} 25,{fmt(tip * 0.72)} Q25,{fmt(tip * 0.4)} 35,4 Z', YEL, 0)
    b += P(f'M20,4 Q25,{fmt(tip * 0.25)} 25,{fmt(tip * 0.42)} Q25,{fmt(tip * 0.25)} 30,4 Z', '#ffffff', 0)
    return add(X + f'rocket_flame_{i}', 50, 100, b, pivot=(0.5, 0.96), note='exhaust pointing down (-y); pivot at the nozzle')


# ---------- TNT: the fuse burning down to the sticks ----------
def tnt_lit(i):
    """Six frames: the cord shortens, the spark rides its tip, the sticks glow at the end."""
    d = lg(f'xt_r{i}', [(0, '#ff6a5a'), (1, '#b81f1f')], 0, 0, 1, 0)
    hot = max(0, i - 3)  # the last two frames heat up
    b = ''
    cord = [(45, 30), (44, 14), (60, 12), (72, 10), (74, 4)]
    n = len(cord) - 1
    keep = max(1, n - int(round(i * n / 5)))
    pts_ = cord[:keep + 1]
    if len(pts_) >= 2:
        b += L(poly(pts_, close=False), 5, '#6b4a2a')
    tip = pts_[-1]
    for x in (8, 32, 56):
        b += R(x, 28, 26, 86, f'url(#xt_r{i})', 5, rx=7)
        b += E(x + 13, 32, 9, 4, '#ffd0c8', 0)
    b += R(4, 62, 82, 18, '#e9d49a', 5, rx=3)
    b += R(34, 64, 22, 14, OL, 0, rx=2)
    if hot:
        # about to go: the sticks glow from behind and throw sparks
        b = R(0, 22, 90, 98, YEL, 0, rx=12, opacity=0.45 * hot) + b
        for (x, y) in [(6, 40), (84, 60), (10, 104), (80, 110)][:2 * hot]:
            b += P(star(x, y, 6, 2.5, 4, rot=20 * i), '#ffffff', 0)
    sx, sy = tip
    b += C(sx, sy, 9 + 2 * hot, '#ffb347', 0, opacity=0.6)
    b += P(star(sx, sy, 10 + 2 * hot, 4, 7, rot=-90 + 40 * i, jitter=0.3, seed=70 + i), YEL, 2, stroke='#ff7a1f')
    b += C(sx, sy, 3, '#ffffff', 0)
    return add(X + f'tnt_lit_{i}', 90, 120, b, d, note='the lit charge, frame %d of 6 (same canvas as weapons/tnt)' % i)


# ---------- the detonator: a tall plunger box at the left edge ----------
def detonator_box():
    # The box stands 6.2 units right of its pivot: the detonator's place is the left edge of the
    # field, and the box keeps clear of the HUD's column of side buttons there.
    d = lg('xd_w', [(0, '#d9954b'), (1, '#8a4f22')], 0, 0, 1, 0)
    b = R(14, 52, 272, 340, 'url(#xd_w)', 10, rx=14)
    # the top plate with its slot
    b += R(4, 30, 292, 40, '#7a4520', 10, rx=10)
    b += R(136, 34, 28, 30, OL, 0, rx=4)
    # planks and bands
    for y in (150, 250, 330):
        b += L(f'M24,{y} L276,{y}', 4, '#6b3c1a')
    for x in (40, 260):
        b += L(f'M{x},80 L{x},382', 5, '#6b3c1a')
    # the hazard badge: a big bolt in a yellow disc
    b += C(150, 215, 66, YEL, 8)
    b += P(poly([(162, 162), (120, 222), (146, 222), (132, 270), (182, 204), (156, 204), (170, 162)]), OL, 0)
    # wires to the left edge of the screen
    b += L('M14,360 Q-10,380 4,396', 7, '#2b2137')
    b += HL('M30,60 L270,60 L270,66 L30,66 Z', 0.5)
    return add(X + 'detonator_box', 300, 400, b, d, pivot=(-2.067, 0.875),
               note='pivot 6.2 units left of the box (clear of the side buttons): the plunger goes 7.7 units right of it')


def detonator_plunger():
    b = R(121, 40, 18, 500, M2, 6, rx=4)
    b += L('M127,50 L127,530', 4, M3)
    b += R(10, 8, 220, 46, RED, 9, rx=22)
    b += HL('M30,16 L210,16 L210,24 L30,24 Z', 0.55)
    return add(X + 'detonator_plunger', 240, 540, b, pivot=(0.5, 0.94), note='T-handle on a long rod; pivot at the handle')


# ---------- the bomblet's light ----------
def bomblet_light(i):
    on = i == 0
    b = C(15, 15, 13, '#ff3b30' if on else '#7a1e1a', 0, opacity=0.5 if on else 0.0)
    b += C(15, 15, 6, '#ffe0dc' if on else '#a8352e', 2, stroke=OL)
    return add(X + f'bomblet_light_{i}', 30, 30, b, note='a bomblet\'s blinking light, on and off')


def bomb_glow():
    # the red warning glow behind the cluster bomb: round, so its rolling does not show
    b = C(60, 60, 58, '#ff5a3c', 0, opacity=0.18) + C(60, 60, 44, '#ff5a3c', 0, opacity=0.22)
    return add(X + 'bomb_glow', 120, 120, b, note='a soft red glow behind the cluster bomb')


def shadow():
    b = E(60, 14, 56, 11, '#1a1420', 0, opacity=0.28) + E(60, 14, 38, 7, '#1a1420', 0, opacity=0.25)
    return add(X + 'shadow', 120, 28, b, note='a soft shadow on the floor under a walker')


# ---------- the penguin bomb's rig (it faces -x) ----------
def penguin_body():
    d = rg('xp_b', [(0, '#3d4670'), (1, '#1c2138')], 0.6, 0.3, 0.8)
    b = E(60, 78, 44, 64, 'url(#xp_b)', 7)
    b += E(50, 92, 28, 44, '#ffffff', 0)
    b += E(50, 92, 28, 44, 'none', 0)
    # beak (pointing left)
    b += P('M24,50 L0,58 L24,66 Z', ORA, 4)
    b += HL('M78,30 Q92,40 94,62 L88,62 Q86,44 74,36 Z', 0.3)
    return add(X + 'penguin_body', 110, 150, b, d, note='faces -x; the eyes go at (0.35, 0.7)')


def penguin_eyes(alarm):
    if alarm:
        b = C(22, 22, 12, '#ffffff', 3) + C(48, 22, 11, '#ffffff', 3)
        b += C(22, 22, 3.5, OL, 0) + C(48, 22, 3.5, OL, 0)
        b += L('M10,6 L30,2 M40,2 L60,8', 4)
    else:
        b = E(22, 24, 8, 10, '#ffffff', 3) + E(46, 24, 7, 9, '#ffffff', 3)
        b += C(19, 26, 4, OL, 0) + C(43, 26, 3.5, OL, 0)
    return add(X + ('penguin_eyes_alarm' if alarm else 'penguin_eyes'), 70, 40, b, note='penguin eyes, looking left')


def penguin_flipper():
    b = P('M14,4 Q30,10 26,40 Q22,58 8,62 Q2,40 4,16 Q6,4 14,4 Z', NAVY, 5)
    return add(X + 'penguin_flipper', 32, 66, b, pivot=(0.5, 0.92), note='hangs from its top (the shoulder)')


def penguin_foot():
    b = P('M4,12 Q8,2 24,4 Q40,2 44,10 Q36,16 24,14 Q12,18 4,12 Z', ORA, 4)
    return add(X + 'penguin_foot', 48, 20, b, note='orange foot, toes to the left')


def penguin_bomb():
    d = rg('xpb', [(0, '#6a6a7a'), (1, '#1a1a22')], 0.4, 0.35, 0.7)
    b = R(6, 40, 70, 14, RED, 5, rx=5)
    b += C(42, 50, 24, 'url(#xpb)', 6)
    b += R(34, 18, 16, 10, M1, 3, rx=2)
    b += L('M42,18 Q44,6 56,6', 4, '#6b4a2a')
    b += E(34, 42, 6, 4, '#ffffff', 0, opacity=0.6)
    return add(X + 'penguin_bomb', 84, 80, b, d, note='the bomb strapped on its back; fuse tip at (0.67, 0.92)')


# ---------- blasts ----------
def blast_frames(name, fire, core, rim, debris, seed):
    """Four frames of a blast: the flash, the fireball, the fireball breaking into smoke, the smoke."""
    rnd = random.Random(seed)
    bits = [(rnd.uniform(0, 360), rnd.uniform(0.7, 1.0), rnd.uniform(-40, 40)) for _ in range(9)]
    out = []
    for f in range(4):
        b = ''
        if f == 0:
            b += P(star(150, 150, 140, 46, 12, jitter=0.25, seed=seed), '#ffffff', 0, opacity=0.9)
            b += P(star(150, 150, 100, 40, 12, rot=-75, jitter=0.2, seed=seed + 1), core, 6, stroke=fire)
            b += C(150, 150, 36, '#ffffff', 0)
        elif f in (1, 2):
            k = 1.0 if f == 1 else 1.08
            op = 1.0 if f == 1 else 0.85
            body = ''
            for (x, y, r, s) in [(60, 84, 30, 1), (240, 76, 28, 2), (236, 226, 26, 3), (70, 222, 24, 4)]:
                body += P(blob(150 + (x - 150) * k, 150 + (y - 150) * k, r, n=6, bulge=0.6, jitter=0.2, seed=seed + s), fire, 6, stroke=rim)
            body += P(blob(150, 150, 118 * k, n=12, bulge=0.62, jitter=0.18, seed=seed + 5), rim, 8)
            body += P(blob(150, 148, 94 * k, n=10, bulge=0.62, jitter=0.2, seed=seed + 6), fire, 0)
            if f == 1:
                body += P(blob(150, 144, 62, n=9, bulge=0.62, jitter=0.2, seed=seed + 7), core, 0)
                body += P(blob(146, 138, 30, n=7, bulge=0.62, jitter=0.2, seed=seed + 8), '#ffffff', 0)
            else:
                # dark smoke eating into the ball
                for (x, y, r) in [(110, 110, 34), (196, 120, 30), (150, 196, 36)]:
                    body += P(blob(x, y, r, n=7, bulge=0.6, jitter=0.25, seed=seed + x), '#5a4f5e', 0, opacity=0.7)
                body += P(blob(150, 150, 40, n=8, bulge=0.6, jitter=0.2, seed=seed + 9), core, 0)
            b += G(body, opacity=op)
        else:
            for (x, y, r, s) in [(150, 140, 70, 1), (90, 170, 46, 2), (212, 168, 50, 3), (150, 88, 44, 4)]:
                b += P(blob(x, y, r, n=8, bulge=0.62, jitter=0.22, seed=seed + 20 + s), '#b9b2c6', 5, stroke='#8e88a3', opacity=0.55)
        # debris flies out from the second frame on
        if f >= 1:
            for (a, d, rot) in bits:
                r = (80 + 55 * f) * d
                x, y = 150 + r * math.cos(math.radians(a)), 150 + r * math.sin(math.radians(a))
                if 8 < x < 292 and 8 < y < 292:
                    b += G(debris, f'translate({fmt(x)},{fmt(y)}) rotate({fmt(rot + 60 * f)})', opacity=1 if f < 3 else 0.6)
        out.append(add(X + f'{name}_{f}', 300, 300, b, note=f'{name} blast, frame {f} of 4'))
    return out


def debris_metal():
    return P('M-7,-4 L6,-7 L8,3 L-4,7 Z', M2, 3)


def debris_paper():
    return P('M-8,-5 L8,-3 L6,5 L-7,4 Z', '#ec4438', 3) + L('M-5,0 L5,1', 2, '#e9d49a')


def debris_feather():
    return P('M-10,0 Q-2,-8 10,-2 Q0,6 -10,0 Z', '#ffffff', 2.5, stroke='#8aa0c8') + L('M-9,0 L9,-2', 1.5, '#8aa0c8')


def debris_rock():
    return P('M-6,-6 L6,-5 L7,5 L-5,6 Z', '#6b5a4a', 3)


# ---------- the nuclear blast ----------
def nuke_flash():
    # rings of falling opacity rather than a gradient: the game's rasteriser draws them as they are
    b = C(200, 200, 198, '#ffd27a', 0, opacity=0.25) + C(200, 200, 160, '#fff6c8', 0, opacity=0.45)
    b += C(200, 200, 120, '#ffffff', 0, opacity=0.7) + C(200, 200, 80, '#ffffff', 0)
    for k in range(16):
        a = math.radians(k * 22.5)
        b += P(poly([(200 + 60 * math.cos(a - 0.06), 200 + 60 * math.sin(a - 0.06)),
                     (200 + 196 * math.cos(a), 200 + 196 * math.sin(a)),
                     (200 + 60 * math.cos(a + 0.06), 200 + 60 * math.sin(a + 0.06))]), '#ffffff', 0, opacity=0.6)
    return add(X + 'nuke_flash', 400, 400, b, note='the white flash, scaled up to fill the screen')


def nuke_ring():
    b = E(200, 60, 194, 52, 'none', 22, stroke='#fff3d6', opacity=0.55)
    b += E(200, 60, 194, 52, 'none', 8, stroke='#ffffff')
    b += E(200, 60, 170, 42, 'none', 5, stroke='#ffd27a', opacity=0.8)
    return add(X + 'nuke_ring', 400, 120, b, note='the shock ring along the ground; grows in x')


def mushroom_stem():
    b = P('M70,0 Q58,120 40,250 Q30,290 6,300 L154,300 Q130,290 120,250 Q102,120 90,0 Z', '#e8612b', 8, stroke='#7a2a1f')
    b += P('M74,6 Q66,120 56,250 L104,250 Q94,120 86,6 Z', '#ff9a3c', 0)
    for y in (60, 140, 220):
        b += P(blob(80, y, 20 + y / 14, n=7, bulge=0.6, jitter=0.25, seed=y), '#ffd23f', 0, opacity=0.7)
    b += P(blob(80, 292, 70, n=9, bulge=0.6, jitter=0.2, seed=9, sy=0.35), '#c9b49a', 6, stroke='#8a6a52')
    return add(X + 'mushroom_stem', 160, 310, b, pivot=(0.5, 0.03), note='the column; pivot at its foot')


def mushroom_cap():
    b = P(blob(160, 112, 132, n=13, bulge=0.6, jitter=0.16, seed=31, sy=0.68), '#d9531e', 9, stroke='#5a2a1f')
    b += P(blob(158, 104, 108, n=12, bulge=0.6, jitter=0.18, seed=32, sy=0.62), '#ff7a1f', 0)
    for (x, y, r, s_) in [(104, 92, 40, 1), (168, 68, 48, 2), (228, 100, 38, 3), (150, 120, 30, 4)]:
        b += P(blob(x, y, r, n=7, bulge=0.6, jitter=0.25, seed=40 + s_), '#ffb347', 0)
    for (x, y, r, s_) in [(120, 76, 22, 5), (176, 56, 26, 6)]:
        b += P(blob(x, y, r, n=6, bulge=0.6, jitter=0.25, seed=50 + s_), '#fff1b8', 0)
    b += P(blob(160, 170, 104, n=11, bulge=0.55, jitter=0.2, seed=35, sy=0.17), '#7a2a1f', 0, opacity=0.85)
    return add(X + 'mushroom_cap', 320, 220, b, note='the mushroom cap; its underside at (0.5, 0.2)')


# ---------- the skeleton the flash leaves ----------
BONE, BONE_D, GLOW = '#fbf4dc', '#2b2137', '#ffd27a'


def bone_line(d, w):
    return L(d, w + 7, BONE_D) + L(d, w, BONE)


def skeleton(i):
    """The figure standing where the character stood: bones seen through a glowing outline."""
    glow = 0.55 if i == 0 else 0.3
    b = ''
    # the character's silhouette, glowing (head, torso, hands, feet as on the ragdoll)
    sil = E(230, 160, 110, 105, GLOW, 0) + R(120, 255, 220, 270, GLOW, 0, rx=60)
    sil += C(58, 420, 44, GLOW, 0) + C(402, 420, 44, GLOW, 0)
    sil += E(178, 752, 58, 30, GLOW, 0) + E(282, 752, 58, 30, GLOW, 0)
    b += G(sil, opacity=glow)
    # skull
    b += P('M230,70 Q320,70 326,150 Q330,210 290,228 L290,256 L170,256 L170,228 Q130,210 134,150 Q140,70 230,70 Z', BONE, 8, stroke=BONE_D)
    b += E(190, 160, 24, 28, BONE_D, 0) + E(270, 160, 24, 28, BONE_D, 0)
    b += P('M230,184 L218,210 L242,210 Z', BONE_D, 0)
    for x in range(184, 286, 17):
        b += L(f'M{x},236 L{x},254', 4, BONE_D)
    # spine and ribs
    b += bone_line('M230,262 L230,520', 14)
    for k, y in enumerate((300, 342, 384, 426)):
        w = 92 - 8 * k
        b += bone_line(f'M230,{y} Q{230 - w},{y - 8} {230 - w - 6},{y + 26}', 9)
        b += bone_line(f'M230,{y} Q{230 + w},{y - 8} {230 + w + 6},{y + 26}', 9)
    # collarbones and arms to the hands
    b += bone_line('M150,282 L310,282', 10)
    b += bone_line('M150,282 Q96,340 62,410', 11) + bone_line('M310,282 Q364,340 398,410', 11)
    for s in (-1, 1):
        cx = 230 + s * 172
        for k in range(3):
            a = math.radians(90 + s * (20 - 20 * k))
            b += bone_line(f'M{cx},{420} L{fmt(cx + 26 * math.cos(a) * s)},{fmt(420 + 30 * math.sin(a))}', 6)
    # pelvis and legs to the feet
    b += P('M168,500 Q230,470 292,500 L300,560 Q230,590 160,560 Z', BONE, 8, stroke=BONE_D)
    b += C(230, 540, 12, BONE_D, 0)
    b += bone_line('M190,566 L180,740', 13) + bone_line('M270,566 L280,740', 13)
    b += bone_line('M180,744 L140,758', 9) + bone_line('M280,744 L320,758', 9)
    return add(X + f'skeleton_{i}', 460, 780, b, note='skeleton figure, two flicker frames; the torso centre at (0.5, 0.5)')


# ---------- burns on the skin, one set per character ----------
# Soot darkens light skin and ash lightens dark skin: each set is drawn in the colours that read on
# its character (set 1: character 0, set 2: character 1, set 3: character 2).
BURN_SETS = {
    1: dict(soot='#3a2418', char='#1c1210', ember='#ff7a1f', ash='#8a7a70'),
    2: dict(soot='#cbb8a8', char='#e9ded4', ember='#ff9a3c', ash='#6a5a50'),
    3: dict(soot='#4a2a10', char='#22140a', ember='#ff5a1f', ash='#9a8060'),
}


def burn(s, i):
    k = BURN_SETS[s]
    rnd = random.Random(s * 10 + i)
    w, h = 90, 70
    b = P(blob(45, 35, 30, n=9, bulge=0.6, jitter=0.3, seed=s * 10 + i, sy=0.75), k['soot'], 0, opacity=0.75)
    b += P(blob(45 + rnd.uniform(-6, 6), 35 + rnd.uniform(-4, 4), 17, n=7, bulge=0.6, jitter=0.35, seed=s * 10 + i + 5, sy=0.8), k['char'], 0, opacity=0.9)
    # cracks with an ember glow in them
    for _ in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        x1, y1 = 45 + 6 * math.cos(a), 35 + 5 * math.sin(a)
        x2, y2 = 45 + 24 * math.cos(a + rnd.uniform(-0.3, 0.3)), 35 + 18 * math.sin(a + rnd.uniform(-0.3, 0.3))
        b += L(f'M{fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)}', 3, k['ember'], opacity=0.85)
    for _ in range(4):
        b += C(rnd.uniform(14, 76), rnd.uniform(10, 60), rnd.uniform(2, 4), k['ash'], 0, opacity=0.8)
    return add(X + f'burn_{s}_{i}', w, h, b, note=f'a burn of wound set {s}')


def build():
    for i in range(3):
        fuse_spark(i)
        rocket_flame(i)
    grenade_pin()
    for i in range(6):
        tnt_lit(i)
    detonator_box()
    detonator_plunger()
    bomblet_light(0)
    bomblet_light(1)
    bomb_glow()
    shadow()
    penguin_body()
    penguin_eyes(False)
    penguin_eyes(True)
    penguin_flipper()
    penguin_foot()
    penguin_bomb()
    blast_frames('boom', '#ff8a1f', '#ffd23f', '#e8402b', debris_rock(), 100)
    blast_frames('tnt_blast', '#ff7a1f', '#fff0a0', '#c81e1e', debris_paper(), 200)
    blast_frames('rocket_blast', '#ffa040', '#fff6c8', '#d8501e', debris_metal(), 300)
    blast_frames('penguin_blast', '#8fd4ff', '#ffffff', '#3a7ad8', debris_feather(), 400)
    nuke_flash()
    nuke_ring()
    mushroom_stem()
    mushroom_cap()
    skeleton(0)
    skeleton(1)
    for s in (1, 2, 3):
        for i in range(4):
            burn(s, i)
