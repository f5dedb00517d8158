#pragma once
// Plays a movie on its object: the picture fitted inside the object's rectangle with its aspect
// kept and black bands around it, the first sound track through an AudioSource of the main mixer
// (a live clip, so that the group's volume and any fade on the source apply). Decoding runs on a
// thread of its own (MovieDecoder); each frame the player shows the picture due at its time, drops
// the late ones, and never waits.
//
// Time is frame time: it moves by each Update's seconds while playing, as the sound does on the
// mixer, so a fixed clock gives an exact run. The movie stops by itself at its end: the length the
// file announces, or sooner where its data breaks off. A file that cannot be played is logged with
// its name, and the player reports itself finished (isDone) at once instead of showing black for
// ever.
//
// The skip input of a movie: submitDown() tells whether the confirm key ("Return", "Keypad Enter"
// or "Space") went down this frame (or, injected between two frames, just before it); a tap is the
// movie widget's own button.
#include <memory>
#include <string>

#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"
#include "platform/ui/Graphic.h"
#include "platform/video/VideoClip.h"

namespace fb {

class AudioSource;
class World;
class MovieDecoder;
class Picture;

class VideoPlayer : public Graphic {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Setting a clip stops what was playing; the file is opened at Play.
    void SetClip(const VideoClip& _clip);
    const VideoClip& clip() const { return current; }
    // Starts the clip: the file is opened off the game thread and the movie's time starts at the
    // first frame after that. A clip that cannot be played ends as soon as that is known (logged).
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // The movie has played to its end or could not be played.
    bool isDone() const { return done; }
    bool failed() const { return hasFailed; }

    double time() const { return clock; }
    // Seconds: what the file announces, or, when it announces nothing or breaks off sooner, where
    // its data ends once that is known.
    double length() const;
    int width() const;
    int height() const;

    // Sound tracks played (0 or 1) and the source they play on (null without one).
    int audioTrackCount() const;
    AudioSource* GetTargetAudioSource(int _track);

    bool submitDown() const;
    // Runs on a fixed clock (headless, tests) that must show the same pictures and sound every time
    // set this on their world: each player then waits, before moving its time, until the decoder has
    // caught up with it. A real-time run never sets it, so that nothing waits on the decoder there.
    static void SetWaitForDecoder(World& _world, bool _wait);
    static bool WaitsForDecoder(World& _world);
    // The decoder has everything up to the current time plus _ahead (see MovieDecoder::CaughtUp).
    bool CaughtUp(double _ahead) const;
    const std::shared_ptr<Picture>& framePicture() const { return frame; }
    int64_t droppedFrames() const;

    std::string audioOutput = "Music";  // the mixer group of the sound
    bool playOnAwake = false;

    void Populate(DrawList& _list, const GraphicContext& _ctx) override;
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "VideoPlayer"; }
    bool ReportsChanges() const override { return true; }  // every new picture marks it

protected:
    void OnEnable() override;
    void Update(double _dt) override;
    void LateUpdate(double _dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish();
    // Once the decoder has opened the file: the picture, the sound, and the clock from here on.
    bool Begin();
    void ListenForKeys(bool _on);

    VideoClip current;
    std::unique_ptr<MovieDecoder> decoder;
    std::unique_ptr<AudioSource> sound;
    std::shared_ptr<Picture> frame;
    double clock = 0;
    double lastLength = 0;  // kept once the movie is over
    bool playing = false;
    bool started = false;  // the file is open and the clock runs
    bool done = false;
    bool hasFailed = false;
    bool submitPending = false;  // the key arrived; cleared at the end of the frame that saw it
    // The key handler holds this weakly, so that it is harmless if the event system outlives us.
    std::shared_ptr<VideoPlayer*> alive;
    ObjectRef keySource;
    SubscriptionId keySubscription = 0;
};

}  // namespace fb
