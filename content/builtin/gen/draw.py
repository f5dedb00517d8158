"""Building blocks of the pictures, as ImageMagick argument lists: medallions with a glyph, control
icons that stay readable over any painting, framed plaques for buttons and panels, and the output
settings that keep PNG files byte-for-byte the same from build to build.
"""

from . import glyphs
from .common import (ASH, BRASS, BRONZE, EMBER, EMBER_LIGHT, GOLD, SALT, SOOT, TAR,
                     TAR_LIGHT, alpha, mix, run)


def out_args(path, transparent, fast=False):
    """8-bit RGB or RGBA, no metadata, no time chunks: the same picture gives the same bytes. The
    colour type is set by defines rather than a PNG24:/PNG32: prefix, which takes a slower path.
    fast: a lighter zlib level for full-screen pictures (much less time, a little bigger)."""
    return (["-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:bit-depth=8",
             "-define", "png:color-type=%d" % (6 if transparent else 2)]
            + (["-quality", "41"] if fast else [])
            + [path])


def convert(ctx, args):
    # Settings made inside parentheses (fill, stroke, gravity) stay inside them.
    run([ctx.tools["convert"], "-respect-parentheses"] + [str(a) for a in args])


def group(args):
    return ["("] + list(args) + [")"]


def over(x=0, y=0):
    return ["-geometry", "+%d+%d" % (x, y), "-compose", "over", "-composite"]


def circle_mask(size, inset=0.0):
    c = size / 2.0
    return group(["-size", "%dx%d" % (size, size), "xc:black", "-fill", "white",
                  "-draw", "circle %g,%g %g,%g" % (c, c, c, inset)])


def glyph_layer(size, name, box, main, accent, hole, skip_holes=False):
    """A transparent square of the given size with the glyph in the square box = (x, y, side)."""
    x, y, side = box
    return group(["-size", "%dx%d" % (size, size), "xc:none"]
                 + glyphs.draw_args(name, x, y, side, main, accent, hole, skip_holes))


def glow(size, name, box, colour, radius):
    """The glyph's silhouette in one colour, blurred: a halo to lay under the glyph. Big halos are
    blurred at a quarter of the size and scaled up, which looks the same and costs far less."""
    q = 4 if size >= 200 else 1
    x, y, side = box
    small = max(1, round(size / q))
    return group(glyph_layer(small, name, (x / q, y / q, side / q), colour, colour, colour, skip_holes=True)[1:-1]
                 + ["-channel", "A", "-blur", "0x%g" % max(0.5, radius / q), "-level", "0,60%", "+channel"]
                 + (["-resize", "%dx%d!" % (size, size)] if q > 1 else []))


# Looks of a medallion: ground from centre to rim, rim colour, glyph colour, accent, glow.
MEDALLION = dict(ground=(TAR_LIGHT, TAR), rim=BRONZE, rim_light=BRASS, main=SALT, accent=EMBER,
                 glow=EMBER)


def medallion_args(size, glyph, look=None, glyph_scale=0.56):
    """A round medallion with a glyph, as one parenthesised image."""
    look = dict(MEDALLION, **(look or {}))
    c = size / 2.0
    rim = max(2.0, size * 0.035)
    side = size * glyph_scale
    box = ((size - side) / 2.0, (size - side) / 2.0, side)
    inner, outer = look["ground"]
    hole = mix(inner, outer, 0.4)
    return group(
        ["-size", "%dx%d" % (size, size), "radial-gradient:%s-%s" % (inner, outer)]
        + circle_mask(size, size * 0.02) + ["-alpha", "off", "-compose", "copy_opacity", "-composite"]
        + ["-fill", "none", "-stroke", look["rim"], "-strokewidth", "%g" % rim,
           "-draw", "circle %g,%g %g,%g" % (c, c, c, size * 0.02 + rim / 2)]
        + ["-stroke", look["rim_light"], "-strokewidth", "%g" % (rim * 0.35),
           "-draw", "circle %g,%g %g,%g" % (c, c, c, size * 0.02 + rim * 1.25)]
        + glow(size, glyph, box, alpha(look["glow"], 0.85), size * 0.045) + over()
        + glyph_layer(size, glyph, box, look["main"], look["accent"], hole) + over())


def medallion(ctx, path, size, glyph, look=None, glyph_scale=0.56):
    convert(ctx, medallion_args(size, glyph, look, glyph_scale)[1:-1] + out_args(path, True))


def control_icon(ctx, path, size, glyph, main=SALT, accent=EMBER, halo=TAR, scale=0.74):
    """An icon over the painting: the glyph on a soft dark halo, readable on light and dark ground."""
    side = size * scale
    box = ((size - side) / 2.0, (size - side) / 2.0, side)
    args = (["-size", "%dx%d" % (size, size), "xc:none"]
            + glow(size, glyph, box, alpha(halo, 0.9), size * 0.05) + over()
            + glyph_layer(size, glyph, box, main, accent, alpha(halo, 0.85)) + over())
    convert(ctx, args + out_args(path, True))


