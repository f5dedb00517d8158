#pragma once
// The confirm panel of a download: the estimated size and the buttons of its occasion (yes for the
// start-of-game update; yes and no for a change of language).
#include "platform/object/Component.h"

namespace fb {

class Button;
class ShopPanelManager;
class Text;

class DowloadConfirmPanelManager : public Component {
public:
    const char* TypeName() const override { return "DowloadConfirmPanelManager"; }

    Text* dowloadAmountText = nullptr;
    Button* dowloadPanelBtnYesLang = nullptr;
    Button* dowloadPanelBtnYesUpdate = nullptr;
    Button* dowloadPanelBtnNo = nullptr;
    ShopPanelManager* shopMgr = nullptr;
    bool openedFromLangPanel = false;
    bool forUpdating = false;
    // The language panel: shown again when a change of language is declined; asked to switch once
    // the other language's packs are in.
    std::function<void()> onLangDeclined;
    std::function<void()> onLangDownloaded;

    void InitDowloadConfirmPanelManager(ShopPanelManager* _shop);
    void OpenPanel(bool _fromLangPanel, bool _forUpdating);
    void OnPanelDowloadBtn(bool _yes);
    void OnDownloadComplete(bool _fromLangPanel);
};

}  // namespace fb
