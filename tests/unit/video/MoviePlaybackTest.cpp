// The movie node's player on the real demo movie, decoded by FFmpeg, with its sound measured on the
// offline audio device under a fixed 60 fps clock. Before each frame the test lets the decoder catch
// up with the clock (as a real-time run would be), so that the run is exact.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/PlatformComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LivePcm.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OfflineAudioDevice.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Picture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Templates.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/PresentationComponents.h"
#include "presentation/VideoPlayerMgr.h"

namespace fb {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<const std::vector<uint8_t>> ReadBytes(const std::string& _path, double _fraction = 1.0) {
    std::ifstream in(_path, std::ios::binary);
    std::vector<uint8_t> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    all.resize(static_cast<size_t>(static_cast<double>(all.size()) * _fraction));
    return std::make_shared<const std::vector<uint8_t>>(std::move(all));
}

double Rms(const std::vector<float>& _s, size_t _from, size_t _to) {
    _to = std::min(_to, _s.size());
    if (_to <= _from)
        return 0;
    double sum = 0;
    for (size_t i = _from; i < _to; ++i) sum += double(_s[i]) * _s[i];
    return std::sqrt(sum / double(_to - _from));
}

struct MovieRig {
    World world;
    Mixer mixer;
    OfflineAudioDevice device;
    Object* node = nullptr;
    VideoPlayer* player = nullptr;
    VideoPlayerMgr* mgr = nullptr;
    std::vector<float> sound;
    int frames = 0;

