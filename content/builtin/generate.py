#!/usr/bin/env python3
"""Writes the built-in pictures, sounds and texts of catalogue.tsv into the build's resource root.

    generate.py --out BUILD/resources --work BUILD/content/builtin --source REPO \
        --convert convert --sox sox --font-book F --font-book-bold F --font-book-italic F [--jobs 2]
    generate.py --readme          rewrite the resource table of README.md from catalogue.tsv

Only what changed is written again: every resource has a digest of its recipe, of the generator
code it runs and of its input files, kept in WORK/manifest.json; a resource whose digest and file
are unchanged is left alone. Resources that left the catalogue are deleted. Each file is written
to a temporary name and renamed, so that an interrupted run never leaves half a picture behind.
"""

import argparse
import ast
import concurrent.futures
import hashlib
import json
import os
import struct
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import common, interface, music, portraits, scenes, sounds, texts  # noqa: E402

MODULES = [interface, scenes, portraits, sounds, music, texts]
README_BEGIN = "<!-- resource table: generate.py --readme writes it from catalogue.tsv -->"
README_END = "<!-- end of the resource table -->"


class Entry:
    def __init__(self, file, size, used_by, line):
        self.file, self.size, self.used_by, self.line = file, size, used_by, line

    @property
    def kind(self):
        return {".png": "picture", ".wav": "sound", ".ogg": "sound", ".txt": "text"}.get(
            os.path.splitext(self.file)[1], "?")

    @property
    def path(self):
        return os.path.splitext(self.file)[0]


def read_catalogue(path=os.path.join(HERE, "catalogue.tsv")):
    entries, seen = [], set()
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if ";" in line:
                raise common.GeneratorError("catalogue.tsv:%d: no ';' please: the build reads the rows as a "
                                            "CMake list" % n)
            cols = line.split("\t")
            if len(cols) != 3:
                raise common.GeneratorError("catalogue.tsv:%d: want 3 tab-separated columns" % n)
            e = Entry(*cols, line=n)
            if e.kind == "?":
                raise common.GeneratorError("catalogue.tsv:%d: %s has no known extension" % (n, e.file))
            if e.path in seen:
                raise common.GeneratorError("catalogue.tsv:%d: %s is listed twice" % (n, e.path))
            seen.add(e.path)
            entries.append(e)
    return entries


def all_jobs(entries, source_dir):
    jobs = {}
    for m in MODULES:
        made = m.jobs(entries, source_dir) if m is texts else m.jobs()
        for k, v in made.items():
            if k in jobs:
                raise common.GeneratorError("two recipes write " + k)
            jobs[k] = v
    listed = {e.file for e in entries}
    missing = sorted(listed - set(jobs))
    extra = sorted(set(jobs) - listed)
    if missing or extra:
        raise common.GeneratorError("catalogue and recipes differ: no recipe for %s; not in the catalogue: %s"
                                    % (missing or "-", extra or "-"))
    return jobs


def module_sources(name, cache={}):
    """The source of a generator module and of every generator module it imports, in name order."""
    if name in cache:
        return cache[name]
    seen, todo = set(), [name]
    while todo:
        m = todo.pop()
        if m in seen:
            continue
        seen.add(m)
        with open(os.path.join(HERE, "gen", m + ".py"), encoding="utf-8") as f:
            tree = ast.parse(f.read())
        for node in ast.walk(tree):
            if isinstance(node, ast.ImportFrom) and node.level == 1:
                todo += [node.module] if node.module else [a.name for a in node.names]
    h = hashlib.sha256()
    for m in sorted(seen):
        with open(os.path.join(HERE, "gen", m + ".py"), "rb") as f:
            h.update(m.encode() + b"\0" + f.read() + b"\0")
    cache[name] = h.hexdigest()
    return cache[name]


def file_digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        h.update(f.read())
    return h.hexdigest()


