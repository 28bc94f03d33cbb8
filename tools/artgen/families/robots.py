"""Rig parts of the machines: the attack robot, the flying gun, the laser toilet and the homing
rocket. Each part fills its own canvas; the skeletons in assets/anim/ place them (tools/riggen)."""
import math
from common import *
from weapons import M0, M1, M2, M3, RED, ORA, YEL, GRN, WHITE, metal

R_ = 'robots/'
HAZ = '#2b2137'


# ---------- attack robot ----------
def robot_torso():
    d = lg('rt_y', [(0, '#ffd45a'), (1, '#e08a14')]) + metal('rt_m')
    b = R(6, 6, 148, 128, 'url(#rt_y)', 8, rx=20)
    # hazard band along the bottom, cut to the body outline
    band = Clip(rect_pts(6, 6, 148, 128, 20))
    b += ''.join(band.fill(poly([(x, 104), (x + 14, 104), (x + 2, 134), (x - 12, 134)]), HAZ, 0)
                 for x in range(0, 170, 28))
    b += R(6, 6, 148, 128, 'none', 8, rx=20)
    b += R(34, 26, 92, 54, '#2f3550', 6, rx=10)
    b += C(58, 53, 10, '#4af07a', 0) + C(82, 53, 10, YEL, 0) + C(106, 53, 7, RED, 0)
    b += HL('M20,20 Q22,12 34,12 L120,12 Q110,18 30,20 Z', 0.5)
    # shoulder sockets
    b += C(16, 44, 13, M1, 6) + C(144, 44, 13, M1, 6)
    return add(R_ + 'robot_torso', 160, 140, b, d, note='rig part; shoulders at (0.1, 0.69) and (0.9, 0.69)')


def robot_head():
    d = metal('rh_m')
    b = R(8, 8, 104 + 0, 78, 'url(#rh_m)', 8, rx=18)
    b += R(20, 26, 80, 30, '#1e2233', 6, rx=13)
    b += E(66, 41, 24, 12, '#ff2020', 0, opacity=0.45) + E(66, 41, 15, 8, '#ff4a4a', 0) + C(66, 41, 6, '#ffe0e0', 0)
    b += L('M26,70 L94,70', 5, M0)
    b += HL('M18,22 Q20,14 32,14 L88,14 Q70,18 24,24 Z', 0.6)
    return add(R_ + 'robot_head', 120, 94, b, d, note='rig part; neck at the bottom centre')


def robot_antenna():
    b = L('M12,46 L12,14', 6) + C(12, 10, 8, RED, 5)
    return add(R_ + 'robot_antenna', 24, 50, b, note='rig part; base at the bottom')


def robot_leg():
    d = metal('rl_m')
    b = R(8, 4, 24, 66, 'url(#rl_m)', 7, rx=8) + C(20, 38, 9, M0, 5)
    return add(R_ + 'robot_leg', 40, 74, b, d, note='rig part; hip at the top')


def robot_foot():
    b = P('M6,30 L10,10 Q12,4 20,4 L52,4 Q60,4 62,10 L66,30 Z', M0, 7)
    b += R(14, 30, 44, 10, M1, 6, rx=3)
    b += HL('M14,10 L50,10 L50,14 L14,14 Z', 0.35)
    return add(R_ + 'robot_foot', 72, 44, b, note='rig part; jet boot, nozzle at the bottom')


def robot_arm(name, col):
    d = lg(name + '_g', [(0, '#ffffff'), (0.4, col), (1, M0)], 0, 0, 0, 1)
    b = R(4, 6, 112, 24, 'url(#%s_g)' % name, 6, rx=11)
    b += L('M36,8 L36,28 M72,8 L72,28', 4, M0)
    return add(R_ + name, 120, 36, b, d, note='rig part; a telescopic arm along +x, stretched by the rig')


def robot_saw_motor():
    d = metal('rs_m')
    b = C(30, 30, 24, 'url(#rs_m)', 7) + C(30, 30, 9, RED, 5)
    b += L('M14,18 L46,18', 4, M0)
    return add(R_ + 'robot_saw_motor', 60, 60, b, d, note='rig part; the saw blade spins on its centre')


