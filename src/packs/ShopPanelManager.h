#pragma once
// The packs panel and the machinery behind it: at every start (and on a change of language) the
// four characters' packs are checked against the server's table of contents; a needed download is
// confirmed by the player, then fetched archive by archive over HTTPS, checked against the builder's
// manifest, tested and unpacked into "AssetBundles" of the data folder. Every step is a routine on
// the main loop; the HTTP client is polled once per frame. A request that fails or an archive that is
// refused ends the sequences with a message on the panel in view, offers a retry, and leaves the
// panels usable (`arePgBtnsActive` true again); the installed pack and its version file stay as they were.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "packs/PackCatalogue.h"
#include "platform/object/Component.h"

namespace fb {

class Button;
class DowloadConfirmPanelManager;
class DowloadProgressPanelManager;
class HttpClient;
class InputReceiver;
class UpdatingPanelManager;

class ShopPanelManager : public Component {
public:
    ShopPanelManager();
    ~ShopPanelManager() override;
    const char* TypeName() const override { return "ShopPanelManager"; }

    // One character's last check: the spec's isFerrikChecked / isFerrikNecessary / isFerrikDowloaded,
    // ferrikNecessaryCountTemp and the four ...ListUrlFoldersFerrikTemp lists, kept per character.
    struct PgCheck {
        int pgIndex = 0;         // character index of the character table
        std::string pgName;      // "Ferrik" ...
        int downloadNumber = 0;  // what its download reports: 1 Ferrik, 2 Soryal, 3 Ostrel, 4 Hemvar
        bool isChecked = false;
        bool isNecessary = false;
        bool isDowloaded = false;
        int32_t necessaryCountTemp = 0;
        PackPlan plan;
    };

    bool arePgBtnsActive = true;
    // In the order of the check of all packs: Ferrik, Soryal, Hemvar, Ostrel.
    std::array<PgCheck, 4> pgs;
    std::map<std::string, int32_t> packNamesVersionsDict;
    std::optional<std::map<std::string, ArchiveFacts>> manifest;
    float totalPacks = 0;
    int32_t currentReturnValue = 0;
    std::string lastError;  // the last failure, as shown to the player's panel and logged

    Object* dowloaderPanelGo = nullptr;
    Object* dowloadConfirmPanel = nullptr;
    DowloadConfirmPanelManager* dowloadConfMgr = nullptr;
    DowloadProgressPanelManager* progressMgr = nullptr;
    UpdatingPanelManager* updatingMgr = nullptr;
    Button* closeBtn = nullptr;
    InputReceiver* panelRay = nullptr;
    Object* panelContainerGo = nullptr;
    bool refSetted = false;

    // Where the packs come from (resource "PacksConfig", the data folder's "packsConfig.json", or the
    // command line) and the HTTP client's timings, set before the first check.
    void Configure(const PacksConfig& _config, long _connectTimeoutSeconds = 10, long _lowSpeedSeconds = 15);
    static PacksConfig ResolveConfig(const std::string& _serverOverride, const std::string& _caOverride);
    const PacksConfig& config() const { return packsConfig; }

    void SetReferences(UpdatingPanelManager* _updating);
    void SetItemsVisibility();
    void OnCloseBtn();
    void UpdatingDataAtGameStart();
    void CheckAllPgs(bool _fromLangPanel, bool _forUpdating);
    void OnPanelDownloadBtnYesMethod(bool _fromLangPanel, bool _forUpdating);
    void SetPgBtnsActive(bool _cond) { arePgBtnsActive = _cond; }
    void ActivatePanelRay();
    // The language panel's answer when nothing is needed for a change of language.
    std::function<void()> onNoDowloadRequiredForChange;
    // Told when a check or a download ended in a failure (the retry of the panel in view starts the
    // same operation again).
    void Retry();

    // The base pack from the expansion file: on this platform the folder "obb" of the data folder,
    // holding "patch.<version>.<name>.obb"; unpacked when newer than the installed base pack.
    void CheckObbFiles();
    static std::string ExpansionFolder();

    static bool BundleFileVersionExist(const std::string& _pack) {
        return PackVersions::BundleFileVersionExist(_pack);
    }
    static int32_t GetBundleVersion(const std::string& _pack) {
        return PackVersions::GetBundleVersion(_pack);
    }

protected:
    void Awake() override;
    void Update(double _dt) override;
    void OnDestroy() override;

private:
    Routine CheckAllPgsIenum(bool _fromLangPanel, bool _forUpdating);
    Routine OnDownloadPgIenum(PgCheck& _pg, bool _fromLangPanel, bool _forUpdate);
    Routine UpdateTocIenum(std::function<void(int)> _callback);
    Routine OnPanelDownloadBtnYesIenum(bool _fromLangPanel, bool _forUpdating);
    Routine DownLoadPgIenum(PgCheck& _pg, std::function<void(int)> _callback);
    Routine DownloadAssetBundle_And_Save(int _i, int _subAmount, int _subNumber, std::string _url,
                                         std::function<void(int)> _callback);
    // Ends a failed sequence: the panels get the message and a retry; the busy flag is cleared.
    void Fail(const std::string& _why, bool _noNetwork);
    PgCheck* FindPg(const std::string& _name);
    // The pack an archive URL belongs to, its number and the pack's archive count.
    std::tuple<std::string, int, int> ArchiveOf(const std::string& _url) const;
    void UnpackPatchObb(const std::string& _folder, const std::string& _patchPath);

    std::unique_ptr<HttpClient> http;
    PacksConfig packsConfig;
    std::optional<PackCatalogue> catalogue;
    bool failed = false;
    bool lastFromLangPanel = false, lastForUpdating = false, lastWasDownload = false;
};

}  // namespace fb
