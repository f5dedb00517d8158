// The budget case: a campaign whose working slot and five saved slots hold 2,000 visited nodes each.
// Turning it into the scrambled file text and back; one node change as the node runtime makes it
// (find, serialise, scramble, stage the file and its check copy, rename both, two flushes: the file
// and the folder); and the start that loads and verifies every file. The node change and the start
// run on the disk folder (with its flushes) and on a memory folder (/dev/shm), which shows the work
// without the flushes.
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
constexpr int kSavedSlots = 5;

CampaignData BigCampaign(int _savedSlots = kSavedSlots) {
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
    for (int i = 0; i <= _savedSlots; ++i) camp.slotsDatas.push_back(slot);
    return camp;
}

// A data folder holding one campaign of 2,000 nodes, as the game would have written it.
struct BenchFolder {
    explicit BenchFolder(bool _inMemory, int _savedSlots = kSavedSlots) {
        const std::filesystem::path root = _inMemory && std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (root / "fb_bench_pd_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        Files::SetDataPath(dir);
        Log::SetPrintLevel(LogLevel::Warning);
        { PlayerDataManager first; }
        SaveFileStore store;
        store.WriteJsonText(PlayerDataManager::CampaignFilePath(0), SaveJson::Text(BigCampaign(_savedSlots)));
        store.WriteJsonText(PlayerDataManager::gameDataFilePath, SaveJson::Text(CampDataGenericInfo{1, 0}));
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
        std::string text = store.EncodeJsonText(SaveJson::Text(camp));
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

// One node change as the node runtime makes it: the campaign file and its check copy are written;
// the campaign list is unchanged and left alone. Arguments: memory folder, saved slots (5, the
// budget case, or none: the working slot's 2,000 nodes alone).
void BM_NodeChange(benchmark::State& _state) {
    const auto saved = static_cast<int>(_state.range(1));
    BenchFolder folder(_state.range(0) != 0, saved);
    PlayerDataManager pdm;
    bool flip = false;
    for (auto _ : _state) {
        benchmark::DoNotOptimize(pdm.TryAddNodeVisited(flip ? "n10000" : "n10001", false));
        flip = !flip;
    }
    if (pdm.GetVisitedNodes().size() != kNodes ||
        pdm.GetPlayerData().campaignDatas[0].slotsDatas.size() != static_cast<size_t>(saved) + 1)
        _state.SkipWithError("the campaign did not load");
    _state.SetLabel(std::string(_state.range(0) ? "memory folder" : "disk folder") + ", " +
                    std::to_string(saved) + " saved slots");
}
BENCHMARK(BM_NodeChange)
    ->Args({0, kSavedSlots})
    ->Args({1, kSavedSlots})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The start: every file read, verified against its check copy and parsed.
void BM_Start(benchmark::State& _state) {
    BenchFolder folder(_state.range(0) != 0);
    for (auto _ : _state) {
        PlayerDataManager pdm;
        benchmark::DoNotOptimize(pdm.GetCampCount());
    }
    _state.SetLabel(_state.range(0) ? "memory folder" : "disk folder");
}
BENCHMARK(BM_Start)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace fb