def robot_laser_gun():
    d = metal('rg_m')
    b = R(6, 10, 54, 32, 'url(#rg_m)', 7, rx=8)
    b += R(54, 16, 22, 20, M1, 6, rx=4)
    b += L('M20,12 L20,40 M32,12 L32,40', 4, M0)
    b += C(80, 26, 11, '#ff2d55', 0, opacity=0.5) + C(80, 26, 7, '#ff5a6e', 0) + C(80, 26, 3, '#ffffff', 0)
    return add(R_ + 'robot_laser_gun', 92, 52, b, d, note='rig part; points +x, lens at the right end')


def robot_flame(i):
    # Flat layers, no gradients: the game's rasteriser draws radial and see-through stops poorly.
    w = 4 * i
    b = ''
    for col, inset, op in (('#ff4a1c', 0, 0.75), ('#ff9a1e', 8, 0.9), ('#ffd84a', 15, 1), ('#fffbe6', 21, 1)):
        tip = 96 - 6 * i - 1.4 * inset
        b += P(f'M{10 + inset},0 Q{14 - w + inset},{tip * 0.42} 30,{tip} Q{46 + w - inset},{tip * 0.42} {50 - inset},0 Z',
               col, 0, opacity=op)
    return add(R_ + 'robot_flame_%d' % i, 60, 100, b, pivot=(0.5, 1.0), note='jet flame under a boot; pivot at its top')


def robot_hover():
    b = ''.join(E(60, 20, 58 - 12 * k, 18 - 4 * k, col, 0, opacity=op)
                for k, (col, op) in enumerate((('#3fb8ff', 0.25), ('#5ad1ff', 0.35), ('#9fe6ff', 0.5), ('#e6fbff', 0.7))))
    return add(R_ + 'robot_hover', 120, 40, b, note='calm hover glow under the feet')


def laser_glow():
    b = ''.join(C(50, 50, r, col, 0, opacity=op)
                for r, col, op in ((49, '#ff2d55', 0.25), (38, '#ff3b5c', 0.45), (27, '#ff8aa0', 0.7), (16, '#ffffff', 1)))
    b += L('M50,4 L50,26 M50,74 L50,96 M4,50 L26,50 M74,50 L96,50', 5, '#ffffff', opacity=0.85)
    return add(R_ + 'laser_glow', 100, 100, b, note='laser charge glow; scaled up from 0.1')


# ---------- flying gun ----------
def saucer_hull():
    d = lg('sh_m', [(0, '#eef2f8'), (0.5, '#a8b4c8'), (1, '#5f6a82')])
    b = E(140, 40, 132, 30, 'url(#sh_m)', 8)
    b += E(140, 34, 92, 10, '#ffffff', 0, opacity=0.35)
    b += P('M96,62 Q140,92 184,62 Z', M1, 6)
    return add(R_ + 'saucer_hull', 280, 84, b, d, note='rig part; the dome sits on top at the centre')


def saucer_lights():
    b = ''
    for i, x in enumerate(range(30, 260, 32)):
        y = 46 + 16 * math.sqrt(max(0, 1 - ((x - 140) / 132) ** 2)) - 36
        b += C(x - 10, y + 2, 7, [YEL, RED, '#4ff0ff'][i % 3], 3)
    return add(R_ + 'saucer_lights', 240, 30, b, note='rig part; the rim lights, tinted by the animations')


def saucer_dome():
    d = lg('sd_g', [(0, '#c8f6ff', 0.55), (1, '#5ad1ff', 0.35)])
    b = P('M6,64 Q6,6 54,6 Q102,6 102,64 Z', 'url(#sd_g)', 7)
    b += HL('M22,46 Q24,20 44,14 Q30,28 28,50 Z', 0.7)
    return add(R_ + 'saucer_dome', 108, 70, b, d, note='rig part; glass dome, open at the bottom')


def saucer_alien():
    b = C(30, 34, 20, '#7ee05a', 5) + E(22, 32, 5, 7, OL, 0) + E(38, 32, 5, 7, OL, 0)
    b += C(21, 30, 1.8, '#ffffff', 0) + C(37, 30, 1.8, '#ffffff', 0)
    b += L('M24,44 Q30,48 36,44', 3)
    b += L('M22,16 L16,4 M38,16 L44,4', 3) + C(16, 4, 3, '#7ee05a', 2) + C(44, 4, 3, '#7ee05a', 2)
    return add(R_ + 'saucer_alien', 60, 58, b, note='rig part; the pilot in the dome')


