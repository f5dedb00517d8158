#!/usr/bin/env python3
"""Writes the hand-made hostile inputs of regressions/ (the ones a fuzzer is slow to find by itself).

  python3 fuzz/make_regressions.py

Each file is named after the fault it showed; the inputs the fuzzers found are kept as they came.
"""
import json
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REG = os.path.join(HERE, "regressions")


def write(harness, name, data):
    os.makedirs(os.path.join(REG, harness), exist_ok=True)
    with open(os.path.join(REG, harness, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def system(main, emission=None):
    ps = {"type": "ParticleSystem", "main": main}
    if emission is not None:
        ps["emission"] = emission
    return json.dumps({"name": "fx", "components": [ps, {"type": "UIParticles"}]})


def zip_with(entries):
    """entries: (name, data, external_attr or None, compress)"""
    import io
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        for name, data, attr, compress in entries:
            info = zipfile.ZipInfo(name)
            info.compress_type = zipfile.ZIP_DEFLATED if compress else zipfile.ZIP_STORED
            if attr is not None:
                info.create_system = 3
                info.external_attr = attr
            z.writestr(info, data)
    return buf.getvalue()


def patch_all(data, old, new):
    assert old in data, (old, data)
    return data.replace(old, new)


def main():
    # Templates and particle effects.
    write("template", "max_particles_1e40.json",
          '{"components":[{"type":"ParticleSystem","main":{"maxParticles":1e40}}]}')
    write("template", "scale_1e300.json", '{"rect":{"sizeDelta":[1e300,-1e300],"scale":1e300}}')
    deep = '{"children":[' * 10000 + "{}" + "]}" * 10000
    write("template", "children_10000_deep.json", deep)
    write("particle_effect", "prewarm_duration_1e22.json",
          system({"duration": 1e22, "loop": True, "prewarm": True, "playOnAwake": True}))
    write("particle_effect", "prewarm_duration_100000.json",
          system({"duration": 100000, "loop": True, "prewarm": True, "playOnAwake": True,
                  "startLifetime": 100000}))
    write("particle_effect", "burst_count_2e9.json",
          system({"playOnAwake": True, "maxParticles": 2000000000},
                 {"bursts": [{"time": 0, "count": 2000000000}]}))
    write("particle_effect", "burst_cycles_2e9.json",
          system({"playOnAwake": True}, {"bursts": [{"time": 0, "count": 1, "cycles": 2000000000}]}))
    write("particle_effect", "max_particles_2e9_high_rate.json",
          system({"playOnAwake": True, "maxParticles": 2000000000, "startLifetime": 1000},
                 {"rateOverTime": 100000000}))
    write("particle_effect", "curve_keys_1e40.json",
          system({"playOnAwake": True, "startSize": {"curve": [[0, 1e40], [1e39, -1e40]]},
                  "startColor": [1e40, 0, 0, 1]}))

    # Resource archives.
    png = b"\x89PNG\r\n\x1a\n" + b"picture bytes " * 8
    good = zip_with([("Sprites/013.png", png, None, False)])
    bad_crc = patch_all(good, struct.pack("<I", zlib.crc32(png)), struct.pack("<I", zlib.crc32(png) ^ 1))
    write("resource_archive", "bad_crc.zip", bad_crc)
    small = zip_with([("a.png", b"x" * 20, None, True)])
    claimed = patch_all(small, struct.pack("<I", 20), struct.pack("<I", 500 * 1024 * 1024))
    write("resource_archive", "claimed_size_500mb.zip", claimed)
    link = zip_with([("a.png", "/etc/passwd", (0o120777 << 16), False)])
    write("resource_archive", "symlink_entry.zip", link)
    write("resource_archive", "duplicate_names.zip",
          zip_with([("a.png", png, None, False), ("a.png", png + b"other", None, False)]))
    write("resource_archive", "names_differing_in_case.zip",
          zip_with([("Fog.png", png, None, False), ("fog.PNG", png + b"other", None, False)]))


if __name__ == "__main__":
    main()
