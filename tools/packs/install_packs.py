#!/usr/bin/env python3
"""Installs built story packs into the game's persistent data folder, as the game's download would.

  install_packs.py PACKS_DIR DATA_DIR [--force]

Every download zip of a pack is unpacked into DATA_DIR (its AssetBundles/ folder lands there),
and the base pack's expansion file is unpacked the same way and kept in DATA_DIR/obb/. A pack whose
installed version file already holds the built version is left alone. The pack's version file is
written only after all its archives are in place, so an interrupted install is redone next time.

A pack's zips may write only under DATA_DIR/AssetBundles/, and of the version files only their own
pack's. Every zip of a pack is checked before anything of it is written: entries outside that
folder, links, devices and other special files, another pack's version file, and zips over the
limits below are refused, and then nothing of the pack is written.
"""

import argparse
import filecmp
import json
import os
import shutil
import stat
import sys
import zipfile

VERSION_SUFFIX = "Version.kez"
EXPANSION_FOLDER = "obb"
BUNDLES_FOLDER = "AssetBundles"

# The limits of one zip, far above any pack of ours (the largest asset is a movie of a few tens of
# MB). The same numbers bound the game's own resource-archive reader.
MAX_ENTRY_BYTES = 512 * 1024 * 1024      # one unpacked entry
MAX_ZIP_BYTES = 4 * 1024 * 1024 * 1024   # everything one zip unpacks to
MAX_ENTRIES = 20000                      # entries in one zip
MAX_RATIO = 200                          # unpacked / packed size of an entry above RATIO_FLOOR
RATIO_FLOOR = 1024 * 1024
MAX_VERSION_BYTES = 64 * 1024            # a version file
COPY_CHUNK = 1024 * 1024


class InstallError(Exception):
    pass


def safe_target(root, entry_name):
    """Where a zip entry goes under root; refuses names that would land anywhere else."""
    if (not entry_name or entry_name.startswith(("/", "\\")) or "\\" in entry_name or ":" in entry_name
            or any(part in ("..", "") for part in entry_name.rstrip("/").split("/"))):
        raise InstallError(f"refusing zip entry {entry_name!r}")
    target = os.path.normpath(os.path.join(root, entry_name))
    if os.path.commonpath([os.path.abspath(root), os.path.abspath(target)]) != os.path.abspath(root):
        raise InstallError(f"refusing zip entry {entry_name!r}")
    return target


def check_zip(zip_path, z, version_entry):
    """Refuses a zip that would write outside AssetBundles/ or past the limits; writes nothing."""
    infos = z.infolist()
    if len(infos) > MAX_ENTRIES:
        raise InstallError(f"{zip_path}: {len(infos)} entries, over the limit of {MAX_ENTRIES}")
    total = 0
    seen = set()
    for info in infos:
        name = info.filename
        parts = name.rstrip("/").split("/")
        if parts[0] != BUNDLES_FOLDER or (len(parts) == 1 and not info.is_dir()):
            raise InstallError(f"{zip_path}: entry {name!r} is not under {BUNDLES_FOLDER}/")
        mode = info.external_attr >> 16
        kind = stat.S_IFMT(mode)
        if info.create_system == 3 and kind not in (0, stat.S_IFREG, stat.S_IFDIR):
            what = "a symbolic link" if kind == stat.S_IFLNK else "a device or special file"
            raise InstallError(f"{zip_path}: entry {name!r} is {what}")
        if info.is_dir():
            continue
        if name.lower() in seen:
            raise InstallError(f"{zip_path}: entry {name!r} appears twice")
        seen.add(name.lower())
        if len(parts) == 2 and parts[1].endswith(VERSION_SUFFIX) and name != version_entry:
            raise InstallError(f"{zip_path}: entry {name!r} is another pack's version file")
        if name == version_entry and info.file_size > MAX_VERSION_BYTES:
            raise InstallError(f"{zip_path}: version file of {info.file_size} bytes, over {MAX_VERSION_BYTES}")
        if info.file_size > MAX_ENTRY_BYTES:
            raise InstallError(f"{zip_path}: entry {name!r} unpacks to {info.file_size} bytes, "
                               f"over the limit of {MAX_ENTRY_BYTES}")
        if info.file_size > RATIO_FLOOR and info.file_size > MAX_RATIO * max(info.compress_size, 1):
            raise InstallError(f"{zip_path}: entry {name!r} unpacks {info.file_size // max(info.compress_size, 1)}"
                               f" times its packed size, over the limit of {MAX_RATIO}")
        total += info.file_size
        if total > MAX_ZIP_BYTES:
            raise InstallError(f"{zip_path}: unpacks to more than the limit of {MAX_ZIP_BYTES} bytes")


