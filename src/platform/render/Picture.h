#pragma once
// A picture as the game holds it: where its pixels come from and its size, but not the pixels.
// The renderer decodes it into a texture only while something shows it, and frees the texture when
// it has not been shown for a while, so that memory holds what is on screen and little else.
// Pictures from the resource store are shared by path; pictures from bytes (resource archives)
// keep the encoded bytes; pictures from pixels (movie frames) keep their pixels and a version that
// changes with every update.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fb {

class Picture {
public:
    enum class Source { File, Bytes, Pixels, Missing };

    // The store's picture at _path ("Sprites/013"), shared while anyone holds it; null when it is not
    // in the store or is not a PNG, JPEG or WebP picture. Reads only the file's header.
    static std::shared_ptr<Picture> FromResource(const std::string& _path);
    static std::shared_ptr<Picture> FromFile(const std::string& _filePath, const std::string& _name);
    // Encoded bytes (PNG, JPEG, WebP); null when the header cannot be read.
    static std::shared_ptr<Picture> FromBytes(std::vector<uint8_t> _bytes, const std::string& _name);
    // RGBA pixels, 4 bytes each, rows from the top.
    static std::shared_ptr<Picture> FromPixels(int _w, int _h, std::vector<uint8_t> _rgba,
                                               const std::string& _name);
    // A placeholder for a picture that could not be found: it has no size and draws nothing.
    static std::shared_ptr<Picture> Missing(const std::string& _name);

    // Reads the size from a PNG, JPEG or WebP header.
    static bool ReadSize(const uint8_t* _data, size_t _size, int& _w, int& _h);

    Source source() const { return kind; }
    const std::string& name() const { return pictureName; }
    const std::string& filePath() const { return path; }
    const std::vector<uint8_t>& bytes() const { return encoded; }
    int width() const { return w; }
    int height() const { return h; }
    bool valid() const { return kind != Source::Missing && w > 0 && h > 0 && !broken; }
    uint64_t id() const { return pictureId; }
    uint64_t version() const { return pictureVersion; }

    // Pixel pictures: replaces the pixels (same size) and bumps the version. Gives back the pixels
    // replaced (or _rgba itself when refused), for a producer to fill again rather than allocate.
    std::vector<uint8_t> UpdatePixels(std::vector<uint8_t> _rgba);
    // The renderer takes the pixels of a pixel picture under this lock.
    template <typename F>
    void WithPixels(F&& _f) const {
        std::lock_guard<std::mutex> lock(pixelsLock);
        _f(pixels);
    }

    // Set by the renderer when decoding fails; the picture then draws nothing (logged once).
    void MarkBroken() { broken = true; }

private:
    Picture() = default;
    static uint64_t NextId();
    Source kind = Source::Missing;
    std::string pictureName;
    std::string path;
    std::vector<uint8_t> encoded;
    std::vector<uint8_t> pixels;
    mutable std::mutex pixelsLock;
    int w = 0, h = 0;
    uint64_t pictureId = 0;
    std::atomic<uint64_t> pictureVersion{0};
    bool broken = false;
};

}  // namespace fb
