#!/usr/bin/env python3
"""Runs fatebook-autoplay twice on the fixture story with one seed: it must fail, name the planted
unreachable node, dead end and never-shown choice with the paths that led there, and give the same
report both times (the timings aside)."""
import json, subprocess, sys, tempfile, os

tool, story, out = sys.argv[1], sys.argv[2], sys.argv[3]
reports = []
for run in range(2):
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(out, f"autoplay_fixture_{run}.json")
        p = subprocess.run([tool, "--seed", "7", "--budget-seconds", "120", "--data-dir", data,
                            "--ignore-missing-assets", "--report", report, story],
                           capture_output=True, text=True)
        print(p.stdout)
        if p.returncode != 1:
            sys.exit(f"expected exit 1 for the planted faults, got {p.returncode}: {p.stderr}")
        with open(report) as f:
            reports.append(json.load(f))

r = reports[0]
def check(cond, what):
    if not cond:
        sys.exit("fixture report: " + what + "\n" + json.dumps(r, indent=2))

check(r["nodesNeverReached"] == ["a_unreachable"], "only a_unreachable is never reached")
check(r["nodesNeverReachedWhy"]["a_unreachable"] == "no path", "a_unreachable has no path")
check(r["deadEnds"] == ["a_deadend"], "a_deadend is the one dead end")
check(r["deadEndPaths"]["a_deadend"].endswith("n0001 #1 > a_deadend"), "the dead end's path")
check(r["choicesNeverShown"] == ["n0001#2"], "the choice needing a_unreachable is never shown")
check("n0001" in r["choicesNeverShownContext"]["n0001#2"], "the never-shown choice's context")
check(r["endingsReached"] == ["final"], "the ending is reached")
check(sorted(r["nodesReached"]) == ["a_deadend", "a_mid", "final", "n0001", "n0098", "n0099", "n0134"],
      "every reachable node is reached")
check(any("a_deadend has no visible choice" in e and "n0001 #1" in e for e in r["errors"]),
      "the game's dead-end error is reported with its path")
check(not r["budgetExhausted"], "the fixture is explored within the budget")
check(r["nodeChangeMs"]["count"] > 0 and r["nodeChangeMs"]["max"] >= r["nodeChangeMs"]["p95"] >= r["nodeChangeMs"]["p50"],
      "node change timings")
for rep in reports:
    del rep["nodeChangeMs"]["p50"], rep["nodeChangeMs"]["p95"], rep["nodeChangeMs"]["max"]
check(reports[0] == reports[1], "one seed, one report")
print("autoplay fixture: ok")
