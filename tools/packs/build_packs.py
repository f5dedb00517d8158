#!/usr/bin/env python3
"""Builds the story packs from the node files and content/story/assets.tsv.

  build_packs.py --catalogue OUT.json       which pack holds each asset (generates nothing)
  build_packs.py --out DIR [-j N]           generates the assets and writes the packs into DIR

Generated media are cached in DIR/media with a key of their sources, the generator's code and the
tools' versions, so a rebuild only makes what changed. A pack's version grows by one whenever the
hash of its content changes; the versions live in tools/packs/versions.json (--versions).
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
GENERATORS = os.path.join(ROOT, "content", "generators")
sys.path.insert(0, GENERATORS)

import archives  # noqa: E402
import catalogue  # noqa: E402
import story  # noqa: E402

# kind -> (generator module, extension, the tool whose version the bytes depend on)
KINDS = {
    "picture": ("pictures", "png", ("convert",)),
    "movie": ("movie", "webm", ("convert", "sox", "ffmpeg", "festival")),
    "music": ("music", "ogg", ("sox", "ffmpeg")),
    "sfx": ("sfx", "ogg", ("sox", "ffmpeg", "festival")),
    "voice": ("voices", "ogg", ("festival", "espeak-ng", "sox", "ffmpeg")),
}
# A generator's bytes also depend on the modules it uses.
GENERATOR_FILES = {
    "pictures": ("pictures.py", "silhouettes.py", "creatures.py", "common.py"),
    "movie": ("movie.py", "pictures.py", "silhouettes.py", "creatures.py", "sfx.py", "common.py"),
    "music": ("music.py", "common.py"),
    "sfx": ("sfx.py", "common.py"),
    "voices": ("voices.py", "common.py"),
}
EXPANSION_NAME = "patch.{version}.fatebook.obb"
SOURCE_FIELDS = ("kind", "description", "text", "lang", "character")


def log(message):
    print(message, flush=True)


def load_story(args):
    nodes = story.read_nodes(args.nodes)
    if os.path.exists(args.assets):
        declarations = story.read_assets_tsv(args.assets)
    else:
        declarations = {}
        if nodes:
            log(f"warning: {args.assets} does not exist; only voices have a source")
    result = catalogue.assign(nodes, declarations)
    for name, asset in result.assets.items():
        asset["name"] = name
    return nodes, result


def sha256_bytes(data):
    return hashlib.sha256(data).hexdigest()


def generator_hashes():
    hashes = {}
    for module, files in GENERATOR_FILES.items():
        h = hashlib.sha256()
        for name in files:
            with open(os.path.join(GENERATORS, name), "rb") as f:
                h.update(name.encode() + b"\0" + f.read() + b"\0")
        hashes[module] = h.hexdigest()
    return hashes


def media_key(asset, gen_hashes, tools):
    module, ext, tool_names = KINDS[asset["kind"]]
    source = {k: asset[k] for k in SOURCE_FIELDS if k in asset}
    source["name"] = asset["name"]
    return sha256_bytes(json.dumps({"source": source, "generator": gen_hashes[module],
                                    "tools": [tools.get(t) for t in tool_names]}, sort_keys=True).encode())


def media_path(out, asset):
    return os.path.join(out, "media", asset["name"] + "." + KINDS[asset["kind"]][1])


def generate_all(out, assets, jobs):
    """Makes every asset whose cached media is missing or stale; returns the failures."""
    import common  # from content/generators
    tools = common.tool_versions()
    gen_hashes = generator_hashes()
    todo, cached = [], 0
    for asset in assets:
        path = media_path(out, asset)
        key = media_key(asset, gen_hashes, tools)
        try:
            with open(path + ".key") as f:
                fresh = f.read().strip() == key and os.path.exists(path)
        except FileNotFoundError:
            fresh = False
        if fresh:
            cached += 1
        else:
            todo.append((asset, path, key))
    log(f"assets: {len(assets)} in the story, {cached} up to date, {len(todo)} to make (-j {jobs})")
    if not todo:
        return []
    tmp_root = os.path.join(out, "tmp")
    os.makedirs(tmp_root, exist_ok=True)
    modules = {}
    for module, _, _ in KINDS.values():
        modules[module] = __import__(module)

    def make(item):
        asset, path, key = item
        started = time.monotonic()
        module = modules[KINDS[asset["kind"]][0]]
        with tempfile.TemporaryDirectory(dir=tmp_root) as tmp:
            made = os.path.join(tmp, "out." + module.EXT)
            module.generate(asset, made, tmp)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            os.replace(made, path)
        with open(path + ".key", "w") as f:
            f.write(key + "\n")
        return time.monotonic() - started

    failures = []
    done = 0
    # The order is by kind then name, so that the slow pictures and movies start first.
    order = {"movie": 0, "picture": 1, "music": 2, "sfx": 3, "voice": 4}
    todo.sort(key=lambda it: (order[it[0]["kind"]], it[0]["name"]))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = {pool.submit(make, item): item for item in todo}
        for future in concurrent.futures.as_completed(futures):
            asset = futures[future][0]
            done += 1
            try:
                seconds = future.result()
                log(f"[{done}/{len(todo)}] {asset['kind']:7} {asset['name']} ({seconds:.1f} s)")
            except Exception as e:  # a generator's failure names the asset; the others go on
                failures.append(f"{asset['name']}: {e}")
                log(f"[{done}/{len(todo)}] FAILED {asset['name']}: {e}")
    shutil.rmtree(tmp_root, ignore_errors=True)
    return failures


def read_versions(path):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    if not isinstance(data, dict):
        raise story.StoryError(f"{path}: expected an object of pack name -> version and content hash")
    return data


def write_json(path, data, compact=False):
    text = json.dumps(data, separators=(",", ":")) if compact else json.dumps(data, indent=2) + "\n"
    return archives.write_if_changed(path, text.encode())


def remove_stale(folder, keep):
    """Deletes files under `folder` that are not in `keep` (absolute paths), and emptied folders."""
    if not os.path.isdir(folder):
        return
    for dirpath, dirnames, filenames in os.walk(folder, topdown=False):
        for name in filenames:
            path = os.path.join(dirpath, name)
            if path not in keep:
                os.remove(path)
        if dirpath != folder and not os.listdir(dirpath):
            os.rmdir(dirpath)


def build_packs(out, assets, versions_path):
    # One resource archive per asset, named by the asset's full name.
    bundle_dir = os.path.join(out, "AssetBundles")
    archive_files, archive_sha, archive_size = {}, {}, {}
    for asset in assets:
        data = archives.resource_archive(asset["name"], media_path(out, asset), KINDS[asset["kind"]][1])
        path = os.path.join(bundle_dir, *asset["name"].split("/"))
        archives.write_if_changed(path, data)
        archive_files[asset["name"]] = path
        archive_sha[asset["name"]] = sha256_bytes(data)
        archive_size[asset["name"]] = len(data)
    remove_stale(bundle_dir, set(archive_files.values()))

    versions = read_versions(versions_path)
    by_pack = {}
    for asset in assets:
        by_pack.setdefault(asset["pack"], []).append(asset["name"])

    manifest = {"packs": []}
    kept = set()
    new_versions = {}
    pack_names = [name for name, _, _ in catalogue.PACKS] + [catalogue.BASE_PACK]
    for pack in pack_names:
        names = sorted(by_pack.get(pack, []))
        count = catalogue.PACK_ARCHIVES[pack]
        content = "".join(f"{n}\t{archive_sha[n]}\n" for n in names) + f"archives\t{count}\n"
        content_hash = sha256_bytes(content.encode())
        old = versions.get(pack, {})
        version = int(old.get("version", 0))
        if old.get("contentHash") != content_hash:
            version += 1
            if old:
                log(f"pack {pack}: content changed, version {old.get('version')} -> {version}")
        new_versions[pack] = {"version": version, "contentHash": content_hash}

        shares = archives.split_into([(n, archive_size[n]) for n in names], count)
        files = []
        for k, share in enumerate(shares, 1):
            entries = {"AssetBundles/" + n: archive_files[n] for n in share}
            entries[archives.version_file_name(pack)] = archives.version_file_bytes(version)
            data = archives.zip_bytes(entries, with_folders=True)
            if pack == catalogue.BASE_PACK:
                rel = os.path.join("expansion", EXPANSION_NAME.format(version=version))
            else:
                rel = os.path.join("download", f"{pack}_{k}.zip")
            path = os.path.join(out, rel)
            archives.write_if_changed(path, data)
            kept.add(path)
            files.append({"file": rel, "bytes": len(data), "sha256": sha256_bytes(data), "assets": share})
        manifest["packs"].append({
            "name": pack, "kind": catalogue.PACK_KINDS[pack],
            "users": [c.capitalize() for c in catalogue.pack_users(pack)],
            "version": version, "assets": len(names),
            "bytes": sum(f["bytes"] for f in files), "archives": files,
        })
    remove_stale(os.path.join(out, "download"), kept)
    remove_stale(os.path.join(out, "expansion"), kept)

    toc = {"packsNames": [p + "Version" for p, _, _ in catalogue.PACKS],
           "packsVersions": [new_versions[p]["version"] for p, _, _ in catalogue.PACKS]}
    write_json(os.path.join(out, "packsVersionsToc.kez"), toc, compact=True)
    base = next(p for p in manifest["packs"] if p["name"] == catalogue.BASE_PACK)
    manifest["expansion"] = base["archives"][0]["file"]
    manifest["toc"] = "packsVersionsToc.kez"
    write_json(os.path.join(out, "packs.json"), manifest)
    if new_versions != versions:
        write_json(versions_path, new_versions)
    return manifest


def source_stamp(args):
    """Everything the packs are made from; equal stamps mean there is nothing to rebuild."""
    import common
    h = hashlib.sha256()
    files = []
    if os.path.isdir(args.nodes):
        files += [os.path.join(args.nodes, n) for n in sorted(os.listdir(args.nodes)) if n.endswith(".xml")]
    files.append(args.assets)
    files += [os.path.join(GENERATORS, n) for n in sorted(os.listdir(GENERATORS)) if n.endswith(".py")]
    files += [os.path.join(HERE, n) for n in sorted(os.listdir(HERE)) if n.endswith(".py")]
    files.append(args.versions)
    for path in files:
        h.update(path.encode() + b"\0")
        if os.path.exists(path):
            with open(path, "rb") as f:
                h.update(f.read())
        h.update(b"\0")
    h.update(json.dumps(common.tool_versions(), sort_keys=True).encode())
    return h.hexdigest()


def outputs_present(out):
    try:
        with open(os.path.join(out, "packs.json"), encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        return False
    files = [a["file"] for p in manifest.get("packs", []) for a in p.get("archives", [])]
    return all(os.path.exists(os.path.join(out, f)) for f in files + [manifest.get("toc", "")])


def full_build(args, assignment):
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    stamp_path = os.path.join(out, "build-stamp")
    stamp = source_stamp(args)
    try:
        with open(stamp_path) as f:
            if f.read().strip() == stamp and outputs_present(out):
                log(f"story packs in {out} are up to date")
                return 0
    except FileNotFoundError:
        pass
    started = time.monotonic()
    assets = [assignment.assets[n] for n in sorted(assignment.assets)]
    failures = generate_all(out, assets, args.jobs)
    if failures:
        log(f"error: {len(failures)} asset(s) could not be made:")
        for failure in failures:
            log("  " + failure)
        return 1
    remove_stale(os.path.join(out, "media"),
                 {p for a in assets for p in (media_path(out, a), media_path(out, a) + ".key")})
    manifest = build_packs(out, assets, args.versions)
    # the versions file may just have been bumped; the stamp must describe it as it is now
    with open(stamp_path, "w") as f:
        f.write(source_stamp(args) + "\n")
    total = sum(p["bytes"] for p in manifest["packs"])
    log(f"story packs: {len(manifest['packs'])} packs, {total / 1e6:.1f} MB, in {out} "
        f"({time.monotonic() - started:.1f} s)")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=ROOT, help="repository whose story is built (default: this one)")
    parser.add_argument("--nodes", help="folder of the node files (default: ROOT/resources/Nodes)")
    parser.add_argument("--assets", help="asset declarations (default: ROOT/content/story/assets.tsv)")
    parser.add_argument("--catalogue", metavar="OUT.json", help="write the asset -> pack catalogue and stop")
    parser.add_argument("--out", metavar="DIR", help="build the packs into DIR")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2,
                        help="assets made at the same time (default: the machine's cores)")
    parser.add_argument("--versions", default=os.path.join(HERE, "versions.json"),
                        help="pack versions and content hashes, updated when a pack changes")
    args = parser.parse_args(argv)
    args.nodes = args.nodes or os.path.join(args.root, "resources", "Nodes")
    args.assets = args.assets or os.path.join(args.root, "content", "story", "assets.tsv")
    if not args.catalogue and not args.out:
        parser.error("give --catalogue OUT.json or --out DIR")
    try:
        _, assignment = load_story(args)
    except (story.StoryError, OSError) as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    for warning in assignment.warnings:
        print(f"warning: {warning}", file=sys.stderr)
    if args.catalogue:
        write_json(os.path.abspath(args.catalogue), catalogue.catalogue_json(assignment))
        if not args.out:
            return 0
    try:
        return full_build(args, assignment)
    except (story.StoryError, OSError) as e:
        print(f"error: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
