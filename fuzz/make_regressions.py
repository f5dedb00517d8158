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

    # Node files: Latin-1 bytes read as if they were UTF-8.
    write("node_reader", "latin1_text.xml",
          '<nodefile><node name="n0001"/><story><lang name="eng" text="caf\xe9 cr\xe8me"/>'
          '<lang name="ita" text="perch\xe9"/></story><choices><choice name="0" nextnode="n0002" '
          'animation="0"><lang name="eng" text="Entr\xe9e"/></choice></choices></nodefile>'.encode("latin-1"))

    # The strings file: a broken Italian section beside a sound English one.
    write("strings_reader", "broken_italian_section.xml",
          '<LangXML><eng><s name="main_title">Ashes</s><s name="kez_ach_title_0">First</s></eng>'
          '<ita><s name="main_title">Ceneri</s><s name="main_title">doppio</s></ita></LangXML>')
    # Nesting far deeper than any file of ours, for the JSON readers.
    write("trap_reader", "nesting_100000_deep.json", '{"nodeTrapName":' + "[" * 100000 + "]" * 100000 + "}")
    write("save_records", "nesting_100000_deep.json", '{"campaigns":' + "[" * 100000 + "]" * 100000 + "}")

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


def seeds():
    """Small well-formed archives for the archive fuzzer to start from (fuzz/seeds/)."""
    def seed(name, data):
        os.makedirs(os.path.join(HERE, "seeds", "resource_archive"), exist_ok=True)
        with open(os.path.join(HERE, "seeds", "resource_archive", name), "wb") as f:
            f.write(data)
    png = b"\x89PNG\r\n\x1a\n" + bytes(range(64))
    seed("picture_stored.zip", zip_with([("013.png", png, 0o100644 << 16, False)]))
    seed("text_deflated.zip", zip_with([("notes.txt", b"hello " * 40, None, True)]))
    seed("two_kinds.zip", zip_with([("fx.png", png, None, True), ("fx.ogg", b"OggS" + bytes(40), None, False)]))


if __name__ == "__main__":
    seeds()
    main()
