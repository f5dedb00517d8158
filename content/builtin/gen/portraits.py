"""The portraits of the four characters: a dark figure against its own place, cut out by a rim of
the character's light, with the thing each one carries (Ostrel's knife, Soryal's bow, Ferrik's
flame, Hemvar's lute). The edges fade out so that the portrait sits on any background.
"""

from . import glyphs
from .common import CHARACTERS, FOG, TAR, Job, Rng, alpha, mix
from .draw import convert, group, out_args, over

W, H = 600, 900

BODY = ("path 'M 40,900 C 60,720 130,646 222,612 L 256,566 L 344,566 L 378,612 "
        "C 470,646 540,720 560,900 Z' rectangle 262,470 338,600")
HEAD = "ellipse 300,420 80,106 0,360"

# Per character: what covers the head, what the figure carries (glyph, box, in front or behind),
# and the lines of its place drawn behind it.
FIGURES = {
    "OSTREL": dict(
        head="path 'M 300,246 C 198,258 168,380 178,470 C 184,544 212,604 244,636 L 356,636 "
             "C 388,604 416,544 422,470 C 432,380 402,258 300,246 Z'",
        face="ellipse 300,446 60,84 0,360",
        eyes=[(278, 438), (322, 438)],
        carry=("knife", (300, 590, 250), "front"),
        scarf="path 'M 232,610 C 270,650 330,650 368,610 L 380,650 C 330,690 270,690 220,650 Z'",
    ),
    "SORYAL": dict(
        head=HEAD + " ellipse 300,398 90,110 0,360",
        braid="path 'M 372,440 C 394,520 386,606 362,690'",
        bow="path 'M 120,250 Q 470,330 520,880' line 120,250 520,880",
    ),
    "FERRIK": dict(
        head=HEAD + " polygon 222,616 176,500 270,586 polygon 378,616 424,500 330,586",
        beard="path 'M 232,452 C 236,560 270,650 300,700 C 330,650 364,560 368,452 C 340,500 260,500 232,452 Z'",
        circlet="path 'M 222,372 Q 300,340 378,372'",
        carry=("fire", (60, 560, 200), "front"),
    ),
    "HEMVAR": dict(
        head=HEAD,
        cap="push graphic-context translate 290,322 rotate -12 ellipse 0,0 116,42 0,360 pop graphic-context",
        feather="path 'M 352,306 C 400,270 440,230 478,170'",
        carry=("lute", (200, 520, 360), "front"),
    ),
}


def place(ch, rng):
    """The lines behind a character: hull ribs, the flats, the observatory's rings, the bell."""
    m = alpha(ch["main"], 0.45)
    kind = ch["motif"]
    if kind == "hulls":
        ribs = " ".join("path 'M %d,900 C %d,600 %d,420 %d,%d'" % (
            x, x + 30, x + 90 + rng.uniform(-10, 10), x + 170, 260 + rng.uniform(-40, 40))
            for x in range(-200, 700, 95))
        return ["-fill", "none", "-stroke", m, "-strokewidth", "7", "-draw", "stroke-linecap round " + ribs]
    if kind == "flats":
        return (["-fill", "none", "-stroke", m, "-strokewidth", "3", "-draw", "line 0,640 600,628"]
                + ["-stroke", alpha(FOG, 0.25), "-strokewidth", "26",
                   "-draw", "stroke-linecap round line -40,700 640,690 line -40,760 640,745"])
    if kind == "observatory":
        stars = " ".join("circle %.0f,%.0f %.0f,%.0f" % (x, y, x, y + r) for x, y, r in (
            (rng.uniform(20, 580), rng.uniform(20, 420), rng.uniform(1.5, 3.5)) for _ in range(40)))
        return (["-fill", "none", "-stroke", m, "-strokewidth", "4",
                 "-draw", "circle 300,420 300,110 circle 300,420 300,60 ellipse 300,420 330,110 0,360",
                 "-fill", alpha(ch["light"], 0.7), "-stroke", "none", "-draw", stars])
    bell = glyphs.draw_args("bell", 330, 40, 300, m, m, m)
    waves = " ".join("path 'M 0,%d C 150,%d 450,%d 600,%d'" % (y, y - 40, y + 40, y) for y in (180, 230, 280))
    return bell + ["-fill", "none", "-stroke", alpha(ch["light"], 0.25), "-strokewidth", "3", "-draw", waves]


def silhouette_parts(fig):
    parts = [BODY, fig["head"]]
    if "beard" in fig:
        parts.append(fig["beard"])
    if "cap" in fig:
        parts.append(fig["cap"])
    return parts


