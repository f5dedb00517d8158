"""The portraits of the four characters, painted in layers: a sky and the character's own place
(Ostrel's stranded hulls under a steel moon, Soryal's salt flats at dawn, Ferrik's observatory
rings lit by his flame, Hemvar's drowned bell in the marsh mist), then the figure in its posture
and costume, lit from one side with a rim of the place's light, the thing it carries, and a brush
texture and grain over all. The edges fade out so that the portrait sits on any background.

Every figure is a list of layers (colour, MVG shapes); the layers marked "body" make the
silhouette that takes the rim light and the key light.
"""

from . import glyphs
from .common import BLOOD, BRASS, CHARACTERS, FOG, GOLD, SALT, TAR, Job, Rng, alpha, mix
from .draw import convert, group, out_args, over

W, H = 600, 900


def rot_ellipse(x, y, rx, ry, deg):
    return ("push graphic-context translate %d,%d rotate %g ellipse 0,0 %d,%d 0,360 pop graphic-context"
            % (x, y, deg, rx, ry))


def stroke(colour, width, path, cap="round"):
    return "fill none stroke '%s' stroke-width %g stroke-linecap %s stroke-linejoin round %s" % (
        colour, width, cap, path)


def fill(colour, shapes):
    return "fill '%s' stroke none %s" % (colour, shapes)


# --- the figures ------------------------------------------------------------------------------

def ostrel(ch):
    cloak = mix(TAR, ch["main"], 0.22)
    fold = alpha(ch["light"], 0.18)
    return dict(key=(470, 260), body=[
        # Hooded and cloaked, leaning into a crouch, the left shoulder dropped toward the viewer.
        "path 'M 50,900 C 70,770 118,650 190,585 C 212,548 222,480 232,424 C 240,336 292,270 344,276 "
        "C 414,286 446,362 434,444 C 428,506 444,566 476,612 C 536,694 566,806 574,900 Z'",
        # The knife arm, forward and low.
        "path 'M 392,598 C 442,636 478,690 484,748 L 440,770 C 428,716 398,676 366,652 Z'",
    ], layers=[
        (fold, stroke(fold, 5, "path 'M 238,520 C 214,640 190,760 180,900' path 'M 300,560 C 292,680 288,800 292,900' "
                      "path 'M 420,560 C 450,660 480,780 500,900' path 'M 360,600 C 380,700 392,800 400,900'")),
        (None, fill("#050607", rot_ellipse(338, 420, 46, 66, -8))),
        (None, fill(ch["light"], "ellipse 322,414 8,3 0,360 ellipse 354,410 8,3 0,360")),
        (None, fill(ch["accent"], "path 'M 290,456 Q 336,486 384,452 L 392,484 Q 336,520 282,488 Z'")),
        (None, fill(mix(ch["accent"], TAR, 0.35), "path 'M 160,704 Q 320,748 486,694 L 494,728 Q 320,786 150,740 Z'")),
        (None, fill(mix(TAR, ch["main"], 0.4), "ellipse 466,760 24,20 0,360")),
        # The knife, blade catching the moon.
        (None, fill(ch["light"], "polygon 458,752 476,760 404,888 394,882")
         + " " + stroke(SALT, 2, "line 470,760 400,884")),
        (None, fill(mix(TAR, BLOOD, 0.5), "polygon 452,734 494,752 488,764 446,746")),
    ], cloak=cloak)


