#pragma once
// The information button of one difficulty: a click toggles it, opening or closing the overlay.
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class Image;
class SelPgDiffPanelManager;

class SelPgDiffBtnManager : public Component {
public:
    const char* TypeName() const override { return "SelPgDiffBtnManager"; }
    SelPgDiffPanelManager* diffPanelMgr = nullptr;
    int btnId = 0;
    bool isSelected = false;
    Image* btnImg = nullptr;
    Color unselectedColor{1, 1, 1, 1};
    Color selectedColor{0.7734375f, 0.609375f, 0.32421875f, 1};

    void InitSelPgDiffBtn(SelPgDiffPanelManager* _panel, int _id);
    void SetSelected(bool _cond);
    void OnClick();

private:
    bool bound = false;
};

}  // namespace fb
