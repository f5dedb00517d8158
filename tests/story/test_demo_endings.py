#!/usr/bin/env python3
"""The shipped demo story's endings, read from its node files as the game reads them: each
character's lantern room offers its climactic choices, each choice leads to an ending of its own,
and the endings of one lantern room differ in their text (both languages) and in their trophy, a
trophy of that character's section that no other story node carries. Every ending leads on only to
"final", the node where the four stories meet. Usage: test_demo_endings.py REPO"""

import os
import sys
import xml.etree.ElementTree as ET

repo = sys.argv[1]
NODES = os.path.join(repo, "resources", "Nodes")
LANGS = ("eng", "ita")
# The trophies panel's sections: a trophy shows under the character of its section.
SECTIONS = {"Ostrel": {0, 12, 13, 14, 15}, "Soryal": {1, 16, 17, 18, 19}, "Ferrik": {2, 4, 5, 6, 7},
            "Hemvar": {3, 8, 9, 10, 11}}
MARKERS = {"final", "nodeDead", "Selection", "demo"}

failures = []


def read(path):
    root = ET.parse(path).getroot()
    node = root.find("node")
    n = {"name": node.get("name"), "character": node.get("character"),
         "text": {l.get("name"): l.get("text") for l in root.findall("story/lang")},
         "choices": [c.get("nextnode") for c in root.findall("choices/choice")], "trophy": None}
    ach = root.find("Achievement")
    if ach is not None:
        n["trophy"] = int(ach.get("name")[2:])
    return n


nodes = {}
for f in sorted(os.listdir(NODES)):
    if f.endswith(".xml"):
        n = read(os.path.join(NODES, f))
        nodes[n["name"]] = n
story = {k: n for k, n in nodes.items() if n["character"]}

endings = {k for k, n in story.items() if "final" in n["choices"]}
for k in sorted(endings):
    n = story[k]
    if set(n["choices"]) != {"final"}:
        failures.append("ending %s leads elsewhere than \"final\": %s" % (k, n["choices"]))
    elif len(n["choices"]) > 1:
        failures.append("ending %s offers %d choices that all lead to \"final\": taking one or the other "
                        "changes nothing" % (k, len(n["choices"])))
    if n["trophy"] is None:
        failures.append("ending %s carries no trophy" % k)
    elif n["trophy"] not in SECTIONS.get(n["character"], set()):
        failures.append("ending %s of %s carries trophy %d, of another character's section"
                        % (k, n["character"], n["trophy"]))

carriers = {}
for k, n in story.items():
    if n["trophy"] is not None:
        carriers.setdefault(n["trophy"], []).append(k)
for t, where in sorted(carriers.items()):
    if len(where) > 1:
        failures.append("trophy %d is carried by %s: the second one can never be won there" % (t, sorted(where)))

rooms = {k: n for k, n in story.items() if any(c in endings for c in n["choices"])}
by_character = {}
for k, n in rooms.items():
    by_character.setdefault(n["character"], []).append(k)
for who in SECTIONS:
    if len(by_character.get(who, [])) != 1:
        failures.append("%s has %d lantern rooms (nodes whose choices lead to endings): %s"
                        % (who, len(by_character.get(who, [])), sorted(by_character.get(who, []))))

for k, n in sorted(rooms.items()):
    to = [c for c in n["choices"] if c not in MARKERS]
    if "final" in n["choices"] or any(c not in endings for c in to):
        failures.append("lantern room %s has a choice that skips the endings: %s" % (k, n["choices"]))
    if len(to) < 2 or len(set(to)) != len(to):
        failures.append("lantern room %s: its choices do not lead to endings of their own: %s" % (k, to))
    reached = [story[c] for c in dict.fromkeys(to) if c in story]
    for i, a in enumerate(reached):
        for b in reached[i + 1:]:
            if a["trophy"] == b["trophy"]:
                failures.append("lantern room %s: endings %s and %s carry the same trophy %s"
                                % (k, a["name"], b["name"], a["trophy"]))
            for lang in LANGS:
                if not a["text"].get(lang) or a["text"].get(lang) == b["text"].get(lang):
                    failures.append("lantern room %s: endings %s and %s tell the same %s text"
                                    % (k, a["name"], b["name"], lang))

if "final" not in nodes:
    failures.append("the node \"final\" is missing")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("demo endings: %d lantern rooms, %d endings, each with a text and a trophy of its own"
      % (len(rooms), len(endings)))
