"""Reads what the story packs are made from: the node files and the asset declarations.

The node files are read with the same rules the game's reader follows (first child of each section
name, attributes carried over from earlier siblings where the game carries them), so that the asset
names found here are exactly the ones the game will ask for.
"""

import os
import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

# Asset names become paths under AssetBundles/ on the player's machine: only this alphabet, with
# at least two parts, can never climb out of that folder or collide with another asset by case.
ASSET_NAME_RE = re.compile(r"^[a-z0-9_]+(/[a-z0-9_]+)+$")

# First part of a name -> (kind, number of parts the game's look-up needs).
NAME_FORMS = {
    "backs": ("picture", 2),
    "layers": ("picture", 3),
    "movies": ("movie", 2),
    "music": ("music", 2),
    "sfx": ("sfx", 3),
    "voices": ("voice", 3),
}
DECLARED_KINDS = ("picture", "movie", "music", "sfx")

CHARACTERS = ("OSTREL", "SORYAL", "FERRIK", "HEMVAR")  # by character index
LANGS = ("eng", "ita")


class StoryError(Exception):
    """A source of the story packs that cannot be used; the message names the file and the fault."""


def check_asset_name(name, where):
    """Returns the kind the name's form stands for; raises StoryError for an unusable name."""
    if not isinstance(name, str) or not ASSET_NAME_RE.match(name):
        raise StoryError(
            f"{where}: unsafe or malformed asset name {name!r} "
            "(lower-case letters, digits and '_', parts separated by '/')")
    parts = name.split("/")
    form = NAME_FORMS.get(parts[0])
    if form is None:
        raise StoryError(f"{where}: asset name {name!r} starts with an unknown folder "
                         f"(one of {', '.join(sorted(NAME_FORMS))})")
    kind, count = form
    if len(parts) != count:
        raise StoryError(f"{where}: asset name {name!r} must have {count} parts for {parts[0]}/")
    if kind == "voice" and parts[1] not in LANGS:
        raise StoryError(f"{where}: voice {name!r} must be under voices/eng/ or voices/ita/")
    return kind


@dataclass
class Declaration:
    name: str
    kind: str
    description: str
    where: str


@dataclass
class Voice:
    name: str
    lang: str
    text: str
    where: str


@dataclass
class NodeInfo:
    file_name: str
    name: str
    character: str  # one of CHARACTERS, or "" for a node of no character
    uses: list = field(default_factory=list)  # (asset name, what names it), in file order
    voices: list = field(default_factory=list)  # Voice records with text
    warnings: list = field(default_factory=list)


def read_assets_tsv(path):
    """Reads content/story/assets.tsv: name TAB kind TAB description; '#' starts a comment line."""
    decls = {}
    with open(path, encoding="utf-8-sig") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            where = f"{path}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 3:
                raise StoryError(f"{where}: expected 3 tab-separated fields (name, kind, description), "
                                 f"found {len(cells)}")
            name, kind, description = (c.strip() for c in cells)
            if kind not in DECLARED_KINDS:
                raise StoryError(f"{where}: unknown kind {kind!r} (one of {', '.join(DECLARED_KINDS)})")
            form_kind = check_asset_name(name, where)
            if form_kind != kind:
                raise StoryError(f"{where}: {name!r} is declared as {kind} but its folder holds {form_kind}")
            if name in decls:
                raise StoryError(f"{where}: {name!r} is declared twice (first at {decls[name].where})")
            if not description:
                raise StoryError(f"{where}: {name!r} has no description")
            decls[name] = Declaration(name, kind, description, where)
    return decls


def _first_child(root, tag):
    for child in root:
        if child.tag == tag:
            return child
    return None


def _bool(value):
    return value is not None and value.strip() in ("true", "1")


def _int(value, default=0):
    try:
        return int(value.strip())
    except (AttributeError, ValueError):
        return default


