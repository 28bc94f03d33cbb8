"""Builds skeleton files in the engine's format (engine/anim/FORMAT.md) from a few lines of Python:
bones, slots whose pictures take their size from the sprite manifest, and animations written as key
lists. Units are world units; angles are degrees, counter-clockwise."""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
MANIFEST = json.load(open(os.path.join(ROOT, 'assets', 'sprites', 'manifest.json')))

EASE = [0.45, 0, 0.55, 1]     # in and out
OUT = [0.2, 0.6, 0.4, 1]      # fast start, soft landing
IN = [0.6, 0, 0.8, 0.4]       # slow start, hard landing


def _key(t, curve):
    k = {'time': round(t, 4)}
    if curve is not None:
        k['curve'] = curve
    return k


class Anim:
    def __init__(self, duration=None):
        self.bones, self.slots, self.events, self.duration = {}, {}, [], duration

    def rotate(self, bone, *keys):
        """keys: (time, angle[, curve])"""
        out = self.bones.setdefault(bone, {}).setdefault('rotate', [])
        for k in keys:
            e = _key(k[0], k[2] if len(k) > 2 else None)
            e['angle'] = k[1]
            out.append(e)
        return self

    def translate(self, bone, *keys):
        """keys: (time, x, y[, curve])"""
        out = self.bones.setdefault(bone, {}).setdefault('translate', [])
        for k in keys:
            e = _key(k[0], k[3] if len(k) > 3 else None)
            e['x'], e['y'] = k[1], k[2]
            out.append(e)
        return self

    def scale(self, bone, *keys):
        """keys: (time, x, y[, curve])"""
        out = self.bones.setdefault(bone, {}).setdefault('scale', [])
        for k in keys:
            e = _key(k[0], k[3] if len(k) > 3 else None)
            e['x'], e['y'] = k[1], k[2]
            out.append(e)
        return self

    def attachment(self, slot, *keys):
        """keys: (time, attachment name or None)"""
        self.slots.setdefault(slot, {})['attachment'] = [{'time': t, 'name': n} for t, n in keys]
        return self

    def color(self, slot, *keys):
        """keys: (time, '#RRGGBB[AA]'[, curve])"""
        out = self.slots.setdefault(slot, {}).setdefault('color', [])
        for k in keys:
            e = _key(k[0], k[2] if len(k) > 2 else None)
            e['color'] = k[1]
            out.append(e)
        return self

    def event(self, t, name):
        self.events.append({'time': t, 'name': name})
        return self

    def data(self):
        d = {}
        if self.duration is not None:
            d['duration'] = self.duration
        if self.bones:
            d['bones'] = self.bones
        if self.slots:
            d['slots'] = self.slots
        if self.events:
            d['events'] = sorted(self.events, key=lambda e: e['time'])
        return d


class Rig:
    def __init__(self, name, about):
        self.name, self.about = name, about
        self.bones, self.slots, self.skin, self.anims = [], [], {}, {}

    def bone(self, name, parent=None, x=0, y=0, rotation=0, length=0, scale=None):
        b = {'name': name}
        if parent:
            b['parent'] = parent
        for k, v in (('x', x), ('y', y), ('rotation', rotation), ('length', length)):
            if v:
                b[k] = round(v, 4)
        if scale:
            b['scaleX'], b['scaleY'] = scale
        self.bones.append(b)
        return name

    def region(self, sprite, x=0, y=0, rotation=0, size=1.0, flip=False):
        m = MANIFEST[sprite]
        r = {'sprite': sprite, 'width': round(m['w'] * size, 4), 'height': round(m['h'] * size, 4)}
        if x:
            r['x'] = round(x, 4)
        if y:
            r['y'] = round(y, 4)
        if rotation:
            r['rotation'] = rotation
        if flip:
            r['scaleX'] = -1
        return r

    def slot(self, name, bone, sprite=None, shown=True, color=None, others=None, **place):
        """A slot showing `sprite` (attachment named after the slot) and any `others`
        {attachment: (sprite, placement dict)}; shown=False starts it hidden."""
        s = {'name': name, 'bone': bone}
        atts = {}
        if sprite:
            atts[name] = self.region(sprite, **place)
            if shown:
                s['attachment'] = name
        for att, (spr, pl) in (others or {}).items():
            atts[att] = self.region(spr, **pl)
        if color:
            s['color'] = color
        self.slots.append(s)
        self.skin[name] = atts
        return name

    def anim(self, name, duration=None):
        a = Anim(duration)
        self.anims[name] = a
        return a

    def write(self, out_dir):
        d = {'_about': self.about, 'version': 1, 'bones': self.bones, 'slots': self.slots,
             'skins': {'default': self.skin}, 'animations': {n: a.data() for n, a in self.anims.items()}}
        path = os.path.join(out_dir, self.name + '.json')
        with open(path, 'w') as f:
            json.dump(d, f, indent=1)
            f.write('\n')
        return path
