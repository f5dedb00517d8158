#pragma once
// A decoder over libsndfile, reading either a file or bytes held in memory (virtual I/O). Frames
// come out as interleaved floats with the file's own channel count and rate; callers convert.
// One instance has one read position, so every playing voice of a streamed clip opens its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace fb {

class SoundFile {
public:
    SoundFile();
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // False (with the decoder's own reason in error()) when the data is missing or not a sound.
    bool Open(const std::string& _path);
    bool Open(std::shared_ptr<const std::vector<uint8_t>> _bytes);
    void Close();

    bool isOpen() const { return handle != nullptr; }
    int channels() const { return chans; }
    int sampleRate() const { return rate; }
    int64_t frames() const { return frameCount; }
    const std::string& error() const { return lastError; }

    // Reads up to _frames frames into _out (room for _frames * channels() floats); returns the
    // number read, 0 at the end or on a decoding error.
    int64_t Read(float* _out, int64_t _frames);
    bool Seek(int64_t _frame);

    // Read cursor over the in-memory bytes; public only for the virtual I/O callbacks.
    struct Memory {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        int64_t position = 0;
    };

private:
    bool AfterOpen(const std::string& _what);

    sf_private_tag* handle = nullptr;
    std::unique_ptr<Memory> memory;
    int chans = 0;
    int rate = 0;
    int64_t frameCount = 0;
    std::string lastError;
};

}  // namespace fb
