/*
 * Checks the story packs of the four characters against the server, then downloads, verifies and
 * installs the outdated ones. CheckAllPgs fetches the table of contents and fills one plan per
 * character in pgs; if anything is needed the confirm panel opens, and its yes leads to
 * OnPanelDownloadBtnYesMethod, which works through those plans. The routines wait on one another
 * through results and the shared failed flag, which Fail sets to end them. arePgBtnsActive is
 * false while a run is under way and keeps a second check out. SetReferences has to run before a
 * check can show anything.
 */
#include "packs/ShopPanelManager.h"

#include <filesystem>
#include <tuple>

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "packs/DowloadConfirmPanelManager.h"
#include "packs/DowloadProgressPanelManager.h"
#include "packs/UpdatingPanelManager.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Sha256.h"
#include "platform/object/Object.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Text.h"
#include "platform/zip/ZipArchive.h"

namespace fb {

namespace {

const char* kTempArchive = "/TmpFileObb";
const char* kTocFile = "/packsVersionsToc.kez";
const char* kConfigSetting = "/packsConfig.json";

std::string Str(const std::string& _key) {
    auto* gc = GameControl::instance;
    return gc && gc->langMgr ? gc->langMgr->getString(_key) : std::string();
}

CurrentLang Lang() {
    return GameControl::instance ? GameControl::instance->currentLang : CurrentLang::eng;
}

void SetText(Text* _t, const std::string& _s) {
    if (_t)
        _t->SetText(_s);
}

// Cuts the query first, since it may contain slashes of its own: "x/A_1.zip?v=2" gives "A_1.zip".
// This must match the key that ParsePacksManifest builds, or the archive is refused as not in the
// manifest.
std::string FileOfUrl(const std::string& _url) {
    std::string path = _url.substr(0, _url.find('?'));
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

void ShopPanelManager::Awake() {
    // Ferrik, Soryal, Hemvar, Ostrel: the order of the check; each keeps the number its download reports.
    const std::tuple<int, const char*, int> order[] = {
        {2, "Ferrik", 1}, {1, "Soryal", 2}, {3, "Hemvar", 4}, {0, "Ostrel", 3}};
    // The download numbers follow the download order, not this check order: Ferrik 1, Soryal 2,
    // Ostrel 3, Hemvar 4. OnPanelDownloadBtnYesIenum waits until the returned number reaches the
    // character's own, so the numbers have to rise in the order it downloads.
    for (size_t i = 0; i < pgs.size(); ++i) {
        pgs[i].pgIndex = std::get<0>(order[i]);
        pgs[i].pgName = std::get<1>(order[i]);
        pgs[i].downloadNumber = std::get<2>(order[i]);
    }
    std::string why;
    catalogue = PackCatalogue::LoadBuiltIn(&why);
    if (!catalogue)
        Log::Error("Packs: the pack catalogue cannot be read ({}); no pack can be checked", why);
    // A client that Configure has already made is kept, so settings given before Awake are not
    // overwritten by the resolved ones.
    if (!http)
        Configure(ResolveConfig("", ""));
}

// Defined here, where HttpClient is a complete type, as destroying a unique_ptr to it requires.
ShopPanelManager::ShopPanelManager() = default;
ShopPanelManager::~ShopPanelManager() = default;

void ShopPanelManager::OnDestroy() {
    http.reset();
}

// The options are handed over when the client is built, so a change of configuration builds a new
// one instead of altering the old.
void ShopPanelManager::Configure(const PacksConfig& _config, long _connectTimeoutSeconds,
                                 long _lowSpeedSeconds) {
    packsConfig = _config;
    HttpOptions o;
    o.caFile = _config.caFile;
    o.connectTimeoutSeconds = _connectTimeoutSeconds;
    o.lowSpeedSeconds = _lowSpeedSeconds;
    http = std::make_unique<HttpClient>(o);
    Log::Info("Packs: table of contents at {}{}", packsConfig.tocUrl,
              packsConfig.caFile.empty() ? "" : " (CA " + packsConfig.caFile + ")");
}

// Picks the configuration by precedence: the server override, then the player's file, then the
// built-in resource. A CA override replaces the CA of whichever is chosen. If none can be read,
// the empty result has no tocUrl, and the next check fails with a message that no server is
// configured.
PacksConfig ShopPanelManager::ResolveConfig(const std::string& _serverOverride,
                                            const std::string& _caOverride) {
    std::string why;
    auto resolveCa = [](std::string _ca) {
        // A relative CA path is taken from the data folder; an absolute one stays, and an empty
        // one stays empty so that no CA is set by accident.
        if (!_ca.empty() && _ca.front() != '/')
            _ca = Files::DataPath() + "/" + _ca;
        return _ca;
    };
    if (!_serverOverride.empty())
        return PacksConfig::ForServer(_serverOverride, resolveCa(_caOverride));
    // The player's setting, a file of the same form as the built-in one, beside the save files.
    if (auto text = Files::ReadText(Files::DataPath() + kConfigSetting)) {
        if (auto c = PacksConfig::Parse(*text, &why)) {
            c->caFile = resolveCa(_caOverride.empty() ? c->caFile : _caOverride);
            return *c;
        }
        // The + 1 skips the leading slash of the constant, so the log shows the bare file name.
        Log::Error("Packs: {} is not a pack configuration ({}); the built-in one is used", kConfigSetting + 1,
                   why);
    }
    if (auto text = ResourceStore::LoadText("PacksConfig"))
        if (auto c = PacksConfig::Parse(*text, &why)) {
            c->caFile = resolveCa(_caOverride.empty() ? c->caFile : _caOverride);
            return *c;
        }
    Log::Error("Packs: the built-in pack configuration is missing or broken ({})", why);
    return {};
}

void ShopPanelManager::Update(double) {
    if (http)
        http->Poll();
}

// Finds the child panels and connects their buttons. Call it once: each call subscribes the click
// handlers again. Missing children leave null pointers, which the rest of the class tests before
// use.
void ShopPanelManager::SetReferences(UpdatingPanelManager* _updating) {
    updatingMgr = _updating;
    // The panel's own input is its container's: the confirm and progress panels beside it keep theirs
    // while the packs panel's is off.
    panelContainerGo = gameObject()->Find("ContainerPanel");
    panelRay = panelContainerGo ? panelContainerGo->GetComponent<InputReceiver>() : nullptr;
    if (panelRay)
        panelRay->SetInputEnabled(false);
    if (panelContainerGo)
        panelContainerGo->SetActive(false);
    dowloadConfirmPanel = gameObject()->Find("DowloadConfirmPanel");
    if (dowloadConfirmPanel)
        dowloadConfMgr = dowloadConfirmPanel->GetComponent<DowloadConfirmPanelManager>();
    if (dowloadConfMgr)
        dowloadConfMgr->InitDowloadConfirmPanelManager(this);
    dowloaderPanelGo = gameObject()->Find("DowloadProgressPanel");
    if (dowloaderPanelGo)
        progressMgr = dowloaderPanelGo->GetComponent<DowloadProgressPanelManager>();
    if (Object* c = gameObject()->Find("ContainerPanel/CloseBtn"))
        closeBtn = c->GetComponent<Button>();
    if (closeBtn)
        closeBtn->onClick.Subscribe([this] { OnCloseBtn(); });
    // The progress panel has its own close button, apart from the one in the container; both end
    // in OnCloseBtn, which tells a failure from a plain close by the failed flag.
    if (dowloaderPanelGo) {
        if (Object* r = dowloaderPanelGo->Find("ErrorButtons/RetryBtn"))
            if (auto* b = r->GetComponent<Button>())
                b->onClick.Subscribe([this] { Retry(); });
        if (Object* r = dowloaderPanelGo->Find("ErrorButtons/CloseBtn"))
            if (auto* b = r->GetComponent<Button>())
                b->onClick.Subscribe([this] { OnCloseBtn(); });
    }
    arePgBtnsActive = true;
    refSetted = true;
    SetItemsVisibility();
}

void ShopPanelManager::SetItemsVisibility() {
    if (dowloaderPanelGo)
        dowloaderPanelGo->SetActive(false);
    if (dowloadConfirmPanel)
        dowloadConfirmPanel->SetActive(false);
}

void ShopPanelManager::OnCloseBtn() {
    auto* gc = GameControl::instance;
    if (gc && gc->gameState == GameState::Menu && updatingMgr && updatingMgr->setBackBlur)
        updatingMgr->setBackBlur(false);
    if (dowloaderPanelGo)
        dowloaderPanelGo->SetActive(false);
    if (panelContainerGo)
        panelContainerGo->SetActive(false);
    if (panelRay)
        panelRay->SetInputEnabled(false);
    if (failed) {
        // Closing a failure gives up until the next start; the installed packs are played.
        failed = false;
        arePgBtnsActive = true;
        // The updating panel is told that no download is required, so the start of the game goes
        // on just as if the packs were up to date.
        if (updatingMgr && updatingMgr->gameObject()->activeSelf())
            updatingMgr->OnNoDowloadRequired();
    }
}

void ShopPanelManager::ActivatePanelRay() {
    if (panelRay)
        panelRay->SetInputEnabled(true);
    if (closeBtn)
        closeBtn->interactable = true;
}

void ShopPanelManager::UpdatingDataAtGameStart() {
    CheckAllPgs(false, true);
}

void ShopPanelManager::CheckAllPgs(bool _fromLangPanel, bool _forUpdating) {
    if (!arePgBtnsActive)
        return;  // a check or a download is under way
    // Taken here and given back when nothing is needed, when the download completes, or by Fail.
    // While the confirm panel waits for its answer it stays taken.
    arePgBtnsActive = false;
    failed = false;
    // Kept for Retry, which repeats the last action with the same arguments; lastWasDownload also
    // decides which message Fail shows and where.
    lastFromLangPanel = _fromLangPanel;
    lastForUpdating = _forUpdating;
    lastWasDownload = false;
    StartRoutine(CheckAllPgsIenum(_fromLangPanel, _forUpdating));
}

// Checks the characters one after another and then adds up what they need. The stale flags are
// cleared before each check starts, otherwise the wait would be satisfied by the result of an
// earlier run. Each routine gets a reference into pgs, so those entries must stay in place while
// it runs.
Routine ShopPanelManager::CheckAllPgsIenum(bool _fromLangPanel, bool _forUpdating) {
    for (PgCheck& pg : pgs) {
        pg.isChecked = false;
        pg.isNecessary = false;
        pg.necessaryCountTemp = 0;
        StartRoutine(OnDownloadPgIenum(pg, _fromLangPanel, _forUpdating));
        co_await Until([&] { return pg.isChecked || failed; });
        if (failed)
            co_return;
        if (closeBtn)
            closeBtn->interactable = false;
    }
    // The sum becomes the size shown to the player: 3 archives for one character and 2 for another
    // make 5, and at 20 each the text ends in "100 Mb".
    int32_t archives = 0;
    for (const PgCheck& pg : pgs)
        if (pg.isNecessary)
            archives += pg.necessaryCountTemp;
    if (archives > 0) {
        Log::Info("Packs: {} archive(s) to download", archives);
        if (_forUpdating && updatingMgr)
            updatingMgr->OnDowloadRequired();
        if (dowloadConfMgr)
            SetText(dowloadConfMgr->dowloadAmountText,
                    Str("dowloadMsg") + std::to_string(PackCatalogue::EstimateMb(archives)) + " Mb");
        if (dowloadConfMgr)
            dowloadConfMgr->OpenPanel(_fromLangPanel, _forUpdating);
        // The container's input goes off while the question is open, so clicks reach the confirm
        // panel and not the packs panel. arePgBtnsActive is still false at this return, which
        // blocks a new check until the player has answered.
        if (panelRay)
            panelRay->SetInputEnabled(false);
        co_return;
    }
    Log::Info("Packs: every story pack is up to date");
    arePgBtnsActive = true;
    if (closeBtn)
        closeBtn->interactable = true;
    if (_forUpdating) {
        if (updatingMgr)
            updatingMgr->OnNoDowloadRequired();
    } else if (_fromLangPanel && onNoDowloadRequiredForChange) {
        onNoDowloadRequiredForChange();
    }
}

// Downloads no archives, despite its name: it refreshes the table of contents and stores the
// character's plan for the later download.
Routine ShopPanelManager::OnDownloadPgIenum(PgCheck& _pg, bool, bool _forUpdate) {
    int result = 0;
    // The callback writes to a local of this routine, so the routine has to stay suspended here
    // until the answer or a failure arrives. The table of contents is fetched anew for each
    // character.
    StartRoutine(UpdateTocIenum([&result](int _r) { result = _r; }));
    co_await Until([&] { return result != 0 || failed; });
    if (failed || !catalogue) {
        if (!catalogue)
            Fail("the pack catalogue is missing", false);
        co_return;
    }
    // An update at game start looks at the current language. A change of language looks at the
    // packs of the other one, so with eng current the ita narratives are checked.
    CurrentLang target =
        _forUpdate ? Lang() : (Lang() == CurrentLang::eng ? CurrentLang::ita : CurrentLang::eng);
    PackPlan plan = catalogue->MakePlan(_pg.pgIndex, target, packNamesVersionsDict, &PackVersions::Installed,
                                        packsConfig);
    if (plan.count == 0) {
        _pg.isChecked = true;
        co_return;
    }
    // Nothing suspends between here and the end, so the waiting check sees the plan, its count and
    // both flags together.
    _pg.plan = std::move(plan);
    _pg.necessaryCountTemp = _pg.plan.count;
    _pg.isChecked = true;
    _pg.isNecessary = true;
}

Routine ShopPanelManager::UpdateTocIenum(std::function<void(int)> _callback) {
    // Reported with the no-network flag, which makes Fail choose the "updater_cant_upd_1" text
    // over the general "packs_failed".
    if (packsConfig.tocUrl.empty()) {
        Fail("no pack server is configured", true);
        co_return;
    }
    auto req = http->Get(packsConfig.tocUrl);
    co_await req;
    if (req->networkError || req->httpError) {
        Fail("the table of contents " + packsConfig.tocUrl + ": " + req->error, req->networkError);
        co_return;
    }
    std::string text(req->body.begin(), req->body.end());
    std::string why;
    auto toc = PacksVersionsToc::Parse(text, &why);
    if (!toc) {
        // The copy on disk stays the last good one: a broken answer is not kept.
        Fail("the table of contents is not valid (" + why + ")", false);
        co_return;
    }
    Files::WriteBytes(Files::DataPath() + kTocFile, req->body.data(), req->body.size());
    packNamesVersionsDict = toc->ToDict();
    // Fetched once and then kept for the remaining characters and later checks. Failing to get it
    // does not stop the run: the callback below still reports success, and archives are then
    // installed without the size and hash comparison.
    if (!packsConfig.manifestUrl.empty() && !manifest) {
        auto m = http->Get(packsConfig.manifestUrl);
        co_await m;
        if (!m->networkError && !m->httpError) {
            manifest = ParsePacksManifest(std::string(m->body.begin(), m->body.end()), &why);
            if (!manifest)
                Log::Error("Packs: the manifest is not valid ({}); archives are checked as zips only", why);
        } else {
            Log::Warning("Packs: no manifest at {} ({}); archives are checked as zips only",
                         packsConfig.manifestUrl, m->error);
        }
    }
    _callback(1);
}

void ShopPanelManager::OnPanelDownloadBtnYesMethod(bool _fromLangPanel, bool _forUpdating) {
    failed = false;
    lastFromLangPanel = _fromLangPanel;
    lastForUpdating = _forUpdating;
    lastWasDownload = true;
    StartRoutine(OnPanelDownloadBtnYesIenum(_fromLangPanel, _forUpdating));
}

Routine ShopPanelManager::OnPanelDownloadBtnYesIenum(bool _fromLangPanel, bool _forUpdating) {
    // Starts below the lowest download number, 1, so a value left by an earlier run cannot satisfy
    // the first wait.
    currentReturnValue = 0;
    if (progressMgr)
        progressMgr->InitLoadingBars();
    // The confirmed download goes Ferrik, Soryal, Ostrel, Hemvar.
    for (const char* name : {"Ferrik", "Soryal", "Ostrel", "Hemvar"}) {
        PgCheck* pg = FindPg(name);
        int k = pg->downloadNumber;
        pg->isDowloaded = false;
        if (pg->isNecessary) {
            if (dowloaderPanelGo)
                dowloaderPanelGo->SetActive(true);
            if (dowloadConfirmPanel)
                dowloadConfirmPanel->SetActive(false);
            if (panelRay)
                panelRay->SetInputEnabled(false);
            StartRoutine(DownLoadPgIenum(*pg, [this, pg](int _n) {
                currentReturnValue = _n;
                pg->isDowloaded = true;
            }));
        } else {
            // A character with nothing to fetch reports its own number at once, so the wait below
            // passes. If Ferrik is up to date the value becomes 1, and Soryal then waits for 2.
            currentReturnValue = k;
            pg->isDowloaded = true;
        }
        co_await Until([&] { return currentReturnValue >= k || failed; });
        if (failed)
            co_return;
    }
    if (_forUpdating) {
        if (updatingMgr)
            updatingMgr->OnDownloadComplete();
    } else if (dowloadConfMgr) {
        dowloadConfMgr->OnDownloadComplete(_fromLangPanel);
    }
    if (dowloaderPanelGo)
        dowloaderPanelGo->SetActive(false);
    if (closeBtn)
        closeBtn->interactable = true;
    arePgBtnsActive = true;
    Log::Info("Packs: download complete");
}

// Fetches the archives of one character in turn, by kind: backs, movies, shared, narratives. The
// list pointers lead into _pg.plan, so the plan must not be replaced while this runs. The index i
// counts across all four lists for the bar, while n restarts in each for the label. With 2 backs
// and 3 movies, the second movie has i = 3, so the bar shows 60 % beside "SubPack 2 of 3".
Routine ShopPanelManager::DownLoadPgIenum(PgCheck& _pg, std::function<void(int)> _callback) {
    std::vector<std::pair<const char*, const std::vector<std::string>*>> parts = {
        {"Backs", &_pg.plan.backs},
        {"Movies", &_pg.plan.movies},
        {"Shared", &_pg.plan.shared},
        {"Narratives", &_pg.plan.narratives}};
    size_t total = 0;
    for (auto& p : parts) total += p.second->size();
    totalPacks = static_cast<float>(total);
    if (progressMgr)
        SetText(progressMgr->downloadingText1, "Main Pack : " + _pg.pgName);
    int i = 0;
    for (auto& [partName, list] : parts) {
        for (size_t n = 0; n < list->size(); ++n, ++i) {
            if (progressMgr)
                SetText(progressMgr->downloadingText2, std::string("Pack : ") + partName);
            int result = 0;
            StartRoutine(DownloadAssetBundle_And_Save(i, static_cast<int>(list->size()),
                                                      static_cast<int>(n + 1), (*list)[n],
                                                      [&result](int _r) { result = _r; }));
            co_await Until([&] { return result != 0 || failed; });
            if (failed)
                co_return;
        }
    }
    // The bar is set as each archive begins, so after the last of 5 it still stands at 80 %; this
    // brings it to the end.
    if (progressMgr) {
        progressMgr->UpdateDownloadBarValue(1);
        progressMgr->SetDowloadStatus(false);
    }
    _pg.isChecked = true;
    _pg.isDowloaded = true;
    _callback(_pg.downloadNumber);
}

// Takes one archive from download to installation: fetch, compare with the manifest, write to a
// temporary file, unpack into staging and, with the pack's last archive, move into the data
// folder. _url is taken by value so that the routine owns it across its suspension. Failures go
// through Fail and leave without the callback; the caller's wait ends on the failed flag instead.
Routine ShopPanelManager::DownloadAssetBundle_And_Save(int _i, int _subAmount, int _subNumber,
                                                       std::string _url, std::function<void(int)> _callback) {
    if (progressMgr) {
        SetText(progressMgr->downloadingText3,
                "SubPack " + std::to_string(_subNumber) + " of " + std::to_string(_subAmount));
        progressMgr->UpdateDownloadBarValue(totalPacks > 0 ? static_cast<float>(_i) / totalPacks : 0);
        progressMgr->SetDowloadStatus(true);
    }
    auto req = http->Get(_url);
    co_await req;
    if (req->networkError || req->httpError) {
        Fail(FileOfUrl(_url) + ": " + req->error, req->networkError);
        co_return;
    }
    const std::string file = FileOfUrl(_url);
    if (manifest) {
        auto it = manifest->find(file);
        if (it == manifest->end()) {
            Fail(file + ": not in the manifest, refused", false);
            co_return;
        }
        // The sizes are compared first, so a truncated archive is refused without computing its
        // hash.
        if (it->second.bytes != req->body.size() || it->second.sha256 != Sha256Hex(req->body)) {
            Fail(file + ": its size or SHA-256 differs from the manifest, refused before unpacking", false);
            co_return;
        }
    }
    const std::string tmp = Files::DataPath() + kTempArchive;
    if (!Files::WriteBytes(tmp, req->body.data(), req->body.size())) {
        Fail(file + ": cannot be written to the data folder (disk full?)", false);
        co_return;
    }
    // The archive is on disk now, so its memory is released before unpacking; clear alone would
    // keep the capacity.
    req->body.clear();
    req->body.shrink_to_fit();
    // A pack of several archives is gathered whole in its own staging folder and replaces the
    // installed one only with its last archive: a failure half-way leaves the old pack, assets and
    // version file, as it was.
    auto [pack, k, count] = ArchiveOf(_url);
    const std::string staging =
        Files::DataPath() + "/" + ZipArchive::kStagingFolder + "-" + (pack.empty() ? file : pack);
    // The first archive of a pack removes whatever an interrupted run left in staging, so old
    // files are not mixed with new ones. Later archives must find the earlier ones there and leave
    // the folder alone. A retry goes through the whole plan again and so starts from the first
    // archive.
    if (k <= 1)
        std::filesystem::remove_all(staging);
    std::filesystem::create_directories(staging);
    ZipResult unpacked = ZipArchive::Unpack(tmp, staging, {}, "AssetBundles");
    Files::Delete(tmp);
    if (!unpacked.ok) {
        std::filesystem::remove_all(staging);
        // The unpacker only knows the temporary file: the line names the archive as downloaded.
        Fail(file + ": " + unpacked.error, false);
        co_return;
    }
    // For a pack of 3, archives 1 and 2 stop at staging and the third moves the whole set. An
    // address ArchiveOf does not recognise counts as 1 of 1 and is installed straight away.
    if (k >= count) {
        std::string why = ZipArchive::MoveInto(staging, Files::DataPath());
        std::filesystem::remove_all(staging);
        if (!why.empty()) {
            Fail(file + ": " + why, false);
            co_return;
        }
    }
    Log::Info("Packs: {} installed ({} files)", file, unpacked.files.size());
    _callback(1);
}

// Ends the current run. The first failure wins: later calls return until failed is cleared, so the
// logged reason is the original one. Setting the flag releases the waits of the running routines,
// which then return, and arePgBtnsActive is given back so that a retry or a new check can start.
void ShopPanelManager::Fail(const std::string& _why, bool _noNetwork) {
    if (failed)
        return;
    failed = true;
    lastError = _why;
    Log::Error("Packs: {}", _why);
    if (progressMgr)
        progressMgr->SetDowloadStatus(false);
    arePgBtnsActive = true;
    if (closeBtn)
        closeBtn->interactable = true;
    if (dowloadConfirmPanel)
        dowloadConfirmPanel->SetActive(false);
    std::string message = _noNetwork && !lastWasDownload ? Str("updater_cant_upd_1") : Str("packs_failed");
    // A failed check at game start is shown by the updating panel alone. A failed download is
    // reported there too, but goes on to the progress panel, which holds the retry button.
    if (lastForUpdating && updatingMgr && updatingMgr->gameObject()->activeSelf() && !lastWasDownload) {
        updatingMgr->OnFailure(message, _noNetwork);
        return;
    }
    if (lastForUpdating && updatingMgr && updatingMgr->gameObject()->activeSelf())
        updatingMgr->OnFailure(message, false);
    if (dowloaderPanelGo) {
        dowloaderPanelGo->SetActive(true);
        if (panelRay)
            panelRay->SetInputEnabled(true);
        if (progressMgr)
            progressMgr->ShowFailure(message);
    }
}

void ShopPanelManager::Retry() {
    // With no failure and arePgBtnsActive false, a run is still going, so the click is ignored.
    if (!failed && !arePgBtnsActive)
        return;
    failed = false;
    if (dowloaderPanelGo)
        dowloaderPanelGo->SetActive(false);
    // The two paths need opposite values: CheckAllPgs refuses to start unless arePgBtnsActive is
    // true, while OnPanelDownloadBtnYesMethod does not touch it, so it is taken here to keep a
    // check out during the download.
    if (lastWasDownload) {
        arePgBtnsActive = false;
        OnPanelDownloadBtnYesMethod(lastFromLangPanel, lastForUpdating);
    } else {
        arePgBtnsActive = true;
        CheckAllPgs(lastFromLangPanel, lastForUpdating);
    }
}

std::string ShopPanelManager::ExpansionFolder() {
    return Files::DataPath() + "/obb";
}

void ShopPanelManager::CheckObbFiles() {
    const std::string folder = ExpansionFolder();
    if (!std::filesystem::is_directory(folder)) {
        Log::Info("Packs: no expansion folder {}", folder);
        return;
    }
    // The newest patch: the platform names patch files with their version as the second piece.
    std::string best;
    long bestVersion = -1;
    for (const std::string& name : Files::ListFolder(folder)) {
        if (name.rfind("patch.", 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".obb") != 0)
            continue;
        // The 6 is the length of "patch.": in "patch.12.abc.obb" the next dot is at 8, which
        // leaves "12". At most nine digits are accepted, so neither stol nor the later cast to 32
        // bits can overflow.
        size_t dot = name.find('.', 6);
        std::string number = name.substr(6, dot == std::string::npos ? std::string::npos : dot - 6);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
            number.size() > 9)
            continue;
        long v = std::stol(number);
        // Compared as numbers, so 10 beats 9 where text order would not; starting from -1 lets a
        // version 0 be chosen.
        if (v > bestVersion)
            bestVersion = v, best = folder + "/" + name;
    }
    if (best.empty()) {
        Log::Info("Packs: no patch expansion file in {}", folder);
        return;
    }
    UnpackPatchObb(folder, best);
}

void ShopPanelManager::UnpackPatchObb(const std::string& _folder, const std::string& _patchPath) {
    std::string rest = _patchPath.substr(_folder.size());
    if (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    size_t a = rest.find('.'), b = rest.find('.', a + 1);
    // Takes the version between the first two dots of the file name. It relies on the name having
    // passed the test in CheckObbFiles, because stol throws on text without a number.
    int32_t patchVersion = static_cast<int32_t>(std::stol(rest.substr(a + 1, b - a - 1)));
    const std::string base = catalogue ? catalogue->basePack() : "basePackOnlyUsedResources";
    auto installed = PackVersions::Installed(base);
    // An installed base pack of the same or a newer version is kept. Without a usable version file
    // the patch is unpacked.
    if (installed && *installed >= patchVersion)
        return;
    if (!Files::Exists(_patchPath)) {
        Log::Error("patchPath File obb : {} NON PRESENTE su dispositivo", _patchPath);
        return;
    }
    ZipResult r = ZipArchive::Unpack(_patchPath, Files::DataPath(), {}, "AssetBundles");
    if (!r.ok)
        Log::Error("Packs: the expansion file cannot be unpacked: {}", r.error);
    else
        Log::Info("Packs: base pack version {} unpacked from the expansion file", patchVersion);
}

// Works backwards from an address to its pack, archive number and archive count by rebuilding the
// catalogue's addresses until one is equal. Both languages are tried because the narrative packs
// differ by language.
std::tuple<std::string, int, int> ShopPanelManager::ArchiveOf(const std::string& _url) const {
    if (catalogue)
        for (int pg = 0; pg < 4; ++pg)
            for (CurrentLang l : {CurrentLang::eng, CurrentLang::ita})
                for (const std::string& name : catalogue->CheckOrder(pg, l)) {
                    const PackInfo* info = catalogue->Find(name);
                    for (int k = 1; info && k <= info->archives; ++k)
                        if (packsConfig.ArchiveUrl(name, k) == _url)
                            return {name, k, info->archives};
                }
    return {"", 1, 1};
}

ShopPanelManager::PgCheck* ShopPanelManager::FindPg(const std::string& _name) {
    for (PgCheck& p : pgs)
        if (p.pgName == _name)
            return &p;
    // An unknown name falls back to the first entry, so the caller can use the pointer without a
    // null check.
    return &pgs[0];
}

}  // namespace fb