    MovieRig() {
        Device::SetScreenSize(1920, 1080);
        RegisterPlatformComponents();
        RegisterPresentationComponents();
        Mixer::SetMain(&mixer);
        device.Start(mixer);
        device.SetCapture(true);
        Object* es = Object::Create("EventSystem");
        es->AddComponent<EventSystem>();
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        node = Templates::Instantiate("VideoNode", canvas);
        player = node ? node->GetComponent<VideoPlayer>() : nullptr;
        mgr = node ? node->GetComponent<VideoPlayerMgr>() : nullptr;
    }
    ~MovieRig() {
        if (node)
            Object::Destroy(node->parent());
        world.FlushDestroys();
        device.Stop();
        Mixer::SetMain(nullptr);
    }
    void Play(const VideoClip& _clip, bool _intro = false) {
        player->SetClip(_clip);
        mgr->PlayNodeVideo(nullptr, _intro);
    }
    void Frame() {
        for (int i = 0; i < 20000 && !player->CaughtUp(kFrame); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        world.Tick(kFrame);
        mixer.Update();
        device.Advance(kFrame);
        auto got = device.TakeCaptured();
        sound.insert(sound.end(), got.begin(), got.end());
        ++frames;
    }
    // Frames until the movie manager reports done (or _limit frames).
    int UntilDone(int _limit) {
        while (!mgr->videoDone && frames < _limit) Frame();
        return frames;
    }
    double seconds() const { return frames * kFrame; }
    size_t SampleAt(double _s) const { return static_cast<size_t>(_s * 48000) * 2; }
};

TEST(MoviePlayback, DemoMoviePlaysToItsEndWithItsSoundAndIsDoneATenthBefore) {
    MovieRig rig;
    ASSERT_NE(rig.player, nullptr);
    ASSERT_NE(rig.mgr, nullptr);
    rig.Play(VideoClip::FromBytes(ReadBytes(FATEBOOK_DEMO_MOVIE), "movies/ferrik_collapse"));
    ASSERT_TRUE(rig.player->isPlaying());
    EXPECT_EQ(rig.player->length(), 0);  // the file opens off the game thread
    rig.Frame();
    const double length = rig.player->length();
    EXPECT_NEAR(length, 12.0, 0.05);
    EXPECT_EQ(rig.player->width(), 1280);
    EXPECT_EQ(rig.player->audioTrackCount(), 1);

    uint64_t versionAt6 = 0;
    while (!rig.mgr->videoDone && rig.frames < 2000) {
        rig.Frame();
        if (rig.frames == 360) {
            versionAt6 = rig.player->framePicture()->version();
            // A painted picture, not black: the middle of the frame has light in it.
            const auto& pic = *rig.player->framePicture();
            long lit = 0;
            pic.WithPixels([&](const std::vector<uint8_t>& _px) {
                for (size_t i = 0; i < _px.size(); i += 4) lit += (_px[i] + _px[i + 1] + _px[i + 2]) > 60;
            });
            EXPECT_GT(lit, long(pic.width()) * pic.height() / 10);
        }
    }
    ASSERT_TRUE(rig.mgr->videoDone);
    // Done at the first frame at or after length - 0.1 s.
    EXPECT_GE(rig.player->time(), length - 0.1 - 1e-9);
    EXPECT_LT(rig.player->time(), length - 0.1 + kFrame + 1e-9);
    EXPECT_FALSE(rig.mgr->videoClicked);
    EXPECT_FALSE(rig.mgr->videoFadingOut);  // a movie that ends by itself is not faded
    // Every picture of the first six seconds (25 a second) was shown, none dropped.
    EXPECT_GE(versionAt6, 148u);
    EXPECT_EQ(rig.player->droppedFrames(), 0);

    // The sound reached the mixer's output all along the movie, not silence, with no gap from a slow decoder.
    // (The track itself is about 0.1 RMS all along; the Music group is at 0 dB.)
    for (double s = 1; s < 10; s += 1)
        EXPECT_GT(Rms(rig.sound, rig.SampleAt(s), rig.SampleAt(s + 1)), 0.05) << "second " << s;
    EXPECT_EQ(rig.player->GetTargetAudioSource(0) != nullptr, true);

    // It then stops by itself at its end.
    while (rig.player->isPlaying() && rig.frames < 2000) rig.Frame();
    EXPECT_TRUE(rig.player->isDone());
    EXPECT_NEAR(rig.seconds(), length, kFrame + 1e-6);
    EXPECT_EQ(rig.player->length(), length);
}

TEST(MoviePlayback, SkipByKeyOrTapFadesTheSoundOverAboutTwoAndAQuarterSeconds) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "confirm key" : "tap");
        MovieRig rig;
        rig.Play(VideoClip::FromBytes(ReadBytes(FATEBOOK_DEMO_MOVIE), "movies/ferrik_collapse"));
        while (rig.frames < 180) rig.Frame();
        const double before = Rms(rig.sound, rig.SampleAt(2), rig.SampleAt(3));
        ASSERT_GT(before, 0.005);
        if (byKey) {
            EventSystem::Current()->Key("Return");
        } else {
            ASSERT_TRUE(EventSystem::Current()->Click(rig.node->Find("SkipButton")));
        }
        rig.Frame();
        EXPECT_TRUE(rig.mgr->videoDone);
        EXPECT_TRUE(rig.mgr->videoClicked);
        EXPECT_TRUE(rig.mgr->videoFadingOut);
        // A second skip changes nothing.
        rig.mgr->OnVideoClick();
        const int start = rig.frames;
        while (rig.mgr->videoFadingOut && rig.frames < start + 400) rig.Frame();
        const double fadeSeconds = (rig.frames - start + 1) * kFrame;
        EXPECT_NEAR(fadeSeconds, 2.25, 2 * kFrame);
        EXPECT_EQ(rig.player->GetTargetAudioSource(0)->volume(), 0.0f);
        for (int i = 0; i < 30; ++i) rig.Frame();
        const double after = Rms(rig.sound, rig.SampleAt(rig.seconds() - 0.25), rig.SampleAt(rig.seconds()));
        EXPECT_LT(after, before * 0.01);
        // Halfway through the fade the sound is about half as loud.
        const double mid = Rms(rig.sound, rig.SampleAt(3.0 + 1.0), rig.SampleAt(3.0 + 1.25));
        EXPECT_LT(mid, before * 0.8);
        EXPECT_GT(mid, before * 0.2);
    }
}

TEST(MoviePlayback, SkippingTheIntroEndsItWithoutAFade) {
    MovieRig rig;
    rig.Play(VideoClip::FromBytes(ReadBytes(FATEBOOK_DEMO_MOVIE), "movies/ferrik_collapse"), true);
    while (rig.frames < 60) rig.Frame();
    EventSystem::Current()->Key("Space");
    rig.Frame();
    EXPECT_TRUE(rig.mgr->videoDone);
    for (int i = 0; i < 30; ++i) rig.Frame();
    EXPECT_FALSE(rig.mgr->videoFadingOut);
    EXPECT_EQ(rig.player->GetTargetAudioSource(0)->volume(), 1.0f);
}

