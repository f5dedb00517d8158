"""Zip files whose bytes depend only on their entries: fixed dates and modes, sorted entries.

The media inside are already compressed (PNG, Ogg, WebM), so entries are stored, which also lets
the game read an asset without inflating it.
"""

import io
import json
import os
import zipfile

FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def _info(name, is_dir=False):
    info = zipfile.ZipInfo(name, date_time=FIXED_DATE)
    info.create_system = 3  # unix, so that the modes below are read as such everywhere
    info.compress_type = zipfile.ZIP_STORED
    if is_dir:
        info.external_attr = (0o40755 << 16) | 0x10
    else:
        info.external_attr = 0o100644 << 16
    return info


def zip_bytes(entries, with_folders=False):
    """entries: {path inside the zip: bytes or a file path}. Returns the zip as bytes."""
    buffer = io.BytesIO()
    write_zip(buffer, entries, with_folders)
    return buffer.getvalue()


def write_zip(target, entries, with_folders=False):
    names = set(entries)
    folders = set()
    if with_folders:
        for name in names:
            parts = name.split("/")[:-1]
            for i in range(1, len(parts) + 1):
                folders.add("/".join(parts[:i]) + "/")
    with zipfile.ZipFile(target, "w", zipfile.ZIP_STORED, allowZip64=True) as z:
        for name in sorted(names | folders):
            if name in folders:
                z.writestr(_info(name, True), b"")
                continue
            data = entries[name]
            if isinstance(data, (str, os.PathLike)):
                with open(data, "rb") as f:
                    data = f.read()
            z.writestr(_info(name), data)


def resource_archive(asset_name, media_path, ext):
    """The archive of one asset: exactly one entry, the asset's last name part plus its type."""
    entry = asset_name.split("/")[-1] + "." + ext
    return zip_bytes({entry: media_path})


def version_file_name(pack):
    return f"AssetBundles/{pack}Version.kez"


def version_file_bytes(version):
    return json.dumps({"version": int(version)}, separators=(",", ":")).encode()


def split_into(items, count):
    """Spreads (name, size) items over `count` shares of about equal bytes; deterministic.

    Largest first into the lightest share, ties by name and by share number; each share's items
    come back sorted by name.
    """
    shares = [[] for _ in range(count)]
    totals = [0] * count
    for name, size in sorted(items, key=lambda it: (-it[1], it[0])):
        k = min(range(count), key=lambda i: (totals[i], i))
        shares[k].append(name)
        totals[k] += size
    return [sorted(s) for s in shares]


def write_if_changed(path, data):
    """Writes bytes atomically unless the file already holds them; returns True when written."""
    if os.path.exists(path) and os.path.getsize(path) == len(data):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True
