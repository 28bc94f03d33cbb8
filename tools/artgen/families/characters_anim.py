"""The animated figure of each character: its limb pieces and mouth frames (sprites), and, written
next to the sprites, its skeletal rig with the idle-show clips (anim/figure_c<i>.json) and its mouth
animator (anim/mouth_c<i>.json).

The rig is laid out in world units with its origin at the floor under the character's centre, so a
figure node at the world origin draws the character exactly where the ragdoll stands (torso centre
at y = -4.6, floor at -8.5, skin scale 1.5: the numbers of scene/MainGame.json)."""
import json, os
from common import *
from characters import CHARS

CH = 'character/'
ANIM_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'anim')

# One limb-line colour per character (arms and legs); scene/MainGame.json gives the ragdoll's lines
# the same colours.
LIMB = ['#2b2d42', '#5a3218', '#1e3a8a', '#4e2a88', '#4a3424']
# Mouth inside, tongue, lip line per character.
MOUTH = [('#7a1f3a', '#ff7a8a', OL), ('#4a1020', '#ff8a9a', '#2a140c'), ('#5a1830', '#ff6a7a', OL),
         ('#6a1a4a', '#ff9ac4', '#3a1a30'), ('#5a2418', '#ff8a70', '#2a1810')]

def limb(i):
    c = LIMB[i]
    b = R(4, 4, 34, 192, c, 0, rx=17)
    b += R(24, 10, 8, 180, '#ffffff', 0, rx=4, opacity=0.12)
    add(CH + f'c{i}_limb', 42, 200, b, note='arm or leg piece of the animated figure, drawn in the limb-line colour')

def mouths(i):
    inside, tongue, line = MOUTH[i]
    def m(kind, body):
        add(CH + f'c{i}_mouth_{kind}', 50, 30, body, note='mouth frame; centre on the face at (0.5, 0.28)')
    m('idle', L('M12,11 Q25,22 38,11', 5, line))
    m('die', L('M8,16 Q14,10 20,16 Q26,22 32,16 Q38,10 44,16', 4.5, line))
    m('eat0', E(25, 16, 14, 8, inside, 4.5, stroke=line) + L('M14,16 L36,16', 3, line))
    m('eat1', E(25, 15, 12, 12, inside, 4.5, stroke=line) + E(25, 21, 8, 4, tongue, 0) + R(17, 5, 16, 5, '#ffffff', 0, rx=2))
    laugh = P('M5,6 L45,6 Q45,28 25,28 Q5,28 5,6 Z', inside, 4.5, stroke=line)
    laugh += P('M8,8 L42,8 L41,13 L9,13 Z', '#ffffff', 0) + P('M14,24 Q25,16 36,24 Q30,27 25,27 Q20,27 14,24 Z', tongue, 0)
    m('laugh0', laugh)
    m('laugh1', G(laugh, 'translate(25,15) scale(1.08,0.82) translate(-25,-15)'))
    m('sleep0', E(25, 15, 6, 6, inside, 4, stroke=line))
    m('sleep1', E(25, 15, 8, 8, inside, 4, stroke=line))
    grin = P('M6,9 Q25,26 44,9 Q25,16 6,9 Z', '#ffffff', 4.5, stroke=line)
    grin += L('M15,12 L15,17 M25,14 L25,20 M35,12 L35,17', 2.5, line)
    m('grin', grin)
    sc = R(6, 6, 38, 18, '#ffffff', 4.5, rx=6, stroke=line) + L('M6,15 L44,15 M16,7 L16,23 M25,7 L25,23 M34,7 L34,23', 2.5, line)
    m('scared0', sc)
    m('scared1', G(sc, 'translate(25,15) scale(0.9,1.1) rotate(4) translate(-25,-15)'))
    tease = L('M10,10 Q25,18 40,10', 5, line) + P('M19,14 L33,14 Q34,28 26,28 Q18,28 19,14 Z', tongue, 4, stroke=line)
    tease += L('M26,17 L26,24', 2, inside)
    m('tease0', tease)
    m('tease1', G(tease, 'translate(25,12) rotate(-8) translate(-25,-12)'))

# ---------- the rig ----------
SC = 1.5            # the ragdoll's skin scale
FLOOR = -8.5
TORSO_Y = -4.6      # torso centre
def u(px):          # sprite pixels to world units at the skin scale
    return px / 100 * SC

