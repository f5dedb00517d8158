#pragma once
// The progress panel of a download: which character, which part and which archive, a percentage and
// a spinner; on a failure, the message with a retry and a close button.
#include <string>

#include "platform/object/Component.h"

namespace fb {

class Text;

class DowloadProgressPanelManager : public Component {
public:
    const char* TypeName() const override { return "DowloadProgressPanelManager"; }

    Text* downloadingText1 = nullptr;
    Text* downloadingText2 = nullptr;
    Text* downloadingText3 = nullptr;
    Text* downloadingPercentText1 = nullptr;
    Text* loadingCirlceImg = nullptr;  // drawn as a turning glyph: the canvas draws no rotated quads
    Text* errorText = nullptr;
    Object* errorButtonsGo = nullptr;
    float downloadingPercentFillImg1CurrentValue = 0;
    float downloadCircleCurrentZ = 0;
    float dowlaodCircleSpeed = 750;
    bool isDownload = false;

    void InitLoadingBars();
    void UpdateDownloadBarValue(float _value);
    void SetDowloadStatus(bool _on);
    void ShowFailure(const std::string& _message);
    // value x 100 truncated towards zero, then " %".
    static std::string PercentText(float _value);

protected:
    void Awake() override;
    void Update(double _dt) override;
};

}  // namespace fb
