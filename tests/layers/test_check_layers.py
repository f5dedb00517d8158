#!/usr/bin/env python3
"""The layer check against a fixture tree with planted faults: it reports exactly those includes
(and none of the allowed ones around them), and passes the same tree once the faults are removed."""
import os
import shutil
import subprocess
import sys
import tempfile

top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
check = os.path.join(top, "tools", "check-layers.py")
fixture = os.path.join(top, "tests", "fixtures", "layers")

# file:line of each planted fault, and a word its message must carry.
EXPECTED = {
    "src/extras/Stray.h:1": "not in the layer order",
    "src/game/Root.cpp:3": "app/ is above game/",
    "src/menus/Menu.cpp:2": "game/ is above menus/",
    "src/menus/Menu.cpp:3": "SDL backend",
    "src/platform/render/BadUp.cpp:2": "<SDL.h> outside platform/sdl/",
    "src/platform/render/BadUp.cpp:3": "platform/ui/ is above platform/render/",
    "src/platform/ui/BadGame.h:3": "no game header",
    "src/platform/ui/BadSdl.cpp:1": "SDL backend",
    "src/platform/ui/BadSdl.cpp:2": "<SDL2/SDL_ttf.h> outside platform/sdl/",
    "src/platform/widgets/Knob.h:1": "not in the engine layer's order",
    "src/presentation/Screen.h:3": "menus/ is above presentation/",
}
# What the clean copy drops: whole files, or the faulty lines of a file that keeps its good ones.
DROP_FILES = ["src/extras/Stray.h", "src/platform/widgets/Knob.h", "src/platform/ui/BadSdl.cpp",
              "src/platform/ui/BadGame.h"]


def run(tree):
    p = subprocess.run([sys.executable, check, tree], capture_output=True, text=True)
    return p.returncode, [l for l in p.stdout.splitlines() if l]


failures = []
rc, lines = run(fixture)
if rc != 1:
    failures.append("planted faults: exit %d, expected 1" % rc)
found = {}
for l in lines:
    where, _, why = l.partition(": ")
    found[where] = why
for where, word in EXPECTED.items():
    if where not in found:
        failures.append("not reported: %s (%s)" % (where, word))
    elif word not in found[where]:
        failures.append("%s: message %r lacks %r" % (where, found[where], word))
for where in sorted(set(found) - set(EXPECTED)):
    failures.append("reported an allowed include: %s: %s" % (where, found[where]))

with tempfile.TemporaryDirectory() as tmp:
    clean = os.path.join(tmp, "tree")
    shutil.copytree(fixture, clean)
    for f in DROP_FILES:
        os.remove(os.path.join(clean, f))
    bad_lines = {}
    for where in EXPECTED:
        f, _, n = where.rpartition(":")
        bad_lines.setdefault(f, set()).add(int(n))
    for f, ns in bad_lines.items():
        path = os.path.join(clean, f)
        if not os.path.exists(path):
            continue
        with open(path) as h:
            kept = [l for i, l in enumerate(h.readlines(), 1) if i not in ns]
        with open(path, "w") as h:
            h.writelines(kept)
    rc, lines = run(clean)
    if rc != 0 or lines:
        failures.append("clean tree: exit %d, reported %s" % (rc, lines))

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
