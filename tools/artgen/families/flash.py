"""Calm twins of the red blasts for the reduced-flash setting: the same drawings in amber, so a
blast never fills a large part of the view with saturated red (the game swaps a picture for its
"<name>_calm_<n>" twin while the setting is on)."""
from families import explosives


def build():
    # (name, fire, core, rim): every colour keeps its linear red share under 0.7.
    for name, fire, core, rim, debris, seed in (
            ('boom_calm', '#ffb347', '#fff0a8', '#d9952e', explosives.debris_rock(), 100),
            ('tnt_blast_calm', '#ffad42', '#fff6c8', '#cf8a2a', explosives.debris_paper(), 200),
            ('rocket_blast_calm', '#ffbe5c', '#fff8dc', '#d99a3a', explosives.debris_metal(), 300)):
        explosives.blast_frames(name, fire, core, rim, debris, seed)