def rig(i):
    """Bones, slots and the default skin of character i's figure (world units, origin on the floor)."""
    hips_y = TORSO_Y - u(200) / 2 + 0.1 - FLOOR        # hips bone above the floor
    torso_h = u(200)
    sh = (0.95, 0.9)                                    # shoulders from the torso centre
    hip = (0.55, -1.2)
    hand = (2.0, -0.4)                                  # from the torso centre, as in the scene
    foot = (0.7, -3.55)
    import math
    def seg(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy)
        return ln, math.degrees(math.atan2(dx, -dy))   # rotation turning (0, -1) onto the segment
    arm_len, arm_rot = seg((-sh[0], sh[1]), (-hand[0], hand[1]))
    leg_len, leg_rot = seg((-hip[0], hip[1]), (-foot[0], foot[1]))
    tc = TORSO_Y - FLOOR - hips_y                        # torso centre above the hips bone
    bones = [
        dict(name='root', y=FLOOR),
        dict(name='hips', parent='root', y=round(hips_y, 3)),
        dict(name='torso', parent='hips', length=round(torso_h, 3)),
        dict(name='neck', parent='torso', y=round(tc + torso_h / 2, 3)),
        dict(name='head', parent='neck', length=2.4),
    ]
    for side, s in (('L', -1), ('R', 1)):
        bones.append(dict(name=f'arm_{side}', parent='torso', x=round(s * sh[0], 3), y=round(tc + sh[1], 3),
                          rotation=round(-s * arm_rot if s > 0 else arm_rot, 2), length=round(arm_len, 3)))
        bones.append(dict(name=f'hand_{side}', parent=f'arm_{side}', y=round(-arm_len, 3)))
    for side, s in (('L', -1), ('R', 1)):
        r = leg_rot if s < 0 else -leg_rot
        bones.append(dict(name=f'leg_{side}', parent='hips', x=round(s * hip[0], 3), y=round(tc + hip[1], 3),
                          rotation=round(r, 2), length=round(leg_len, 3)))
        bones.append(dict(name=f'foot_{side}', parent=f'leg_{side}', y=round(-leg_len, 3), rotation=round(-r, 2)))
    slots = [dict(name=n, bone=b, attachment=a) for n, b, a in [
        ('leg_L', 'leg_L', 'limb'), ('leg_R', 'leg_R', 'limb'), ('foot_L', 'foot_L', 'foot'), ('foot_R', 'foot_R', 'foot'),
        ('arm_L', 'arm_L', 'limb'), ('arm_R', 'arm_R', 'limb'), ('neck', 'neck', 'neck'), ('torso', 'torso', 'torso'),
        ('head', 'head', 'head'), ('eyes', 'head', 'eyes_open'), ('mouth', 'head', 'idle'),
        ('hand_L', 'hand_L', 'hand'), ('hand_R', 'hand_R', 'hand')]]
    def reg(sprite, w, h, x=0, y=0, **kw):
        d = dict(sprite=CH + sprite, x=round(x, 3), y=round(y, 3), width=round(w, 3), height=round(h, 3))
        d.update(kw)
        return d
    lw = 0.42
    head_c = u(160) / 2 + 0.05
    skin = {
        'leg_L': {'limb': reg(f'c{i}_limb', lw, leg_len + 0.2, y=-leg_len / 2)},
        'leg_R': {'limb': reg(f'c{i}_limb', lw, leg_len + 0.2, y=-leg_len / 2)},
        'arm_L': {'limb': reg(f'c{i}_limb', lw * 0.9, arm_len + 0.2, y=-arm_len / 2)},
        'arm_R': {'limb': reg(f'c{i}_limb', lw * 0.9, arm_len + 0.2, y=-arm_len / 2)},
        'foot_L': {'foot': reg(f'c{i}_foot', u(80), u(45), scaleX=-1)},
        'foot_R': {'foot': reg(f'c{i}_foot', u(80), u(45))},
        'hand_L': {'hand': reg(f'c{i}_hand', u(55), u(55))},
        'hand_R': {'hand': reg(f'c{i}_hand', u(55), u(55))},
        'neck': {'neck': reg(f'c{i}_neck', u(30), u(50), y=0.1)},
        'torso': {'torso': reg(f'c{i}_torso', u(150 + 10), torso_h, y=tc)},
        'head': {'head': reg(f'c{i}_head', u(150), u(160), y=head_c)},
        'eyes': {k: reg(f'c{i}_eyes_{k}', u(90), u(40), y=head_c + 0.05 * SC) for k in ('open', 'closed', 'ko')},
        'mouth': {k: reg(f'c{i}_mouth_{k}', u(50), u(30), y=head_c - 0.35 * SC)
                  for k in ('idle', 'die', 'laugh0', 'laugh1', 'grin', 'eat1', 'tease0')},
    }
    skin['eyes'] = {'eyes_' + k: v for k, v in skin['eyes'].items()}
    return bones, slots, {'default': skin}

EASE = [0.45, 0, 0.55, 1]

