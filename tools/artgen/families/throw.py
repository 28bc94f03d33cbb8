"""Art shared by the thrown weapons (grenade, piranha, marble): the dots of the throw preview."""
from common import *

T = 'throw/'

def dot():
    # A white bead with a dark rim and a soft halo: it reads on the pale sky and on the dark floor.
    b = C(20, 20, 18, '#ffffff', 0, opacity=0.35)
    b += C(20, 20, 11, '#ffffff', 5)
    b += C(17, 17, 3.5, '#ffffff', 0)
    return add(T + 'dot', 40, 40, b, note='one dot of the throw preview; about 0.3 units in the game')

def build():
    dot()
