#pragma once
// Tells the player, on screen and in the current language, that a save could not be written and
// what stays on disk; once per run of failures (PlayerDataManager::OnSaveFailed). The notice slides
// in like a trophy's ("SaveFailedNotifier", run by a TrophyNotifierManager). A failure before the
// main canvas exists (while the save files load) waits for it.
#include <optional>
#include <string>

#include "platform/object/Event.h"
#include "playerdata/SaveFailure.h"
#include "playerdata/StringLookup.h"

namespace fb {

class Object;
class PlayerDataManager;

class SaveFailureNotice {
public:
    static constexpr const char* kTemplate = "SaveFailedNotifier";

    SaveFailureNotice(PlayerDataManager& _playerData, StringLookup _getString);
    ~SaveFailureNotice();
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // The main canvas, once it exists (it lives for the whole run); shows a waiting notice.
    void SetCanvas(Object* _canvas);

    // "save_failed" with {0} = what is kept ("save_kept_campaign" with {0} = the name, or
    // "save_kept_list", "save_kept_settings", "save_kept_trophies"); built-in English without a table.
    static std::string Text(const SaveFailure& _failure, const StringLookup& _getString);

private:
    void Show(const SaveFailure& _failure);

    PlayerDataManager& playerData;
    StringLookup getString;
    SubscriptionId subscription = 0;
    Object* canvas = nullptr;
    std::optional<SaveFailure> waiting;
};

}  // namespace fb
