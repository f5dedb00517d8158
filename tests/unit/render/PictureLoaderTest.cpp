/*
 * Writes small PNG files and puts them through the picture loader, checking how decoded surfaces
 * are handed over, how their alpha is classified and that destruction does not hang. The fixture
 * gives each test a directory and removes it afterwards. Pictures are posted with a size and
 * collected by polling, except in the alpha test, which decodes directly on its own thread.
 */
#include "platform/sdl/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/render/Picture.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from deleting each other's
        // files.
        dir = fs::temp_directory_path() / ("fb_loader_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A picture of one colour, with one pixel of another alpha when _oddAlpha >= 0.
    std::shared_ptr<Picture> Png(const std::string& _name, int _w, int _h, int _alpha = 255,
                                 int _oddAlpha = -1) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, Uint8(_alpha)));
        // The odd pixel is the bottom-right one, at (39, 29) in a 40 x 30 picture; 0 is a valid
        // odd alpha, so "none" has to be negative.
        if (_oddAlpha >= 0) {
            SDL_Rect one{_w - 1, _h - 1, 1, 1};
            SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 200, 40, 90, Uint8(_oddAlpha)));
        }
        std::string path = (dir / (_name + ".png")).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return Picture::FromFile(path, _name);
    }

    // Takes until _n pictures have come, counting the most handed over by one take.
    static size_t TakeAll(PictureLoader& _loader, size_t _n, size_t& _mostAtOnce) {
        size_t got = 0;
        _mostAtOnce = 0;
        // The deadline turns a lost picture into a short count instead of an endless loop.
        auto give = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (got < _n && std::chrono::steady_clock::now() < give) {
            // Long enough for the loader to decode every small picture in between, were it not held.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            auto batch = _loader.Take();
            _mostAtOnce = std::max(_mostAtOnce, batch.size());
            for (auto& d : batch) {
                EXPECT_NE(d.surface, nullptr) << d.error;
                // The taker owns each surface and frees it; a failed decode has none but still
                // counts towards _n.
                if (d.surface)
                    SDL_FreeSurface(d.surface);
            }
            got += batch.size();
        }
        return got;
    }

    fs::path dir;
};

TEST_F(PictureLoaderTest, HoldsOneDecodedPictureAtATimeUntilTakenAndStillDeliversAll) {
    PictureLoader loader;
    const int n = 4;
    for (int i = 0; i < n; ++i) loader.Post(Png("p" + std::to_string(i), 64, 48), 64, 48);
    size_t most = 0;
    EXPECT_EQ(TakeAll(loader, n, most), size_t(n));
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(loader.outstanding(), 0u);
}

TEST_F(PictureLoaderTest, TellsOpaqueAndTransparentPicturesFromMixedOnes) {
    struct Case {
        const char* name;
        int alpha, oddAlpha;
        bool opaque, clear;
    } cases[] = {
        {"opaque", 255, -1, true, false},
        {"transparent", 0, -1, false, true},
        {"transparent_one_faint", 0, 1, false, false},  // the last pixel is looked at too
        {"opaque_one_seethrough", 255, 254, false, false},
        {"half", 128, -1, false, false},
    };
    // Decoding at the files' own 40 x 30 leaves no scaling to blend the odd pixel into its
    // neighbours. With 1199 pixels at 255 and one at 254, neither flag may be set.
    for (const Case& c : cases) {
        auto p = Png(c.name, 40, 30, c.alpha, c.oddAlpha);
        std::string error;
        PixelCoverage cover;
        SDL_Surface* s = PictureLoader::Decode(*p, 40, 30, error, cover);
        ASSERT_NE(s, nullptr) << c.name << ": " << error;
        SDL_FreeSurface(s);
        EXPECT_EQ(cover.opaque, c.opaque) << c.name;
        EXPECT_EQ(cover.clear, c.clear) << c.name;
    }
}

TEST_F(PictureLoaderTest, EndsWhileAPictureWaitsToBeTaken) {
    // The loader's thread waits for a take that never comes: destroying it must not hang.
    auto loader = std::make_unique<PictureLoader>();
    loader->Post(Png("a", 32, 32), 32, 32);
    loader->Post(Png("b", 32, 32), 32, 32);
    // Gives the thread time to decode "a" and start waiting while "b" is still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    loader.reset();
    SUCCEED();
}

}  // namespace
}  // namespace fb::test
