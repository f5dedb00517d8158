"""Short movies (1280x720 WebM, VP8 + Vorbis) made of a painted still, a slow camera and a soundtrack.

The still and the sound come from the picture and effect generators with the same description, so
a movie looks and sounds like the place it shows; violent words (collapse, quake, fall...) shake
the camera and end it in a fade to black.
"""

import os
import re

import pictures
import sfx
from common import Rng, has_any, run, words

EXT = "webm"
SECONDS = 6.0  # unless the description says "N seconds"
FPS = 25
SHAKY = {"collapse", "collapsing", "collapses", "earthquake", "quake", "falling", "fall", "explosion",
         "battle", "crash", "shaking", "rumble", "avalanche", "storm"}


def generate(asset, out_path, tmp_dir):
    name, description = asset["name"], asset["description"]
    tokens = words(description)
    rng = Rng("movie", name)
    said = re.search(r"(\d+(?:\.\d+)?)\s*(?:s|secs?|seconds?)\b", description.lower())
    seconds = min(20.0, max(3.0, float(said.group(1)))) if said else SECONDS
    still = os.path.join(tmp_dir, "still.png")
    pictures.generate({"name": name, "description": description}, still, tmp_dir)
    sound = os.path.join(tmp_dir, "sound.wav")
    sound_words = description if has_any(tokens, {w for v, _ in sfx.BEDS for w in v}) else description + ", rumble"
    sfx.generate({"name": name, "description": sound_words, "seconds": seconds, "loop": False}, sound, tmp_dir)

    frames = int(seconds * FPS)
    zoom_speed = rng.uniform(0.0006, 0.0012)
    drift = rng.uniform(-0.3, 0.3)
    shake = "0"
    if has_any(tokens, SHAKY):
        shake = "(8+on/10)*sin(on*2.3)"
    zoompan = (f"zoompan=z='1+{zoom_speed:.5f}*on':d=1:fps={FPS}:s=1280x720:"
               f"x='iw/2-(iw/zoom/2)+{drift:.3f}*on+{shake}':y='ih/2-(ih/zoom/2)+{shake}/2'")
    # the still is decoded once and repeated, not read again for every frame
    video = (f"[0:v]scale=1280:720,loop=loop={frames - 1}:size=1:start=0,setpts=N/{FPS}/TB,{zoompan},fade=t=in:st=0:d=0.8,"
             f"fade=t=out:st={seconds - 1.0:.2f}:d=1.0,format=yuv420p[v]")
    run(["ffmpeg", "-v", "error", "-nostdin", "-y", "-filter_threads", "1", "-filter_complex_threads", "1",
         "-threads", "1", "-i", still,
         "-i", sound, "-filter_complex", video, "-map", "[v]", "-map", "1:a", "-frames:v", str(frames),
         "-t", f"{seconds:.2f}", "-c:v", "libvpx", "-b:v", "1800k", "-deadline", "good", "-cpu-used", "4",
         "-threads", "1", "-g", str(FPS * 2), "-auto-alt-ref", "0", "-c:a", "libvorbis", "-q:a", "3", "-ac", "2",
         "-ar", "44100", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
         "-flags:a", "+bitexact", out_path], f"movie {name}")
