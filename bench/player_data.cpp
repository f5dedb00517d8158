// A campaign with 2,000 visited nodes: turning it into the scrambled file text and back, the whole
// save of one node change (find, serialise, scramble, keep the last good copy, atomic write with its
// flushes), and the load of every file at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/SaveFileStore.h"
#include "playerdata/SaveJson.h"

namespace fb {
namespace {

constexpr int kNodes = 2000;

CampaignData BigCampaign() {
    CampaignData camp;
    camp.name = "Benchmark – è così";
    camp.difficulty = CampaignDifficulty::Medium;
    camp.savesTotalNumber = camp.savesLeft = 5;
    camp.totalSlots = 3;
    SlotData slot;
    slot.totalLifes = slot.currentLifes = 10;
    slot.nodesAmountNeededForSave = slot.currentnodesAmountLeftForSave = 20;
    slot.slotCharName = "FERRIK";
    for (int i = 0; i < kNodes; ++i) {
        VisitedNode n{"n" + std::to_string(10000 + i), {}};
        if (i % 5 == 0)
            n.choicesAlreadySelected = {1, 2};
        slot.visitedNodes.push_back(std::move(n));
    }
    slot.previousVisitedNode = "n10000";
    slot.lastVisitedNode = "n10001";
    camp.slotsDatas.push_back(slot);
    return camp;
}

// A data folder holding one campaign of 2,000 nodes, as the game would have written it.
struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fb_bench_pd_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        Files::SetDataPath(dir);
        Log::SetPrintLevel(LogLevel::Warning);
        { PlayerDataManager first; }
        SaveFileStore store;
        store.Write(PlayerDataManager::CampaignFilePath(0), SaveJson::ToJson(BigCampaign()));
        store.Write(PlayerDataManager::gameDataFilePath, SaveJson::ToJson(CampDataGenericInfo{1, 0}));
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// What a save does before touching the disk: the campaign's JSON text, scrambled.
void BM_EncodeCampaign(benchmark::State& _state) {
    const CampaignData camp = BigCampaign();
    SaveFileStore store;
    size_t bytes = 0;
    for (auto _ : _state) {
        std::string text = store.EncodeJsonText(SaveJson::DumpCampaign(camp));
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    _state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeCampaign)->Unit(benchmark::kMicrosecond);

// The same through a JSON document, as the small files are written; kept to show why the campaign
// is not.
void BM_EncodeCampaignThroughDocument(benchmark::State& _state) {
    const CampaignData camp = BigCampaign();
    SaveFileStore store;
    for (auto _ : _state) benchmark::DoNotOptimize(store.Encode(SaveJson::ToJson(camp)));
}
BENCHMARK(BM_EncodeCampaignThroughDocument)->Unit(benchmark::kMicrosecond);

void BM_DecodeCampaign(benchmark::State& _state) {
    SaveFileStore store;
    const std::string text = store.Encode(SaveJson::ToJson(BigCampaign()));
    for (auto _ : _state) {
        std::string error;
        CampaignData camp;
        auto json = store.Decode(text, error);
        if (!json || !SaveJson::FromJson(*json, camp, error))
            _state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(camp);
    }
}
BENCHMARK(BM_DecodeCampaign)->Unit(benchmark::kMicrosecond);

// One node change as the node runtime makes it: the whole campaign file (and the generic file) is
// written, with the flushes of the atomic writes.
void BM_NodeVisitSave(benchmark::State& _state) {
    BenchFolder folder;
    PlayerDataManager pdm;
    bool flip = false;
    for (auto _ : _state) {
        benchmark::DoNotOptimize(pdm.TryAddNodeVisited(flip ? "n10000" : "n10001", false));
        flip = !flip;
    }
    if (pdm.GetVisitedNodes().size() != kNodes)
        _state.SkipWithError("the campaign did not load");
}
BENCHMARK(BM_NodeVisitSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPlayerData(benchmark::State& _state) {
    BenchFolder folder;
    for (auto _ : _state) {
        PlayerDataManager pdm;
        benchmark::DoNotOptimize(pdm.GetCampCount());
    }
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fb
