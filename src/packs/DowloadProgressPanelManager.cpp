/*
 * Shows how far a download has come and, when it fails, why. The shop panel drives it:
 * InitLoadingBars clears the last run, UpdateDownloadBarValue and SetDowloadStatus(true) follow
 * each archive, and ShowFailure ends a run that broke. Between those calls Update turns the
 * spinner by itself for as long as isDownload is set.
 */
#include "packs/DowloadProgressPanelManager.h"

#include <cmath>

#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"

namespace fb {

void DowloadProgressPanelManager::Awake() {
    auto text = [this](const char* _name) -> Text* {
        Object* o = gameObject()->Find(_name);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    downloadingText1 = text("DownloadingText1");
    downloadingText2 = text("DownloadingText2");
    downloadingText3 = text("DownloadingText3");
    downloadingPercentText1 = text("PercentText");
    loadingCirlceImg = text("LoadingCircle");
    errorText = text("ErrorText");
    errorButtonsGo = gameObject()->Find("ErrorButtons");
}

std::string DowloadProgressPanelManager::PercentText(float _value) {
    // Truncating keeps an unfinished download from showing as complete: 0.999 gives 99.9 and so
    // "99 %", where rounding would give 100.
    return std::to_string(static_cast<int>(std::trunc(static_cast<double>(_value) * 100.0))) + " %";
}

void DowloadProgressPanelManager::InitLoadingBars() {
    if (downloadingText1)
        downloadingText1->SetText("");
    downloadingPercentFillImg1CurrentValue = 0;
    if (downloadingPercentText1)
        downloadingPercentText1->SetText("0 %");
    if (errorText)
        errorText->SetText("");
    if (errorButtonsGo)
        errorButtonsGo->SetActive(false);
}

void DowloadProgressPanelManager::UpdateDownloadBarValue(float _value) {
    Log::Info("--------------> UpdateDownloadBarValue : {}", _value);
    downloadingPercentFillImg1CurrentValue = _value;
    if (downloadingPercentText1)
        downloadingPercentText1->SetText(PercentText(_value));
}

void DowloadProgressPanelManager::SetDowloadStatus(bool _on) {
    isDownload = _on;
    if (loadingCirlceImg && !_on)
        loadingCirlceImg->SetText("");
}

void DowloadProgressPanelManager::ShowFailure(const std::string& _message) {
    // Stopping the status first also clears the spinner glyph, so it does not stay frozen beside
    // the message.
    SetDowloadStatus(false);
    if (errorText)
        errorText->SetText(_message);
    if (errorButtonsGo)
        errorButtonsGo->SetActive(true);
}

void DowloadProgressPanelManager::Update(double _dt) {
    if (!isDownload)
        return;
    downloadCircleCurrentZ -= static_cast<float>(_dt) * dowlaodCircleSpeed;
    if (!loadingCirlceImg)
        return;
    // Clockwise quarter turns of a circle glyph, so that the turn is seen without rotated quads.
    static const char* frames[] = {"\u25F4", "\u25F7", "\u25F6", "\u25F5"};
    // The angle only falls, so its negation counts turned degrees: at -150, 150 / 90 floors to 1
    // and picks the second glyph. The mask with 3 wraps later quarters, so -400 gives 4 and starts
    // over at the first.
    int quarter = static_cast<int>(std::floor(-downloadCircleCurrentZ / 90.0f)) & 3;
    loadingCirlceImg->SetText(frames[quarter]);
}

}  // namespace fb