def _character(value, where, warnings):
    if not value:
        return ""
    upper = value.strip().upper()
    if upper in CHARACTERS:
        return upper
    warnings.append(f"{where}: unknown character {value!r}; its assets go to the base pack")
    return ""


def read_node(path):
    """Reads one node file; returns the assets it names and the voices whose text it holds."""
    file_name = os.path.splitext(os.path.basename(path))[0]
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise StoryError(f"{path}: not well-formed XML: {e}") from None
    node_el = _first_child(root, "node")
    if node_el is None:
        raise StoryError(f"{path}: no <node> element")
    info = NodeInfo(file_name=file_name, name=node_el.get("name", ""),
                    character="")
    info.character = _character(node_el.get("character", ""), path, info.warnings)

    # Backgrounds: the last child named "background" counts; the movie flag is kept from earlier ones.
    back_path, is_movie = "", False
    for child in node_el:
        role = child.get("name")
        if role == "background":
            back_path = child.get("path", "")
            if child.get("movie") is not None:
                is_movie = _bool(child.get("movie"))
        elif role == "layer":
            layer_type = child.get("type", "")
            layer_path = child.get("path", "")
            # Only picture layers load their path; the game refuses the bare folder name.
            if layer_type == "layer" and layer_path and layer_path != "background/Layers":
                info.uses.append((layer_path, "layer"))
    # A trophy page takes its picture from the built-in resources, not from a pack.
    if back_path and not info.name.startswith("t_"):
        info.uses.append((back_path, "movie" if is_movie else "background"))
        expected = "movies/" if is_movie else "backs/"
        if not back_path.startswith(expected):
            info.warnings.append(f"{path}: background {back_path!r} with movie={is_movie} should start "
                                 f"with {expected}")

    story_el = _first_child(root, "story")
    if story_el is None:
        raise StoryError(f"{path}: no <story> element")
    for lang in LANGS:
        text, voice = "", ""
        for child in story_el:
            if child.get("name") != lang:
                continue
            if child.get("voicepath") is not None:
                voice = child.get("voicepath")
            if child.get("text") is not None:
                text = child.get("text")
        _add_voice(info, voice, lang, text, f"{path} (story, {lang})")

    choices_el = _first_child(root, "choices")
    if choices_el is not None:
        for index, choice in enumerate(choices_el):
            for lang in LANGS:
                for child in choice:
                    if child.get("name") == lang:
                        _add_voice(info, child.get("voicepath", ""), lang, child.get("text", ""),
                                   f"{path} (choice {index}, {lang})")

    sound_el = _first_child(root, "soundscape")
    if sound_el is not None:
        group_id = 0
        for group in sound_el:
            if group.get("id") is not None:
                group_id = _int(group.get("id"))
            item_path = ""
            for item in group:
                if item.get("path") is not None:
                    item_path = item.get("path")
                if not item_path:
                    continue
                role = {0: "music", 1: "sfx"}.get(group_id)
                if role is None:
                    continue  # the game plays nothing for other groups
                info.uses.append((item_path, role))
                if not item_path.startswith(role + "/"):
                    info.warnings.append(f"{path}: soundscape group {group_id} plays {item_path!r}, "
                                         f"which should start with {role}/")
    return info


def _add_voice(info, voice, lang, text, where):
    if not voice:
        return
    info.uses.append((voice, "voice"))
    kind = check_asset_name(voice, where)
    if kind != "voice":
        raise StoryError(f"{where}: voicepath {voice!r} must start with voices/")
    if voice.split("/")[1] != lang:
        info.warnings.append(f"{where}: voice {voice!r} is read from the {lang} text")
    if text.strip():
        info.voices.append(Voice(voice, lang, text, where))


def read_nodes(folder):
    """Every node file of the folder, in name order."""
    if not os.path.isdir(folder):
        return []
    names = sorted(n for n in os.listdir(folder) if n.endswith(".xml"))
    return [read_node(os.path.join(folder, n)) for n in names]
