/*
 * Makes pictures from files, encoded bytes or raw pixels, and learns the size of an encoded one
 * from its header without decoding it. FromResource resolves a path, looks in a cache shared
 * between threads and falls back on FromFile, which like FromBytes uses ReadSize to try each
 * format in turn. Each picture made takes a fresh id from NextId. UpdatePixels later replaces the
 * pixels of a pixel picture, raising its version and keeping its id.
 */
#include "platform/render/Picture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

uint32_t Be32(const uint8_t* _p) {
    return (uint32_t(_p[0]) << 24) | (uint32_t(_p[1]) << 16) | (uint32_t(_p[2]) << 8) | _p[3];
}
uint32_t Be16(const uint8_t* _p) {
    return (uint32_t(_p[0]) << 8) | _p[1];
}
uint32_t Le16(const uint8_t* _p) {
    return uint32_t(_p[0]) | (uint32_t(_p[1]) << 8);
}
uint32_t Le24(const uint8_t* _p) {
    return uint32_t(_p[0]) | (uint32_t(_p[1]) << 8) | (uint32_t(_p[2]) << 16);
}

// The first chunk has to be IHDR: 8 bytes of signature, 4 of length, 4 of type, then the width at
// 16 and the height at 20, hence the 24 bytes needed.
bool PngSize(const uint8_t* _d, size_t _n, int& _w, int& _h) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (_n < 24 || std::memcmp(_d, sig, 8) != 0 || std::memcmp(_d + 12, "IHDR", 4) != 0)
        return false;
    _w = int(Be32(_d + 16));
    _h = int(Be32(_d + 20));
    return true;
}

// Walks the segments from marker to marker until a start-of-frame one. Running out of data returns
// false, which makes FromFile try again with the whole file.
bool JpegSize(const uint8_t* _d, size_t _n, int& _w, int& _h) {
    if (_n < 4 || _d[0] != 0xFF || _d[1] != 0xD8)
        return false;
    size_t i = 2;
    while (i + 4 <= _n) {
        if (_d[i] != 0xFF)
            return false;
        uint8_t marker = _d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        uint32_t len = Be16(_d + i + 2);
        // Start-of-frame markers carry the size; C4 (Huffman), C8 (reserved) and CC (arithmetic) do not.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Marker, length and a precision byte come before the height at 5 and the width at 7,
            // so 9 bytes are needed.
            if (i + 9 > _n)
                return false;
            _h = int(Be16(_d + i + 5));
            _w = int(Be16(_d + i + 7));
            return true;
        }
        // The length counts its own two bytes but not the marker: from 2 with length 16, the next
        // marker is at 20. A length below 2 cannot be valid.
        if (len < 2)
            return false;
        i += 2 + len;
    }
    return false;
}

bool WebpSize(const uint8_t* _d, size_t _n, int& _w, int& _h) {
    // 30 bytes cover the furthest read below, c[17], which is byte 29 of the file.
    if (_n < 30 || std::memcmp(_d, "RIFF", 4) != 0 || std::memcmp(_d + 8, "WEBP", 4) != 0)
        return false;
    const uint8_t* c = _d + 12;
    if (std::memcmp(c, "VP8 ", 4) == 0) {
        // Key frame: 3-byte tag, start code 9d 01 2a, then 14-bit width and height.
        if (c[11] != 0x9d || c[12] != 0x01 || c[13] != 0x2a)
            return false;
        _w = int(Le16(c + 14) & 0x3FFF);
        _h = int(Le16(c + 16) & 0x3FFF);
        return true;
    }
    if (std::memcmp(c, "VP8L", 4) == 0) {
        if (c[8] != 0x2f)
            return false;
        uint32_t bits =
            uint32_t(c[9]) | (uint32_t(c[10]) << 8) | (uint32_t(c[11]) << 16) | (uint32_t(c[12]) << 24);
        // Width and height are stored less one, in 14 bits each, so 99 means 100.
        _w = int((bits & 0x3FFF) + 1);
        _h = int(((bits >> 14) & 0x3FFF) + 1);
        return true;
    }
    if (std::memcmp(c, "VP8X", 4) == 0) {
        _w = int(Le24(c + 12) + 1);
        _h = int(Le24(c + 15) + 1);
        return true;
    }
    return false;
}

// Guards the map from Cache(), which must be touched only while this is held.
std::mutex& CacheLock() {
    static std::mutex m;
    return m;
}
// A file picture is a name and a size, so it is kept for the whole run: every node shows the same
// interface pictures again, and the same picture (same id) lets the renderer reuse its texture while
// it still holds it. Keyed by the file it was read from and checked against the file's size and time,
// so a picture file written while the game runs, or another set of resource roots, is read afresh.
struct CachedPicture {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<Picture> picture;
};
std::map<std::string, CachedPicture>& Cache() {
    static std::map<std::string, CachedPicture> cache;
    return cache;
}

}  // namespace

