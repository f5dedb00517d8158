"""The interface pictures: buttons, plates, panels, control icons, choice icons and the help page
pictures. Every function writes one PNG: fn(out, ctx, *args).
"""

from . import draw
from .common import (ASH, ASH_LIGHT, BLOOD, BRASS, BRONZE, CHARACTERS, EMBER, EMBER_LIGHT, GOLD, Job,
                     RUST, SALT, SOOT, TAR, TAR_LIGHT, alpha, mix)
from .draw import convert, group, out_args, over


def transparent_pixel(out, ctx):
    convert(ctx, ["-size", "1x1", "xc:none"] + out_args(out, True))


def light(out, ctx, w, h):
    """A warm glow, brightest in the middle, fading out to nothing at the edges."""
    convert(ctx, ["-size", "%dx%d" % (w, h), "radial-gradient:%s-%s" % (alpha(EMBER_LIGHT, 0.85),
                                                                        alpha(EMBER, 0.0)),
                  "-channel", "A", "-evaluate", "pow", "1.6", "+channel"] + out_args(out, True))


def plate(out, ctx, w, h, state, opacity=0.94):
    draw.plaque(ctx, out, w, h, state, opacity=opacity)


def empty_plate(out, ctx, w, h, state):
    """An empty slot: a thin, dashed frame on a faint ground."""
    colour = {"off": ASH, "over": EMBER_LIGHT, "on": GOLD}[state]
    r = h * 0.16
    convert(ctx, ["-size", "%dx%d" % (w, h), "xc:none",
                  "-fill", alpha(TAR, 0.55), "-stroke", "none",
                  "-draw", "roundrectangle 3,3 %d,%d %g,%g" % (w - 4, h - 4, r, r),
                  "-fill", "none", "-stroke", colour, "-strokewidth", "4",
                  "-draw", "stroke-dasharray 18 12 roundrectangle 4,4 %d,%d %g,%g" % (w - 5, h - 5, r, r)]
            + out_args(out, True))


def panel_back(out, ctx, w, h):
    """A large framed panel with corner studs."""
    studs = []
    for x, y in ((28, 28), (w - 29, 28), (28, h - 29), (w - 29, h - 29)):
        studs += ["-draw", "circle %d,%d %d,%d" % (x, y, x, y + 7)]
    convert(ctx, draw.plaque_args(w, h, "off", radius=36, frame=6, opacity=0.96)[1:-1]
            + ["-fill", BRONZE, "-stroke", BRASS, "-strokewidth", "1.5"] + studs + out_args(out, True))


def panel_blur(out, ctx, w, h):
    """A dark veil over the screen: lighter in the middle so that the panel stands out."""
    convert(ctx, ["-size", "%dx%d" % (w, h), "radial-gradient:%s-%s" % (alpha(TAR, 0.55), alpha(TAR, 0.9))]
            + out_args(out, True))


def control(out, ctx, size, glyph, accent=EMBER):
    draw.control_icon(ctx, out, size, glyph, accent=accent)


def medallion(out, ctx, size, glyph, state="plain", scale=0.56):
    looks = {
        "plain": None,
        "off": dict(rim=ASH, rim_light=mix(ASH, TAR, 0.4), main=ASH_LIGHT, accent=ASH, glow=TAR),
        "on": dict(ground=(mix(SOOT, GOLD, 0.25), TAR), rim=GOLD, rim_light=EMBER_LIGHT, main=SALT,
                   accent=EMBER, glow=EMBER),
        "gold": dict(rim=GOLD, rim_light=EMBER_LIGHT, accent=GOLD, glow=GOLD),
        "death": dict(ground=("#2a0d0a", TAR), rim=RUST, rim_light=BLOOD, main=SALT, accent=BLOOD,
                      glow=BLOOD),
    }
    draw.medallion(ctx, out, size, glyph, looks[state], scale)


def highlight_ring(out, ctx, size):
    c = size / 2.0
    convert(ctx, ["-size", "%dx%d" % (size, size), "xc:none", "-fill", "none", "-stroke", EMBER_LIGHT,
                  "-strokewidth", "%g" % (size * 0.05), "-draw", "circle %g,%g %g,%g" % (c, c, c, size * 0.1),
                  "-channel", "A", "-blur", "0x%g" % (size * 0.03), "+channel",
                  "-stroke", GOLD, "-strokewidth", "%g" % (size * 0.015),
                  "-draw", "circle %g,%g %g,%g" % (c, c, c, size * 0.1)] + out_args(out, True))


