// Decoding the first second of the demo movie (1280 x 720 VP8 at 25 pictures a second, Vorbis
// sound): opening the file, 25 pictures converted to RGBA and a second of sound resampled to the
// mixer's format, as the movie player's thread does it while the game runs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/LivePcm.h"
#include "platform/device/Log.h"
#include "platform/video/MovieDecoder.h"

namespace {

using namespace fb;

void BM_DecodeOneSecondOfTheDemoMovie(benchmark::State& _state) {
    Log::SetPrintLevel(LogLevel::Error);
    std::ifstream in(FATEBOOK_DEMO_MOVIE, std::ios::binary);
    auto bytes = std::make_shared<const std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>());
    if (bytes->empty()) {
        _state.SkipWithError("no demo movie");
        return;
    }
    int pictures = 0;
    for (auto _ : _state) {
        MovieDecoder decoder;
        if (!decoder.Open(VideoClip::FromBytes(bytes, "movies/ferrik_collapse"))) {
            _state.SkipWithError("cannot open");
            return;
        }
        VideoFrame frame;
        pictures = 0;
        // Take pictures as soon as they come, until one that ends past the first second.
        while (true) {
            if (decoder.TakeFrameAt(1e9, frame)) {
                ++pictures;
                if (frame.pts + frame.duration >= 1.0 - 1e-6)
                    break;
            } else if (decoder.finished()) {
                break;
            } else {
                std::this_thread::yield();
            }
        }
        pictures += static_cast<int>(decoder.droppedFrames());  // taken together when two were ready
        while (!decoder.CaughtUp(1.0)) std::this_thread::yield();
        benchmark::DoNotOptimize(decoder.audio()->available());
    }
    _state.counters["pictures"] = pictures;
}
BENCHMARK(BM_DecodeOneSecondOfTheDemoMovie)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