def small_layer(draw_args, blur, q=4):
    """A soft layer made at 1/q of the size and scaled up (blurring big layers is slow)."""
    return group(["-size", "%dx%d" % (W // q, H // q), "xc:none",
                  "-draw", "push graphic-context affine %g,0,0,%g,0,0 %s pop graphic-context" % (1.0 / q, 1.0 / q, draw_args),
                  "-channel", "A", "-blur", "0x%g" % (blur / q), "+channel", "-resize", "%dx%d!" % (W, H)])


def portrait(out, ctx, index):
    ch = CHARACTERS[index]
    fig = FIGURES[ch["name"]]
    rng = Rng("portrait", ch["name"])
    dark_body = mix(TAR, ch["main"], 0.1)
    shapes = " ".join(silhouette_parts(fig))
    braid = "fill none stroke '%%s' stroke-width 30 stroke-linecap round %s" % fig["braid"] if "braid" in fig else ""
    args = (["-size", "300x300", "radial-gradient:%s-%s" % (mix(ch["dark"], ch["main"], 0.45), ch["dark"]),
             "-filter", "Triangle", "-resize", "1200x1200!",
             "-gravity", "center", "-crop", "%dx%d+0-60" % (W, H), "+repage", "-gravity", "northwest"]
            + group(["-size", "%dx%d" % (W, H), "xc:none"] + place(ch, rng)) + over())
    if "bow" in fig:
        args += group(["-size", "%dx%d" % (W, H), "xc:none", "-fill", "none", "-stroke", ch["light"],
                       "-strokewidth", "12", "-draw", "stroke-linecap round " + fig["bow"].split(" line ")[0],
                       "-strokewidth", "2.5", "-draw", "line " + fig["bow"].split(" line ")[1]]) + over()
    carried = glow = None
    if "carry" in fig:
        glyph, box, _ = fig["carry"]
        carried = group(["-size", "%dx%d" % (W, H), "xc:none"]
                        + glyphs.draw_args(glyph, box[0], box[1], box[2], ch["light"], ch["accent"], dark_body))
        parts = glyphs.draw_args(glyph, box[0], box[1], box[2], ch["main"], ch["main"], ch["main"], skip_holes=True)
        glow = small_layer(" ".join(parts[1::2]), 14)
    # The rim: the figure in the character's light, softened and set a little up and to the left,
    # then the dark figure over it.
    rim_mvg = "fill '%s' stroke none %s %s" % (ch["light"], shapes, braid % ch["light"] if braid else "")
    args += small_layer(rim_mvg, 6, q=2) + over(-7, -6)
    args += group(["-size", "%dx%d" % (W, H), "xc:none", "-draw",
                   "fill '%s' stroke none %s %s" % (dark_body, shapes, braid % dark_body if braid else "")]) + over()
    if "face" in fig:
        args += ["-fill", mix(TAR, "#000000", 0.5), "-draw", fig["face"]]
        for x, y in fig["eyes"]:
            args += ["-fill", ch["light"], "-draw", "ellipse %d,%d 7,3 0,360" % (x, y)]
    if "scarf" in fig:
        args += ["-fill", ch["accent"], "-draw", fig["scarf"]]
    for key, width in (("feather", 12), ("circlet", 6)):
        if key in fig:
            args += ["-fill", "none", "-stroke", ch["accent"], "-strokewidth", str(width),
                     "-draw", "stroke-linecap round " + fig[key], "-stroke", "none"]
    if carried:
        args += glow + over() + carried + over()
    # Fog at the feet, and the edges fading out.
    args += group(["-size", "%dx%d" % (W, 300), "gradient:%s-%s" % (alpha(FOG, 0.0), alpha(FOG, 0.35)),
                   "-background", "none", "-gravity", "south", "-extent", "%dx%d" % (W, H),
                   "-gravity", "northwest"]) + over()
    fade = group(["-size", "%dx%d" % (W // 4, H // 4), "xc:black", "-fill", "white",
                  "-draw", "roundrectangle 10,10 %d,%d 15,15" % (W // 4 - 11, H // 4 - 11), "-blur", "0x7",
                  "-resize", "%dx%d!" % (W, H)])
    args += ["-alpha", "set"] + fade + ["-compose", "copy_opacity", "-composite"]
    convert(ctx, args + out_args(out, True))


def jobs():
    return {"Pg/Portrait_%d.png" % i: Job(portrait, i) for i in range(len(CHARACTERS))}