def soryal(ch):
    coat = mix(TAR, ch["main"], 0.3)
    wood = mix("#6b4a2a", SALT, 0.25)
    return dict(key=(120, 300), behind=[
        # The quiver over the right shoulder, fletchings above it.
        fill(mix("#4a3520", TAR, 0.3), "push graphic-context translate 390,540 rotate 18 roundrectangle -26,-150 26,120 10,10 pop graphic-context"),
        fill(SALT, "polygon 372,392 360,350 386,384 polygon 396,392 400,346 410,392 polygon 418,400 436,358 428,404"),
    ], body=[
        # Standing tall into the wind, the coat flaring to the right.
        "path 'M 120,900 C 136,770 174,660 232,618 L 262,566 L 338,566 L 368,618 C 430,652 470,740 488,830 "
        "C 520,850 560,872 596,900 Z'",
        "rectangle 274,500 326,580",
        rot_ellipse(304, 440, 60, 78, 6),
        # The bow arm, out to the left, gripping the bow.
        "path 'M 238,640 C 190,620 140,590 100,560 L 112,528 C 156,548 204,572 250,600 Z'",
    ], layers=[
        (None, stroke(mix(TAR, ch["main"], 0.15), 24, "path 'M 352,420 C 396,480 410,560 440,630'")),
        (None, fill(ch["accent"], "path 'M 236,594 Q 300,636 364,594 L 372,628 Q 300,672 228,628 Z' "
                    "path 'M 352,610 C 400,630 450,640 500,628 L 496,650 C 446,664 396,656 348,640 Z'")),
        (None, stroke(mix("#5a3b20", TAR, 0.2), 16, "line 252,616 430,840")),
        (alpha(ch["light"], 0.16), stroke(alpha(ch["light"], 0.16), 4,
                                          "path 'M 200,700 C 190,780 180,840 176,900' path 'M 420,700 C 440,780 470,840 520,900'")),
        (None, fill(mix(TAR, ch["main"], 0.5), "ellipse 104,544 20,24 0,360")),
        # The longbow and its string.
        (None, stroke(wood, 11, "path 'M 132,150 C 40,400 40,680 140,900'")
         + " " + stroke(alpha(SALT, 0.8), 2, "line 132,150 140,900")),
    ], cloak=coat)


def ferrik(ch):
    robe = mix(TAR, ch["main"], 0.18)
    return dict(key=(110, 250), body=[
        # The robe, wide and heavy, with a tall pointed collar.
        "path 'M 70,900 C 92,770 150,664 222,624 L 252,584 L 348,584 L 378,624 C 450,664 508,770 530,900 Z'",
        "polygon 226,624 180,500 272,590 polygon 374,624 420,500 328,590",
        "ellipse 300,452 62,80 0,360",
        # The raised arm in its wide sleeve, the palm open under the flame.
        "path 'M 224,646 C 170,604 126,520 104,430 L 170,410 C 190,488 222,552 268,596 Z'",
        "ellipse 134,414 28,30 0,360",
    ], layers=[
        (None, fill(mix(TAR, ch["light"], 0.35), "path 'M 234,462 C 238,566 270,652 300,702 C 330,652 362,566 366,462 "
                    "C 338,512 262,512 234,462 Z'")),
        (None, stroke(ch["accent"], 6, "path 'M 232,380 Q 300,348 368,380'") + " "
         + fill(ch["accent"], "circle 300,364 300,356")),
        (None, stroke(ch["accent"], 9, "line 300,704 300,900 path 'M 120,880 Q 300,850 480,880'")),
        (None, stroke(alpha(ch["accent"], 0.7), 3, "circle 300,790 300,760 line 270,790 330,790 line 300,760 300,820")),
        (alpha(ch["light"], 0.15), stroke(alpha(ch["light"], 0.15), 5,
                                          "path 'M 200,720 C 180,800 170,860 166,900' path 'M 400,720 C 420,800 440,860 450,900'")),
    ], carry=("fire", (50, 230, 170)), cloak=robe)


