"""The text resources that screens read on their own (difficulty, game mode and character briefs),
taken from the strings file so that every text has one source: the catalogue row names the
section and the key, e.g. "eng/diff_main_text_0".
"""

import os
import xml.etree.ElementTree as ET

from .common import GeneratorError, Job

STRINGS = os.path.join("resources", "LangXML.xml")


def lookup(strings_file, section, key):
    root = ET.parse(strings_file).getroot()
    sec = root.find(section)
    if sec is None:
        raise GeneratorError("%s has no section %s" % (strings_file, section))
    found = [e for e in sec if e.get("name") == key]
    if len(found) != 1:
        raise GeneratorError("%s: section %s has %d entries named %s" % (strings_file, section, len(found), key))
    return "".join(found[0].itertext())


def string_text(out, ctx, section, key):
    """UTF-8 without byte-order mark and without a final newline: the text exactly as the strings
    file has it, so that the screen shows the same words as a string looked up by key."""
    text = lookup(os.path.join(ctx.source_dir, STRINGS), section, key)
    if not text.strip():
        raise GeneratorError("%s/%s is empty" % (section, key))
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def jobs(entries, source_dir):
    j = {}
    for e in entries:
        if e.kind != "text":
            continue
        section, _, key = e.size.partition("/")
        j[e.file] = Job(string_text, section, key, inputs=[os.path.join(source_dir, STRINGS)])
    return j