def keys(kind, pts):
    """Timeline keys from (time, value...) tuples, eased in and out."""
    out = []
    for n, p in enumerate(pts):
        k = {'time': round(p[0], 3)}
        if kind == 'rotate':
            k['angle'] = round(p[1], 2)
        else:
            k['x'], k['y'] = round(p[1], 3), round(p[2], 3)
        if n < len(pts) - 1:
            k['curve'] = EASE
        out.append(k)
    return out

def clips(i):
    """Six clips, used by index: 0 Appear, 1 Wave, 2 Jump, 3 Dizzy, 4 Idle, 5 Dance. Each character
    dances its own way (amplitudes and tempo)."""
    k = [dict(sway=0.28, bop=8, arm=55, tempo=1.0), dict(sway=0.4, bop=5, arm=80, tempo=0.85),
         dict(sway=0.22, bop=12, arm=45, tempo=1.15), dict(sway=0.34, bop=7, arm=70, tempo=0.95),
         dict(sway=0.18, bop=4, arm=35, tempo=1.25)][i]
    att = lambda slot, seq: {slot: {'attachment': [{'time': round(t, 3), 'name': n} for t, n in seq]}}
    A = {}
    A['Appear'] = {'duration': 0.6, 'bones': {
        'hips': {'scale': [{'time': 0, 'x': 1.12, 'y': 0.84, 'curve': EASE}, {'time': 0.3, 'x': 0.96, 'y': 1.06, 'curve': EASE},
                           {'time': 0.6, 'x': 1, 'y': 1}]}},
        'slots': att('mouth', [(0, 'laugh0'), (0.3, 'grin')])}
    A['Wave'] = {'duration': 1.3, 'bones': {
        'arm_R': {'rotate': keys('rotate', [(0, 0), (0.25, 130), (0.5, 150), (0.75, 118), (1.0, 150), (1.3, 0)])},
        'hand_R': {'rotate': keys('rotate', [(0, 0), (0.5, 20), (0.75, -20), (1.0, 20), (1.3, 0)])},
        'head': {'rotate': keys('rotate', [(0, 0), (0.5, 8), (1.3, 0)])}},
        'slots': att('mouth', [(0, 'laugh0'), (0.4, 'laugh1'), (0.8, 'laugh0'), (1.2, 'idle')])}
    A['Jump'] = {'duration': 1.3, 'bones': {
        'hips': {'translate': keys('translate', [(0, 0, 0), (0.25, 0, -0.35), (0.65, 0, 1.6), (1.05, 0, 0), (1.3, 0, 0)]),
                 'scale': [{'time': 0, 'x': 1, 'y': 1, 'curve': EASE}, {'time': 0.25, 'x': 1.1, 'y': 0.86, 'curve': EASE},
                           {'time': 0.45, 'x': 0.95, 'y': 1.08, 'curve': EASE}, {'time': 1.05, 'x': 1.08, 'y': 0.9, 'curve': EASE},
                           {'time': 1.3, 'x': 1, 'y': 1}]},
        'arm_L': {'rotate': keys('rotate', [(0, 0), (0.3, -20), (0.65, -140), (1.05, -10), (1.3, 0)])},
        'arm_R': {'rotate': keys('rotate', [(0, 0), (0.3, 20), (0.65, 140), (1.05, 10), (1.3, 0)])},
        'leg_L': {'rotate': keys('rotate', [(0, 0), (0.65, -18), (1.05, 0)])},
        'leg_R': {'rotate': keys('rotate', [(0, 0), (0.65, 18), (1.05, 0)])}},
        'slots': att('mouth', [(0, 'idle'), (0.35, 'eat1'), (1.0, 'grin')])}
    A['Dizzy'] = {'duration': 1.6, 'bones': {
        'head': {'rotate': keys('rotate', [(0, 0), (0.4, 14), (0.8, -14), (1.2, 14), (1.6, 0)])},
        'torso': {'rotate': keys('rotate', [(0, 0), (0.4, -5), (0.8, 5), (1.2, -5), (1.6, 0)])},
        'arm_L': {'rotate': keys('rotate', [(0, 0), (0.8, -25), (1.6, 0)])},
        'arm_R': {'rotate': keys('rotate', [(0, 0), (0.8, 25), (1.6, 0)])}},
        'slots': {**att('eyes', [(0, 'eyes_ko')]), **att('mouth', [(0, 'die')])}}
    A['Idle'] = {'duration': 2.0, 'bones': {
        'hips': {'translate': keys('translate', [(0, 0, 0), (1.0, 0, -0.06), (2.0, 0, 0)])},
        'torso': {'scale': [{'time': 0, 'x': 1, 'y': 1, 'curve': EASE}, {'time': 1, 'x': 1.02, 'y': 0.985, 'curve': EASE},
                            {'time': 2, 'x': 1, 'y': 1}]},
        'arm_L': {'rotate': keys('rotate', [(0, 0), (1.0, -5), (2.0, 0)])},
        'arm_R': {'rotate': keys('rotate', [(0, 0), (1.0, 5), (2.0, 0)])},
        'head': {'rotate': keys('rotate', [(0, 0), (1.0, 2.5), (2.0, 0)])}},
        'slots': att('eyes', [(0, 'eyes_open'), (1.55, 'eyes_closed'), (1.7, 'eyes_open')])}
    p = round(1.0 / k['tempo'], 3)
    h = p / 2
    A['Dance'] = {'duration': p, 'bones': {
        'hips': {'translate': keys('translate', [(0, 0, 0), (h / 2, -k['sway'], -0.12), (h, 0, 0), (h * 1.5, k['sway'], -0.12), (p, 0, 0)])},
        'torso': {'rotate': keys('rotate', [(0, 0), (h / 2, k['bop']), (h, 0), (h * 1.5, -k['bop']), (p, 0)])},
        'head': {'rotate': keys('rotate', [(0, 0), (h / 2, -k['bop'] * 1.2), (h, 0), (h * 1.5, k['bop'] * 1.2), (p, 0)])},
        'arm_L': {'rotate': keys('rotate', [(0, 0), (h / 2, -k['arm']), (h, -10), (h * 1.5, -k['arm'] * 0.3), (p, 0)])},
        'arm_R': {'rotate': keys('rotate', [(0, 0), (h / 2, k['arm'] * 0.3), (h, 10), (h * 1.5, k['arm']), (p, 0)])},
        'leg_L': {'rotate': keys('rotate', [(0, 0), (h / 2, -12), (h, 0), (p, 0)])},
        'leg_R': {'rotate': keys('rotate', [(0, 0), (h, 0), (h * 1.5, 12), (p, 0)])}},
        'slots': att('mouth', [(0, 'grin')])}
    return A