def hemvar(ch):
    doublet = mix(TAR, ch["main"], 0.2)
    cape = mix(TAR, ch["main"], 0.08)
    wood = mix(BRASS, "#5a3a1a", 0.35)
    return dict(key=(480, 300), behind=[
        fill(cape, "path 'M 240,620 C 170,650 120,760 92,900 L 30,900 C 60,760 126,632 226,596 Z'"),
    ], body=[
        # A hip-shot stance: weight on one leg, the shoulders tilted.
        "path 'M 104,900 C 124,764 172,664 236,628 L 264,590 L 340,584 L 368,620 C 434,652 484,760 504,900 Z'",
        rot_ellipse(300, 456, 58, 76, -6),
        # The wide-brimmed hat, cocked to one side.
        rot_ellipse(292, 396, 132, 34, -10),
        "path 'M 232,396 C 236,318 326,300 352,378 Z'",
    ], layers=[
        (None, stroke(ch["accent"], 10, "path 'M 340,372 C 400,330 446,280 486,200'") + " "
         + stroke(ch["light"], 3, "path 'M 350,368 C 408,326 450,278 486,200'")),
        (None, fill(mix(SALT, ch["main"], 0.3), "circle 268,600 268,584 circle 300,606 300,590 circle 332,600 332,584")),
        # The lute across the body: bowl, rose, neck, pegbox, strings, and the hand on them.
        (None, fill(wood, rot_ellipse(256, 764, 112, 82, -34))),
        (None, fill(mix(wood, TAR, 0.7), "circle 270,752 270,722")),
        (None, stroke(mix(wood, TAR, 0.3), 22, "line 300,724 472,560") + " "
         + fill(mix(wood, TAR, 0.3), "polygon 462,566 500,520 516,534 480,578")),
        (None, stroke(alpha(SALT, 0.75), 1.6, "line 210,800 466,556 line 218,808 472,562 line 226,816 478,568")),
        (None, fill(mix(TAR, ch["main"], 0.5), "ellipse 250,790 26,20 0,360")),
    ], cloak=doublet)


FIGURES = {"OSTREL": ostrel, "SORYAL": soryal, "FERRIK": ferrik, "HEMVAR": hemvar}


# --- the places -------------------------------------------------------------------------------

def sky(ch, top, horizon):
    return group(["-size", "%dx%d" % (W, H), "gradient:%s-%s" % (top, horizon)])


