// savestress: hammers the save files through the real PlayerDataManager so that a crash can be
// simulated at any moment (run.sh kills it with SIGKILL), and checks afterwards that a fresh start
// reads everything without a single broken file.
//
//   savestress write DIR   load DIR, then change the player's data in a loop until killed
//   savestress check DIR   load DIR as the game would; print "visited=<n> campaigns=<c>";
//                          exit 1 when anything was broken, set aside, or unreadable
#include <cstdio>
#include <string>

#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/SaveFileStore.h"

namespace fb {
namespace {

int Write() {
    PlayerDataManager pdm;
    if (!pdm.GotAnyCampData())
        pdm.CreateNewCampaing("stress", "FERRIK", CampaignDifficulty::Easy, false);
    // Campaign 0 is the one whose progress the check follows; a crash may have left another current.
    pdm.SetCurrentSlotData(0, 0);
    for (long i = static_cast<long>(pdm.GetVisitedNodes().size());; ++i) {
        const std::string node = "n" + std::to_string(i);
        pdm.TryAddNodeVisited(node, i % 11 == 0);
        if (i % 3 == 0)
            pdm.SetAlreadySelectedChoices(node, static_cast<int32_t>(i % 4));
        if (i % 13 == 0) {
            pdm.DecrementSavesLeft();
            pdm.ResetNodesLeftForSave();
            if (pdm.GetPlayerData().campaignDatas[0].slotsDatas.size() < 4)
                pdm.CreateNewSlot();
            else
                pdm.OverwriteSlot(1);
        }
        if (i % 17 == 0)
            pdm.SaveAudioSetting(static_cast<float>(i % 100), 50, 25.5f, 75);
        if (i % 19 == 0)
            pdm.SaveVideoPreferences(i % 2 == 0, static_cast<TextSize>(i % 4));
        if (i % 23 == 0)
            pdm.UnlockTrophyAndSave(static_cast<int32_t>(i % 20));
        if (i % 29 == 0)
            pdm.RenameCamp(0, "stress è 🐉 " + std::to_string(i));
        if (i % 31 == 0) {
            pdm.CreateNewCampaing("extra " + std::to_string(i), "SORYAL", CampaignDifficulty::Medium,
                                  i % 2 == 0);
            pdm.TryAddNodeVisited("n0098", false);
            pdm.SetCurrentSlotData(0, 0);
        }
        if (i % 37 == 0 && pdm.GetCampCount() > 4)
            pdm.DeleteCamp(1);  // moves the later files down
    }
}

bool IsSaveOrCopy(const std::string& _name) {
    return _name.ends_with(".kez") || _name.ends_with(".kez.bak");
}

int Check() {
    int errors = 0;
    const int listener = Log::AddListener([&](LogLevel _level, const std::string& _line) {
        if (_level == LogLevel::Error) {
            ++errors;
            std::fprintf(stderr, "error: %s\n", _line.c_str());
        }
    });
    const std::string dir = Files::DataPath();
    bool ok = true;

    // Every file and every last good copy must unscramble and parse on its own.
    SaveFileStore store;
    for (const auto& name : Files::ListFolder(dir)) {
        if (!IsSaveOrCopy(name))
            continue;
        std::string why;
        auto text = Files::ReadText(dir + "/" + name);
        auto json = text ? store.Decode(*text, why) : std::nullopt;
        if (!json || !json->is_object()) {
            std::fprintf(stderr, "unreadable: %s (%s)\n", name.c_str(), why.c_str());
            ok = false;
        }
    }

    PlayerDataManager pdm;
    for (const auto& name : Files::ListFolder(dir)) {
        if (name.find(".broken-") != std::string::npos || name.find(".orphan-") != std::string::npos ||
            name.find(".tmp") != std::string::npos) {
            std::fprintf(stderr, "left in the folder: %s\n", name.c_str());
            ok = false;
        }
    }
    size_t visited = 0;
    if (pdm.GotAnyCampData() && !pdm.IsPlaceholderCamp(0))
        visited = pdm.GetPlayerData().campaignDatas[0].slotsDatas[0].visitedNodes.size();
    Log::RemoveListener(listener);
    std::printf("visited=%zu campaigns=%d\n", visited, pdm.GetCampCount());
    return ok && errors == 0 ? 0 : 1;
}

}  // namespace
}  // namespace fb

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "write" && mode != "check") {
        std::fprintf(stderr, "usage: savestress write|check DIR\n");
        return 2;
    }
    fb::Files::SetDataPath(argv[2]);
    fb::Log::SetPrintLevel(fb::LogLevel::Off);
    return mode == "write" ? fb::Write() : fb::Check();
}