def saucer_barrel():
    d = metal('sb_m')
    b = R(4, 6, 54, 14, 'url(#sb_m)', 5, rx=5) + R(50, 3, 12, 20, M0, 4, rx=3)
    return add(R_ + 'saucer_barrel', 66, 26, b, d, pivot=(0.06, 0.5), note='points +x; pivot at its mount')


def saucer_pod():
    b = C(14, 14, 11, M1, 5) + C(14, 14, 4, '#4ff0ff', 0)
    return add(R_ + 'saucer_pod', 28, 28, b, note='barrel mount under the hull')


# ---------- laser toilet (faces -x: the laser leaves the bowl's front on the left) ----------
def toilet_bowl():
    d = lg('tb_p', [(0, '#ffffff'), (1, '#cdd7e6')], 1, 0, 0, 0)
    b = P('M70,112 L134,112 L144,170 L60,170 Z', 'url(#tb_p)', 7)
    b += P('M178,30 L20,30 Q12,30 14,40 Q26,108 90,116 L136,116 Q176,112 178,76 Z', 'url(#tb_p)', 8)
    b += HL('M168,46 Q160,100 118,106 L146,106 Q168,98 168,46 Z', 0.6, '#aab6c8')
    return add(R_ + 'toilet_bowl', 190, 176, b, d, note='rig part; bowl and foot, front (the lens) to the left')


def toilet_tank():
    d = lg('tt_p', [(0, '#ffffff'), (1, '#cdd7e6')], 1, 0, 0, 0)
    b = R(8, 20, 86, 124, 'url(#tt_p)', 8, rx=12) + R(2, 8, 98, 20, WHITE, 7, rx=9)
    b += R(-4, 44, 14, 8, M2, 4, rx=3)
    b += E(30, 74, 14, 16, '#ffffff', 5) + E(64, 74, 14, 16, '#ffffff', 5)
    b += C(24, 78, 7, OL, 0) + C(58, 78, 7, OL, 0)
    b += L('M16,52 L44,62 M52,62 L82,52', 7)
    b += L('M30,116 Q46,108 62,116', 6)
    return add(R_ + 'toilet_tank', 104, 150, b, d, note='rig part; the cistern with its angry face, facing -x')


def toilet_seat():
    b = R(4, 4, 156, 16, '#35c2c9', 7, rx=8)
    return add(R_ + 'toilet_seat', 164, 24, b, note='rig part; the seat ring seen edge on')


def toilet_lid():
    b = R(4, 4, 156, 18, '#35c2c9', 7, rx=9) + L('M20,9 L140,9', 4, '#ffffff', opacity=0.6)
    return add(R_ + 'toilet_lid', 164, 26, b, note='rig part; hinged at its right end (the back)')


def toilet_lens():
    b = C(26, 26, 24, '#ff2d55', 0, opacity=0.35) + C(26, 26, 18, '#ff5a6e', 5) + C(26, 26, 9, M0, 4)
    b += C(23, 23, 4, '#ffe0e6', 0)
    return add(R_ + 'toilet_lens', 52, 52, b, note='rig part; the laser lens in the bowl front')


# ---------- homing rocket (nose up: the rocket's up axis points at the torso) ----------
def homing_rocket():
    d = metal('hr_m')
    b = P('M22,4 Q36,18 36,40 L36,96 L8,96 L8,40 Q8,18 22,4 Z', 'url(#hr_m)', 6)
    b += P('M22,4 Q32,14 34,28 L10,28 Q12,14 22,4 Z', RED, 5)
    b += P('M8,76 L0,104 L10,96 Z', RED, 4) + P('M36,76 L44,104 L34,96 Z', RED, 4)
    b += R(14, 96, 16, 10, M0, 4, rx=2)
    b += L('M14,46 L30,46', 4, M0)
    return add(R_ + 'homing_rocket', 44, 110, b, d, note='nose up (+y); exhaust at the bottom')


def build():
    for f in (robot_torso, robot_head, robot_antenna, robot_leg, robot_foot, robot_saw_motor, robot_laser_gun,
              robot_hover, laser_glow, saucer_hull, saucer_lights, saucer_dome, saucer_alien, saucer_barrel,
              saucer_pod, toilet_bowl, toilet_tank, toilet_seat, toilet_lid, toilet_lens, homing_rocket):
        f()
    robot_arm('robot_arm_saw', M2)
    robot_arm('robot_arm_laser', '#e0505a')
    for i in range(2):
        robot_flame(i)
