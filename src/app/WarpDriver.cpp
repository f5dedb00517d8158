/*
 * Runs one coroutine that waits for the menu, creates a campaign from the component's public
 * fields and enters the node. The fields have to be set before Start. The character is resolved
 * first, so that an unknown name ends the routine before a campaign is created.
 */
#include "app/WarpDriver.h"

#include <algorithm>

#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"

namespace fb {

void WarpDriver::Start() {
    StartRoutine(Warp());
}

Routine WarpDriver::Warp() {
    co_await Until(
        [] { return GameControl::instance && GameControl::instance->gameState == GameState::Menu; });
    // Read only after the wait, which also covers the time when no GameControl exists yet.
    auto* gc = GameControl::instance;
    int pg = KEZUtility::GetPgIndexByName(character);
    if (pg < 0) {
        Log::Error("--warp: unknown character \"{}\"", character);
        co_return;
    }
    std::string d = difficulty;
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return std::tolower(c); });
    // Lower-cased text makes "HELL" and "Hell" equal; anything unmatched, the empty string
    // included, becomes Easy.
    CampaignDifficulty diff = d == "hell"     ? CampaignDifficulty::Hell
                              : d == "hard"   ? CampaignDifficulty::Hard
                              : d == "medium" ? CampaignDifficulty::Medium
                                              : CampaignDifficulty::Easy;
    std::string name = "warp " + node;
    gc->CreateNewCampaing(name, KEZUtility::GetPgNameByIndex(pg), diff, explorer);
    Log::Info("--warp: campaign \"{}\" with {} created; entering {}", name, KEZUtility::GetPgNameByIndex(pg),
              node);
    gc->LoadNodeSceneFromMenu(node, false);
}

}  // namespace fb