uint64_t Picture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

bool Picture::ReadSize(const uint8_t* _data, size_t _size, int& _w, int& _h) {
    _w = _h = 0;
    bool ok =
        PngSize(_data, _size, _w, _h) || JpegSize(_data, _size, _w, _h) || WebpSize(_data, _size, _w, _h);
    // Rejects a zero size, and a PNG size too large for int, which arrives here negative.
    return ok && _w > 0 && _h > 0;
}

std::shared_ptr<Picture> Picture::FromResource(const std::string& _path) {
    auto file = ResourceStore::Resolve(_path, ResourceKind::Picture);
    if (!file)
        return nullptr;
    std::error_code ec;
    // Size and time are taken before the file is read: if it changes in between, the stored stamp
    // no longer matches and the next call reads it again.
    auto size = std::filesystem::file_size(*file, ec);
    auto written = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*file, ec);
    const bool stamped = !ec;
    const std::string key = _path + '\n' + *file;
    // The lock is let go before the file is read, so a slow read does not hold up other threads.
    // Two threads may then load the same file; the later one to finish stays in the cache.
    if (stamped) {
        std::lock_guard<std::mutex> lock(CacheLock());
        auto it = Cache().find(key);
        if (it != Cache().end() && it->second.size == size && it->second.written == written)
            return it->second.picture;
    }
    auto p = FromFile(*file, _path);
    std::lock_guard<std::mutex> lock(CacheLock());
    // A failed read, or a file without a stamp, drops the old entry rather than leave a picture
    // that cannot be checked.
    if (p && stamped)
        Cache()[key] = CachedPicture{size, written, p};
    else
        Cache().erase(key);
    return p;
}

std::shared_ptr<Picture> Picture::FromFile(const std::string& _filePath, const std::string& _name) {
    // The size is in the first bytes for PNG and WebP; a JPEG may carry a long metadata block first.
    std::ifstream in(_filePath, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<uint8_t> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    int w = 0, h = 0;
    if (!ReadSize(head.data(), head.size(), w, h)) {
        auto all = Files::ReadBytes(_filePath);
        if (!all || !ReadSize(all->data(), all->size(), w, h)) {
            Log::Error("Picture \"{}\" is not a PNG, JPEG or WebP picture", _name);
            return nullptr;
        }
    }
    auto p = std::shared_ptr<Picture>(new Picture());
    p->kind = Source::File;
    p->pictureName = _name;
    p->path = _filePath;
    p->w = w;
    p->h = h;
    p->pictureId = NextId();
    return p;
}

std::shared_ptr<Picture> Picture::FromBytes(std::vector<uint8_t> _bytes, const std::string& _name) {
    int w = 0, h = 0;
    if (!ReadSize(_bytes.data(), _bytes.size(), w, h)) {
        Log::Error("Picture \"{}\" is not a PNG, JPEG or WebP picture", _name);
        return nullptr;
    }
    auto p = std::shared_ptr<Picture>(new Picture());
    p->kind = Source::Bytes;
    p->pictureName = _name;
    p->encoded = std::move(_bytes);
    p->w = w;
    p->h = h;
    p->pictureId = NextId();
    return p;
}

std::shared_ptr<Picture> Picture::FromPixels(int _w, int _h, std::vector<uint8_t> _rgba,
                                             const std::string& _name) {
    // Widened to size_t before multiplying, so a large picture does not overflow int; 2 x 3 pixels
    // need 24 bytes.
    if (_w <= 0 || _h <= 0 || _rgba.size() != size_t(_w) * size_t(_h) * 4) {
        Log::Error("Picture \"{}\": {} bytes do not make {} x {} RGBA pixels", _name, _rgba.size(), _w, _h);
        return nullptr;
    }
    auto p = std::shared_ptr<Picture>(new Picture());
    p->kind = Source::Pixels;
    p->pictureName = _name;
    p->pixels = std::move(_rgba);
    p->w = _w;
    p->h = _h;
    p->pictureId = NextId();
    return p;
}

std::shared_ptr<Picture> Picture::Missing(const std::string& _name) {
    auto p = std::shared_ptr<Picture>(new Picture());
    p->kind = Source::Missing;
    p->pictureName = _name;
    p->pictureId = NextId();
    return p;
}

std::vector<uint8_t> Picture::UpdatePixels(std::vector<uint8_t> _rgba) {
    if (kind != Source::Pixels || _rgba.size() != pixels.size()) {
        Log::Error("Picture \"{}\": pixel update of the wrong size ignored", pictureName);
        return _rgba;
    }
    {
        std::lock_guard<std::mutex> lock(pixelsLock);
        // The swap copies no pixels and leaves the old ones in _rgba for the caller.
        pixels.swap(_rgba);
    }
    // Raised after the swap, so a reader that sees the new number finds pixels at least that new.
    ++pictureVersion;
    return _rgba;
}

}  // namespace fb
