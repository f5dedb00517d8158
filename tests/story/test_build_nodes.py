#!/usr/bin/env python3
"""The node writer refuses a story whose links or languages are broken and names the source line the
author edits; an unreachable node is reported without failing. Usage: test_build_nodes.py REPO LINT"""

import os
import shutil
import subprocess
import sys
import tempfile

repo, lint = sys.argv[1], sys.argv[2]

# Planted faults, appended to the ending's source: a choice to a node that does not exist, a node
# with no Italian text, and a node nothing leads to.
PLANTED = '''
from story import choice  # noqa: E402
node("n0901", "", "backs/gameover_fog", eng="""A planted node nothing leads to.""", ita="""Un nodo.""",
     choices=[
         choice("n0902", "walk", "Go on.", "Vai avanti."),
         choice("n9999", "walk", "Go nowhere.", "Non andare."),
     ])
node("n0902", "", "backs/gameover_fog", eng="""Planted, without its Italian text.""", ita="",
     choices=[choice("n0901", "walk", "Back.", "Indietro.")])
'''

failures = []


def run_on(extra):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "content", "story", "source")
        shutil.copytree(os.path.join(repo, "content", "story", "source"), src)
        shutil.copy(os.path.join(repo, "content", "story", "trophies.tsv"), os.path.join(tmp, "content", "story"))
        os.symlink(os.path.join(repo, "resources"), os.path.join(tmp, "resources"))
        special = os.path.join(src, "special.py")
        with open(special, encoding="utf-8") as f:
            lines_before = sum(1 for _ in f)
        with open(special, "a", encoding="utf-8") as f:
            f.write(extra)
        out = subprocess.run([sys.executable, os.path.join(src, "build_nodes.py"), "--check", "--lint", lint],
                             capture_output=True, text=True)
        return out, lines_before


out, base = run_on("")
if out.returncode != 0:
    failures.append("the demo story itself fails:\n" + out.stdout + out.stderr)

out, base = run_on(PLANTED)
text = out.stdout + out.stderr
# PLANTED starts with a blank line and an import: the first node(...) is on line base+3.
first_node, bad_choice, second_node = base + 3, base + 6, base + 8
expect = [
    ("special.py:%d: error: node n0901: choice 1 leads to \"n9999\"" % bad_choice, "the missing next node"),
    ("special.py:%d: error: node n0902: story text missing in ita" % second_node, "the empty Italian text"),
    ("special.py:%d: warning: node n0901:" % first_node, "the unreachable node"),
]
if out.returncode == 0:
    failures.append("a broken story was accepted")
for needle, what in expect:
    if needle not in text:
        failures.append("%s is not reported at its source line (%s)" % (what, needle))
if "nothing written" not in text:
    failures.append("the refusal does not say that nothing was written")

if failures:
    print("\n".join(failures))
    print("---- output ----\n" + text)
    sys.exit(1)
print("build_nodes: planted faults reported at their source lines")
