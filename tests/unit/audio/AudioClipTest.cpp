/*
 * Checks that AudioClip reads sound from files, bytes and samples, and that it sounds the same
 * streamed or decoded. Most tests write a generated sound into a temporary folder, build clips
 * from it, and then compare either their properties or what the mixer renders from them. Tests
 * that look for a log message clear the history before the step that should write it.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/device/Log.h"

namespace fb {
namespace {

using namespace audiotest;

class Clip : public AudioTest {
protected:
    // The left and right channels of _seconds of _c played from the start at pitch 1.
    std::vector<float> Play(const AudioClip& _c, double _seconds, float _startAt = 0.0f) {
        // The source lives until Render has returned and is gone afterwards, so one call's sound
        // does not mix into the next.
        AudioSource s(mixer);
        s.SetClip(_c);
        s.SetTime(_startAt);
        s.Play();
        return Render(_seconds);
    }
    TempFolder tmp;
};

TEST_F(Clip, FormatFromFileAndFromBytes) {
    const std::string path = tmp.File("mono.wav");
    ASSERT_TRUE(WriteSound(path, Sine(440.0, 1.5, 44100), 1, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    const AudioClip fromFile = AudioClip::FromFile(path);
    const AudioClip fromBytes = AudioClip::FromBytes(ReadAll(path), "mono.wav");
    for (const AudioClip* c : {&fromFile, &fromBytes}) {
        ASSERT_TRUE(c->valid());
        EXPECT_EQ(c->channels(), 1);
        EXPECT_EQ(c->frequency(), 44100);
        // 1.5 s at 44100 Hz gives 66150.
        EXPECT_EQ(c->samples(), 66150);
        EXPECT_FLOAT_EQ(c->length(), 1.5f);
        EXPECT_FALSE(c->streamed());
    }
    EXPECT_EQ(fromBytes.name(), "mono.wav");
    // Equal content is not enough for equality: two separate loads of the same sound differ, while
    // a copy equals its original.
    EXPECT_FALSE(fromFile == fromBytes);
    EXPECT_TRUE(fromFile == AudioClip(fromFile));
}

TEST_F(Clip, StreamedAndDecodedSoundTheSame) {
    const std::string path = tmp.File("stereo.wav");
    ASSERT_TRUE(WriteSound(path, Sine(330.0, 3.0, 44100, 2, 0.5f, -0.5f), 2, 44100));
    const auto bytes = ReadAll(path);
    const AudioClip reference = AudioClip::FromFile(path, AudioClipLoadType::DecompressOnLoad);
    // Playing from 0.4 s for 2 s ends at 2.4 s, inside the 3 s sound, so the end of the clip plays
    // no part in the comparison.
    const auto want = Play(reference, 2.0, 0.4f);
    // Guards the comparison below, which two silent results would also pass.
    ASSERT_GT(Peak(want), 0.4f);
    struct Case {
        const char* what;
        AudioClip clip;
    };
    const Case cases[] = {
        {"file streamed", AudioClip::FromFile(path, AudioClipLoadType::Streaming)},
        {"bytes streamed", AudioClip::FromBytes(bytes, "stereo", AudioClipLoadType::Streaming)},
        {"bytes decoded", AudioClip::FromBytes(bytes, "stereo", AudioClipLoadType::DecompressOnLoad)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected value is read from the label, so a case's text must contain "streamed"
        // exactly when its clip is.
        EXPECT_EQ(c.clip.streamed(), std::string(c.what).find("streamed") != std::string::npos);
        EXPECT_EQ(c.clip.samples(), reference.samples());
        // Resampled, so equal up to what the resampler state last played, far below hearing.
        EXPECT_LT(MaxDifference(Play(c.clip, 2.0, 0.4f), want), 1e-5f);
    }
    // The right channel is its own (the file's is the left one inverted, at half the level).
    EXPECT_NEAR(want[2 * 20000 + 1], -0.5f * want[2 * 20000], 1e-4f);
}

TEST_F(Clip, LongClipsAreStreamedByDefault) {
    const std::string longPath = tmp.File("long.wav");
    const std::string shortPath = tmp.File("short.wav");
    // One second to either side of the limit. The low rate of 8000 Hz keeps the files small.
    ASSERT_TRUE(WriteSound(longPath, Sine(200.0, AudioClip::kStreamAboveSeconds + 1.0, 8000), 1, 8000));
    ASSERT_TRUE(WriteSound(shortPath, Sine(200.0, AudioClip::kStreamAboveSeconds - 1.0, 8000), 1, 8000));
    EXPECT_TRUE(AudioClip::FromFile(longPath).streamed());
    EXPECT_FALSE(AudioClip::FromFile(shortPath).streamed());
}

TEST_F(Clip, CompressedBytesStreamAndSeek) {
    const std::string path = tmp.File("tone.ogg");
    ASSERT_TRUE(WriteSound(path, Sine(440.0, 3.0, 44100), 1, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    const AudioClip c = AudioClip::FromBytes(ReadAll(path), "tone.ogg", AudioClipLoadType::Streaming);
    ASSERT_TRUE(c.valid());
    EXPECT_NEAR(c.length(), 3.0f, 0.01f);
    AudioSource s(mixer);
    s.SetClip(c);
    s.SetTime(1.5f);
    s.Play();
    const auto left = RenderLeft(0.5);
    // Started at 1.5 s and rendered for 0.5 s, the source must stand at 2.0 s.
    EXPECT_NEAR(s.time(), 2.0f, 1e-3f);
    // The first 100 samples are skipped here and in the peak, so the onset of the sound does not
    // count. The tolerances allow for Vorbis being lossy.
    EXPECT_NEAR(ZeroCrossingFrequency(left, 100, left.size(), kMixerRate), 440.0, 1.0);
    EXPECT_NEAR(Peak(left, 100), 0.5f, 0.03f);
}

TEST_F(Clip, UnreadableDataGivesNoClip) {
    const std::string junk = tmp.File("junk.wav");
    {
        // The block closes the stream, so the text is on disk before the clips read it.
        std::ofstream out(junk, std::ios::binary);
        out << "RIFF but not really a wave file at all";
    }
    struct Case {
        const char* what;
        AudioClip clip;
    };
    Log::ClearHistory();
    // The clips are built after the history is cleared, as loading them writes the messages
    // checked at the end. In "bad layout", three samples cannot fill whole frames of two channels.
    const Case cases[] = {
        {"missing file", AudioClip::FromFile(tmp.File("nothing.ogg"))},
        {"junk file", AudioClip::FromFile(junk)},
        {"junk bytes", AudioClip::FromBytes(ReadAll(junk), "junk")},
        {"no bytes", AudioClip::FromBytes(std::vector<uint8_t>{}, "empty")},
        {"bad layout", AudioClip::FromSamples({0.1f, 0.2f, 0.3f}, 2, 48000, "odd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.clip.valid());
        EXPECT_EQ(c.clip.length(), 0.0f);
    }
    EXPECT_TRUE(Log::HistoryContains("nothing.ogg"));
    EXPECT_TRUE(Log::HistoryContains("\"junk\""));
}

TEST_F(Clip, StreamedFileRemovedAfterLoading) {
    const std::string path = tmp.File("gone.wav");
    ASSERT_TRUE(WriteSound(path, Sine(440.0, 1.0, 48000), 1, 48000));
    const AudioClip c = AudioClip::FromFile(path, AudioClipLoadType::Streaming);
    // The clip is already loaded, but a streamed file is opened again for playing, so the failure
    // shows only at Play: the source does not start, and silence is rendered.
    std::filesystem::remove(path);
    Log::ClearHistory();
    AudioSource s(mixer);
    s.SetClip(c);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(Peak(Render(0.1)), 0.0f);
    EXPECT_TRUE(Log::HistoryContains("cannot open for streaming"));
}

}  // namespace
}  // namespace fb
