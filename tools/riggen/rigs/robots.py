"""The attack robot, the flying gun and the laser toilet."""
from rig import Rig, EASE, OUT, IN


def robot():
    r = Rig('robot', 'The attack robot: hovers with its origin at the middle of its body. The saw arm reaches for '
                     'cua_target and the laser arm for chich_target; the controller writes both targets every frame '
                     'and turns and stretches arm_saw and arm_laser toward them, so no animation keys them. Every '
                     'start-up animation ends with the event Stop.')
    r.bone('root')
    r.bone('body', 'root')
    r.bone('head', 'body', y=0.62)
    r.bone('antenna', 'head', x=0.3, y=0.84)
    for side, x in (('L', -0.38), ('R', 0.38)):
        r.bone('leg_' + side, 'body', x=x, y=-0.6, length=0.62)
        r.bone('foot_' + side, 'leg_' + side, y=-0.62)
    r.bone('arm_saw', 'body', x=-0.64, y=0.26, rotation=-130, length=1.0)
    r.bone('saw_tip', 'arm_saw', x=1.0)
    r.bone('arm_laser', 'body', x=0.64, y=0.26, rotation=-50, length=1.0)
    r.bone('laser_tip', 'arm_laser', x=1.0)
    r.bone('cua_target', 'root', x=-1.45, y=-0.85)
    r.bone('chich_target', 'root', x=1.45, y=-0.85)

    r.slot('arm_saw', 'arm_saw', 'robots/robot_arm_saw', x=0.45, size=1.3)
    r.slot('saw_motor', 'saw_tip', 'robots/robot_saw_motor', size=1.2)
    for side in 'LR':
        r.slot('leg_' + side, 'leg_' + side, 'robots/robot_leg', y=-0.3)
        r.slot('foot_' + side, 'foot_' + side, 'robots/robot_foot', y=-0.12)
    r.slot('torso', 'body', 'robots/robot_torso')
    r.slot('antenna', 'antenna', 'robots/robot_antenna', y=0.2)
    r.slot('head', 'head', 'robots/robot_head', y=0.42)
    r.slot('arm_laser', 'arm_laser', 'robots/robot_arm_laser', x=0.45, size=1.3)
    r.slot('laser_gun', 'laser_tip', 'robots/robot_laser_gun', x=0.12)

    r.anim('Idle').translate('body', (0, 0, 0, EASE), (1, 0, -0.06, EASE), (2, 0, 0)) \
        .rotate('head', (0, 0, EASE), (1, 3, EASE), (2, 0)) \
        .rotate('antenna', (0, -8, EASE), (1, 8, EASE), (2, -8))
    r.anim('Saw').translate('body', (0, 0, 0), (0.05, 0.03, 0.01), (0.1, -0.02, 0), (0.15, 0.02, -0.01), (0.2, 0, 0)) \
        .rotate('head', (0, 6), (0.1, 3), (0.2, 6)).rotate('antenna', (0, -12), (0.1, 12), (0.2, -12))
    r.anim('Laser').translate('body', (0, 0, 0), (0.05, -0.05, 0), (0.2, 0, 0)) \
        .rotate('head', (0, -6), (0.1, -3), (0.2, -6)).rotate('antenna', (0, 10), (0.1, -10), (0.2, 10))
    r.anim('Walk').rotate('leg_L', (0, 22, EASE), (0.3, -22, EASE), (0.6, 22)) \
        .rotate('leg_R', (0, -22, EASE), (0.3, 22, EASE), (0.6, -22)) \
        .rotate('body', (0, -4, EASE), (0.3, 4, EASE), (0.6, -4)) \
        .translate('body', (0, 0, 0.04, EASE), (0.15, 0, -0.04, EASE), (0.3, 0, 0.04, EASE), (0.45, 0, -0.04, EASE), (0.6, 0, 0.04))
    r.anim('SawStart').rotate('body', (0, 0, OUT), (0.25, 8, EASE), (0.4, 4)) \
        .rotate('head', (0, 0, OUT), (0.25, 14), (0.4, 6)).event(0.4, 'Stop')
    r.anim('LaserStart').rotate('body', (0, 0, OUT), (0.3, -8, EASE), (0.5, -4)) \
        .rotate('head', (0, 0, OUT), (0.3, -14), (0.5, -6)).event(0.5, 'Stop')
    r.anim('WalkStart').translate('body', (0, 0, 0, OUT), (0.2, 0, -0.18, IN), (0.45, 0, 0.06)) \
        .scale('body', (0, 1, 1, OUT), (0.2, 1.06, 0.92, EASE), (0.45, 1, 1)) \
        .rotate('leg_L', (0, 0), (0.2, 16), (0.45, 0)).rotate('leg_R', (0, 0), (0.2, -16), (0.45, 0)) \
        .event(0.45, 'Stop')
    return r


