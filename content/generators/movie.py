"""Short movies (1280x720 WebM, VP8 + Vorbis) made of painted layers, a camera and a soundtrack.

The pictures and the sound come from the picture and effect generators with the same description,
so a movie looks and sounds like the place it shows; violent words (collapse, quake, fall...) shake
the camera and end it in a fade to black. Things the words say fall (a staircase collapsing, a
telescope tumbling) are painted as layers of their own, over a background without them, and ffmpeg
moves each one: it holds, then drops with gravity and turns as it goes.
"""

import os
import re

import pictures
import sfx
from common import Rng, has_any, run, words

EXT = "webm"
SECONDS = 6.0  # unless the description says "N seconds"
FPS = 25
# things that can fall: (words, the layer's own description, when it goes as a share of the movie,
# turn in radians per s^2, drift in px/s, fall in px/s^2)
FALLING = (
    ({"staircase", "stairs", "stair"}, "black staircase stairs climbing from the left, transparent overlay",
     0.3, 0.06, -20, 70),
    ({"telescope", "spyglass"}, "huge brass telescope, transparent overlay", 0.45, 0.45, 60, 110),
)
SHAKY = {"collapse", "collapsing", "collapses", "earthquake", "quake", "falling", "fall", "explosion",
         "battle", "crash", "shaking", "rumble", "avalanche", "storm"}


def generate(asset, out_path, tmp_dir):
    name, description = asset["name"], asset["description"]
    tokens = words(description)
    rng = Rng("movie", name)
    said = re.search(r"(\d+(?:\.\d+)?)\s*(?:s|secs?|seconds?)\b", description.lower())
    seconds = min(20.0, max(3.0, float(said.group(1)))) if said else SECONDS
    still = os.path.join(tmp_dir, "still.png")
    sound = os.path.join(tmp_dir, "sound.wav")
    sound_words = description if has_any(tokens, {w for v, _ in sfx.BEDS for w in v}) else description + ", rumble"
    # a movie's soundtrack plays in the music's place, at the music's loudness
    sfx.generate({"name": name, "description": sound_words, "seconds": seconds, "loop": False, "loudness": "music"},
                 sound, tmp_dir)

    frames = int(seconds * FPS)
    zoom_speed = rng.uniform(0.0006, 0.0012)
    drift = rng.uniform(-0.3, 0.3)
    shaky = has_any(tokens, SHAKY)
    shake = "(8+on/10)*sin(on*2.3)" if shaky else "0"
    falling = [f for f in FALLING if shaky and has_any(tokens, f[0])]
    if falling:
        # the still without the falling things, which become layers of their own
        scene_words = ", ".join(part for part in description.split(",")
                                if not any(w in words(part) for f in falling for w in f[0]))
        scene_words = scene_words.replace("observatory", "cliff tower")  # seen from outside, on its cliff
        pictures.generate({"name": name, "description": scene_words}, still, tmp_dir)
    else:
        pictures.generate({"name": name, "description": description}, still, tmp_dir)
    zoompan = (f"zoompan=z='1+{zoom_speed:.5f}*on':d=1:fps={FPS}:s=1280x720:"
               f"x='iw/2-(iw/zoom/2)+{drift:.3f}*on+{shake}':y='ih/2-(ih/zoom/2)+{shake}/2'")
    inputs = ["-i", still]
    # the still is decoded once and repeated, not read again for every frame
    graph = [f"[0:v]scale=1280:720,loop=loop={frames - 1}:size=1:start=0,setpts=N/{FPS}/TB[bg0]"]
    last = "bg0"
    for k, (_, layer_words, share, turn, sideways, gravity) in enumerate(falling, 1):
        layer = os.path.join(tmp_dir, f"falling{k}.png")
        pictures.generate({"name": f"layers/{name}/part{k}", "description": layer_words}, layer, tmp_dir)
        inputs += ["-i", layer]
        t0 = seconds * share
        since = f"max(0,t-{t0:.2f})"
        graph.append(f"[{k}:v]format=rgba,scale=1280:720,loop=loop={frames - 1}:size=1:start=0,"
                     f"setpts=N/{FPS}/TB,rotate=a='{turn:.3f}*{since}*{since}':c=none[l{k}]")
        graph.append(f"[{last}][l{k}]overlay=x='{sideways}*{since}':y='{gravity}*{since}*{since}+"
                     f"if(gt(t,{t0:.2f}),0,3*sin(t*17))':eval=frame:format=auto[bg{k}]")
        last = f"bg{k}"
    # the camera moves over the whole scene, falling things and all
    graph.append(f"[{last}]{zoompan},fade=t=in:st=0:d=0.8,fade=t=out:st={seconds - 1.0:.2f}:d=1.0,format=yuv420p[v]")
    sound_input = len(falling) + 1
    run(["ffmpeg", "-v", "error", "-nostdin", "-y", "-filter_threads", "1", "-filter_complex_threads", "1",
         "-threads", "1"] + inputs +
        ["-i", sound, "-filter_complex", ";".join(graph), "-map", "[v]", "-map", f"{sound_input}:a",
         "-frames:v", str(frames),
         "-t", f"{seconds:.2f}", "-c:v", "libvpx", "-b:v", "1800k", "-deadline", "good", "-cpu-used", "4",
         "-threads", "1", "-g", str(FPS * 2), "-auto-alt-ref", "0", "-c:a", "libvorbis", "-q:a", "3", "-ac", "2",
         "-ar", "44100", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
         "-flags:a", "+bitexact", out_path], f"movie {name}")
