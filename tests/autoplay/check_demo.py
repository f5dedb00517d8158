#!/usr/bin/env python3
"""Runs fatebook-autoplay on the demo story: it must pass (every node reached, no error, no dead end)
and its report must show every trophy won and the endings reached; the report stays in the build
folder. check_demo.py TOOL REPORT [TOOL ARGUMENTS...]"""
import json, subprocess, sys

tool, report, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
p = subprocess.run([tool, *extra, "--report", report], capture_output=True, text=True)
print(p.stdout)
if p.returncode != 0:
    sys.exit(f"fatebook-autoplay failed on the demo story (exit {p.returncode}): {p.stderr}")
with open(report) as f:
    r = json.load(f)


def check(cond, what):
    if not cond:
        sys.exit("demo report: " + what)


# Its exit code has covered the nodes, the errors and the dead ends; trophies are the report's alone.
check(r["nodesNeverReached"] == [], "nodes never reached: %s" % r["nodesNeverReached"])
check(r["trophiesNeverWon"] == [], "trophies never won: %s" % r["trophiesNeverWon"])
check(len(r["trophiesWon"]) == 20, "%d trophies won, not the story's 20" % len(r["trophiesWon"]))
check(len(r["endingsReached"]) > 0, "no ending reached")
print("autoplay demo: ok (%d nodes, %d endings, %d trophies)" %
      (len(r["nodesReached"]), len(r["endingsReached"]), len(r["trophiesWon"])))