def emblem_tab(out, ctx, w, h, glyph, state):
    """A small tab: a plate with an emblem in its middle."""
    side = h * 0.66
    colour = SALT if state == "on" else ASH_LIGHT
    accent = EMBER if state == "on" else ASH
    emblem = group(["-size", "%dx%d" % (w, h), "xc:none"]
                   + draw.glyphs.draw_args(glyph, (w - side) / 2, (h - side) / 2, side, colour, accent, TAR))
    convert(ctx, draw.plaque_args(w, h, state)[1:-1] + emblem + over() + out_args(out, True))


def labelled_plate(out, ctx, w, h, state, text):
    colour = SALT if state in ("on", "Selected") else ASH_LIGHT
    look = "on" if state in ("on", "Selected") else "off"
    convert(ctx, draw.plaque_args(w, h, look)[1:-1]
            + draw.shadowed_text(w, h, ctx.fonts["book_bold"], h * 0.36, colour, text, blur=3) + over()
            + out_args(out, True))


def slider(out, ctx, w, h, part):
    if part == "handle":
        c = w / 2.0
        convert(ctx, ["-size", "%dx%d" % (w, h), "xc:none", "-fill", SOOT, "-stroke", GOLD,
                      "-strokewidth", "%g" % (w * 0.08), "-draw", "circle %g,%g %g,%g" % (c, c, c, w * 0.1),
                      "-fill", EMBER, "-stroke", "none", "-draw", "circle %g,%g %g,%g" % (c, c, c, c - w * 0.12)]
                + out_args(out, True))
        return
    top, bottom = (EMBER_LIGHT, RUST) if part == "fill" else (TAR, SOOT)
    r = h / 2.0
    convert(ctx, ["-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom)]
            + group(["-size", "%dx%d" % (w, h), "xc:black", "-fill", "white",
                     "-draw", "roundrectangle 0,0 %d,%d %g,%g" % (w - 1, h - 1, r, r)])
            + ["-alpha", "off", "-compose", "copy_opacity", "-composite",
               "-fill", "none", "-stroke", alpha(ASH, 0.8), "-strokewidth", "1.5",
               "-draw", "roundrectangle 1,1 %d,%d %g,%g" % (w - 2, h - 2, r - 1, r - 1)]
            + out_args(out, True))


def input_field(out, ctx, w, h):
    draw.plaque(ctx, out, w, h, "off", radius=10, frame=3, opacity=0.9,
                look=dict(ground=(TAR, TAR_LIGHT), frame=BRONZE, line=mix(BRONZE, TAR, 0.6)))


def choice_button(out, ctx, w, h, state):
    """The plate of a choice: dark leather with a frame; a relevant choice has a golden one."""
    look = "on" if state == "relevant" else "off"
    frame = dict(frame=GOLD if state == "relevant" else BRONZE, line=BRASS if state == "relevant" else ASH)
    convert(ctx, draw.plaque_args(w, h, look, radius=28, frame=7, opacity=0.92, look=frame)[1:-1]
            + out_args(out, True))


def choice_help(out, ctx, w, h, kind):
    """A small picture of a choice button: its icon and two lines of text; or several of them."""
    def card(cw, ch, state, glyph):
        side = ch * 0.5
        look = "on" if state == "relevant" else "off"
        frame = dict(frame=GOLD if state == "relevant" else BRONZE)
        return (draw.plaque_args(cw, ch, look, radius=ch * 0.12, frame=4, look=frame)[:-1]
                + draw.medallion_args(int(side), glyph, dict(rim=GOLD) if state == "relevant" else None)
                + over(int((cw - side) / 2), int(ch * 0.1))
                + ["-fill", alpha(ASH_LIGHT, 0.8), "-stroke", "none",
                   "-draw", "roundrectangle %d,%d %d,%d 3,3" % (cw * 0.18, ch * 0.68, cw * 0.82, ch * 0.68 + 7),
                   "-draw", "roundrectangle %d,%d %d,%d 3,3" % (cw * 0.28, ch * 0.8, cw * 0.72, ch * 0.8 + 7),
                   ")"])

    if kind in ("normal", "relevant"):
        convert(ctx, ["-size", "%dx%d" % (w, h), "xc:none"]
                + card(int(w * 0.7), int(h * 0.96), kind, "walk" if kind == "normal" else "key")
                + over(int(w * 0.15), int(h * 0.02)) + out_args(out, True))
        return
    cw, ch = int(w * 0.5), int(h * 0.8)
    arrow = int(h * 0.34)
    convert(ctx, ["-size", "%dx%d" % (w, h), "xc:none"]
            + card(cw, ch, "normal", "look") + ["-channel", "A", "-evaluate", "multiply", "0.45", "+channel"]
            + over(int(w * 0.08), int(h * 0.1))
            + card(cw, ch, "normal", "talk") + ["-channel", "A", "-evaluate", "multiply", "0.45", "+channel"]
            + over(int(w * 0.42), int(h * 0.1))
            + card(cw, ch, "normal", "walk") + over(int(w * 0.25), int(h * 0.1))
            + draw.glyph_layer(arrow, "arrow_left", (0, 0, arrow), SALT, SALT, TAR) + over(0, int((h - arrow) / 2))
            + draw.glyph_layer(arrow, "arrow_right", (0, 0, arrow), SALT, SALT, TAR)
            + over(w - arrow, int((h - arrow) / 2)) + out_args(out, True))


def arrows_help(out, ctx, w, h):
    s = h
    convert(ctx, ["-size", "%dx%d" % (w, h), "xc:none"]
            + draw.medallion_args(s, "arrow_left", glyph_scale=0.5) + over(0, 0)
            + draw.medallion_args(s, "arrow_right", glyph_scale=0.5) + over(w - s, 0) + out_args(out, True))


def characters_help(out, ctx, w, h):
    """The four characters as four medallions in their colours."""
    s = int(min(w / 2.1, h / 1.05 / 1.0) * 0.62)
    args = ["-size", "%dx%d" % (w, h), "xc:none"]
    spots = [(0.08, 0.04), (0.54, 0.04), (0.08, 0.52), (0.54, 0.52)]
    for ch, (fx, fy), glyph in zip(CHARACTERS, spots, ["knife", "bow", "fire", "lute"]):
        look = dict(rim=ch["main"], rim_light=ch["light"], accent=ch["accent"], glow=ch["main"],
                    ground=(mix(ch["dark"], ch["main"], 0.25), ch["dark"]))
        args += draw.medallion_args(s, glyph, look) + over(int(fx * w + (w * 0.38 - s) / 2), int(fy * h))
    convert(ctx, args + out_args(out, True))


def notifier_back(out, ctx, w, h):
    side = int(h * 0.72)
    convert(ctx, draw.plaque_args(w, h, "on", radius=h * 0.2, opacity=0.95)[1:-1]
            + draw.medallion_args(side, "eye", dict(rim=GOLD, accent=GOLD)) + over(int(h * 0.14), int((h - side) / 2))
            + out_args(out, True))


def skill_bars(out, ctx, w, h, index):
    """Four bars, one per skill (might, stealth, lore, charm), filled to the character's level out
    of five. The left third is left free: the brief writes the skill names there."""
    levels = [(3, 5, 2, 2), (3, 4, 3, 2), (1, 1, 5, 3), (2, 2, 3, 5)][index]
    ch = CHARACTERS[index]
    row = h / 4.0
    x0, x1 = int(w * 0.36), int(w * 0.97)
    seg = (x1 - x0) / 5.0
    args = ["-size", "%dx%d" % (w, h), "xc:none"]
    for r, level in enumerate(levels):
        y0, y1 = row * r + row * 0.3, row * r + row * 0.7
        for s in range(5):
            a, b = x0 + seg * s + 3, x0 + seg * (s + 1) - 3
            lit = s < level
            args += ["-fill", alpha(ch["main"] if lit else SOOT, 0.95 if lit else 0.8),
                     "-stroke", ch["light"] if lit else ASH, "-strokewidth", "1.5",
                     "-draw", "roundrectangle %g,%g %g,%g 4,4" % (a, y0, b, y1)]
        args += ["-stroke", alpha(ASH, 0.5), "-strokewidth", "1", "-draw",
                 "line %d,%g %d,%g" % (int(w * 0.02), row * (r + 1) - 1, x1, row * (r + 1) - 1)]
    convert(ctx, args + out_args(out, True))


def char_icon(out, ctx, size, index, portrait):
    """A round icon cut from the character's portrait (its head), in a rim of the character's colour."""
    ch = CHARACTERS[index]
    src = ctx.output(portrait)
    c = size / 2.0
    rim = max(2.0, size * 0.05)
    convert(ctx, [src, "-crop", "360x360+120+250", "+repage", "-resize", "%dx%d!" % (size, size)]
            + draw.circle_mask(size, rim) + ["-alpha", "off", "-compose", "copy_opacity", "-composite",
                                             "-fill", "none", "-stroke", ch["main"], "-strokewidth", "%g" % rim,
                                             "-draw", "circle %g,%g %g,%g" % (c, c, c, rim / 2 + 0.5),
                                             "-stroke", alpha(ch["light"], 0.8), "-strokewidth", "%g" % (rim * 0.3),
                                             "-draw", "circle %g,%g %g,%g" % (c, c, c, rim * 1.2)]
            + out_args(out, True))


def copy_of(out, ctx, rel, size):
    convert(ctx, [ctx.output(rel), "-resize", "%dx%d!" % (size, size)] + out_args(out, True))


CHOICE_ICONS = ["walk", "climb", "descend", "run", "talk", "look", "take", "give", "fire", "knife", "bow",
                "sing", "wait", "hand", "key", "oath"]
DIFFICULTIES = [("Citizen", "lantern"), ("Soldier", "shield"), ("Hero", "sword"), ("Legend", "crown")]


def jobs():
    j = {
        "Menu/Buttons/Alpha0_1x1px.png": Job(transparent_pixel),
        "Menu/Buttons/light.png": Job(light, 640, 160),
        "Menu/Buttons/ButtonBack.png": Job(plate, 560, 112, "off"),
        "Menu/Buttons/ButtonBackOver.png": Job(plate, 560, 112, "over"),
        "Menu/Panels/PanelBack.png": Job(panel_back, 1024, 768),
        "Menu/Panels/PanelBlur.png": Job(panel_blur, 480, 270),
        "Menu/Buttons/ArrowLeft.png": Job(medallion, 128, "arrow_left", "plain", 0.5),
        "Menu/Buttons/ArrowRight.png": Job(medallion, 128, "arrow_right", "plain", 0.5),
        "Menu/Buttons/Close.png": Job(medallion, 96, "close", "plain", 0.46),
        "Menu/Buttons/InfoBtn.png": Job(medallion, 96, "info", "plain", 0.5),
        "Menu/Slider/Track.png": Job(slider, 512, 24, "track"),
        "Menu/Slider/Fill.png": Job(slider, 512, 24, "fill"),
        "Menu/Slider/Handle.png": Job(slider, 56, 56, "handle"),
        "Menu/Panels/InputField.png": Job(input_field, 720, 96),
        "Sprites/ChoiceBtnNormal.png": Job(choice_button, 600, 400, "normal"),
        "Icon_MORTE.png": Job(medallion, 256, "skull", "death", 0.58),
        "Icons/Icons__0006_025.png": Job(copy_of, "Icon_MORTE.png", 128, after=["Icon_MORTE.png"]),
        "Menu/ChoiceVoiceOff.png": Job(medallion, 128, "voice", "off", 0.56),
        "Menu/ChoiceVoiceOn.png": Job(medallion, 128, "voice", "on", 0.56),
        "Sprites/SaveNodeIconOff_nuova.png": Job(control, 128, "quill"),
        "Sprites/RedX.png": Job(control, 128, "cross", BLOOD),
        "Menu/SaveNodeIconHelpX.png": Job(control, 128, "quill_crossed", BLOOD),
        "Menu/Button_option_off.png": Job(control, 128, "gear"),
        "Menu/MenuIconFateHelp1.png": Job(control, 128, "fate"),
        "Menu/Button_booo_off.png": Job(control, 128, "book"),
        "Menu/Button_booo_slashed.png": Job(control, 128, "book_slashed", BLOOD),
        "Menu/ButtonAudioOff.png": Job(control, 128, "audio_off", BLOOD),
        "Menu/ButtonAudioOn.png": Job(control, 128, "audio_on"),
        "Menu/MenuInterfaceSlashedOff.png": Job(control, 128, "menu_slashed", BLOOD),
        "Menu/MenuInterfaceOff.png": Job(control, 128, "menu"),
        "Menu/ChoicesBtn.png": Job(highlight_ring, 128),
        "Menu/ChoicesIcon.png": Job(control, 128, "signpost"),
        "Book/icona15.png": Job(control, 128, "magnifier"),
        "Book/PlayBtn.png": Job(medallion, 128, "play", "plain", 0.46),
        "Book/PauseBtn.png": Job(medallion, 128, "pause", "plain", 0.46),
        "Book/RestartBtn.png": Job(medallion, 128, "restart", "plain", 0.5),
        "Book/SearchBack.png": Job(input_field, 720, 110),
        "Menu/Buttons/lock.png": Job(control, 128, "lock"),
        "Menu/choiceHelp.png": Job(choice_help, 360, 240, "normal"),
        "Menu/choiceImpHelp.png": Job(choice_help, 360, 240, "relevant"),
        "Menu/choiceGenericHelp.png": Job(choice_help, 360, 240, "several"),
        "Sprites/Market_Icon_off.png": Job(medallion, 160, "chest", "plain", 0.56),
        "Menu/ArrowsHelp.png": Job(arrows_help, 192, 96),
        "Menu/MoreHelp.png": Job(characters_help, 256, 160),
        "Menu/Panels/ExplorerIcon.png": Job(medallion, 96, "compass", "gold", 0.62),
        "Menu/Panels/TrophyBtnOff.png": Job(plate, 1100, 150, "off"),
        "Menu/Panels/TrophyBtnOver.png": Job(plate, 1100, 150, "over"),
        "Sprites/Icons_Eyes_for_trophies.png": Job(medallion, 128, "eye", "gold", 0.6),
        "Menu/Panels/NotifierBack.png": Job(notifier_back, 760, 150),
        "Menu/Buttons/SelDiffHighlight.png": Job(highlight_ring, 260),
        "Menu/Buttons/SelModalityBtnOn.png": Job(plate, 440, 120, "on"),
        "Menu/Buttons/SelModalityBtnOff.png": Job(plate, 440, 120, "off"),
        "Menu/Buttons/engSelected.png": Job(labelled_plate, 360, 120, "Selected", "English"),
        "Menu/Buttons/engUnselected.png": Job(labelled_plate, 360, 120, "Unselected", "English"),
        "Menu/Buttons/itaSelected.png": Job(labelled_plate, 360, 120, "Selected", "Italiano"),
        "Menu/Buttons/itaUnselected.png": Job(labelled_plate, 360, 120, "Unselected", "Italiano"),
    }
    for name in CHOICE_ICONS:
        j["Sprites/ChoiceIcons/%s.png" % name] = Job(medallion, 256, name)
    for st in ("Off", "On", "Over"):
        j["Menu/Panels/JourneyBtn%s.png" % st] = Job(plate, 960, 200, st.lower())
        j["Menu/Panels/SlotBtn%s.png" % st] = Job(plate, 960, 170, st.lower())
        j["Menu/Panels/SlotBtnEmpty%s.png" % st] = Job(empty_plate, 960, 170, st.lower())
    for name, glyph in DIFFICULTIES:
        for st in ("On", "Off"):
            j["Menu/Buttons/Difficulty%s%s.png" % (name, st)] = Job(emblem_tab, 280, 96, glyph, st.lower())
            j["Menu/Buttons/SelDiffPanel%s%s.png" % (name, st)] = Job(medallion, 220, glyph, st.lower(), 0.58)
    for i, ch in enumerate(CHARACTERS):
        portrait = "Pg/Portrait_%d.png" % i
        j["Menu/Panels/CharIcons/%s.png" % ch["name"]] = Job(char_icon, 128, i, portrait, after=[portrait])
        j["Pg/InfoPanel/Char_icon_%d.png" % i] = Job(char_icon, 256, i, portrait, after=[portrait])
        j["SchedePG/%d.png" % i] = Job(skill_bars, 640, 256, i)
    return j
