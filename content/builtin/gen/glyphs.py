"""The line-art signs drawn on icons, buttons and emblems, in ImageMagick's drawing language.

Every glyph lives in a 100 x 100 box and is a list of parts (role, mode, drawing):
role "main" is drawn in the glyph's colour, "accent" in its accent colour, "hole" in the colour
of what lies under the glyph (eye sockets, key holes); mode "fill" fills the shapes, a number
strokes them with that width (in box units, scaled with the glyph).
"""

import math


def _rot(angle, cx, cy, body):
    return "push graphic-context translate %g,%g rotate %g translate %g,%g %s pop graphic-context" % (
        cx, cy, angle, -cx, -cy, body)


def _poly(points):
    return "polygon " + " ".join("%.2f,%.2f" % p for p in points)


def _star(cx, cy, r_out, r_in, n, turn=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return _poly(pts)


def _gear(cx, cy, r_out, r_in, teeth):
    pitch = 360.0 / teeth
    pts = []
    for i in range(teeth):
        base = pitch * i
        for da, r in ((-0.30, r_in), (-0.18, r_out), (0.18, r_out), (0.30, r_in)):
            a = math.radians(base + da * pitch)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return _poly(pts)


def _ticks(cx, cy, r0, r1, n):
    out = []
    for i in range(n):
        a = math.radians(360.0 * i / n - 90)
        out.append("line %.2f,%.2f %.2f,%.2f" % (cx + r0 * math.cos(a), cy + r0 * math.sin(a),
                                                 cx + r1 * math.cos(a), cy + r1 * math.sin(a)))
    return " ".join(out)


FLAME = ("path 'M 50,10 C 62,30 80,42 76,64 C 73,82 62,90 50,90 C 38,90 26,82 24,64 "
         "C 22,48 34,40 38,26 C 42,36 46,40 48,42 C 50,32 50,20 50,10 Z'")
FLAME_CORE = ("path 'M 50,48 C 58,58 64,68 60,78 C 58,84 54,86 50,86 C 46,86 42,84 40,78 "
              "C 38,70 44,60 50,48 Z'")
EYE_SHAPE = "path 'M 10,50 Q 50,14 90,50 Q 50,86 10,50 Z'"
SKULL = ("path 'M 50,12 C 26,12 16,30 18,48 C 19,58 24,64 30,66 L 30,76 Q 30,81 35,81 L 65,81 "
         "Q 70,81 70,76 L 70,66 C 76,64 81,58 82,48 C 84,30 74,12 50,12 Z'")
SPEAKER = _poly([(12, 38), (28, 38), (50, 18), (50, 82), (28, 62), (12, 62)])
BOOK = ("path 'M 50,28 C 38,20 22,20 8,24 L 8,78 C 22,74 38,74 50,82 C 62,74 78,74 92,78 "
        "L 92,24 C 78,20 62,20 50,28 Z'")
DAGGER = " ".join([
    _poly([(50, 6), (57, 20), (57, 58), (43, 58), (43, 20)]),
    "roundrectangle 30,57 70,64 3,3", "rectangle 45.5,64 54.5,82", "circle 50,87 50,92",
])

GLYPHS = {
    # Choice icons.
    "walk": [
        ("main", "fill", _rot(-12, 36, 66, "ellipse 36,60 8,11 0,360 ellipse 36,77 6,6 0,360 "
                                           "circle 29,45 29,48 circle 34,43 34,46 circle 39,43.5 39,46.2 "
                                           "circle 43.5,46 43.5,48.4")),
        ("main", "fill", _rot(12, 64, 34, "ellipse 64,28 8,11 0,360 ellipse 64,45 6,6 0,360 "
                                          "circle 57,13 57,16 circle 62,11 62,14 circle 67,11.5 67,14.2 "
                                          "circle 71.5,14 71.5,16.4")),
    ],
    "climb": [
        ("main", 6, "line 34,12 34,88 line 66,12 66,88"),
        ("main", 5, "line 34,24 66,24 line 34,40 66,40 line 34,56 66,56 line 34,72 66,72"),
        ("accent", 5, "path 'M 80,34 L 88,22 L 96,34' line 88,22 88,50"),
    ],
    "descend": [
        ("main", 6, "path 'M 8,28 L 28,28 L 28,46 L 48,46 L 48,64 L 68,64 L 68,82 L 92,82'"),
        ("accent", 6, "line 72,12 72,44 path 'M 62,34 L 72,44 L 82,34'"),
    ],
    "run": [
        ("main", 9, "path 'M 24,22 L 50,50 L 24,78' path 'M 50,22 L 76,50 L 50,78'"),
        ("accent", 4, "line 6,38 16,38 line 4,50 18,50 line 6,62 16,62"),
    ],
    "talk": [
        ("main", 5, "path 'M 18,24 Q 18,14 28,14 L 72,14 Q 82,14 82,24 L 82,54 Q 82,64 72,64 "
                    "L 46,64 L 28,82 L 32,64 L 28,64 Q 18,64 18,54 Z'"),
        ("accent", "fill", "circle 36,39 36,44 circle 50,39 50,44 circle 64,39 64,44"),
    ],
    "look": [
        ("main", 5, EYE_SHAPE),
        ("main", "fill", "circle 50,50 50,66"),
        ("hole", "fill", "circle 50,50 50,57"),
        ("accent", "fill", "circle 56,44 56,47.5"),
    ],
    "take": [
        ("main", 5, "path 'M 30,52 Q 20,90 50,90 Q 80,90 70,52 Z' line 36,52 64,52"),
        ("accent", 6, "line 50,8 50,42 path 'M 39,31 L 50,42 L 61,31'"),
    ],
    "give": [
        ("main", "fill", "path 'M 6,60 L 52,60 C 60,60 68,56 76,50 L 86,43 C 91,40 95,46 91,51 "
                         "L 72,72 C 66,78 58,82 48,82 L 6,82 Z'"),
        ("hole", 2, "line 30,66 54,66"),
        ("accent", 5, "circle 50,30 50,43"),
        ("accent", 2.5, "circle 50,30 50,36 line 26,14 31,19 line 74,14 69,19"),
    ],
    "fire": [
        ("main", "fill", FLAME),
        ("accent", "fill", FLAME_CORE),
    ],
    "knife": [
        ("main", "fill", _rot(40, 50, 50, DAGGER)),
        ("hole", 2, _rot(40, 50, 50, "line 50,20 50,54")),
    ],
    "bow": [
        ("main", 6, "path 'M 30,10 Q 80,50 30,90'"),
        ("main", 2, "line 30,10 30,90"),
        ("accent", 4, "line 14,50 84,50"),
        ("accent", "fill", _poly([(92, 50), (78, 42), (78, 58)])),
        ("accent", 3, "line 14,50 8,43 line 14,50 8,57 line 21,50 15,43 line 21,50 15,57"),
    ],
    "sing": [
        ("main", "fill", _rot(-20, 32, 74, "ellipse 32,74 11,8 0,360")),
        ("main", "fill", _rot(-20, 70, 64, "ellipse 70,64 11,8 0,360")),
        ("main", "fill", "rectangle 38,24 43.5,73 rectangle 76,14 81.5,63"),
        ("main", "fill", _poly([(38, 24), (81.5, 14), (81.5, 27), (38, 37)])),
    ],
    "wait": [
        ("main", 6, "line 22,10 78,10 line 22,90 78,90"),
        ("main", 4.5, "path 'M 30,12 L 30,24 Q 30,40 47,50 Q 30,60 30,76 L 30,88 "
                      "M 70,12 L 70,24 Q 70,40 53,50 Q 70,60 70,76 L 70,88'"),
        ("accent", "fill", "path 'M 36,28 L 64,28 Q 60,40 50,46 Q 40,40 36,28 Z' "
                           "path 'M 37,86 Q 50,64 63,86 Z'"),
        ("accent", 1.6, "line 50,46 50,78"),
    ],
    "hand": [
        ("main", "fill", "roundrectangle 32,46 70,88 12,12 roundrectangle 32,20 41.5,58 4.5,4.5 "
                         "roundrectangle 42.5,12 52,58 4.5,4.5 roundrectangle 53,15 62.5,58 4.5,4.5 "
                         "roundrectangle 63.5,24 71.5,58 4,4"),
        ("main", "fill", _rot(-38, 28, 66, "roundrectangle 23,48 33,78 5,5")),
    ],
    "key": [
        ("main", 7, "circle 28,50 28,66 line 44,50 90,50"),
        ("main", 6, "line 78,50 78,66 line 88,50 88,62 line 66,50 66,60"),
        ("accent", "fill", "circle 28,50 28,55"),
    ],
    "oath": [
        ("main", "fill", "path 'M 18,90 L 24,60 Q 50,50 76,60 L 82,90 Z'"),
        ("hole", 2.5, "line 50,64 50,84 line 42,72 58,72"),
        ("accent", "fill", "path 'M 50,6 C 58,20 66,28 66,38 C 66,48 58,54 50,54 C 42,54 34,48 34,38 "
                           "C 34,28 42,20 50,6 Z'"),
    ],
    # Death, trophies and marks.
    "skull": [
        ("main", "fill", SKULL),
        ("hole", "fill", "ellipse 38,46 8.5,9.5 0,360 ellipse 62,46 8.5,9.5 0,360 "
                         + _poly([(50, 54), (44.5, 65), (55.5, 65)])),
        ("hole", 2.4, "line 40,72 40,81 line 47,72 47,81 line 53,72 53,81 line 60,72 60,81"),
    ],
    "eye": [
        ("main", 6, EYE_SHAPE),
        ("accent", "fill", "circle 50,50 50,67"),
        ("hole", "fill", "circle 50,50 50,58"),
        ("main", "fill", "circle 56,44 56,48"),
        ("main", 3, "line 50,6 50,16 line 24,14 30,22 line 76,14 70,22"),
    ],
    "lock": [
        ("main", 7, "path 'M 34,46 L 34,32 Q 34,13 50,13 Q 66,13 66,32 L 66,46'"),
        ("main", "fill", "roundrectangle 22,44 78,90 8,8"),
        ("hole", "fill", "circle 50,62 50,69 rectangle 46.5,62 53.5,79"),
    ],
    "quill": [
        ("main", "fill", "path 'M 84,8 C 52,14 30,40 26,72 L 34,68 C 52,60 70,42 84,8 Z'"),
        ("hole", 1.8, "path 'M 76,18 C 56,32 40,50 30,68'"),
        ("main", 3, "line 27,72 17,90"),
        ("accent", 4, "line 36,90 90,90"),
    ],
    "cross": [
        ("accent", 12, "line 22,22 78,78 line 78,22 22,78"),
    ],
    "gear": [
        ("main", "fill", _gear(50, 50, 44, 33, 9)),
        ("hole", "fill", "circle 50,50 50,64"),
        ("main", "fill", "circle 50,50 50,60"),
        ("hole", "fill", "circle 50,50 50,55"),
    ],
    "fate": [
        ("main", 5, "circle 50,50 50,15"),
        ("accent", 3, _ticks(50, 50, 37, 46, 12)),
        ("main", 2, "circle 50,50 50,22"),
    ],
    "book": [
        ("main", 4.5, BOOK + " line 50,28 50,82"),
        ("main", 2.2, "line 16,36 42,36 line 16,46 42,46 line 16,56 42,56 line 16,66 38,66 "
                      "line 58,36 84,36 line 58,46 84,46 line 58,56 84,56 line 58,66 80,66"),
    ],
    "book_slashed": [
        ("main", 4.5, BOOK + " line 50,28 50,82"),
        ("main", 2.2, "line 16,36 42,36 line 16,46 42,46 line 58,36 84,36 line 58,46 84,46"),
        ("accent", 8, "line 12,90 88,10"),
    ],
    "audio_on": [
        ("main", "fill", SPEAKER),
        ("accent", 5, "path 'M 62,36 Q 70,50 62,64' path 'M 72,26 Q 86,50 72,74'"),
    ],
    "audio_off": [
        ("main", "fill", SPEAKER),
        ("accent", 6, "line 62,38 86,62 line 86,38 62,62"),
    ],
    "menu": [
        ("main", "fill", "roundrectangle 18,24 82,33 4,4 roundrectangle 18,45.5 82,54.5 4,4 "
                         "roundrectangle 18,67 82,76 4,4"),
    ],
    "menu_slashed": [
        ("main", "fill", "roundrectangle 18,24 82,33 4,4 roundrectangle 18,45.5 82,54.5 4,4 "
                         "roundrectangle 18,67 82,76 4,4"),
        ("accent", 8, "line 12,88 88,12"),
    ],
    "signpost": [
        ("main", "fill", "rectangle 46.5,14 53.5,92"),
        ("main", "fill", _poly([(53, 20), (80, 20), (90, 30), (80, 40), (53, 40)])),
        ("accent", "fill", _poly([(47, 46), (20, 46), (10, 56), (20, 66), (47, 66)])),
    ],
    "voice": [
        ("main", "fill", "path 'M 40,12 C 58,12 66,28 64,44 L 71,58 L 62,60 L 62,70 C 62,76 58,78 52,78 "
                         "L 44,78 L 44,90 L 18,90 L 18,70 C 8,62 5,50 7,38 C 9,22 22,12 40,12 Z'"),
        ("accent", 4.5, "path 'M 76,40 Q 81,50 76,60' path 'M 85,31 Q 94,50 85,69'"),
    ],
    "magnifier": [
        ("main", 7, "circle 42,42 42,66"),
        ("accent", 11, "line 60,60 86,86"),
    ],
    "play": [("main", "fill", _poly([(30, 18), (82, 50), (30, 82)]))],
    "pause": [("main", "fill", "roundrectangle 26,18 43,82 3,3 roundrectangle 57,18 74,82 3,3")],
    "restart": [
        ("main", 8, "path 'M 76,38 A 30,30 0 1 0 80,56'"),
        ("main", "fill", _poly([(62, 36), (84, 18), (88, 44)])),
    ],
    "arrow_left": [("main", 10, "path 'M 62,16 L 30,50 L 62,84'")],
    "arrow_right": [("main", 10, "path 'M 38,16 L 70,50 L 38,84'")],
    "close": [("main", 9, "line 26,26 74,74 line 74,26 26,74")],
    "info": [("main", "fill", "circle 50,24 50,32 roundrectangle 43,40 57,84 4,4")],
    "chest": [
        ("main", 5, "rectangle 14,44 86,86 path 'M 14,44 Q 14,22 50,22 Q 86,22 86,44'"),
        ("main", 3, "line 14,58 86,58"),
        ("accent", "fill", "roundrectangle 43,38 57,58 2,2"),
    ],
    "compass": [
        ("main", 3, "circle 50,50 50,20"),
        ("main", "fill", _star(50, 50, 44, 9, 4)),
        ("accent", "fill", _poly([(50, 6), (58, 42), (50, 50), (42, 42)])),
    ],
    "lantern": [
        ("main", 4, "circle 50,10 50,15"),
        ("main", "fill", _poly([(32, 24), (68, 24), (60, 15), (40, 15)]) + " rectangle 28,76 72,86"),
        ("main", 5, "roundrectangle 33,24 67,76 4,4 line 50,24 50,76"),
        ("accent", "fill", "ellipse 50,54 7,14 0,360"),
    ],
    "shield": [
        ("main", 6, "path 'M 50,8 L 84,20 L 80,56 C 76,74 62,84 50,92 C 38,84 24,74 20,56 L 16,20 Z'"),
        ("accent", 6, "line 50,24 50,78 line 28,44 72,44"),
    ],
    "sword": [
        ("main", "fill", _poly([(50, 4), (56.5, 16), (56.5, 64), (43.5, 64), (43.5, 16)])),
        ("main", "fill", "roundrectangle 26,63 74,70 3,3 rectangle 45.5,70 54.5,86 circle 50,90 50,95"),
        ("hole", 2, "line 50,16 50,60"),
    ],
    "crown": [
        ("main", "fill", _poly([(12, 70), (16, 28), (33, 50), (50, 18), (67, 50), (84, 28), (88, 70)])
         + " rectangle 12,72 88,84"),
        ("hole", "fill", "circle 32,78 32,81 circle 50,78 50,81 circle 68,78 68,81"),
        ("accent", "fill", "circle 16,26 16,31 circle 50,16 50,21 circle 84,26 84,31"),
    ],
    "bell": [
        ("main", "fill", "path 'M 50,14 C 35,14 27,26 27,42 L 27,62 L 16,76 L 84,76 L 73,62 L 73,42 "
                         "C 73,26 65,14 50,14 Z'"),
        ("main", 4, "circle 50,10 50,15"),
        ("accent", "fill", "circle 50,84 50,91"),
    ],
    "star": [
        ("main", "fill", _star(62, 38, 26, 11, 5)),
        ("accent", 4, "line 12,88 40,60 line 8,72 28,52 line 28,94 48,74"),
    ],
    "hull": [
        ("main", "fill", _rot(12, 50, 60, _poly([(8, 56), (92, 56), (78, 80), (22, 80)]))),
        ("main", 4, _rot(12, 50, 60, "line 50,12 50,56 line 30,24 50,20")),
        ("accent", 3, _rot(12, 50, 60, "path 'M 52,18 Q 70,30 56,48'")),
    ],
    "coin": [
        ("accent", 6, "circle 50,50 50,18"),
        ("accent", 2.5, "circle 50,50 50,27"),
        ("main", "fill", "path 'M 56,34 A 16,16 0 1 0 56,66 A 12,12 0 1 1 56,34 Z'"),
    ],
    "candle": [
        ("main", "fill", "roundrectangle 38,42 62,90 3,3 path 'M 38,50 Q 34,62 38,66 Z'"),
        ("accent", "fill", "path 'M 50,8 C 56,18 60,26 58,32 C 57,37 54,40 50,40 C 46,40 43,37 42,32 "
                           "C 40,26 44,18 50,8 Z'"),
        ("main", 2, "line 50,40 50,44"),
    ],
    "antlers": [
        ("main", 5, "path 'M 46,58 C 38,48 28,38 24,12' path 'M 54,58 C 62,48 72,38 76,12' "
                    "line 33,38 16,34 line 28,26 14,18 line 67,38 84,34 line 72,26 86,18"),
        ("main", "fill", _poly([(38, 54), (62, 54), (55, 90), (45, 90)])),
        ("hole", "fill", "circle 45,64 45,66.5 circle 55,64 55,66.5"),
    ],
    "lighthouse": [
        ("main", "fill", _poly([(41, 32), (59, 32), (66, 90), (34, 90)]) + " "
         + _poly([(38, 19), (62, 19), (50, 8)])),
        ("accent", "fill", "rectangle 42,20 58,31"),
        ("accent", 3, "line 64,24 92,14 line 64,28 94,32 line 36,24 8,14 line 36,28 6,32"),
        ("hole", 3, "line 36.5,56 63.5,56 line 35,72 65,72"),
    ],
    "lute": [
        ("main", "fill", "ellipse 40,64 24,22 0,360"),
        ("main", "fill", _poly([(52, 50), (78, 16), (84, 21), (58, 55)])),
        ("main", "fill", _poly([(76, 14), (86, 6), (92, 12), (84, 22)])),
        ("hole", "fill", "circle 42,60 42,67"),
        ("hole", 1.2, "line 34,72 81,18 line 38,75 84,21"),
    ],
    "four": [
        ("main", "fill", "circle 28,30 28,44 circle 72,30 72,44"),
        ("accent", "fill", "circle 28,72 28,86 circle 72,72 72,86"),
    ],
}


def parts(name):
    if name not in GLYPHS:
        raise KeyError("no glyph named " + name)
    return GLYPHS[name]


def draw_args(name, x, y, size, main, accent, hole, skip_holes=False):
    """ImageMagick arguments that draw glyph name into the square (x, y, size) of the image."""
    s = size / 100.0
    args = []
    for role, mode, body in parts(name):
        if role == "hole" and skip_holes:
            continue
        colour = {"main": main, "accent": accent, "hole": hole}[role]
        if mode == "fill":
            style = "fill '%s' stroke none" % colour
        else:
            style = ("fill none stroke '%s' stroke-width %g stroke-linecap round stroke-linejoin round"
                     % (colour, mode))
        args += ["-draw", "push graphic-context affine %g,0,0,%g,%g,%g %s %s pop graphic-context"
                 % (s, s, x, y, style, body)]
    return args

GLYPHS["quill_crossed"] = GLYPHS["quill"] + [("accent", 10, "line 30,30 78,78 line 78,30 30,78")]
