"""The shark."""
from rig import Rig, EASE, OUT


def shark():
    r = Rig('shark', 'The shark, facing -x (its mouth to the left, where its mouth probe looks). Origin at the '
                     'middle of its body. Idle2 swims; atk_mouth_open drops the jaw and holds it; atk chomps.')
    r.bone('root')
    r.bone('body', 'root')
    r.bone('jaw', 'body', x=-0.72, y=-0.38)       # the hinge at the mouth corner
    r.bone('tail', 'body', x=1.68, y=0.06)
    r.bone('fin', 'body', x=0.2, y=0.62)
    r.bone('flipper', 'body', x=-0.1, y=-0.42)
    r.slot('tail', 'tail', 'creatures/shark_tail', x=0.6)
    r.slot('fin', 'fin', 'creatures/shark_fin', y=0.36)
    r.slot('jaw', 'jaw', 'creatures/shark_jaw', x=-0.6, y=-0.1)
    r.slot('body', 'body', 'creatures/shark_body')
    r.slot('flipper', 'flipper', 'creatures/shark_flipper', x=0.3, y=-0.2)
    r.anim('Idle2').rotate('tail', (0, -14, EASE), (0.8, 14, EASE), (1.6, -14)) \
        .rotate('body', (0, 1.5, EASE), (0.8, -1.5, EASE), (1.6, 1.5)) \
        .rotate('jaw', (0, 0, EASE), (0.8, 5, EASE), (1.6, 0)) \
        .rotate('flipper', (0, 0, EASE), (0.8, -10, EASE), (1.6, 0)) \
        .translate('body', (0, 0, 0, EASE), (0.8, 0, 0.08, EASE), (1.6, 0, 0))
    r.anim('atk_mouth_open', 0.35).rotate('jaw', (0, 0, OUT), (0.35, 34)) \
        .rotate('body', (0, 0, OUT), (0.35, -5)).rotate('tail', (0, 0, OUT), (0.35, 18))
    r.anim('atk', 0.4).rotate('jaw', (0, 34, EASE), (0.2, 2, EASE), (0.4, 34)) \
        .rotate('body', (0, -4, EASE), (0.2, 2, EASE), (0.4, -4)) \
        .rotate('tail', (0, 16, EASE), (0.2, -16, EASE), (0.4, 16)) \
        .translate('body', (0, 0, 0), (0.2, -0.08, -0.04), (0.4, 0, 0))
    return r


def build():
    return [shark()]
