"""The story packs the game downloads, and which pack each asset belongs to.

A pack is named after the characters that use it (always in the order Ferrik, Soryal, Ostrel,
Hemvar), so that an asset shared by several characters is stored and versioned once and every one
of those characters downloads it.
"""

import json
import os

from story import StoryError

# The game's own catalogue (name, kind, number of download archives, in the game's order), kept in
# one file that the game reads too.
CATALOGUE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                              "PacksCatalogue.json")
with open(CATALOGUE_FILE, encoding="utf-8") as _f:
    _CATALOGUE = json.load(_f)
BASE_PACK = _CATALOGUE["basePack"]
PACKS = tuple((p["name"], p["kind"], p["archives"]) for p in _CATALOGUE["packs"])
PACK_ARCHIVES = {name: count for name, _, count in PACKS}
PACK_ARCHIVES[BASE_PACK] = 1
PACK_KINDS = {name: kind for name, kind, _ in PACKS}
PACK_KINDS[BASE_PACK] = "base"

# The order of the characters inside pack names.
NAME_ORDER = ("FERRIK", "SORYAL", "OSTREL", "HEMVAR")
LANG_PART = {"eng": "Eng", "ita": "Ita"}


def _prefix(characters):
    ordered = [c for c in NAME_ORDER if c in characters]
    words = [c.lower() for c in ordered]
    return words[0] + "".join(w.capitalize() for w in words[1:])


def pack_users(pack):
    """The characters whose name the pack's name carries (none for the base pack)."""
    if pack == BASE_PACK:
        return []
    users, rest = [], pack
    for c in NAME_ORDER:
        word = c.lower() if not users else c.capitalize()
        if rest.startswith(word):
            users.append(c)
            rest = rest[len(word):]
    return users


def pack_for(kind, characters, lang=None):
    """The pack of an asset of this kind used by nodes of these characters.

    `characters` is None when some node naming the asset has no character (trophy nodes, "final",
    "gameover"): only the base pack reaches every player, so the asset goes there.
    """
    if not characters:
        return BASE_PACK
    single = len(characters) == 1
    prefix = _prefix(characters)
    if kind == "voice":
        if not single:
            return BASE_PACK  # a narration belongs to one character's narrative pack, or to everyone
        return f"{prefix}OnlyUsed{LANG_PART[lang]}Resources"
    plain = prefix + ("OnlyUsedResources" if single else "UsedResources")
    if kind == "movie":
        movies = plain + "Movies"
        # Not every set of characters has a movies pack (Ostrel has none of its own): the set's
        # other pack is downloaded by exactly the same characters.
        return movies if movies in PACK_ARCHIVES else plain
    if plain not in PACK_ARCHIVES:
        raise StoryError(f"no pack for characters {sorted(characters)}")
    return plain


class Assignment:
    """Every asset that has a source, with its kind, pack and the facts its generator needs."""

    def __init__(self):
        self.assets = {}  # name -> dict(kind, pack, source fields)
        self.warnings = []


def assign(nodes, declarations):
    """Decides the pack of every declared asset and of every voice with text, by usage."""
    result = Assignment()
    users = {}  # asset name -> set of characters, or None once a node of no character names it
    first_user = {}
    for node in nodes:
        result.warnings.extend(node.warnings)
        for name, _role in node.uses:
            first_user.setdefault(name, node)
            if node.character:
                if name not in users:
                    users[name] = {node.character}
                elif users[name] is not None:
                    users[name].add(node.character)
            else:
                users[name] = None

    for name, decl in sorted(declarations.items()):
        if name not in users:
            result.warnings.append(f"{decl.where}: {name} is named by no node; it goes to the base pack")
            chars = None
        else:
            chars = users[name]
        result.assets[name] = {
            "kind": decl.kind,
            "pack": pack_for(decl.kind, chars),
            "description": decl.description,
            "characters": sorted(chars) if chars else [],
        }

    for node in nodes:
        for voice in node.voices:
            if voice.name in declarations:
                raise StoryError(f"{voice.where}: {voice.name} is a voice and must not be declared")
            known = result.assets.get(voice.name)
            if known is not None:
                if known["text"] != voice.text or known["lang"] != voice.lang:
                    result.warnings.append(f"{voice.where}: {voice.name} has another text at "
                                           f"{known['where']}; the first one is used")
                continue
            chars = users.get(voice.name)
            result.assets[voice.name] = {
                "kind": "voice",
                "pack": pack_for("voice", chars, voice.lang),
                "lang": voice.lang,
                "text": voice.text,
                # The narrator's voice follows the character of the node that first reads it.
                "character": first_user[voice.name].character,
                "characters": sorted(chars) if chars else [],
                "where": voice.where,
            }

    for name in sorted(users):
        if name not in result.assets and not name.startswith("voices/"):
            node = first_user[name]
            result.warnings.append(f"node {node.file_name}: {name} is not declared in assets.tsv; "
                                   "no pack holds it")
    return result


def catalogue_json(assignment):
    """The story linter's view: every asset with a source, its pack and kind."""
    return {"assets": {name: {"pack": a["pack"], "kind": a["kind"]}
                       for name, a in sorted(assignment.assets.items())}}

