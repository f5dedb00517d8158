#!/usr/bin/env python3
"""Writes the demo story's node files and its asset declarations.

Usage: python3 content/story/source/build_nodes.py   (from anywhere; paths are found from this file)
Outputs: resources/Nodes/<node>.xml (all of them, stale ones removed), content/story/assets.tsv.
Fails, writing nothing, when a node names an undeclared asset or a declared asset is never used.
"""

import os
import sys
from xml.sax.saxutils import quoteattr

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

import story  # noqa: E402
import ferrik, ostrel, soryal, hemvar, special  # noqa: E402,F401
from assets import ASSETS  # noqa: E402

# The file "gameover" holds the node named "gameOver" (the name the runtime recognises).
NODE_NAME_IN_FILE = {"gameover": "gameOver"}
LANGS = ("eng", "ita")


def load_trophies():
    rows = {}
    with open(os.path.join(REPO, "content", "story", "trophies.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            idx, et, ed, it, idesc = line.split("\t")
            rows[int(idx)] = {"eng": (et, ed), "ita": (it, idesc)}
    return rows


def a(**kw):
    return " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in kw.items())


def render(n, trophies):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<nodefile>"]
    name_in_file = NODE_NAME_IN_FILE.get(n.name, n.name)
    out.append("  <node %s>" % a(name=name_in_file, character=n.character,
                                 nodedead="true" if n.death else "false",
                                 nodecircular="true" if n.circular else "false"))
    out.append("    <element %s/>" % a(name="background", path=n.back, movie="true" if n.movie else "false"))
    for i, l in enumerate(n.layers, start=1):
        if l.kind == "layer":
            out.append("    <element %s/>" % a(name="layer", id=i, type="layer", path=l.path, particleEFX=""))
        else:
            out.append("    <element %s/>" % a(name="layer", id=i, type="particles", path="", particleEFX=l.efx))
    out.append("  </node>")
    out.append("  <story>")
    for lang in LANGS:
        out.append("    <lang %s/>" % a(name=lang, text=getattr(n, lang), voicepath="voices/%s/%s" % (lang, n.name)))
    out.append("  </story>")
    if n.choices:
        out.append("  <choices>")
        for k, c in enumerate(n.choices):
            out.append("    <choice %s>" % a(name=k, visible="true", nextnode=c.nextnode, iconpath=c.icon,
                                             animation=c.anim, needvisitnode=c.need,
                                             excluded=c.excl if c.excl else "-1"))
            for lang in LANGS:
                out.append("      <lang %s/>" % a(name=lang, text=getattr(c, lang),
                                                  voicepath="voices/%s/%s_c%d" % (lang, n.name, k)))
            out.append("    </choice>")
        out.append("  </choices>")
    if n.sound:
        out.append("  <soundscape>")
        for g in n.sound:
            out.append("    <group %s>" % a(id=g.gid, soundpresence=g.presence, volumeMin=g.vmin, volumeMax=g.vmax,
                                            delay=g.delay, simultaneiMin=0, simultaneiMax=0,
                                            loop="true" if g.loop else "false"))
            for item in g.items:
                out.append("      <item %s/>" % a(groupid=g.gid, type=g.gid, path=item))
            out.append("    </group>")
        out.append("  </soundscape>")
    if n.dead:
        out.append("  <dead>")
        for who, where in n.dead:
            out.append("    <pg %s/>" % a(name=who, deadnode=where))
        out.append("  </dead>")
    if n.trophy is not None:
        t = trophies[n.trophy]
        out.append("  <Achievement %s>" % a(name="t_%d" % n.trophy, isSteam="false",
                                             iconLockedPath=story.TROPHY_ICON, iconUnlockedPath=story.TROPHY_ICON))
        for lang in LANGS:
            out.append("    <lang %s/>" % a(name=lang, title=t[lang][0], desc=t[lang][1]))
        out.append("  </Achievement>")
    out.append("</nodefile>")
    return "\n".join(out) + "\n"


BUILT_IN_PREFIXES = ("Sprites/",)  # built-in resources named by nodes; not story-pack assets


def used_assets(n):
    kinds = {}
    if not n.back.startswith(BUILT_IN_PREFIXES):
        kinds[n.back] = "movie" if n.movie else "picture"
    for l in n.layers:
        if l.kind == "layer":
            kinds[l.path] = "picture"
    for g in n.sound:
        for item in g.items:
            kinds[item] = "music" if g.gid == 0 else "sfx"
    return kinds


def main():
    trophies = load_trophies()
    used = {}
    users = {}
    for n in story.NODES.values():
        for path, kind in used_assets(n).items():
            used[path] = kind
            users.setdefault(path, set()).add(n.character or "(special)")
    errors = []
    for path, kind in sorted(used.items()):
        if path not in ASSETS:
            errors.append("undeclared asset %s (%s)" % (path, kind))
        elif ASSETS[path][0] != kind:
            errors.append("asset %s declared as %s, used as %s" % (path, ASSETS[path][0], kind))
    for path in sorted(set(ASSETS) - set(used)):
        errors.append("declared asset never used: " + path)
    for path, who in users.items():
        if used[path] == "movie" and who == {"Ostrel"}:
            errors.append("movie used by Ostrel alone has no pack: " + path)
    if errors:
        sys.exit("\n".join(errors))

    nodes_dir = os.path.join(REPO, "resources", "Nodes")
    os.makedirs(nodes_dir, exist_ok=True)
    wanted = {n.name + ".xml" for n in story.NODES.values()}
    for f in os.listdir(nodes_dir):
        if f.endswith(".xml") and f not in wanted:
            os.remove(os.path.join(nodes_dir, f))
    for n in story.NODES.values():
        with open(os.path.join(nodes_dir, n.name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(render(n, trophies))

    with open(os.path.join(REPO, "content", "story", "assets.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Every non-voice asset named by the demo story's node files: name, kind, description.\n")
        f.write("# Generated by content/story/source/build_nodes.py from content/story/source/assets.py.\n")
        for path in sorted(ASSETS):
            kind, desc = ASSETS[path]
            f.write("%s\t%s\t%s\n" % (path, kind, desc))
    print("%d nodes, %d assets" % (len(story.NODES), len(ASSETS)))


if __name__ == "__main__":
    main()
