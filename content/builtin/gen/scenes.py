"""The full-screen pictures: the loading card, Ossmouth by night (title screen) and at dawn (thank-you
screen), the hall of the Brume Tower (selection screen) and the twenty trophy pictures.

Scenes are painted at half size (960 x 540), where soft shapes cost a quarter of the work, scaled up
to 1920 x 1080, and then get their crisp parts (titles, emblems) at full size.
"""

import math

from . import draw, glyphs
from .common import (ASH, ASH_LIGHT, BLOOD, BRASS, BRONZE, CHARACTERS, EMBER, EMBER_LIGHT, FOG, GOLD, Job,
                     MARSH, RUST, SALT, SOOT, TAR, Rng, alpha, mix)
from .draw import convert, group, out_args, over

W, H = 960, 540
FULL = "1920x1080"


def canvas(colour="none", w=W, h=H):
    return ["-size", "%dx%d" % (w, h), "xc:%s" % colour]


def vertical(top, bottom, w=W, h=H):
    return group(["-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom)])


def plasma_gray(seed, blur=2.0, lo=0, hi=100, w=W, h=H):
    """Soft fractal clouds in grey, at the scene's size."""
    return group(["-seed", str(seed), "-size", "240x135", "plasma:fractal", "-colorspace", "gray",
                  "-blur", "0x%g" % blur, "-auto-level", "-level", "%d%%,%d%%" % (lo, hi),
                  "-filter", "Triangle", "-resize", "%dx%d!" % (w, h)])


def band(y0, y1, w=W, h=H):
    """A grey mask, white in the middle of rows y0..y1 and black outside."""
    half = max(1, (y1 - y0) // 2)
    return group(["-size", "%dx%d" % (w, half), "gradient:black-white",
                  "-size", "%dx%d" % (w, max(1, y1 - y0 - half)), "gradient:white-black", "-append",
                  "-background", "black", "-gravity", "north", "-splice", "0x%d" % y0,
                  "-extent", "%dx%d" % (w, h), "-gravity", "northwest"])


def tinted(colour, mask_args, opacity, w=W, h=H):
    """A layer of one colour whose opacity follows a grey mask."""
    return group(canvas(colour, w, h) + mask_args + ["-alpha", "off", "-compose", "copy_opacity", "-composite",
                                               "-channel", "A", "-evaluate", "multiply", "%g" % opacity,
                                               "+channel"])


def clouds(seed, colour, opacity, y0=0, y1=H, blur=2.0, lo=0, hi=100, w=W, h=H):
    mask = group(plasma_gray(seed, blur, lo, hi, w, h)[1:-1] + band(y0, y1, w, h)
                 + ["-compose", "multiply", "-composite"])
    return tinted(colour, mask, opacity, w, h)


def shape(colour, mvg, blur=0.0, w=W, h=H):
    args = canvas("none", w, h) + ["-fill", colour, "-stroke", "none", "-draw", mvg]
    if blur:
        args += ["-channel", "A", "-blur", "0x%g" % blur, "+channel"]
    return group(args)


def poly(points):
    return "polygon " + " ".join("%.1f,%.1f" % p for p in points)


def spot(x, y, r, colour, strength=1.0):
    """A round glow added onto the picture (screen blend)."""
    r = max(2, int(r))
    return group(["-size", "%dx%d" % (2 * r, 2 * r), "radial-gradient:%s-black" % mix("#000000", colour, strength)]
                 ) + ["-geometry", "+%d+%d" % (x - r, y - r), "-compose", "screen", "-composite"]


def vignette(edge=0.35, w=W, h=H):
    return group(["-size", "256x256", "radial-gradient:white-%s" % mix("#000000", "#ffffff", edge),
                  "-filter", "Triangle", "-resize", "%dx%d!" % (w, h)]) + ["-compose", "multiply", "-composite"]


def upscale():
    return ["-filter", "Triangle", "-resize", FULL + "!"]


def rotate(points, angle, cx, cy):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def hull(x, y, length, tilt):
    """A stranded ship: a hull and the stump of a mast, tilted into the mud."""
    h = length * 0.28
    body = [(x - length / 2, y - h), (x + length / 2, y - h * 1.1), (x + length * 0.38, y), (x - length * 0.34, y)]
    mast = [(x - 2, y - h), (x + 2, y - h), (x + 1, y - h - length * 0.55), (x - 1, y - h - length * 0.55)]
    return poly(rotate(body, tilt, x, y)) + " " + poly(rotate(mast, tilt, x, y))


# ---------------------------------------------------------------------------------------------
# Ossmouth from the flats: the title screen by night, the thank-you screen at dawn.

def ossmouth_layers(rng, dawn):
    sky_top, sky_low = ("#2b2430", "#c98a5a") if dawn else ("#07090d", "#2d3034")
    args = vertical(sky_top, sky_low)[1:-1]
    # The moon by night, the sun's glow at dawn, both low over the sea to the left.
    if dawn:
        args += spot(260, 330, 260, EMBER, 0.55) + spot(260, 330, 90, EMBER_LIGHT, 0.8)
    else:
        args += spot(250, 120, 80, FOG, 0.35) + ["-fill", mix(FOG, SALT, 0.5), "-draw", "circle 250,120 250,97"]
    args += clouds(rng.seed(), ASH if not dawn else "#7a5a58", 0.55, 0, 330, blur=3, lo=35, hi=100) + over()
    horizon = 338
    # The flats: salt, mud and water pools under the cliff.
    args += shape(mix(TAR, ASH, 0.35) if not dawn else mix("#4a3b38", ASH, 0.4),
                  "rectangle 0,%d %d,%d" % (horizon, W, H)) + over()
    args += group(vertical(alpha(ASH_LIGHT if not dawn else EMBER_LIGHT, 0.35), alpha(TAR, 0.9), W, H - horizon)[1:-1]
                  + ["-background", "none", "-gravity", "south", "-extent", "%dx%d" % (W, H),
                     "-gravity", "northwest"]) + over()
    hulls = []
    for i in range(9):
        x = rng.uniform(30, 560)
        y = rng.uniform(horizon + 14, H - 30)
        size = 30 + (y - horizon) * 0.45 + rng.uniform(-8, 8)
        hulls.append(hull(x, y, size, rng.uniform(-18, 18)))
    args += shape(mix(TAR, "#000000", 0.3), " ".join(hulls)) + over()
    # Marsh lights over the pools: small sick-green glows.
    for i in range(6):
        args += spot(int(rng.uniform(40, 560)), int(rng.uniform(horizon + 20, H - 20)), rng.uniform(6, 14), MARSH,
                     0.6 if not dawn else 0.25)
    # The cliff and the grey city on it, the Brume Tower at its top.
    cliff = [(W, H), (455, H)]
    x, y = 455, H
    while y > 350:
        x += rng.uniform(4, 14)
        y -= rng.uniform(8, 26)
        cliff.append((x, max(y, 340)))
    cliff += [(x + 30, 326), (W, 318)]
    args += shape(TAR, poly(cliff)) + over()
    skyline, windows = [(x + 10, 332)], []
    cx = x + 10
    while cx < W:
        wdt = rng.uniform(10, 26)
        hgt = rng.uniform(10, 34)
        top = 328 - hgt
        skyline += [(cx, top), (cx + wdt / 2, top - (rng.uniform(4, 12) if rng.chance(0.5) else 0)),
                    (cx + wdt, top)]
        for k in range(2):
            if rng.chance(0.35 if not dawn else 0.12):
                wx, wy = cx + rng.uniform(2, wdt - 4), top + rng.uniform(4, hgt - 4)
                windows.append((wx, wy))
        cx += wdt
    skyline += [(W, 332)]
    args += shape(mix(TAR, SOOT, 0.5), poly(skyline)) + over()
    for wx, wy in windows:
        args += ["-fill", EMBER_LIGHT, "-draw", "rectangle %.1f,%.1f %.1f,%.1f" % (wx, wy, wx + 2, wy + 3)]
        args += spot(int(wx), int(wy), 6, EMBER, 0.5)
    tx = 800
    tower = [(tx - 26, 334), (tx - 15, 120), (tx + 15, 120), (tx + 26, 334)]
    cage = [(tx - 18, 120), (tx - 14, 92), (tx + 14, 92), (tx + 18, 120)]
    roof = [(tx - 20, 92), (tx, 70), (tx + 20, 92)]
    args += shape(mix(TAR, "#000000", 0.4), poly(tower) + " " + poly(roof)) + over()
    if dawn:
        args += shape(EMBER_LIGHT, poly(cage)) + over() + spot(tx, 106, 120, EMBER, 0.9) + spot(tx, 106, 40, GOLD, 1.0)
    else:
        args += shape(mix(TAR, ASH, 0.25), poly(cage)) + over()
        args += ["-stroke", mix(TAR, ASH, 0.5), "-strokewidth", "1", "-fill", "none",
                 "-draw", "line %d,92 %d,120 line %d,92 %d,120" % (tx - 5, tx - 6, tx + 5, tx + 6), "-stroke", "none"]
    # The Pale: fog rolling in from the flats, thickest along the horizon.
    args += clouds(rng.seed(), FOG, 0.7 if not dawn else 0.35, horizon - 70, horizon + 120, blur=2.5, lo=30) + over()
    args += clouds(rng.seed(), FOG, 0.45 if not dawn else 0.2, horizon + 60, H, blur=3, lo=40) + over()
    args += vignette(0.3)
    return args


def ossmouth(out, ctx, variant):
    rng = Rng("ossmouth", variant)
    dawn = variant == "dawn"
    args = ossmouth_layers(rng, dawn) + upscale()
    if dawn:
        font = ctx.fonts["book_italic"]
        args += draw.shadowed_text(1920, 1080, ctx.fonts["book"], 150, SALT, "fatebook", y=-250, blur=10) + over()
        args += draw.shadowed_text(1920, 1080, font, 64, SALT, "Thank you for playing", y=-80, blur=8) + over()
        args += draw.shadowed_text(1920, 1080, font, 52, ASH_LIGHT, "Grazie per aver giocato", y=10, blur=8) + over()
    convert(ctx, args + out_args(out, False, fast=True))


# ---------------------------------------------------------------------------------------------

def book_lines(cx, cy, w, h):
    """An open book in thin lines: two pages curving from the spine."""
    l, r, t, b = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    mvg = ("stroke-linejoin round path 'M %g,%g C %g,%g %g,%g %g,%g L %g,%g C %g,%g %g,%g %g,%g Z' "
           % (cx, t + h * 0.08, cx - w * 0.18, t - h * 0.04, l + w * 0.12, t - h * 0.02, l, t + h * 0.04,
              l, b, l + w * 0.14, b - h * 0.08, cx - w * 0.16, b - h * 0.04, cx, b + h * 0.06))
    mvg += ("path 'M %g,%g C %g,%g %g,%g %g,%g L %g,%g C %g,%g %g,%g %g,%g Z' "
            % (cx, t + h * 0.08, cx + w * 0.18, t - h * 0.04, r - w * 0.12, t - h * 0.02, r, t + h * 0.04,
               r, b, r - w * 0.14, b - h * 0.08, cx + w * 0.16, b - h * 0.04, cx, b + h * 0.06))
    for i in range(1, 7):
        y = t + h * (0.12 + 0.12 * i)
        mvg += "line %g,%g %g,%g line %g,%g %g,%g " % (l + w * 0.06, y, cx - w * 0.06, y + h * 0.02,
                                                       cx + w * 0.06, y + h * 0.02, r - w * 0.06, y)
    return mvg


def loading(out, ctx):
    """The title card: "fatebook" over an open book crossed by a red thread of fate. Bright lines on
    black: the loader multiplies the picture by a colour that grows from dark to white, so only
    strong contrast reads while it is still dark."""
    rng = Rng("loading")
    thread = []
    for i in range(0, 61):
        t = i / 60.0
        x = 80 + t * 800
        y = 330 + math.sin(t * math.pi * 3.0) * 46 * (1 - abs(t - 0.5)) + rng.uniform(-1.5, 1.5)
        thread.append((x, y))
    # Round joins: with mitred ones this ImageMagick strokes a stray chord across wide open paths.
    thread_mvg = "stroke-linejoin round path 'M " + " L ".join("%.1f,%.1f" % p for p in thread) + "'"
    args = (vertical("#0b0908", "#000000")[1:-1]
            + spot(480, 300, 300, mix(RUST, TAR, 0.4), 0.5)
            + group(canvas() + ["-fill", "none", "-stroke", alpha(GOLD, 0.85), "-strokewidth", "2",
                                "-draw", book_lines(480, 330, 520, 170)]) + over()
            + group(canvas() + ["-fill", "none", "-stroke", BLOOD, "-strokewidth", "5",
                                "-draw", thread_mvg, "-channel", "A", "-blur", "0x4", "+channel"]) + over()
            + group(canvas() + ["-fill", "none", "-stroke", "#d2342a", "-strokewidth", "2.2",
                                "-draw", thread_mvg]) + over()
            + vignette(0.15) + upscale()
            + draw.shadowed_text(1920, 1080, ctx.fonts["book"], 230, SALT, "fatebook", y=-190, blur=14,
                                 shadow=RUST)
            + over()
            + group(["-size", "1920x1080", "xc:none", "-fill", alpha(GOLD, 0.9),
                     "-draw", "rectangle 780,478 1140,481 circle 960,479.5 960,486"]) + over())
    convert(ctx, args + out_args(out, False, fast=True))


def tower_hall(out, ctx):
    """Inside the Brume Tower: dark stone, a tall window full of fog and its shaft of light."""
    rng = Rng("tower_hall")
    win = "path 'M 400,330 L 400,140 Q 400,60 480,60 Q 560,60 560,140 L 560,330 Z'"
    shaft = poly([(400, 150), (560, 150), (760, H), (200, H)])
    args = (vertical("#16130f", "#050404")[1:-1]
            + clouds(rng.seed(), SOOT, 0.8, 0, H, blur=1.2, lo=20) + over()
            # The fog seen through the window, and nowhere else.
            + group(canvas(mix(FOG, TAR, 0.62)) + clouds(rng.seed(), SALT, 0.8, 40, 360, blur=1.5, lo=45) + over()
                    + shape("white", win) + ["-compose", "DstIn", "-composite"]) + over()
            + clouds(rng.seed(), ASH, 0.25, 200, H, blur=2, lo=40) + over()
            + group(canvas() + ["-fill", "none", "-stroke", TAR, "-strokewidth", "7",
                                "-draw", win + " line 480,62 480,330 line 400,200 560,200"]) + over()
            + shape(alpha(FOG, 0.14), shaft, blur=14) + over()
            + shape(alpha(TAR, 0.85), "rectangle 0,430 %d,%d" % (W, H), blur=10) + over())
    # Four small flames along the wall, one in each character's colour.
    for ch, x in zip(CHARACTERS, (110, 290, 670, 850)):
        args += (shape(BRONZE, "rectangle %d,300 %d,318" % (x - 4, x + 4)) + over()
                 + spot(x, 290, 70, ch["main"], 0.5) + spot(x, 292, 12, ch["light"], 0.9))
    args += vignette(0.25) + upscale()
    convert(ctx, args + out_args(out, False, fast=True))


# ---------------------------------------------------------------------------------------------
# The trophy pages: one still life per character, the things of their feats on a ledge in the dark.

# Per character: the colours of the page (ground, glow, the things' colour and accent) and the
# three things, the middle one biggest.
TROPHY_PAGES = {
    "ostrel": dict(index=0, ground="#0b0a09", glow=EMBER, main=EMBER_LIGHT, accent=GOLD,
                   things=("coin", "knife", "candle")),
    "soryal": dict(index=1, ground="#0b0f14", glow="#7f98b0", main=SALT, accent="#9fb8cc",
                   things=("antlers", "bow", "oath")),
    "ferrik": dict(index=2, ground="#120a05", glow=EMBER, main=BRASS, accent=EMBER_LIGHT,
                   things=("look", "star", "fire")),
    "hemvar": dict(index=3, ground="#100b06", glow=GOLD, main=GOLD, accent="#b07a44",
                   things=("coin", "lute", "bell")),
}


def rays(cx, cy, n, r0, r1, rng):
    out = []
    for i in range(n):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / n
        spread = 0.035
        out.append(poly([(cx + r0 * math.cos(a - spread), cy + r0 * math.sin(a - spread)),
                         (cx + r1 * math.cos(a), cy + r1 * math.sin(a)),
                         (cx + r0 * math.cos(a + spread), cy + r0 * math.sin(a + spread))]))
    return " ".join(out)


def trophy_page(out, ctx, who):
    """Painted at a quarter of the size: everything but the things is soft light and shadow."""
    page = TROPHY_PAGES[who]
    ch = CHARACTERS[page["index"]]
    rng = Rng("trophy_page", who)
    w, h = W // 2, H // 2
    cx, cy = 240, 130
    ledge = "rectangle 0,%d %d,%d" % (178, w, h)
    args = (vertical(mix(page["ground"], page["glow"], 0.18), page["ground"], w, h)[1:-1]
            + clouds(rng.seed(), ch["main"], 0.3, 0, 180, blur=2.5, lo=30, w=w, h=h) + over()
            + shape(alpha(page["glow"], 0.22), rays(cx, cy, 16, 20, 330, rng), blur=3, w=w, h=h) + over()
            + spot(cx, cy, 130, page["glow"], 0.55)
            + shape(alpha(mix(page["ground"], "#000000", 0.4), 0.92), ledge, blur=1.5, w=w, h=h) + over()
            + shape(alpha(page["glow"], 0.35), "rectangle 40,177 440,179", blur=2, w=w, h=h) + over()
            + clouds(rng.seed(), FOG, 0.22, 150, h, blur=3, lo=35, w=w, h=h) + over()
            + vignette(0.25, w, h) + upscale())
    # The three things stand on the ledge, each with its glow and its shadow on the wood.
    for thing, (x, size) in zip(page["things"], ((560, 260), (960, 440), (1360, 260))):
        top = int(712 - size * 0.93)  # the glyphs leave a little room at the bottom of their box
        box = (x - size / 2.0, top, size)
        sw, sh = size, int(size * 0.12) + 40
        shadow = group(["-size", "%dx%d" % (sw, sh), "xc:none", "-fill", alpha("#000000", 0.7),
                        "-draw", "ellipse %d,%d %d,%d 0,360" % (sw // 2, sh // 2, size * 0.42, size * 0.06),
                        "-channel", "A", "-blur", "0x8", "+channel"])
        layer = group(["-size", "%dx%d" % (size, size), "xc:none"]
                      + glyphs.draw_args(thing, 0, 0, size, page["main"], page["accent"], page["ground"]))
        args += (shadow + over(x - sw // 2, 716 - sh // 2)
                 + draw.glow(size, thing, (0, 0, size), alpha(page["glow"], 0.8), size * 0.06)
                 + over(int(box[0]), int(top)) + layer + over(int(box[0]), int(top)))
    convert(ctx, args + out_args(out, False, fast=True))


def logo(out, ctx):
    """The title over the main screen: "fatebook" with a thin gold rule and the red thread."""
    w, h = 1200, 360
    thread = "stroke-linejoin round path 'M 300,300 C 420,270 520,330 600,300 C 680,270 780,330 900,300'"
    args = (["-size", "%dx%d" % (w, h), "xc:none"]
            + draw.shadowed_text(w, h, ctx.fonts["book"], 210, SALT, "fatebook", y=-30, blur=10, shadow=TAR) + over()
            + group(["-size", "%dx%d" % (w, h), "xc:none", "-fill", "none", "-stroke", alpha(GOLD, 0.9),
                     "-strokewidth", "2", "-draw", "line 330,258 870,258", "-fill", GOLD, "-stroke", "none",
                     "-draw", "circle 600,258 600,264"]) + over()
            + group(["-size", "%dx%d" % (w, h), "xc:none", "-fill", "none", "-stroke", "#d2342a",
                     "-strokewidth", "3", "-draw", thread]) + over())
    convert(ctx, args + out_args(out, True))


def parchment(out, ctx):
    """Old parchment behind the story text. The book stacks copies of it from top to bottom, so the
    tile is its own mirror image below its middle: its last row is its first."""
    rng = Rng("parchment")
    s, e = 1024, 200  # tile size, width of the darkened left and right edges
    half = ["-size", "256x128", "xc:#cdb991",
            "(", "-seed", str(rng.seed()), "-size", "256x128", "plasma:fractal", "-colorspace", "gray",
            "-blur", "0x0.7", "-auto-level", "+level", "38%,62%", ")",
            "-compose", "soft-light", "-composite",
            "(", "-seed", str(rng.seed()), "-size", "256x128", "plasma:fractal", "-colorspace", "gray",
            "-blur", "0x0.6", "-auto-level", "+level", "84%,100%", ")",
            "-compose", "multiply", "-composite",
            "-filter", "Triangle", "-resize", "%dx%d!" % (s, s // 2)]
    edges = group(["-size", "%dx%d" % (s, e), "gradient:black-white", "-rotate", "-90",
                   "-size", "%dx%d" % (s - 2 * e, s), "xc:white",
                   "(", "-size", "%dx%d" % (s, e), "gradient:white-black", "-rotate", "-90", ")",
                   "+append", "-evaluate", "pow", "0.6", "+level", "55%,100%"])
    args = (group(half + ["(", "+clone", "-flip", ")", "-append"])
            + edges + ["-compose", "multiply", "-composite"])
    convert(ctx, args + out_args(out, False, fast=True))


def jobs():
    j = {
        "Sprites/logo.png": Job(logo),
        "Book/pergamena.png": Job(parchment),
        "Sprites/loading.png": Job(loading),
        "Sprites/013.png": Job(ossmouth, "night"),
        "Sprites/thanks.png": Job(ossmouth, "dawn"),
        "Sprites/SelectionBackground.png": Job(tower_hall),
    }
    for who in TROPHY_PAGES:
        j["Sprites/Trophies/trophy_%s.png" % who] = Job(trophy_page, who)
    return j
