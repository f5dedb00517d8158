#!/usr/bin/env python3
"""Writes the demo story's node files and its asset declarations.

Usage: python3 content/story/source/build_nodes.py   (from anywhere; paths are found from this file)
Outputs: resources/Nodes/<node>.xml (all of them, stale ones removed), content/story/assets.tsv.
Fails, writing nothing, when a node names an undeclared asset or a declared asset is never used, or
when the story linter finds an error in the nodes about to be written (a choice to a missing node, a
missing Italian text...). The linter's findings are reported at the source line of the node or choice
that causes them; its warnings (an unreachable node, say) are reported the same way without failing.
The linter is the one place of those rules: build it first (`cmake --build build --target
fatebook-lint`), or name it with --lint PATH; without it the reference checks are skipped, loudly.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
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


LINT_LINE = re.compile(r"^Nodes/(?P<file>[^:]+)\.xml:(?P<line>\d+): (?P<level>error|warning): (?P<msg>.*)$")
CHOICE_IN_MSG = re.compile(r"\bchoice (\d+)\b")
LINT_NOISE = ("no catalogue given",)


def source_place(name, msg):
    """Where the author edits what a linter line is about: the choice(...) it names, else the node(...)."""
    n = story.NODES.get(NODE_FILE_TO_NAME.get(name, name))
    if n is None:
        return None
    m = CHOICE_IN_MSG.search(msg)
    if m and int(m.group(1)) < len(n.choices):
        return n.choices[int(m.group(1))].where
    return n.where


NODE_FILE_TO_NAME = {}


def lint_rendered(rendered, lint):
    """Runs the story linter over the node files about to be written, beside the repository's other
    story files, and returns (errors, warnings) as lines naming the story source."""
    errors, warnings = [], []
    with tempfile.TemporaryDirectory() as tmp:
        res = os.path.join(tmp, "resources")
        os.makedirs(os.path.join(res, "Nodes"))
        for entry in os.listdir(os.path.join(REPO, "resources")):
            if entry != "Nodes":
                os.symlink(os.path.join(REPO, "resources", entry), os.path.join(res, entry))
        for name, text in rendered.items():
            with open(os.path.join(res, "Nodes", name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        cmd = [lint]
        builtin = os.path.join(REPO, "build", "resources")
        if os.path.isdir(builtin):
            cmd += ["--builtin", builtin]
        out = subprocess.run(cmd + [res], capture_output=True, text=True)
        if out.returncode == 2:
            sys.exit("the story linter could not run:\n" + out.stdout + out.stderr)
    for line in out.stdout.splitlines():
        if any(noise in line for noise in LINT_NOISE):
            continue
        m = LINT_LINE.match(line)
        where = source_place(m.group("file"), m.group("msg")) if m else None
        if where:
            text = "%s:%d: %s: node %s: %s" % (where[0], where[1], m.group("level"), m.group("file"), m.group("msg"))
            level = m.group("level")
        else:
            text, level = line, "error" if ": error: " in line else "warning"
        (errors if level == "error" else warnings).append(text)
    return errors, warnings


def find_lint(explicit):
    if explicit:
        return explicit
    for candidate in (os.environ.get("FATEBOOK_LINT", ""),
                      os.path.join(REPO, "build", "tools", "lint", "fatebook-lint")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return ""


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the demo story's node files and asset declarations.")
    parser.add_argument("--lint", help="the story linter (default: $FATEBOOK_LINT, then build/tools/lint/fatebook-lint)")
    parser.add_argument("--check", action="store_true", help="check only: write nothing")
    args = parser.parse_args(argv)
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

    rendered = {}
    for n in story.NODES.values():
        rendered[n.name] = render(n, trophies)
        NODE_FILE_TO_NAME[n.name] = n.name
    lint = find_lint(args.lint)
    if lint:
        lint_errors, lint_warnings = lint_rendered(rendered, lint)
        for w in lint_warnings:
            print(w, file=sys.stderr)
        if lint_errors:
            sys.exit("\n".join(lint_errors) + "\n%d error(s): nothing written" % len(lint_errors))
    else:
        print("warning: the story linter is not built (cmake --build build --target fatebook-lint): "
              "links, languages and reachability were NOT checked", file=sys.stderr)
    if args.check:
        print("%d nodes, %d assets: checked" % (len(story.NODES), len(ASSETS)))
        return

    nodes_dir = os.path.join(REPO, "resources", "Nodes")
    os.makedirs(nodes_dir, exist_ok=True)
    wanted = {n.name + ".xml" for n in story.NODES.values()}
    for f in os.listdir(nodes_dir):
        if f.endswith(".xml") and f not in wanted:
            os.remove(os.path.join(nodes_dir, f))
    for name, text in rendered.items():
        with open(os.path.join(nodes_dir, name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    with open(os.path.join(REPO, "content", "story", "assets.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Every non-voice asset named by the demo story's node files: name, kind, description.\n")
        f.write("# Generated by content/story/source/build_nodes.py from content/story/source/assets.py.\n")
        for path in sorted(ASSETS):
            kind, desc = ASSETS[path]
            f.write("%s\t%s\t%s\n" % (path, kind, desc))
    print("%d nodes, %d assets" % (len(story.NODES), len(ASSETS)))


if __name__ == "__main__":
    main()
