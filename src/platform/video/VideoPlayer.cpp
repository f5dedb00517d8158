/*
 * Drives a movie from the game loop. Play opens a decoder, Update polls it until the header is
 * read, and Begin then makes the picture and the sound. From there each Update moves the clock,
 * takes the picture due and checks for the end, while Populate draws whatever picture is held.
 * Both Stop and Finish drop the decoder and the sound but keep the picture, so a finished movie
 * still shows its last one. A decoder exists between calls exactly while `playing` is true.
 */
#include "platform/video/VideoPlayer.h"

#include <chrono>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/render/Picture.h"
#include "platform/ui/EventSystem.h"
#include "platform/video/MovieDecoder.h"

namespace fb {
namespace {

struct DecoderSync {
    bool wait = false;
};

bool IsSubmitKey(const std::string& _key) {
    return _key == "Return" || _key == "Keypad Enter" || _key == "Space";
}

}  // namespace

VideoPlayer::VideoPlayer() : alive(std::make_shared<VideoPlayer*>(this)) {
    SetColor(Color::Black());  // the bands
}

VideoPlayer::~VideoPlayer() {
    // Goes first so that a key handler still subscribed finds its weak pointer expired.
    alive.reset();
    Stop();
}

void VideoPlayer::SetClip(const VideoClip& _clip) {
    Stop();
    current = _clip;
    done = false;
    hasFailed = false;
}

void VideoPlayer::Play() {
    if (playing)
        return;
    Stop();
    done = false;
    hasFailed = false;
    clock = 0;
    lastLength = 0;
    started = false;
    decoder = std::make_unique<MovieDecoder>();
    // `playing` is still false here, so Update ignores a clip that fails to open.
    if (!decoder->Open(current)) {
        // Logged with the name by the decoder; the movie is over before it began.
        hasFailed = true;
        done = true;
        decoder.reset();
        return;
    }
    playing = true;
}

// False means either that the movie failed, in which case Finish has already dropped the decoder,
// or that the header is not read yet and the next Update tries again.
bool VideoPlayer::Begin() {
    if (decoder->failed()) {
        hasFailed = true;
        Finish();
        return false;
    }
    if (!decoder->opened())
        return false;  // the clock waits for the file's header
    started = true;
    // Four zero bytes per pixel: 640 x 360 takes 921,600. The casts come before the product so
    // that it is computed in size_t.
    frame = Picture::FromPixels(
        decoder->width(), decoder->height(),
        std::vector<uint8_t>(
            static_cast<size_t>(decoder->width()) * static_cast<size_t>(decoder->height()) * 4, 0),
        current.name);
    Changed();
    if (decoder->hasAudio() && Mixer::Main()) {
        // The live clip needs a length even when the file announces none. The 3600 goes to the
        // sound only; the movie's end still comes from length().
        const double seconds = decoder->length() > 0 ? decoder->length() : 3600.0;
        sound = std::make_unique<AudioSource>(*Mixer::Main());
        sound->SetOutputAudioMixerGroup(Mixer::Main()->FindGroup(audioOutput));
        sound->SetClip(AudioClip::FromLive(decoder->audio(), seconds, current.name));
        sound->Play();
    }
    return true;
}

void VideoPlayer::Stop() {
    playing = false;
    // The source plays the decoder's audio, so it is taken down before the decoder.
    if (sound) {
        sound->Stop();
        sound.reset();
    }
    decoder.reset();
}

void VideoPlayer::Finish() {
    // Must be read before Stop: without a decoder, length() only returns the old lastLength.
    lastLength = length();
    Stop();
    done = true;
}

double VideoPlayer::length() const {
    if (!decoder)
        return lastLength;
    const double announced = decoder->length();
    // Half a second of tolerance. With 60 announced, data ending at 59.7 still gives 60, while
    // data ending at 40 gives 40.
    if (decoder->finished() && (announced <= 0 || decoder->endTime() + 0.5 < announced))
        return decoder->endTime();
    return announced;
}

int VideoPlayer::width() const {
    return decoder ? decoder->width() : 0;
}

int VideoPlayer::height() const {
    return decoder ? decoder->height() : 0;
}

int VideoPlayer::audioTrackCount() const {
    return sound ? 1 : 0;
}

AudioSource* VideoPlayer::GetTargetAudioSource(int _track) {
    return _track == 0 ? sound.get() : nullptr;
}

void VideoPlayer::SetWaitForDecoder(World& _world, bool _wait) {
    _world.Local<DecoderSync>().wait = _wait;
}

bool VideoPlayer::WaitsForDecoder(World& _world) {
    return _world.Local<DecoderSync>().wait;
}

bool VideoPlayer::submitDown() const {
    return submitPending;
}

void VideoPlayer::LateUpdate(double) {
    submitPending = false;
}

// A player without a decoder counts as caught up, so that nobody waits for one that is not
// playing.
bool VideoPlayer::CaughtUp(double _ahead) const {
    // Before the first frame the clock has not moved: the header must be read first.
    return !decoder || decoder->CaughtUp(started ? clock + _ahead : 0.0);
}

int64_t VideoPlayer::droppedFrames() const {
    return decoder ? decoder->droppedFrames() : 0;
}

// Drops the old subscription first, so repeated calls never leave two handlers. The event system
// is looked up again through its object, which may be gone by now.
void VideoPlayer::ListenForKeys(bool _on) {
    if (auto* es = keySource.get() ? keySource->GetComponent<EventSystem>() : nullptr; es && keySubscription)
        es->keyPressed.Unsubscribe(keySubscription);
    keySubscription = 0;
    keySource.Reset();
    if (!_on)
        return;
    EventSystem* es = EventSystem::Current();
    if (!es)
        return;
    keySource.Set(es->gameObject());
    std::weak_ptr<VideoPlayer*> me = alive;
    keySubscription = es->keyPressed.Subscribe([me](const std::string& _key) {
        auto p = me.lock();
        if (p && IsSubmitKey(_key))
            (*p)->submitPending = true;
    });
}

void VideoPlayer::OnEnable() {
    ListenForKeys(true);
    // `done` keeps a finished movie from restarting when the object is enabled again. OnDisable
    // does not stop the movie, hence the check of `playing`.
    if (playOnAwake && !playing && !done && current.valid())
        Play();
}

void VideoPlayer::OnDisable() {
    ListenForKeys(false);
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Update(double _dt) {
    if (!playing || !decoder)
        return;
    decoder->FlushMessages();
    // Blocks before the clock moves, and asks for the time this step will reach, so the picture
    // taken below does not depend on the decoder's speed.
    if (WaitsForDecoder(object().world()))
        while (!decoder->CaughtUp(started ? clock + _dt : 0.0))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    // Must return on false, since Begin may have dropped the decoder. On true the clock already
    // moves in this same Update.
    if (!started && !Begin())
        return;
    clock += _dt;
    VideoFrame next;
    // Only a picture of the size made in Begin is shown. What UpdatePixels hands back goes to the
    // decoder for reuse.
    if (decoder->TakeFrameAt(clock, next) && frame && next.width == frame->width() &&
        next.height == frame->height()) {
        decoder->Recycle(frame->UpdatePixels(std::move(next.rgba)));
        Changed();
    }
    // Zero while the decoder is still running means the length is unknown, and the movie plays on.
    const double end = length();
    if (decoder->finished() && end <= 0) {
        Finish();  // nothing could be decoded
        return;
    }
    if (end > 0 && clock >= end)
        Finish();
}

void VideoPlayer::Populate(DrawList& _list, const GraphicContext& _ctx) {
    Color c = DrawColor(_ctx.alpha);
    Rect r = _ctx.rect;
    if (r.width <= 0 || r.height <= 0 || c.a <= 0)
        return;
    _list.AddSolid(r, Color{0, 0, 0, c.a});
    if (!frame || !frame->valid() || frame->version() == 0)
        return;
    const float ratio = static_cast<float>(frame->width()) / static_cast<float>(frame->height());
    Rect pic = r;
    // For a 16:9 picture, a 2000 x 900 rectangle is wider, so the picture becomes 1600 wide and
    // moves right by 200. A 1600 x 1200 one is taller, so it becomes 900 high and moves down by
    // 150.
    if (r.width / r.height > ratio) {
        pic.width = r.height * ratio;
        pic.x += (r.width - pic.width) * 0.5f;
    } else {
        pic.height = r.width / ratio;
        pic.y += (r.height - pic.height) * 0.5f;
    }
    _list.AddPicture(pic, Color{1, 1, 1, c.a}, frame, Rect{0, 0, 1, 1});
}

void VideoPlayer::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) {
    Graphic::ReadProperties(_props, _ctx);
    _ctx.Read(_props, "audioOutput", audioOutput);
    _ctx.Read(_props, "playOnAwake", playOnAwake);
    if (std::string path; _ctx.Read(_props, "path", path))
        current = VideoClip::FromFile(path);
}

}  // namespace fb