def place(ch, rng):
    kind = ch["motif"]
    lit = ch["light"]
    if kind == "hulls":
        args = sky(ch, mix(ch["dark"], "#000000", 0.3), mix(ch["main"], ch["dark"], 0.35))
        args += group(["-size", "%dx%d" % (W // 4, H // 4), "xc:none", "-fill", alpha(lit, 0.5),
                       "-draw", "circle 30,40 30,58", "-channel", "A", "-blur", "0x10", "+channel",
                       "-resize", "%dx%d!" % (W, H)]) + over()
        ribs = " ".join("path 'M %d,760 C %d,560 %d,430 %d,%d'" % (
            x, x + 24, x + 80 + rng.uniform(-12, 12), x + 150, 330 + rng.uniform(-50, 50)) for x in range(-160, 720, 110))
        hull = "path 'M -20,770 C 160,700 440,700 620,770 L 620,900 L -20,900 Z'"
        rain = " ".join("line %d,%d %d,%d" % (x, y, x - 40, y + 140) for x, y in (
            (rng.uniform(0, 700), rng.uniform(-100, 800)) for _ in range(70)))
        args += group(["-size", "%dx%d" % (W, H), "xc:none",
                       "-draw", stroke(mix(ch["dark"], ch["main"], 0.35), 14, ribs),
                       "-draw", stroke(mix(ch["dark"], ch["main"], 0.2), 6, "line 470,760 520,220 line 520,260 600,300"),
                       "-draw", fill(mix(ch["dark"], ch["main"], 0.12), hull),
                       "-draw", stroke(alpha(lit, 0.12), 1.5, rain)]) + over()
        return args
    if kind == "flats":
        args = sky(ch, mix(ch["accent"], ch["dark"], 0.55), mix(SALT, ch["accent"], 0.35))
        ground = group(["-size", "%dx%d" % (W, 260), "gradient:%s-%s" % (mix(SALT, ch["main"], 0.3), mix(ch["main"], ch["dark"], 0.5)),
                        "-background", "none", "-gravity", "south", "-extent", "%dx%d" % (W, H), "-gravity", "northwest"])
        cracks = " ".join("path 'M %d,%d L %d,%d L %d,%d'" % (
            x, y, x + rng.uniform(-60, 60), y + rng.uniform(20, 60), x + rng.uniform(-90, 90), y + rng.uniform(60, 120))
            for x, y in ((rng.uniform(0, 600), rng.uniform(650, 860)) for _ in range(22)))
        birds = " ".join("path 'M %d,%d q 10,-8 20,0 q 10,-8 20,0'" % (x, y) for x, y in (
            (rng.uniform(260, 560), rng.uniform(120, 300)) for _ in range(6)))
        args += ground + over() + group(["-size", "%dx%d" % (W, H), "xc:none",
                                         "-draw", stroke(alpha(ch["dark"], 0.35), 2, cracks),
                                         "-draw", fill(alpha(ch["dark"], 0.55), "path 'M 420,640 C 450,600 540,596 580,640 Z' "
                                                       "line 500,640 506,560"),
                                         "-draw", stroke(alpha(ch["dark"], 0.6), 2.5, birds)]) + over()
        return args
    if kind == "observatory":
        args = sky(ch, mix(ch["dark"], "#000000", 0.2), mix(ch["main"], ch["dark"], 0.55))
        stars = " ".join("circle %.0f,%.0f %.0f,%.0f" % (x, y, x, y + r) for x, y, r in (
            (rng.uniform(20, 580), rng.uniform(20, 480), rng.uniform(1.2, 3.2)) for _ in range(46)))
        embers = " ".join("circle %.0f,%.0f %.0f,%.0f" % (x, y, x, y + r) for x, y, r in (
            (rng.uniform(40, 400), rng.uniform(100, 620), rng.uniform(1.5, 4)) for _ in range(26)))
        args += group(["-size", "%dx%d" % (W, H), "xc:none",
                       "-draw", stroke(alpha(ch["accent"], 0.45), 4, "circle 320,440 320,120 ellipse 320,440 330,110 0,360 "
                                       "ellipse 320,440 120,320 0,360"),
                       "-draw", stroke(alpha(ch["accent"], 0.25), 2, "circle 320,440 320,60"),
                       "-draw", fill(mix(ch["dark"], "#000000", 0.4), "polygon 520,900 548,520 572,518 600,900 "
                                     "push graphic-context translate 556,520 rotate -28 rectangle -9,-130 9,20 pop graphic-context"),
                       "-draw", fill(alpha(SALT, 0.6), stars),
                       "-draw", fill(alpha(ch["light"], 0.85), embers)]) + over()
        return args
    # The marsh: mist, reeds, still water and the drowned bell.
    args = sky(ch, mix(ch["dark"], "#000000", 0.2), mix(ch["main"], ch["dark"], 0.45))
    bell = glyphs.draw_args("bell", 330, 80, 260, alpha(ch["dark"], 0.8), alpha(ch["dark"], 0.8), alpha(ch["dark"], 0.8))
    reeds = " ".join("path 'M %d,900 C %d,%d %d,%d %d,%d'" % (
        x, x + 4, 760, x + rng.uniform(-10, 10), 640, x + rng.uniform(-30, 30), rng.uniform(480, 620))
        for x in (rng.uniform(0, 600) for _ in range(34)))
    water = " ".join("line %d,%d %d,%d" % (x, y, x + rng.uniform(40, 120), y) for x, y in (
        (rng.uniform(0, 560), rng.uniform(640, 880)) for _ in range(26)))
    args += group(["-size", "%dx%d" % (W, H), "xc:none", *bell,
                   "-draw", fill(alpha(mix(ch["main"], ch["dark"], 0.5), 0.6), "rectangle 0,630 600,900"),
                   "-draw", stroke(alpha(ch["light"], 0.22), 2, water),
                   "-draw", stroke(alpha(ch["dark"], 0.75), 4, reeds)]) + over()
    return args


# --- painting ---------------------------------------------------------------------------------

def soft(draw, blur, q=4):
    """A soft layer made at 1/q of the size and scaled up (blurring big layers is slow)."""
    return group(["-size", "%dx%d" % (W // q, H // q), "xc:none",
                  "-draw", "push graphic-context affine %g,0,0,%g,0,0 %s pop graphic-context" % (1.0 / q, 1.0 / q, draw),
                  "-channel", "A", "-blur", "0x%g" % (blur / q), "+channel", "-resize", "%dx%d!" % (W, H)])


def layer(*draws):
    args = ["-size", "%dx%d" % (W, H), "xc:none"]
    for d in draws:
        args += ["-draw", d]
    return group(args)


def portrait(out, ctx, index):
    ch = CHARACTERS[index]
    fig = FIGURES[ch["name"]](ch)
    rng = Rng("portrait", ch["name"])
    body = " ".join(fig["body"])
    args = place(ch, rng)
    # Mist behind the figure, in the place's light.
    args += soft(fill(alpha(ch["light"], 0.16), "ellipse 300,560 240,280 0,360"), 200, q=8) + over()
    for d in fig.get("behind", []):
        args += layer(d) + over()
    # The rim: the silhouette in the place's light, softened, set off toward the key light.
    kx, ky = fig["key"]
    dx, dy = (-6 if kx < 300 else 6), -5
    args += soft(fill(ch["light"], body), 5, q=2) + over(dx, dy)
    args += layer(fill(fig["cloak"], body)) + over()
    # The key light on the figure: a wide glow clipped to the silhouette.
    key = soft(fill(alpha(ch["light"], 0.3), "circle %d,%d %d,%d" % (kx, ky, kx, ky + 260)), 160, q=8)
    args += group(key + layer(fill("#ffffff", body)) + ["-compose", "DstIn", "-composite"]) + over()
    for _, d in fig["layers"]:
        args += layer(d) + over()
    if "carry" in fig:
        glyph, (x, y, size) = fig["carry"]
        shapes = glyphs.draw_args(glyph, x, y, size, ch["main"], ch["main"], ch["main"], skip_holes=True)
        args += soft(" ".join(shapes[1::2]), 40) + over() + soft(" ".join(shapes[1::2]), 12) + over()
        args += group(["-size", "%dx%d" % (W, H), "xc:none"]
                      + glyphs.draw_args(glyph, x, y, size, ch["light"], ch["accent"], mix(TAR, ch["main"], 0.2))) + over()
    # Brush texture: a low-frequency plasma laid over in soft light, then a fine grain.
    args += group(["-seed", str(rng.seed()), "-size", "%dx%d" % (W // 6, H // 6),
                   "plasma:%s-%s" % (mix(ch["main"], "#808080", 0.5), "#7a7a7a"),
                   "-blur", "0x1.2", "-resize", "%dx%d!" % (W, H), "-colorspace", "gray"]) + [
        "-compose", "softlight", "-composite"]
    args += ["-seed", str(rng.seed()), "-attenuate", "0.18", "+noise", "Gaussian"]
    # Fog at the feet, and the edges fading out.
    args += group(["-size", "%dx%d" % (W, 300), "gradient:%s-%s" % (alpha(FOG, 0.0), alpha(FOG, 0.28)),
                   "-background", "none", "-gravity", "south", "-extent", "%dx%d" % (W, H),
                   "-gravity", "northwest"]) + over()
    fade = group(["-size", "%dx%d" % (W // 4, H // 4), "xc:black", "-fill", "white",
                  "-draw", "roundrectangle 10,10 %d,%d 15,15" % (W // 4 - 11, H // 4 - 11), "-blur", "0x7",
                  "-resize", "%dx%d!" % (W, H)])
    args += ["-alpha", "set"] + fade + ["-compose", "copy_opacity", "-composite"]
    convert(ctx, args + out_args(out, True))


def jobs():
    return {"Pg/Portrait_%d.png" % i: Job(portrait, i) for i in range(len(CHARACTERS))}