TEST(MoviePlayback, BrokenMoviesEndCleanlyWithALogLine) {
    const std::string notMovie =
        (std::filesystem::temp_directory_path() / "fatebook_not_a_movie.webm").string();
    { std::ofstream(notMovie) << "This is a text file, not a movie.\n"; }
    struct Case {
        const char* what;
        VideoClip clip;
        const char* logged;
        double endsBefore;
    } cases[] = {
        {"truncated to a third",
         VideoClip::FromBytes(ReadBytes(FATEBOOK_DEMO_MOVIE, 0.33), "movies/truncated"),
         "Movie \"movies/truncated\": ends at", 6.0},
        {"a text file", VideoClip::FromFile(notMovie), "fatebook_not_a_movie.webm\": not a movie", 0.1},
        {"empty bytes", VideoClip::FromBytes(std::make_shared<const std::vector<uint8_t>>(), "movies/empty"),
         "Movie \"movies/empty\"", 0.1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearHistory();
        MovieRig rig;
        rig.Play(c.clip);
        rig.UntilDone(1200);
        EXPECT_TRUE(rig.mgr->videoDone);
        EXPECT_LT(rig.seconds(), c.endsBefore);
        for (int i = 0; i < 10; ++i) rig.Frame();
        EXPECT_FALSE(rig.player->isPlaying());
        EXPECT_LT(rig.player->length(), c.endsBefore);  // where its good data ended
        EXPECT_TRUE(Log::HistoryContains(c.logged)) << (Log::History().empty() ? "" : Log::History().back());
    }
    std::filesystem::remove(notMovie);
}

TEST(MoviePlayback, ThePictureIsFittedWithBlackBandsOnTheNarrowerSide) {
    MovieRig rig;
    rig.Play(VideoClip::FromBytes(ReadBytes(FATEBOOK_DEMO_MOVIE), "movies/ferrik_collapse"));
    for (int i = 0; i < 30; ++i) rig.Frame();
    struct Case {
        Vec2 size;
        Rect picture;  // in the widget's rectangle, centred at 0
    } cases[] = {
        {{1920, 1080}, Rect{-960, -540, 1920, 1080}},
        {{1440, 1080}, Rect{-720, -405, 1440, 810}},   // 4:3: bands above and below
        {{2520, 1080}, Rect{-960, -540, 1920, 1080}},  // 21:9: bands at the sides
    };
    for (auto& c : cases) {
        rig.node->rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rig.node->rect.SetSizeDelta(c.size);
        DrawList list;
        GraphicContext ctx;
        ctx.localRect = ctx.rect = Rect{-c.size.x / 2, -c.size.y / 2, c.size.x, c.size.y};
        rig.player->Populate(list, ctx);
        ASSERT_EQ(list.size(), 2u);
        const DrawCommand& band = list.commands()[0];
        const DrawCommand& pic = list.commands()[1];
        EXPECT_EQ(band.kind, DrawCommand::Kind::Solid);
        EXPECT_EQ(band.color, Color::Black());
        EXPECT_EQ(band.rect.width, c.size.x);
        EXPECT_EQ(pic.kind, DrawCommand::Kind::Picture);
        EXPECT_NEAR(pic.rect.x, c.picture.x, 0.5);
        EXPECT_NEAR(pic.rect.y, c.picture.y, 0.5);
        EXPECT_NEAR(pic.rect.width, c.picture.width, 0.5);
        EXPECT_NEAR(pic.rect.height, c.picture.height, 0.5);
    }
}

TEST(MoviePlayback, MovieCameraLeavesBandsOnTheNarrowerSide) {
    MovieRig rig;
    struct Case {
        int w, h;
        Rect viewport;
    } cases[] = {
        {1024, 768, Rect{0, 0.125f, 1, 0.75f}},          // 4:3: bands above and below, 1/8 each
        {2520, 1080, Rect{0.119048f, 0, 0.761905f, 1}},  // 21:9: bands at the sides
        {1920, 1080, Rect{0, 0, 1, 1}},
    };
    for (auto& c : cases) {
        rig.mgr->FitCamera(c.w, c.h);
        auto* camera = rig.node->Find("VideoCamera")->GetComponent<Camera>();
        EXPECT_NEAR(camera->viewport.x, c.viewport.x, 1e-4);
        EXPECT_NEAR(camera->viewport.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(camera->viewport.width, c.viewport.width, 1e-4);
        EXPECT_NEAR(camera->viewport.height, c.viewport.height, 1e-4);
    }
}

TEST(LivePcm, ReadsWhatWasWrittenSilenceWhenDryAndSkipsWhatCameLate) {
    LivePcm pcm(8);
    const float in[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    EXPECT_EQ(pcm.Write(in, 3), 3);
    float out[8];
    pcm.Read(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[5], 0.6f);
    EXPECT_EQ(out[6], 0.0f);
    EXPECT_EQ(pcm.underrun(), 1);
    // The frame that played as silence arrives late and is skipped: the next read is in step.
    EXPECT_EQ(pcm.Write(in, 3), 3);
    pcm.Read(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    float big[20] = {};
    EXPECT_EQ(pcm.Write(big, 10), 8);  // a full ring keeps what fits
    EXPECT_EQ(pcm.dropped(), 2);
}

}  // namespace
}  // namespace fb
