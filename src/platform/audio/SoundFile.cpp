/*
 * Decodes a sound through libsndfile, from a path or from a shared byte buffer that libsndfile
 * reads through the callbacks below. Both ways of opening first close what was open, then meet in
 * AfterOpen, which fills in the format or undoes the opening. Read and Seek then move the one
 * decoder handle, and give 0 and false while nothing is open. For bytes, the handle keeps a
 * pointer to the cursor in memory, so the cursor must outlive it.
 */
#include "platform/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace fb {
namespace {

using Memory = SoundFile::Memory;

sf_count_t MemLength(void* _user) {
    return static_cast<sf_count_t>(static_cast<Memory*>(_user)->bytes->size());
}

// Refuses a target outside 0 to size with -1 and leaves the cursor where it was; the end itself is
// allowed. With 100 bytes, -10 from SEEK_END gives 90.
sf_count_t MemSeek(sf_count_t _offset, int _whence, void* _user) {
    auto* m = static_cast<Memory*>(_user);
    const auto size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t base = 0;
    switch (_whence) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = m->position;
            break;
        case SEEK_END:
            base = size;
            break;
        default:
            return -1;
    }
    const sf_count_t target = base + _offset;
    if (target < 0 || target > size)
        return -1;
    m->position = target;
    return target;
}

sf_count_t MemRead(void* _ptr, sf_count_t _count, void* _user) {
    auto* m = static_cast<Memory*>(_user);
    const auto size = static_cast<sf_count_t>(m->bytes->size());
    // The inner max keeps clamp's upper bound from falling below its lower one. At position 90 of
    // 100, a request for 20 bytes gives 10.
    const sf_count_t n = std::clamp<sf_count_t>(size - m->position, 0, std::max<sf_count_t>(_count, 0));
    if (n > 0)
        std::memcpy(_ptr, m->bytes->data() + m->position, static_cast<size_t>(n));
    m->position += n;
    return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}  // clips are read-only

sf_count_t MemTell(void* _user) {
    return static_cast<Memory*>(_user)->position;
}

}  // namespace

SoundFile::SoundFile() = default;

SoundFile::~SoundFile() {
    Close();
}

void SoundFile::Close() {
    // The handle goes before memory, since its callbacks read through that pointer.
    if (handle)
        sf_close(handle);
    handle = nullptr;
    memory.reset();
    chans = rate = 0;
    frameCount = 0;
}

bool SoundFile::Open(const std::string& _path) {
    Close();
    SF_INFO info{};
    handle = sf_open(_path.c_str(), SFM_READ, &info);
    return AfterOpen(_path);
}

bool SoundFile::Open(std::shared_ptr<const std::vector<uint8_t>> _bytes) {
    Close();
    if (!_bytes || _bytes->empty()) {
        lastError = "no bytes";
        return false;
    }
    memory = std::make_unique<Memory>();
    memory->bytes = std::move(_bytes);
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    handle = sf_open_virtual(&io, SFM_READ, &info, memory.get());
    return AfterOpen("bytes");
}

bool SoundFile::AfterOpen(const std::string& _what) {
    if (!handle) {
        // With no handle to ask, a null argument gives libsndfile's error from the failed open.
        lastError = sf_strerror(nullptr);
        memory.reset();
        return false;
    }
    SF_INFO info{};
    sf_command(handle, SFC_GET_CURRENT_SF_INFO, &info, sizeof(info));
    chans = info.channels;
    rate = info.samplerate;
    frameCount = info.frames;
    if (chans <= 0 || rate <= 0 || frameCount < 0) {
        lastError = "unusable format in " + _what;
        sf_close(handle);
        handle = nullptr;
        memory.reset();
        return false;
    }
    // Integer files are scaled to -1..1 rather than clipped at full scale.
    sf_command(handle, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    lastError.clear();
    return true;
}

int64_t SoundFile::Read(float* _out, int64_t _frames) {
    if (!handle || _frames <= 0)
        return 0;
    const sf_count_t got = sf_readf_float(handle, _out, _frames);
    return got > 0 ? got : 0;
}

bool SoundFile::Seek(int64_t _frame) {
    if (!handle)
        return false;
    // A frame past the end lands on the end, where the next Read gives 0.
    return sf_seek(handle, std::clamp<int64_t>(_frame, 0, frameCount), SEEK_SET) >= 0;
}

}  // namespace fb
