"""The loudspeaker robot and the lamp genie."""
from rig import Rig, EASE, OUT, IN


def speaker():
    r = Rig('speaker', 'The loudspeaker robot, origin on the floor under its treads. Appear drops it in (it lands at '
                       '0.6 s); Blast pumps its cones while pressed; Idle nods to the beat.')
    r.bone('root')
    r.bone('hop', 'root')
    r.bone('tread', 'hop', y=0.28)
    r.bone('body', 'hop', y=0.5)
    r.bone('cone_L', 'body', x=-0.5, y=0.95)
    r.bone('cone_R', 'body', x=0.5, y=0.95)
    r.bone('head', 'body', y=1.94)
    r.bone('antenna', 'head', x=-0.32, y=0.7)
    r.slot('tread', 'tread', 'fighters/speaker_tread')
    r.slot('body', 'body', 'fighters/speaker_body', y=0.98)
    r.slot('cone_L', 'cone_L', 'fighters/speaker_cone')
    r.slot('cone_R', 'cone_R', 'fighters/speaker_cone')
    r.slot('antenna', 'antenna', 'fighters/speaker_antenna', y=0.2)
    r.slot('head', 'head', 'fighters/speaker_head', y=0.38)
    r.anim('Appear', 0.8).translate('hop', (0, 0, 5, IN), (0.6, 0, 0, OUT), (0.8, 0, 0)) \
        .scale('hop', (0, 0.9, 1.1), (0.55, 0.9, 1.1, OUT), (0.62, 1.15, 0.82, EASE), (0.8, 1, 1))
    r.anim('Blast', 0.24).scale('cone_L', (0, 1, 1, OUT), (0.08, 1.3, 1.3, EASE), (0.24, 1, 1)) \
        .scale('cone_R', (0, 1.15, 1.15, EASE), (0.12, 1, 1, OUT), (0.2, 1.3, 1.3, EASE), (0.24, 1.15, 1.15)) \
        .scale('body', (0, 1, 1), (0.08, 1.03, 0.96), (0.24, 1, 1)) \
        .rotate('head', (0, -5), (0.12, 5), (0.24, -5)).rotate('antenna', (0, 14), (0.12, -14), (0.24, 14))
    r.anim('Idle').scale('cone_L', (0, 1, 1, OUT), (0.15, 1.1, 1.1, EASE), (0.6, 1, 1, OUT), (0.75, 1.1, 1.1, EASE), (1.2, 1, 1)) \
        .scale('cone_R', (0, 1, 1, OUT), (0.15, 1.1, 1.1, EASE), (0.6, 1, 1, OUT), (0.75, 1.1, 1.1, EASE), (1.2, 1, 1)) \
        .rotate('head', (0, -4, EASE), (0.6, 4, EASE), (1.2, -4)) \
        .rotate('antenna', (0, 8, EASE), (0.6, -8, EASE), (1.2, 8))
    return r


def genie():
    r = Rig('genie', 'The lamp genie, facing -x (the spout and the fists to the left). Origin at the middle of the '
                     'lamp. Lamp: the lamp alone; Appear: the genie grows out of the spout (1 s); Idle: the genie '
                     'floats; Attack: it punches to the left, both fists in turn.')
    r.bone('root')
    r.bone('lamp', 'root')
    r.bone('lid', 'lamp', x=0.02, y=0.36)
    r.bone('genie', 'root', x=-0.74, y=0.26)     # in the spout: the genie grows from here
    r.bone('tail', 'genie')
    r.bone('torso', 'genie', x=-0.06, y=1.52)
    r.bone('head', 'torso', y=0.98)
    r.bone('arm_back', 'torso', x=0.3, y=0.62, rotation=180, length=0.8)
    r.bone('fist_back', 'arm_back', x=0.86)
    r.bone('arm_front', 'torso', x=-0.24, y=0.6, rotation=180, length=0.8)
    r.bone('fist_front', 'arm_front', x=0.86)
    hidden = dict(shown=False)
    r.slot('arm_back', 'arm_back', 'fighters/genie_arm', x=0.45, rotation=180, size=0.9, **hidden)
    r.slot('fist_back', 'fist_back', 'fighters/genie_fist', rotation=180, **hidden)
    r.slot('tail', 'tail', 'fighters/genie_tail', y=0.76, **hidden)
    r.slot('torso', 'torso', 'fighters/genie_torso', y=0.4, **hidden)
    r.slot('head', 'head', 'fighters/genie_head', y=0.48, **hidden)
    r.slot('arm_front', 'arm_front', 'fighters/genie_arm', x=0.45, rotation=180, size=0.9, **hidden)
    r.slot('fist_front', 'fist_front', 'fighters/genie_fist', rotation=180, **hidden)
    r.slot('lamp', 'lamp', 'fighters/lamp_body')
    r.slot('lid', 'lid', 'fighters/lamp_lid')
    genie_slots = ('arm_back', 'fist_back', 'tail', 'torso', 'head', 'arm_front', 'fist_front')

    def show(a, t=0):
        for s in genie_slots:
            a.attachment(s, (t, s))
        return a

    r.anim('Lamp').rotate('lid', (0, 0, EASE), (1, 4, EASE), (2, 0)).translate('lamp', (0, 0, 0, EASE), (1, 0, 0.03, EASE), (2, 0, 0))
    show(r.anim('Appear', 1.0)).scale('genie', (0, 0.05, 0.05, OUT), (0.7, 1.12, 1.12, EASE), (1.0, 1, 1)) \
        .rotate('lid', (0, 0, OUT), (0.15, 30, EASE), (0.6, 0)) \
        .rotate('genie', (0, 20, OUT), (0.7, -4, EASE), (1.0, 0))
    show(r.anim('Idle')).translate('torso', (0, 0, 0, EASE), (1, 0, 0.12, EASE), (2, 0, 0)) \
        .rotate('tail', (0, -4, EASE), (1, 4, EASE), (2, -4)) \
        .rotate('arm_front', (0, 20, EASE), (1, 28, EASE), (2, 20)) \
        .rotate('arm_back', (0, 30, EASE), (1, 22, EASE), (2, 30)) \
        .rotate('head', (0, 0, EASE), (1, -4, EASE), (2, 0))
    show(r.anim('Attack', 0.36)).translate('fist_front', (0, 0, 0, OUT), (0.09, 0.45, 0, EASE), (0.18, 0, 0), (0.36, 0, 0)) \
        .translate('fist_back', (0, 0, 0), (0.18, 0, 0, OUT), (0.27, 0.45, 0, EASE), (0.36, 0, 0)) \
        .scale('arm_front', (0, 1, 1, OUT), (0.09, 1.45, 1, EASE), (0.18, 1, 1), (0.36, 1, 1)) \
        .scale('arm_back', (0, 1, 1), (0.18, 1, 1, OUT), (0.27, 1.45, 1, EASE), (0.36, 1, 1)) \
        .rotate('torso', (0, -6, EASE), (0.18, 6, EASE), (0.36, -6)) \
        .rotate('head', (0, 6, EASE), (0.18, -4, EASE), (0.36, 6))
    return r


def build():
    return [speaker(), genie()]
