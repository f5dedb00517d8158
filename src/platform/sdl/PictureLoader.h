#pragma once
// Decodes pictures off the game thread, at the size they are drawn: a 1920 x 1080 picture shown in
// a 1280 x 720 window is decoded once and kept at 1280 x 720, so that neither the first frames nor
// every later blit pay for pixels nobody sees. The game thread posts jobs and takes the finished
// surfaces at the start of a frame (textures are made there: they belong to the renderer's thread).
// A finished picture not yet taken holds the next decode back, so that at most one decoded surface
// waits beside the textures made from the ones before it.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fb {

class Picture;

// What a decoded picture's alpha says about drawing it.
struct PixelCoverage {
    bool opaque = false;  // every pixel fully opaque: it can be copied without blending
    bool clear = false;   // every pixel fully transparent: drawing it changes nothing
};

class PictureLoader {
public:
    struct Decoded {
        std::shared_ptr<Picture> picture;
        uint64_t version = 0;
        SDL_Surface* surface = nullptr;  // owned by the taker; null when decoding failed
        std::string error;
        PixelCoverage cover;
    };

    PictureLoader() = default;
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Decodes a file or bytes picture into a 32-bit surface no larger than _w x _h (never enlarged;
    // the aspect follows the box); null with _error set when it cannot.
    static SDL_Surface* Decode(const Picture& _p, int _w, int _h, std::string& _error, PixelCoverage& _cover);
    // The size a picture of _srcW x _srcH is kept at when drawn at most _w x _h: the source's own size
    // unless that is well above what is drawn.
    static void KeptSize(int _srcW, int _srcH, int _w, int _h, int& _outW, int& _outH);

    void Post(std::shared_ptr<Picture> _p, int _w, int _h);
    std::vector<Decoded> Take();
    // Jobs posted and not yet taken.
    size_t outstanding() const;
    // Waits until a decoded picture is there to take, nothing is left to decode, or _until has passed;
    // whether one is there. Only the first frame waits, for pictures asked for before the window opened.
    bool WaitForDecoded(std::chrono::steady_clock::time_point _until);

private:
    struct Job {
        std::shared_ptr<Picture> picture;
        uint64_t version;
        int w, h;
    };
    void Run();

    mutable std::mutex lock;
    std::condition_variable wake;   // the worker's: a job, or room for its result
    std::condition_variable ready;  // a waiter's: a result
    std::deque<Job> jobs;
    std::vector<Decoded> done;
    size_t inFlight = 0;
    bool stopping = false;
    std::thread worker;
};

}  // namespace fb
