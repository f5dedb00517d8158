/*
 * Turns a failed save into one text and hands it to TrophyNotifierManager with the canvas to show
 * it on. The constructor subscribes to the save event and also picks up a failure that already
 * stands. Until SetCanvas gives a canvas, one slot holds the latest failure, replacing an earlier
 * one; setting the canvas then shows it and empties the slot.
 */
#include "playerdata/SaveFailureNotice.h"

#include "platform/device/Log.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/TrophyNotifierManager.h"

namespace fb {
namespace {

// An unset function and an empty result both lead to the fallback.
std::string Lookup(const StringLookup& _getString, const std::string& _key, const char* _fallback) {
    std::string text = _getString ? _getString(_key) : std::string();
    return text.empty() ? std::string(_fallback) : text;
}

// Replaces the first {0} only; a pattern without one comes back unchanged.
std::string Fill(std::string _pattern, const std::string& _value) {
    const auto at = _pattern.find("{0}");
    if (at != std::string::npos)
        _pattern.replace(at, 3, _value);
    return _pattern;
}

}  // namespace

SaveFailureNotice::SaveFailureNotice(PlayerDataManager& _playerData, StringLookup _getString)
    : playerData(_playerData), getString(std::move(_getString)) {
    subscription = playerData.OnSaveFailed.Subscribe([this](const SaveFailure& _f) { Show(_f); });
    // Failures while the files loaded came before anyone could listen.
    if (playerData.CurrentSaveFailure())
        waiting = *playerData.CurrentSaveFailure();
}

SaveFailureNotice::~SaveFailureNotice() {
    // The subscribed lambda holds `this`, so it must not outlive the notice; playerData has to
    // exist until here.
    playerData.OnSaveFailed.Unsubscribe(subscription);
}

void SaveFailureNotice::SetCanvas(Object* _canvas) {
    canvas = _canvas;
    if (canvas && waiting) {
        // Copied because reset() destroys the stored value that Show still needs.
        const SaveFailure f = *waiting;
        waiting.reset();
        Show(f);
    }
}

void SaveFailureNotice::Show(const SaveFailure& _failure) {
    if (!canvas) {
        waiting = _failure;
        return;
    }
    const std::string text = Text(_failure, getString);
    Log::Warning("PlayerDataMgr: the player is told that a save failed: {}", text);
    TrophyNotifierManager::Show(canvas, text, kTemplate);
}

std::string SaveFailureNotice::Text(const SaveFailure& _failure, const StringLookup& _getString) {
    std::string kept;
    switch (_failure.what) {
        case SaveFailure::What::Campaign:
            kept = Fill(Lookup(_getString, "save_kept_campaign",
                               "the campaign \"{0}\" as it was at its last saved change"),
                        _failure.campaignName);
            break;
        case SaveFailure::What::CampaignList:
            kept = Lookup(_getString, "save_kept_list", "the list of campaigns as it was");
            break;
        case SaveFailure::What::Settings:
            kept = Lookup(_getString, "save_kept_settings", "your settings as they were");
            break;
        case SaveFailure::What::Trophies:
            kept = Lookup(_getString, "save_kept_trophies", "your trophies as they were");
            break;
    }
    // The inner phrase is filled first, so for a campaign called Ann the built-in text ends: the
    // campaign "Ann" as it was at its last saved change.
    return Fill(
        Lookup(_getString, "save_failed",
               "The disk is full or read-only. Play goes on and is saved as soon as it can be; kept on "
               "disk: {0}."),
        kept);
}

}  // namespace fb