def copy_entry(z, info, target, bundles):
    """Streams one entry to target through a temporary file; never more than it declares."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    # A folder on the way that is a link (put there by anyone) would carry the write elsewhere.
    real_bundles = os.path.realpath(bundles)
    if os.path.islink(bundles) or os.path.commonpath([real_bundles, os.path.realpath(os.path.dirname(target))]) != real_bundles:
        raise InstallError(f"refusing to write {target}: a folder on its way leads out of {BUNDLES_FOLDER}")
    if os.path.islink(target):
        os.remove(target)
    tmp = target + ".installing"
    written = 0
    with z.open(info) as src, open(tmp, "wb") as dst:
        while True:
            chunk = src.read(COPY_CHUNK)
            if not chunk:
                break
            written += len(chunk)
            if written > info.file_size:
                raise InstallError(f"entry {info.filename!r} holds more than the {info.file_size} bytes it declares")
            dst.write(chunk)
        dst.flush()
        os.fsync(dst.fileno())
    os.replace(tmp, target)


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".installing"
    with open(tmp, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def installed_version(data_dir, pack):
    path = os.path.join(data_dir, "AssetBundles", pack + VERSION_SUFFIX)
    try:
        with open(path, encoding="utf-8") as f:
            return int(json.load(f)["version"])
    except (OSError, ValueError, KeyError, TypeError):
        return None


def check(zip_path, data_dir, version_entry):
    """Everything unpack() would refuse, found before anything is written."""
    with zipfile.ZipFile(zip_path) as z:
        check_zip(zip_path, z, version_entry)
        for info in z.infolist():
            safe_target(data_dir, info.filename)
        if version_entry not in z.namelist():
            raise InstallError(f"{zip_path}: no {version_entry}")
        bad = z.testzip()
        if bad is not None:
            raise InstallError(f"{zip_path}: damaged entry {bad}")


def unpack(zip_path, data_dir, version_entry):
    """Unpacks everything but the version file (after check()); returns the version file's bytes."""
    version_bytes = None
    with zipfile.ZipFile(zip_path) as z:
        check_zip(zip_path, z, version_entry)
        for info in z.infolist():
            target = safe_target(data_dir, info.filename)
            if info.is_dir():
                os.makedirs(target, exist_ok=True)
            elif info.filename == version_entry:
                version_bytes = z.read(info)
            else:
                copy_entry(z, info, target, os.path.join(data_dir, BUNDLES_FOLDER))
    if version_bytes is None:
        raise InstallError(f"{zip_path}: no {version_entry}")
    return version_bytes


def install(packs_dir, data_dir, force=False, say=print):
    with open(os.path.join(packs_dir, "packs.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(data_dir, exist_ok=True)
    installed, skipped = 0, 0
    packs = manifest["packs"]
    for number, pack in enumerate(packs, 1):
        name, version = pack["name"], pack["version"]
        if not force and installed_version(data_dir, name) == version:
            skipped += 1
            continue
        say(f"[{number}/{len(packs)}] installing {name} version {version}: {len(pack['archives'])} archive(s), "
            f"{pack['bytes'] / 1e6:.1f} MB", flush=True)
        version_entry = f"AssetBundles/{name}{VERSION_SUFFIX}"
        version_bytes = None
        zips = [os.path.join(packs_dir, archive["file"]) for archive in pack["archives"]]
        for zip_path in zips:
            check(zip_path, data_dir, version_entry)
        for zip_path in zips:
            version_bytes = unpack(zip_path, data_dir, version_entry)
        write_atomic(os.path.join(data_dir, version_entry), version_bytes)
        installed += 1

    # The expansion file is kept where the game's expansion-file step looks for it.
    expansion = manifest["expansion"]
    obb_dir = os.path.join(data_dir, EXPANSION_FOLDER)
    os.makedirs(obb_dir, exist_ok=True)
    wanted = os.path.basename(expansion)
    for old in os.listdir(obb_dir):
        if old != wanted and old.startswith("patch.") and old.endswith(".obb"):
            os.remove(os.path.join(obb_dir, old))
    target = os.path.join(obb_dir, wanted)
    source = os.path.join(packs_dir, expansion)
    if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
        shutil.copyfile(source, target + ".installing")
        os.replace(target + ".installing", target)

    with open(os.path.join(packs_dir, manifest["toc"]), "rb") as f:
        write_atomic(os.path.join(data_dir, "packsVersionsToc.kez"), f.read())
    say(f"story packs in {data_dir}: {installed} installed, {skipped} already up to date", flush=True)
    return installed


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("packs_dir")
    parser.add_argument("data_dir")
    parser.add_argument("--force", action="store_true", help="unpack every pack even when up to date")
    args = parser.parse_args(argv)
    try:
        install(args.packs_dir, args.data_dir, args.force)
    except (InstallError, OSError, ValueError, KeyError, zipfile.BadZipFile) as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