def saucer():
    r = Rig('saucer', 'The flying gun: a saucer with its pilot, origin at the middle of the hull. Appear wobbles it '
                      'in and ends with the event Next; Idle hovers; Attack shakes it while it fires.')
    r.bone('root')
    r.bone('hull', 'root')
    r.bone('pilot', 'hull', y=0.5)
    r.slot('alien', 'pilot', 'robots/saucer_alien', y=0.02)
    r.slot('dome', 'hull', 'robots/saucer_dome', y=0.6)
    r.slot('hull', 'hull', 'robots/saucer_hull')
    r.slot('lights', 'hull', 'robots/saucer_lights', y=-0.1, color='#FFFFFF')
    r.anim('Appear', 1.0).rotate('hull', (0, 0, OUT), (0.3, -12, EASE), (0.55, 8, EASE), (0.75, -4, EASE), (1.0, 0)) \
        .scale('pilot', (0, 1, 1), (0.3, 1.15, 0.85, EASE), (0.6, 0.95, 1.08, EASE), (1.0, 1, 1)) \
        .color('lights', (0, '#FFFFFF'), (0.25, '#FFFFFF55'), (0.5, '#FFFFFF'), (0.75, '#FFFFFF55'), (1.0, '#FFFFFF')) \
        .event(1.0, 'Next')
    r.anim('Idle').translate('hull', (0, 0, 0, EASE), (1, 0, 0.1, EASE), (2, 0, 0)) \
        .rotate('hull', (0, -2, EASE), (1, 2, EASE), (2, -2)) \
        .rotate('pilot', (0, 4, EASE), (1, -4, EASE), (2, 4)) \
        .color('lights', (0, '#FFFFFF', EASE), (1, '#FFFFFF88', EASE), (2, '#FFFFFF'))
    r.anim('Attack').translate('hull', (0, 0, 0), (0.05, 0.04, -0.02), (0.1, -0.04, 0.02), (0.15, 0.02, 0), (0.2, 0, 0)) \
        .color('lights', (0, '#FF6A6A'), (0.1, '#FFFFFF'), (0.2, '#FF6A6A')) \
        .scale('pilot', (0, 1.05, 0.95), (0.1, 0.95, 1.05), (0.2, 1.05, 0.95))
    return r


def toilet():
    r = Rig('toilet', 'The laser toilet, facing -x: the lens in the bowl front fires toward -x. Origin at the middle '
                      'of its box. Open plays on landing (event XuongDat at the touch-down), Open_2 lifts the lid '
                      'when it is grabbed, atk holds the lid up and shakes while the laser fires.')
    r.bone('root')
    r.bone('body', 'root', y=-1.42)           # at the foot, so a squash keeps it on the floor
    r.bone('bowl', 'body', y=1.42)
    r.bone('lid', 'bowl', x=0.52, y=0.22)     # the hinge at the back
    r.bone('lens', 'bowl', x=-0.86, y=-0.32)
    r.slot('tank', 'bowl', 'robots/toilet_tank', x=0.5, y=0.55)
    r.slot('bowl', 'bowl', 'robots/toilet_bowl', x=-0.15, y=-0.55)
    r.slot('seat', 'bowl', 'robots/toilet_seat', x=-0.27, y=0.08)
    r.slot('lens', 'lens', 'robots/toilet_lens')
    r.slot('lid', 'lid', 'robots/toilet_lid', x=-0.78, y=0.02)
    r.anim('Open', 0.8).scale('body', (0, 1.08, 0.8, OUT), (0.15, 0.96, 1.06, EASE), (0.3, 1, 1)) \
        .rotate('lid', (0, 0, OUT), (0.25, -55, EASE), (0.6, 0)) \
        .event(0, 'XuongDat')
    r.anim('Open_2', 0.25).rotate('lid', (0, 0, OUT), (0.25, -80))
    r.anim('atk', 0.3).rotate('lid', (0, -80, EASE), (0.15, -92, EASE), (0.3, -80)) \
        .translate('bowl', (0, 0, 0), (0.075, 0.03, 0), (0.15, 0, 0), (0.225, -0.03, 0), (0.3, 0, 0)) \
        .scale('lens', (0, 1, 1, EASE), (0.15, 1.25, 1.25, EASE), (0.3, 1, 1))
    return r


def build():
    return [robot(), saucer(), toilet()]
