// Laying out 10,000 words with the text generator: the book's 36-unit serif in its 1,500-unit
// column. "Warm" keeps the font's word widths between runs (a book laid out again after a resize);
// "Cold" starts each run with fresh fonts (a new node's first layout).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/sdl/FontFace.h"
#include "platform/ui/TextGenerator.h"

namespace {

using namespace fb;

std::string Words(int _count) {
    static const char* vocabulary[] = {"il",        "vento",      "portava", "l'odore", "del",    "sale",
                                       "e",         "della",      "pece",    "mentre",  "Ostrel", "scendeva",
                                       "verso",     "porto",      "dove",    "le",      "barche", "dei",
                                       "pescatori", "città",      "perché",  "cielo",   "piombo", "nessuno",
                                       "sembrava",  "accorgersi", "di",      "lui"};
    Random::Seed(7);
    std::string t;
    for (int i = 0; i < _count; ++i) {
        t += vocabulary[Random::Range(0, int(std::size(vocabulary)))];
        t += (i % 120 == 119) ? "\n" : " ";
    }
    return t;
}

TextSettings Book() {
    TextSettings s;
    s.font = "fonts/Book";
    s.fontSize = 36;
    s.width = 1500;
    return s;
}

void BM_TextLayoutWarm(benchmark::State& _state) {
    Log::SetPrintLevel(LogLevel::Error);
    std::string text = Words(int(_state.range(0)));
    TextSettings s = Book();
    int lines = TextGenerator::Layout(text, s).lineCount();
    for (auto _ : _state) benchmark::DoNotOptimize(TextGenerator::Layout(text, s));
    _state.counters["lines"] = lines;
}
BENCHMARK(BM_TextLayoutWarm)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TextLayoutCold(benchmark::State& _state) {
    Log::SetPrintLevel(LogLevel::Error);
    std::string text = Words(int(_state.range(0)));
    TextSettings s = Book();
    for (auto _ : _state) {
        FontFace::ClearCache();
        benchmark::DoNotOptimize(TextGenerator::Layout(text, s));
    }
}
BENCHMARK(BM_TextLayoutCold)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
