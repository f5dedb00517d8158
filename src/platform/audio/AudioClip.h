#pragma once
// A sound to play: a handle to shared, immutable clip data (copying the handle shares the clip).
// Short clips are decoded whole at load; long ones (narration, music) keep only their encoded
// bytes, or their path, and are decoded while they play, one read position per playing source,
// which keeps peak memory to a few compressed files instead of minutes of float samples.
// An empty handle is "no clip": sources given one stay silent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fb {

template <typename T>
struct AsyncRequest;

class ClipStream;
class LivePcm;
struct ClipData;

enum class AudioClipLoadType {
    Auto,              // streamed when longer than kStreamAboveSeconds, decoded otherwise
    DecompressOnLoad,  // decoded whole now
    Streaming,         // decoded while playing
};

class AudioClip {
public:
    static constexpr double kStreamAboveSeconds = 10.0;

    AudioClip() = default;

    // WAV, FLAC, Ogg Vorbis/Opus, MP3 and whatever else libsndfile reads. On failure: an error
    // line naming the clip and an empty handle.
    static AudioClip FromFile(const std::string& _path, AudioClipLoadType _load = AudioClipLoadType::Auto);
    // A clip of the built-in resource store by path without extension ("musics/MenuTheme"): now, or
    // completed on a later frame. Empty (and an error line) when it is missing.
    static AudioClip FromResource(const std::string& _resourcePath);
    static std::shared_ptr<AsyncRequest<AudioClip>> FromResourceAsync(const std::string& _resourcePath);
    // An encoded file already in memory (a resource archive entry); _name is for log lines.
    static AudioClip FromBytes(std::vector<uint8_t> _bytes, const std::string& _name,
                               AudioClipLoadType _load = AudioClipLoadType::Auto);
    static AudioClip FromBytes(std::shared_ptr<const std::vector<uint8_t>> _bytes, const std::string& _name,
                               AudioClipLoadType _load = AudioClipLoadType::Auto);
    // A live stream (a movie's sound) of _seconds, stereo at the mixer rate, read from _pcm as it
    // plays. Only one source may play it, once: the ring has one reader and cannot rewind.
    static AudioClip FromLive(std::shared_ptr<LivePcm> _pcm, double _seconds, const std::string& _name);
    // Samples made by code (interleaved, -1..1).
    static AudioClip FromSamples(std::vector<float> _interleaved, int _channels, int _frequency,
                                 const std::string& _name);

    bool valid() const { return data != nullptr; }
    explicit operator bool() const { return valid(); }
    bool operator==(const AudioClip& _o) const { return data == _o.data; }

    const std::string& name() const;
    float length() const;     // seconds
    int channels() const;     // of the source data; playback is always stereo
    int frequency() const;    // of the source data, Hz; playback is always at the mixer rate
    int64_t samples() const;  // frames per channel
    bool streamed() const;

    // A new, independent read position over the clip, at frame 0; null for an empty handle.
    // Opening may touch the disk, so it is done on the game thread, never the audio thread.
    std::unique_ptr<ClipStream> OpenStream() const;

private:
    explicit AudioClip(std::shared_ptr<const ClipData> _data) : data(std::move(_data)) {}
    static AudioClip Load(const std::string& _name, const std::string& _path,
                          std::shared_ptr<const std::vector<uint8_t>> _bytes, AudioClipLoadType _load);

    std::shared_ptr<const ClipData> data;
};

}  // namespace fb