def write_rig(i):
    bones, slots, skins = rig(i)
    doc = {'_about': f'Character {i}\'s animated figure: world units with the origin on the floor under its centre; '
                     'clips by index 0 Appear, 1 Wave, 2 Jump, 3 Dizzy, 4 Idle, 5 Dance. Written by tools/artgen.',
           'version': 1, 'bones': bones, 'slots': slots, 'skins': skins, 'animations': clips(i)}
    with open(os.path.join(ANIM_DIR, f'figure_c{i}.json'), 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')

def write_mouth(i):
    fr = lambda *ks: [CH + f'c{i}_mouth_{k}' for k in ks]
    # The entry points the mouth calls while it plays: the grin turns into the teasing tongue, the
    # laugh into the grin, teasing and the scared grimace repeat themselves until their counts run out.
    st = {
        'IdleMouth': {'frames': fr('idle'), 'fps': 1, 'loop': True},
        'IdleDie': {'frames': fr('die'), 'fps': 1, 'loop': True},
        'MiengAn': {'frames': fr('eat0', 'eat1', 'eat0', 'eat1', 'eat0', 'eat1', 'idle'), 'fps': 7, 'loop': False},
        'MiengCuoi': {'frames': fr('laugh0', 'laugh1') * 4, 'fps': 8 - i % 2, 'loop': False,
                      'events': [{'time': 0.95, 'name': 'MiengNheckMep'}]},
        'MiengNgu': {'frames': fr('sleep0', 'sleep1'), 'fps': 1.2, 'loop': True},
        'MiengNhecKMep': {'frames': fr('grin'), 'fps': 1, 'length': 1.2 + 0.1 * i, 'loop': False,
                          'events': [{'time': 1.1 + 0.1 * i, 'name': 'MiengTreu'}]},
        'MiengSoHai': {'frames': fr('scared0', 'scared1') * 3, 'fps': 10, 'loop': False,
                       'events': [{'time': 0.55, 'name': 'MiengSoHai'}]},
        'MiengTreu': {'frames': fr('tease0', 'tease1') * 3, 'fps': 6, 'loop': False,
                      'events': [{'time': 0.95, 'name': 'MiengTreu'}]},
    }
    doc = {'_about': f'Character {i}\'s mouth: the eight mood states; events call the mouth\'s own entry points. Written by tools/artgen.',
           'version': 1, 'default': 'IdleMouth', 'states': st}
    with open(os.path.join(ANIM_DIR, f'mouth_c{i}.json'), 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')

def shadow():
    b = ''.join(E(150, 40, 148 * k, 38 * k, '#1a1020', 0, opacity=0.22) for k in (1, 0.82, 0.64, 0.46))
    add(CH + 'shadow', 300, 80, b, note='soft floor shadow under the character (tinted and faded by the game)')

def build():
    shadow()
    for i in range(5):
        limb(i)
        mouths(i)
    os.makedirs(ANIM_DIR, exist_ok=True)
    for i in range(5):
        write_rig(i)
        write_mouth(i)