def digests(jobs, ctx):
    done = {}

    def of(file):
        if file in done:
            return done[file]
        job = jobs[file]
        h = hashlib.sha256()
        h.update(job.describe().encode())
        h.update(module_sources(job.fn.__module__.split(".")[-1]).encode())
        for tool in sorted(ctx.tools):
            h.update(("%s=%s" % (tool, os.path.basename(ctx.tools[tool]))).encode())
        for name in sorted(ctx.fonts):
            h.update(file_digest(ctx.fonts[name]).encode())
        for p in job.inputs:
            h.update(file_digest(p).encode())
        for a in job.after:
            h.update(of(a).encode())
        done[file] = h.hexdigest()
        return done[file]

    for f in jobs:
        of(f)
    return done


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise common.GeneratorError(path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


def check_output(entry, path):
    if entry.kind == "picture":
        w, h = png_size(path)
        if "%dx%d" % (w, h) != entry.size:
            raise common.GeneratorError("%s is %dx%d, the catalogue says %s" % (entry.file, w, h, entry.size))


def run_job(file, job, ctx, entry):
    started = time.monotonic()
    final = ctx.output(file)
    folder, name = os.path.split(final)
    os.makedirs(folder, exist_ok=True)
    stem, ext = os.path.splitext(name)
    partial = os.path.join(folder, "." + stem + ".partial" + ext)
    try:
        job.fn(partial, ctx, *job.args)
        check_output(entry, partial)
        os.replace(partial, final)
    finally:
        if os.path.exists(partial):
            os.remove(partial)
    return time.monotonic() - started


def cost(entry):
    """A rough order of work, so that the longest jobs start first and no long one is left for last."""
    if entry.file.endswith(".ogg"):
        return 0
    if entry.size == "1920x1080":
        return 1
    return 2


def levels(jobs, todo, by_file):
    """todo in waves: a job runs only after the jobs it reads from."""
    left, waves, placed = set(todo), [], set()
    while left:
        wave = sorted((f for f in left if all(a in placed or a not in left for a in jobs[f].after)),
                      key=lambda f: (cost(by_file[f]), f))
        if not wave:
            raise common.GeneratorError("recipes wait on each other: " + ", ".join(sorted(left)))
        waves.append(wave)
        placed.update(wave)
        left.difference_update(wave)
    return waves


def generate(args):
    entries = read_catalogue()
    by_file = {e.file: e for e in entries}
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    tmp = os.path.join(args.work, "tmp")
    os.makedirs(tmp, exist_ok=True)
    ctx = common.Context(os.path.abspath(args.out), tmp, os.path.abspath(args.source),
                         tools={"convert": args.convert, "sox": args.sox},
                         fonts={"book": args.font_book, "book_bold": args.font_book_bold,
                                "book_italic": args.font_book_italic})
    jobs = all_jobs(entries, ctx.source_dir)
    want = digests(jobs, ctx)
    manifest_path = os.path.join(args.work, "manifest.json")
    try:
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = {}

    for stale in sorted(set(manifest) - set(jobs)):
        p = ctx.output(stale)
        if os.path.exists(p):
            os.remove(p)
        del manifest[stale]

    todo = [f for f in jobs if manifest.get(f) != want[f] or not os.path.exists(ctx.output(f))]
    if args.only:
        chosen = {f for f in jobs if any(o in f for o in args.only)}
        while True:  # and what they are made from
            more = {a for f in chosen for a in jobs[f].after} - chosen
            if not more:
                break
            chosen |= more
        todo = [f for f in todo if f in chosen]
    started = time.monotonic()
    failures, took = [], {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for wave in levels(jobs, todo, by_file):
            running = {pool.submit(run_job, f, jobs[f], ctx, by_file[f]): f for f in wave}
            for fut in concurrent.futures.as_completed(running):
                f = running[fut]
                try:
                    took[f] = fut.result()
                    manifest[f] = want[f]
                except Exception as e:  # every failure is reported, the others still finish
                    manifest.pop(f, None)
                    failures.append("%s: %s" % (f, e))
            if failures:
                break
    with open(manifest_path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
    os.replace(manifest_path + ".tmp", manifest_path)
    if failures:
        for line in failures:
            print("builtin resources: " + line, file=sys.stderr)
        return 1

    if args.timings:
        for f in sorted(took, key=took.get, reverse=True)[:args.timings]:
            print("%6.2f s  %s" % (took[f], f))
    if args.only:
        print("builtin resources: %d written (only %s)" % (len(todo), " ".join(args.only)))
        return 0
    # The build tool compares times: every output must look newer than the sources it came from,
    # also those left alone because their digest had not changed.
    now = time.time()
    for f in jobs:
        os.utime(ctx.output(f), (now, now))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("%d resources\n" % len(jobs))
    print("builtin resources: %d written, %d up to date, %.1f s" % (
        len(todo), len(jobs) - len(todo), time.monotonic() - started))
    return 0


def readme_table(entries):
    lines = ["| resource | file | size | used by |", "|---|---|---|---|"]
    for e in entries:
        lines.append("| `%s` | %s | %s | %s |" % (e.path, os.path.basename(e.file), e.size, e.used_by))
    return "\n".join(lines)


def write_readme():
    path = os.path.join(HERE, "README.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    a, b = text.index(README_BEGIN) + len(README_BEGIN), text.index(README_END)
    text = text[:a] + "\n" + readme_table(read_catalogue()) + "\n" + text[b:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out")
    p.add_argument("--work")
    p.add_argument("--source", default=os.path.dirname(os.path.dirname(HERE)))
    p.add_argument("--convert", default="convert")
    p.add_argument("--sox", default="sox")
    p.add_argument("--font-book", default="/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf")
    p.add_argument("--font-book-bold", default="/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf")
    p.add_argument("--font-book-italic", default="/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf")
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--stamp")
    p.add_argument("--only", nargs="*", help="write only the resources whose file contains one of these")
    p.add_argument("--readme", action="store_true")
    p.add_argument("--timings", type=int, default=0, metavar="N", help="show the N slowest resources")
    args = p.parse_args()
    try:
        if args.readme:
            return write_readme()
        if not args.out or not args.work:
            p.error("--out and --work are needed")
        return generate(args)
    except common.GeneratorError as e:
        print("builtin resources: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
