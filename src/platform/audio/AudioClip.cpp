/*
 * Builds clip handles from encoded sound, from samples made by code or from a live ring, and puts
 * a cache in front of the resource store. Files and byte buffers meet in Load, which opens them
 * and either decodes to the end or keeps just the source for later; FromSamples and FromLive fill
 * the shared data themselves. Failure logs a line and yields an empty handle, for which the
 * getters return neutral values. FromResource looks in the cache under a mutex and falls back to
 * FromFile.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/ClipData.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/LivePcm.h"
#include "platform/audio/MixerFormat.h"
#include "platform/audio/SoundFile.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace fb {
namespace {

// name() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoName;

}  // namespace

AudioClip AudioClip::FromFile(const std::string& _path, AudioClipLoadType _load) {
    return Load(_path, _path, nullptr, _load);
}

AudioClip AudioClip::FromBytes(std::vector<uint8_t> _bytes, const std::string& _name,
                               AudioClipLoadType _load) {
    return FromBytes(std::make_shared<const std::vector<uint8_t>>(std::move(_bytes)), _name, _load);
}

AudioClip AudioClip::FromBytes(std::shared_ptr<const std::vector<uint8_t>> _bytes, const std::string& _name,
                               AudioClipLoadType _load) {
    // Null must stop here, because Load takes null bytes to mean that it should open the path
    // instead.
    if (!_bytes || _bytes->empty()) {
        Log::Error("AudioClip \"{}\": no data", _name);
        return {};
    }
    return Load(_name, "", std::move(_bytes), _load);
}

AudioClip AudioClip::Load(const std::string& _name, const std::string& _path,
                          std::shared_ptr<const std::vector<uint8_t>> _bytes, AudioClipLoadType _load) {
    SoundFile file;
    const bool opened = _bytes ? file.Open(_bytes) : file.Open(_path);
    if (!opened) {
        Log::Error("AudioClip \"{}\": cannot decode: {}", _name, file.error());
        return {};
    }
    auto data = std::make_shared<ClipData>();
    data->name = _name;
    data->channels = file.channels();
    data->frequency = file.sampleRate();
    data->frames = file.frames();
    const double seconds = static_cast<double>(data->frames) / data->frequency;
    // The limit is exclusive: under Auto, 480000 frames at 48000 Hz are exactly 10 s and get
    // decoded, while one frame more is streamed.
    const bool stream = _load == AudioClipLoadType::Streaming ||
                        (_load == AudioClipLoadType::Auto && seconds > kStreamAboveSeconds);
    if (stream) {
        data->bytes = std::move(_bytes);
        data->path = _path;
        return AudioClip(std::move(data));
    }
    // The header's frame count can be an estimate (MP3), so decode to the real end.
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(data->frames) * static_cast<size_t>(data->channels));
    std::vector<float> chunk(static_cast<size_t>(4096) * static_cast<size_t>(data->channels));
    for (;;) {
        const int64_t got = file.Read(chunk.data(), 4096);
        if (got <= 0)
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * data->channels);
    }
    // The counted frames replace the header's. ClipStream uses this number as its bound when it
    // indexes the samples, so too high a value would read past the end.
    data->frames = static_cast<int64_t>(samples.size()) / data->channels;
    data->samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return AudioClip(std::move(data));
}

AudioClip AudioClip::FromSamples(std::vector<float> _interleaved, int _channels, int _frequency,
                                 const std::string& _name) {
    // Channels are tested before the remainder is taken, so a zero cannot divide. Seven samples in
    // two channels are refused; an empty vector passes and gives a clip of 0 frames, which
    // AudioSource will not play.
    if (_channels <= 0 || _frequency <= 0 || _interleaved.size() % static_cast<size_t>(_channels) != 0) {
        Log::Error("AudioClip \"{}\": bad sample layout ({} samples, {} channels, {} Hz)", _name,
                   _interleaved.size(), _channels, _frequency);
        return {};
    }
    auto data = std::make_shared<ClipData>();
    data->name = _name;
    data->channels = _channels;
    data->frequency = _frequency;
    data->frames = static_cast<int64_t>(_interleaved.size()) / _channels;
    data->samples = std::make_shared<const std::vector<float>>(std::move(_interleaved));
    return AudioClip(std::move(data));
}

AudioClip AudioClip::FromLive(std::shared_ptr<LivePcm> _pcm, double _seconds, const std::string& _name) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!_pcm || !(_seconds > 0.0)) {
        Log::Error("AudioClip \"{}\": a live clip needs a stream and a length", _name);
        return {};
    }
    auto data = std::make_shared<ClipData>();
    data->name = _name;
    data->channels = 2;
    data->frequency = kMixerRate;
    data->frames = static_cast<int64_t>(_seconds * kMixerRate + 0.5);
    data->live = std::move(_pcm);
    return AudioClip(std::move(data));
}

const std::string& AudioClip::name() const {
    return data ? data->name : kNoName;
}

float AudioClip::length() const {
    // Dividing as double keeps the fraction: 72000 frames at 48000 Hz give 1.5, where integer
    // division would give 1.
    return data ? static_cast<float>(static_cast<double>(data->frames) / data->frequency) : 0.0f;
}

int AudioClip::channels() const {
    return data ? data->channels : 0;
}

int AudioClip::frequency() const {
    return data ? data->frequency : 0;
}

int64_t AudioClip::samples() const {
    return data ? data->frames : 0;
}

bool AudioClip::streamed() const {
    return data && data->streamed();
}

std::unique_ptr<ClipStream> AudioClip::OpenStream() const {
    if (!data)
        return nullptr;
    return std::make_unique<ClipStream>(data);
}

namespace {

// The store's clips are the interface's few short sounds (and long ones, streamed, which hold no
// samples): every node asks for the same clicks again, so a decoded clip is kept for the run, keyed
// by its file and checked against the file's size and time so that a changed file is decoded afresh.
// The clip's data is immutable and shared by every player of it.
struct CachedClip {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    AudioClip clip;
};

std::mutex& ClipCacheLock() {
    static std::mutex m;
    return m;
}

std::map<std::string, CachedClip>& ClipCache() {
    static std::map<std::string, CachedClip> cache;
    return cache;
}

}  // namespace

AudioClip AudioClip::FromResource(const std::string& _resourcePath) {
    auto file = ResourceStore::Resolve(_resourcePath, ResourceKind::Audio);
    if (!file) {
        Log::Error("Audio clip \"{}\" not found in the resources", _resourcePath);
        return {};
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(*file, ec);
    // Asked only after the size succeeded, since a second, successful call would clear ec and hide
    // the first failure.
    auto written = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*file, ec);
    const bool stamped = !ec;
    if (stamped) {
        // The lock ends before decoding starts, so a slow file does not hold up other lookups. Two
        // callers that miss together may both decode it; the later one to finish replaces the
        // entry.
        std::lock_guard lock(ClipCacheLock());
        auto it = ClipCache().find(*file);
        if (it != ClipCache().end() && it->second.size == size && it->second.written == written)
            return it->second.clip;
    }
    // The size and time were taken before the decode, so a file rewritten meanwhile is stored
    // under its old stamp and normally misses on the next request.
    AudioClip clip = FromFile(*file);
    std::lock_guard lock(ClipCacheLock());
    // A failed decode or an unreadable stamp drops the old entry, so a stale clip does not stay in
    // the map.
    if (clip.valid() && stamped)
        ClipCache()[*file] = CachedClip{size, written, clip};
    else
        ClipCache().erase(*file);
    return clip;
}

std::shared_ptr<AsyncRequest<AudioClip>> AudioClip::FromResourceAsync(const std::string& _resourcePath) {
    // The path is captured by value because the lambda can run after the caller's string is gone;
    // an invalid clip becomes nullopt.
    return World::RequestNextFrame<AudioClip>([_resourcePath]() -> std::optional<AudioClip> {
        AudioClip c = FromResource(_resourcePath);
        if (!c.valid())
            return std::nullopt;
        return c;
    });
}

}  // namespace fb
