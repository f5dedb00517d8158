#!/usr/bin/env python3
"""Fails on any #include under src/ that goes against the layer order.

Includes are rooted at src/. The game folders, lowest first:
    platform < core < playerdata < choices < audio < presentation < packs < selection < menus < game < app
and inside platform/, lowest first:
    device < io < object < resources < render < ui < audio < particles < video < net < zip
with the files at the root of platform/ above all of them, and platform/sdl/ at the side: the SDL
backend may include any engine folder, and only game/ and app/ (which pick the backend) include it.
A folder includes only folders below it or itself. SDL headers appear only in platform/sdl/.

Usage: check-layers.py [TREE]   (TREE holds src/; the repository by default)
Prints one line per fault, "file:line: why", and exits 1 when there is any.
"""
import os
import re
import sys

GAME_ORDER = ["platform", "core", "playerdata", "choices", "audio", "presentation", "packs",
              "selection", "menus", "game", "app"]
PLATFORM_ORDER = ["device", "io", "object", "resources", "render", "ui", "audio", "particles",
                  "video", "net", "zip"]
PLATFORM_ROOT = len(PLATFORM_ORDER)  # files directly in platform/
SDL = "sdl"
SDL_USERS = {"game", "app"}  # may include platform/sdl/
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(SDL2/)?SDL(_[A-Za-z0-9_]+)?\.h$")


def unit_of(path):
    """(game folder, platform folder or None) of a path rooted at src/, or None outside the order."""
    parts = path.split("/")
    top = parts[0]
    if top not in GAME_ORDER or len(parts) < 2:
        return None
    if top != "platform":
        return (top, None)
    sub = parts[1] if len(parts) > 2 else ""  # "" : a file at the root of platform/
    return (top, sub)


def platform_rank(sub):
    if sub == "":
        return PLATFORM_ROOT
    return PLATFORM_ORDER.index(sub) if sub in PLATFORM_ORDER else None


def name(unit):
    top, sub = unit
    if top != "platform":
        return top + "/"
    return "platform/" + (sub + "/" if sub else "")


def check_include(src_unit, target):
    """Why including target (rooted at src/) from src_unit breaks the order, or None."""
    tgt = unit_of(target)
    if tgt is None:
        return None  # not a header of ours (or a path relative to the file)
    (stop, ssub), (ttop, tsub) = src_unit, tgt
    if ttop == "platform" and tsub == SDL:
        if stop == "platform" and ssub == SDL:
            return None
        if stop in SDL_USERS:
            return None
        return "only platform/sdl/, game/ and app/ include the SDL backend"
    if stop == "platform":
        if ttop != "platform":
            return "the engine layer includes no game header"
        if ssub == SDL:
            return None  # the backend serves every engine folder
        if tsub != "" and platform_rank(tsub) is None:
            return "platform/%s/ is not in the engine layer's order" % tsub
        if platform_rank(tsub) > platform_rank(ssub):
            return "%s is above %s" % (name(tgt), name(src_unit))
        return None
    if GAME_ORDER.index(ttop) > GAME_ORDER.index(stop):
        return "%s is above %s" % (name(tgt), name(src_unit))
    return None


def check_tree(tree):
    faults = []
    src = os.path.join(tree, "src")
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for fn in sorted(filenames):
            if not fn.endswith(SOURCE_EXT):
                continue
            full = os.path.join(dirpath, fn)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            shown = "src/" + rel
            unit = unit_of(rel)
            if unit is None:
                faults.append("%s:1: %s is not in the layer order" % (shown, rel.split("/")[0] + "/"))
                continue
            if unit[0] == "platform" and unit[1] not in ("", SDL) and platform_rank(unit[1]) is None:
                faults.append("%s:1: platform/%s/ is not in the engine layer's order" % (shown, unit[1]))
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    if SDL_HEADER.match(target):
                        if unit != ("platform", SDL):
                            faults.append("%s:%d: <%s> outside platform/sdl/" % (shown, lineno, target))
                        continue
                    if kind != '"':
                        continue
                    why = check_include(unit, target)
                    if why:
                        faults.append("%s:%d: %s includes %s: %s" % (shown, lineno, name(unit), target, why))
    return faults


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(os.path.join(tree, "src")):
        print("check-layers: no src/ in %s" % tree, file=sys.stderr)
        return 2
    faults = check_tree(tree)
    for f in faults:
        print(f)
    if faults:
        print("check-layers: %d include(s) against the layer order" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
