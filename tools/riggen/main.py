"""Writes the skeletons of assets/anim/ that are built from rigs/<family>.py (each with a build()
returning its Rig objects). Run after tools/artgen/main.py: the slots take their sizes from the
sprite manifest."""
import importlib, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rig import ROOT

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'assets', 'anim')
here = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'rigs')
n = 0
for f in sorted(os.listdir(here)):
    if f.endswith('.py') and not f.startswith('_'):
        for rig in importlib.import_module('rigs.' + f[:-3]).build():
            rig.write(out)
            n += 1
print(n, 'skeletons')
