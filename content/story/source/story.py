"""Authoring helpers for the demo story.

Each character's file calls node(...) once per node; build_nodes.py then writes one XML node file
per node into resources/Nodes/ and the asset declarations into content/story/assets.tsv.
Texts are written as free paragraphs: runs of white space become single spaces.
"""

import inspect
import os
import re

NODES = {}
ICON_FOLDER = "Sprites/ChoiceIcons/"
ICONS = {
    "walk", "climb", "descend", "run", "talk", "look", "take", "give", "fire", "knife",
    "bow", "sing", "wait", "hand", "key", "oath",
}
TROPHY_ICON = "Sprites/Icons_Eyes_for_trophies"


def text(s):
    return re.sub(r"\s+", " ", s).strip()


class Layer:
    def __init__(self, kind, path="", efx=""):
        self.kind, self.path, self.efx = kind, path, efx


def layer(path):
    return Layer("layer", path=path)


def particles(efx):
    return Layer("particles", efx=efx)


class Group:
    def __init__(self, gid, items, presence, vmin, vmax, delay, loop):
        self.gid, self.items, self.presence = gid, items, presence
        self.vmin, self.vmax, self.delay, self.loop = vmin, vmax, delay, loop


def music(items, vmin=30, vmax=40, delay=0, loop=True, presence=1):
    if isinstance(items, str):
        items = [items]
    return Group(0, items, presence, vmin, vmax, delay, loop)


def sfx(items, presence=1, vmin=20, vmax=40, delay=0, loop=True):
    if isinstance(items, str):
        items = [items]
    return Group(1, items, presence, vmin, vmax, delay, loop)


def _caller():
    """The source file and line of the story's own call, so that a fault found in the generated node
    file can be reported where the author edits it."""
    for frame in inspect.stack()[2:]:
        if os.path.abspath(frame.filename) != os.path.abspath(__file__):
            return os.path.basename(frame.filename), frame.lineno
    return "?", 0


class Choice:
    def __init__(self, nextnode, icon, eng, ita, anim=0, need="", excl=""):
        self.where = _caller()
        if icon not in ICONS:
            raise ValueError("unknown icon " + icon)
        self.nextnode, self.icon = nextnode, ICON_FOLDER + icon
        self.eng, self.ita = text(eng), text(ita)
        self.anim, self.need, self.excl = anim, need, excl


def choice(nextnode, icon, eng, ita, anim=0, need="", excl=""):
    return Choice(nextnode, icon, eng, ita, anim, need, excl)


class Node:
    pass


def node(name, character, back, eng, ita, choices=(), layers=(), sound=(), dead=None, handover=None,
         trophy=None, circular=False, movie=False):
    """dead: the node is a death node with this dead list; handover: an ordinary node (with a final
    choice) whose dead list names who may carry the story on."""
    if dead and handover:
        raise ValueError("a node is either a death node or a hand-over node: " + name)
    if name in NODES:
        raise ValueError("node defined twice: " + name)
    n = Node()
    n.where = _caller()
    n.name, n.character, n.back = name, character, back
    n.eng, n.ita = text(eng), text(ita)
    n.choices, n.layers, n.sound = list(choices), list(layers), list(sound)
    n.death = dead is not None
    n.dead = dead if dead is not None else handover
    n.trophy, n.circular, n.movie = trophy, circular, movie
    NODES[name] = n
    return n


def dead(ostrel="0", soryal="0", ferrik="0", hemvar="0"):
    return [("OSTREL", ostrel), ("SORYAL", soryal), ("FERRIK", ferrik), ("HEMVAR", hemvar)]
