from common import *
import common
IC = 'ui/icons/'

def _get(name):
    for s in common.SPRITES:
        if s.name == 'weapons/' + name:
            return s
    raise KeyError(name)

def piece(name, cx, cy, scale=1.0, rot=0, defs=True):
    """One world sprite placed by its centre on a composition canvas."""
    s = _get(name)
    inner = (f'<defs>{s.defs}</defs>' if defs and s.defs else '') + s.body
    tf = f'translate({fmt(cx)},{fmt(cy)}) rotate({rot}) scale({scale}) translate({fmt(-s.w / 2)},{fmt(-s.h / 2)})'
    return G(inner, tf)

def icon(name, body, w, h, rot=0, fill=0.9):
    """Fits a w x h drawing into the 200 px icon, optionally tilted."""
    a = math.radians(rot)
    bw = w * abs(math.cos(a)) + h * abs(math.sin(a))
    bh = w * abs(math.sin(a)) + h * abs(math.cos(a))
    k = 200 * fill / max(bw, bh)
    tf = f'translate(100,100) rotate({rot}) scale({k:.4f}) translate({fmt(-w / 2)},{fmt(-h / 2)})'
    return add(IC + 'icon_' + name, 200, 200, G(body, tf), note='shop icon')

def single(name, rot=None):
    s = _get(name)
    if rot is None:
        rot = -30 if s.w / s.h > 2.2 else 0
    body = (f'<defs>{s.defs}</defs>' if s.defs else '') + s.body
    return icon(name, body, s.w, s.h, rot, fill=1.0 if rot else 0.9)

def build():
    for n in ('pistol', 'toilet', 'rifle', 'gatling', 'shotgun', 'lamp', 'throwing_star', 'buzzsaw', 'harpoon',
              'grenade', 'rocket', 'tnt', 'cluster_bomb', 'nuke', 'syringe', 'baton', 'bazooka', 'tomato',
              'sausage', 'popcorn_box', 'shark', 'piranha', 'penguin', 'robot', 'robot_speaker', 'saucer',
              'ball_lightning'):
        single(n, rot=-20 if n in ('shark', 'sausage') else None)
    # composites
    b = piece('sword', 100, 132, 0.8, 0) + piece('sword_stone', 100, 232, 1.0)
    icon('sword_stone', b, 200, 304)
    b = piece('bow', 62, 120, 1.0) + piece('arrow', 106, 120, 1.0)
    icon('bow', b, 200, 240, rot=-30, fill=1.0)
    b = piece('marble_1', 62, 130, 1.3) + piece('marble_3', 138, 130, 1.3) + piece('marble_0', 100, 64, 1.3)
    icon('marble', b, 200, 200)
    b = piece('icecream', 80, 210, 1.0) + piece('scoop_2', 80, 84, 1.0) + piece('scoop_0', 80, 40, 1.0)
    icon('icecream', b, 160, 320, fill=0.94)
    b = L('M40,10 L70,50 M110,0 L130,40 M170,20 L190,50', 8, '#ffffff', opacity=0.8)
    b += piece('rock_0', 55, 70, 0.8) + piece('rock_1', 160, 60, 0.7) + piece('rock_2', 100, 150, 0.95)
    icon('rock_rain', b, 210, 210)
    b = piece('shooting_star', 70, 70, 0.9) + piece('shooting_star', 140, 140, 1.0, defs=False)
    b += piece('star_shard', 160, 50, 1.0) + piece('star_shard', 40, 160, 0.8, defs=False)
    icon('star_shower', b, 210, 210)
    b = piece('bolt', 190, 250, 0.6, 8) + piece('thundercloud', 200, 100, 1.0)
    icon('thundercloud', b, 400, 400)
    # coin, lock, question
    s = _get('coin')
    icon('coin', f'<defs>{s.defs}</defs>' + s.body, s.w, s.h)
    d = lg('ik_g', [(0, '#ffe27a'), (1, '#d99a14')])
    b = L('M60,96 L60,62 Q60,22 100,22 Q140,22 140,62 L140,96', 34) + L('M60,96 L60,62 Q60,22 100,22 Q140,22 140,62 L140,96', 18, '#aab4c8')
    b += R(36, 88, 128, 98, 'url(#ik_g)', 8, rx=18)
    b += C(100, 126, 14, OL, 0) + P('M94,130 L106,130 L110,160 L90,160 Z', OL, 0)
    b += HL('M48,100 L150,100 L150,108 L48,108 Z', 0.5)
    add(IC + 'icon_lock', 200, 200, b, d, note='locked item')
    d = rg('iq_g', [(0, '#b98aff'), (1, '#6a2ad9')], 0.4, 0.35, 0.7)
    b = C(100, 100, 86, 'url(#iq_g)', 8)
    q = 'M70,76 Q70,42 100,42 Q132,42 132,72 Q132,94 104,104 L102,124'
    b += L(q, 36) + L(q, 20, '#ffffff') + C(102, 156, 17, OL, 0) + C(102, 156, 10, '#ffffff', 0)
    add(IC + 'icon_question', 200, 200, b, d, note='unknown / mystery item')
