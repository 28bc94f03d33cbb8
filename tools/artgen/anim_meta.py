"""Writes the animations of the meta panels to assets/anim/ (format: engine/anim/FORMAT.md):

- lucky_spin.json: the prize wheel's cabinet (skeleton on the interface, 1 unit = 100 canvas
  units): "Open" (pops in, fires the "Open" event that reveals the wheel), "Idle", "Spinning",
  "End" and "Reveal"; its pictures are ui/meta/ sprites drawn by families/panels_meta.py.
- checkin_rays.json: the daily reward header (frame animator): "RotaRe" while a claim waits,
  "IdleRe" after it.
- tutorial_hand.json: the gesture hints' hand (frame animator, world units): "TuStart_1" grab and
  throw the character, "TuStart_2" tap, "TuStart_3" press, hold and move, "TuStart_4" pull back
  and let go, "TuStart_5" swipe.

Run: python3 tools/artgen/anim_meta.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'anim')
BULBS = 16
BULB_R = 3.95


def _write(name, data):
    path = os.path.join(OUT, name + '.json')
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')
    print('wrote', os.path.normpath(path))


def _bulb_keys(pattern, step, passes=1):
    """Attachment keys from a pattern: pattern(k, phase) -> lit, one phase every `step` seconds."""
    keys = {}
    phases = passes
    for k in range(BULBS):
        tl = []
        for p in range(phases):
            name = 'on' if pattern(k, p) else 'off'
            if not tl or tl[-1]['name'] != name:
                tl.append({'time': round(p * step, 3), 'name': name})
        keys[f'bulb{k}'] = {'attachment': tl}
    return keys


def lucky_spin():
    bones = [{'name': 'root'}, {'name': 'rays', 'parent': 'root'}, {'name': 'cabinet', 'parent': 'root'},
             {'name': 'stand', 'parent': 'root', 'y': -4.55}, {'name': 'crest', 'parent': 'root', 'y': 4.35}]
    slots = [{'name': 'rays', 'bone': 'rays', 'attachment': 'rays'},
             {'name': 'stand', 'bone': 'stand', 'attachment': 'stand'},
             {'name': 'cabinet', 'bone': 'cabinet', 'attachment': 'cabinet'}]
    skin = {'rays': {'rays': {'sprite': 'ui/meta/spin_rays', 'width': 12, 'height': 12}},
            'stand': {'stand': {'sprite': 'ui/meta/spin_stand', 'width': 3.8, 'height': 1.9}},
            'cabinet': {'cabinet': {'sprite': 'ui/meta/spin_cabinet', 'width': 8.6, 'height': 8.6}},
            'crest': {'crest': {'sprite': 'ui/meta/spin_crest', 'width': 6.6, 'height': 1.4}}}
    for k in range(BULBS):
        a = math.radians(90 - k * 360 / BULBS)
        bones.append({'name': f'bulb{k}', 'parent': 'cabinet', 'x': round(BULB_R * math.cos(a), 3),
                      'y': round(BULB_R * math.sin(a), 3)})
        slots.append({'name': f'bulb{k}', 'bone': f'bulb{k}', 'attachment': 'off'})
        skin[f'bulb{k}'] = {'on': {'sprite': 'ui/meta/bulb_on', 'width': 0.5, 'height': 0.5},
                            'off': {'sprite': 'ui/meta/bulb_off', 'width': 0.5, 'height': 0.5}}
    slots.append({'name': 'crest', 'bone': 'crest', 'attachment': 'crest'})
    ease = [0.2, 0.8, 0.4, 1]
    anims = {
        'Open': {
            'duration': 0.9,
            'bones': {
                'root': {'scale': [{'time': 0, 'x': 0.2, 'y': 0.2, 'curve': ease}, {'time': 0.45, 'x': 1.1, 'y': 1.1},
                                   {'time': 0.65, 'x': 1, 'y': 1}]},
                'crest': {'translate': [{'time': 0, 'y': 3}, {'time': 0.35, 'y': 3, 'curve': ease},
                                        {'time': 0.7, 'y': 0}]},
                'rays': {'scale': [{'time': 0, 'x': 0, 'y': 0}, {'time': 0.5, 'x': 0, 'y': 0, 'curve': ease},
                                   {'time': 0.9, 'x': 1, 'y': 1}]},
            },
            'slots': _bulb_keys(lambda k, p: p == 1, 0.6, 2),
            'events': [{'time': 0.7, 'name': 'Open'}],
        },
        'Idle': {
            'duration': 1.2,
            'bones': {
                'rays': {'rotate': [{'time': 0, 'angle': 0}, {'time': 1.2, 'angle': -30}]},
                'crest': {'translate': [{'time': 0, 'y': 0, 'curve': [0.4, 0, 0.6, 1]}, {'time': 0.6, 'y': 0.08,
                                                                                           'curve': [0.4, 0, 0.6, 1]},
                                        {'time': 1.2, 'y': 0}]},
            },
            'slots': _bulb_keys(lambda k, p: (k + p) % 2 == 0, 0.3, 4),
        },
        'Spinning': {
            'duration': 0.48,
            'bones': {
                'rays': {'rotate': [{'time': 0, 'angle': 0}, {'time': 0.48, 'angle': -30}]},
                'crest': {'rotate': [{'time': 0, 'angle': -2}, {'time': 0.24, 'angle': 2}, {'time': 0.48, 'angle': -2}]},
            },
            'slots': _bulb_keys(lambda k, p: k % 4 == p, 0.12, 4),
        },
        'End': {
            'duration': 0.6,
            'bones': {'crest': {'scale': [{'time': 0, 'curve': ease}, {'time': 0.2, 'x': 1.15, 'y': 1.15},
                                          {'time': 0.6, 'x': 1, 'y': 1}]}},
            'slots': _bulb_keys(lambda k, p: p % 2 == 0, 0.15, 4),
        },
        'Reveal': {
            'duration': 1.0,
            'bones': {
                'rays': {'rotate': [{'time': 0, 'angle': 0, 'curve': ease}, {'time': 1.0, 'angle': -60}],
                         'scale': [{'time': 0}, {'time': 0.3, 'x': 1.25, 'y': 1.25}, {'time': 1.0, 'x': 1, 'y': 1}]},
                'crest': {'translate': [{'time': 0}, {'time': 0.2, 'y': 0.3}, {'time': 0.5, 'y': 0}]},
            },
            'slots': _bulb_keys(lambda k, p: True, 1, 1),
        },
    }
    _write('lucky_spin', {'_about': 'The prize wheel cabinet (see tools/artgen/anim_meta.py).', 'version': 1,
                          'bones': bones, 'slots': slots, 'skins': {'default': skin}, 'animations': anims})


def _curve(target, prop, keys):
    return {'target': target, 'property': prop, 'keys': [{'time': t, 'value': v} for t, v in keys]}


def checkin_rays():
    pulse = [(0, 1), (0.75, 1.06), (1.5, 1)]
    states = {
        'RotaRe': {'loop': True, 'curves': [
            _curve('Rays', 'rotation', [(0, 0), (1.5, -22.5)]),
            _curve('Rays', 'scale', [(0, 1), (0.75, 1.08), (1.5, 1)]),
            _curve('Panel/Ribbon', 'scale', pulse)]},
        'IdleRe': {'loop': True, 'length': 1, 'curves': [
            _curve('Rays', 'rotation', [(0, 0)]),
            _curve('Rays', 'scale', [(0, 0.8)]),
            _curve('Panel/Ribbon', 'scale', [(0, 1)])]},
    }
    _write('checkin_rays', {'_about': 'The daily reward pop-up\'s rays and title (see tools/artgen/anim_meta.py).', 'version': 1,
                            'default': 'IdleRe', 'states': states})


def tutorial_hand():
    up, press = 1.0, 0.82

    def state(length, hand, taps, ring_at=(0, 0)):
        """hand: [(t, [x, y])]; taps: [(t_down, t_up)] (the hand presses between them)."""
        scale = [(0, up)]
        ring = [(0, 0)]
        ring_pos = [(0, list(ring_at))]
        for d, u in taps:
            scale += [(d - 0.1, up), (d, press), (u, press), (u + 0.1, up)]
            ring += [(d - 0.01, 0), (d, 0.3), (d + 0.25, 1.3), (d + 0.35, 0)]
        scale.append((length, up))
        ring.append((length, 0))
        return {'loop': True, 'length': length, 'curves': [
            _curve('Hand', 'position', hand), _curve('Hand', 'scale', scale),
            _curve('Ring', 'scale', ring), _curve('Ring', 'position', ring_pos)]}

    states = {
        # Onto the character, press, drag it up and away, let go.
        'TuStart_1': state(2.6, [(0, [2.2, -1.6]), (0.6, [0, 0]), (0.8, [0, 0]), (1.6, [1.6, 3.0]), (2.6, [1.6, 3.0])],
                           [(0.75, 1.65)]),
        # Two taps on the field.
        'TuStart_2': state(1.8, [(0, [1.2, -1.0]), (0.4, [0, 0]), (1.3, [0, 0]), (1.8, [1.2, -1.0])],
                           [(0.5, 0.62), (1.0, 1.12)]),
        # Press, hold and move about: the weapon follows the finger.
        'TuStart_3': state(2.8, [(0, [1.2, -1.0]), (0.4, [0, 0]), (1.1, [-1.5, 0.5]), (2.0, [1.5, -0.5]),
                                 (2.4, [0, 0]), (2.8, [1.2, -1.0])], [(0.5, 2.45)]),
        # Press, pull back, let go: thrown the other way.
        'TuStart_4': state(2.4, [(0, [1.2, -1.0]), (0.4, [0, 0]), (0.55, [0, 0]), (1.35, [-2.2, -1.4]),
                                 (1.6, [-1.6, -1.0]), (2.4, [1.2, -1.0])], [(0.5, 1.4)]),
        # A quick swipe across.
        'TuStart_5': state(1.8, [(0, [-2.0, 0.2]), (0.3, [-2.5, 1.2]), (0.75, [2.5, -1.2]), (1.8, [-2.0, 0.2])],
                           [(0.32, 0.78)], ring_at=(-2.5, 1.2)),
    }
    _write('tutorial_hand', {'_about': 'The gesture hints\' hand (see tools/artgen/anim_meta.py).', 'version': 1,
                             'states': states})


if __name__ == '__main__':
    lucky_spin()
    checkin_rays()
    tutorial_hand()