# Looks of a plaque by state: ground from top to bottom, frame, inner line, glow of the frame.
PLAQUE = {
    "off": dict(ground=(SOOT, TAR), frame=ASH, line=mix(ASH, TAR, 0.5), glow=None),
    "over": dict(ground=(mix(SOOT, EMBER, 0.12), TAR), frame=EMBER_LIGHT, line=EMBER, glow=EMBER),
    "on": dict(ground=(mix(SOOT, GOLD, 0.22), mix(TAR, BRONZE, 0.25)), frame=GOLD, line=BRASS,
               glow=GOLD),
}


def plaque_args(w, h, state="off", radius=None, frame=None, opacity=0.94, look=None):
    """A framed, rounded plate w x h with a vertical gradient, as one parenthesised image."""
    st = dict(PLAQUE[state], **(look or {}))
    r = radius if radius is not None else min(w, h) * 0.16
    f = frame if frame is not None else max(2.0, min(w, h) * 0.045)
    top, bottom = st["ground"]
    shape = "roundrectangle %g,%g %g,%g %g,%g" % (f / 2 + 1, f / 2 + 1, w - f / 2 - 2, h - f / 2 - 2, r, r)
    args = (["-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom)]
            + group(["-size", "%dx%d" % (w, h), "xc:black", "-fill", "gray%d" % round(opacity * 100),
                     "-draw", shape])
            + ["-alpha", "off", "-compose", "copy_opacity", "-composite"])
    if st["glow"]:
        # Blurred at a quarter of the size and scaled back up: the same soft halo for a tenth of the work.
        q = 4.0
        args += group(["-size", "%dx%d" % (max(1, round(w / q)), max(1, round(h / q))), "xc:none",
                       "-fill", "none", "-stroke", st["glow"], "-strokewidth", "%g" % (f * 2.2),
                       "-draw", "affine %g,0,0,%g,0,0 %s" % (1 / q, 1 / q, shape),
                       "-channel", "A", "-blur", "0x%g" % (f * 1.6 / q), "-evaluate", "multiply", "0.55",
                       "+channel", "-resize", "%dx%d!" % (w, h)]) + over()
    inset = f * 2.4
    inner = "roundrectangle %g,%g %g,%g %g,%g" % (inset, inset, w - inset - 1, h - inset - 1,
                                                   max(1.0, r - inset / 2), max(1.0, r - inset / 2))
    args += ["-fill", "none", "-stroke", st["frame"], "-strokewidth", "%g" % f, "-draw", shape,
             "-stroke", st["line"], "-strokewidth", "%g" % max(1.0, f * 0.35), "-draw", inner]
    return group(args)


def plaque(ctx, path, w, h, state="off", **kw):
    convert(ctx, plaque_args(w, h, state, **kw)[1:-1] + out_args(path, True))


def text_args(font, size, colour, text, gravity="center", x=0, y=0, stroke=None, stroke_width=0,
              kerning=0):
    args = ["-font", font, "-pointsize", "%g" % size, "-gravity", gravity, "-kerning", "%g" % kerning,
            "-stroke", "none"]
    if stroke:
        args += ["-stroke", stroke, "-strokewidth", "%g" % stroke_width, "-fill", colour,
                 "-annotate", "%+d%+d" % (x, y), text, "-stroke", "none"]
    args += ["-fill", colour, "-annotate", "%+d%+d" % (x, y), text, "-gravity", "northwest"]
    return args


def shadowed_text(w, h, font, size, colour, text, shadow=TAR, blur=6.0, gravity="center", x=0, y=0,
                  kerning=0):
    """Text on a soft dark shadow, as one parenthesised transparent image of w x h. On big pictures
    the shadow is made at a quarter of the size and scaled up: blurring is what costs."""
    q = 4 if w * h > 400000 else 1
    sw, sh = max(1, round(w / q)), max(1, round(h / q))
    return group(["-size", "%dx%d" % (w, h), "xc:none"]
                 + group(["-size", "%dx%d" % (sw, sh), "xc:none"]
                         + text_args(font, size / q, shadow, text, gravity, round(x / q), round(y / q),
                                     kerning=kerning / q)
                         + ["-channel", "A", "-morphology", "dilate", "disk:%g" % max(1.0, size * 0.04 / q),
                            "-blur", "0x%g" % max(0.5, blur / q), "+channel", "-resize", "%dx%d!" % (w, h)])
                 + over()
                 + text_args(font, size, colour, text, gravity, x, y, kerning=kerning))
