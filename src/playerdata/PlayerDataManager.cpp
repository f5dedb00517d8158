/*
 * Holds the player's campaigns, settings and trophies in memory and writes the file concerned
 * after a change. The constructor loads everything: an unfinished campaign deletion is completed
 * first, then the campaign list is matched with the files present, and what cannot be read is
 * replaced by placeholders or defaults. Most play methods work on slot 0 of the current campaign,
 * the working slot; the slots after it are saved copies. A campaign's position in memory is also
 * its file number, so deletion has to shift both. Failed writes are kept in saveFailure while the
 * change stays in memory.
 */
#include "playerdata/PlayerDataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include "core/KEZUtility.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/DurableFiles.h"
#include "platform/io/Files.h"
#include "playerdata/CampaignStrings.h"
#include "playerdata/DifficultyRules.h"
#include "playerdata/SaveJson.h"

namespace fb {
namespace {

using Outcome = SaveFileStore::ReadOutcome;

// A record taken from the check copy is as good as one from the main file; the other outcomes mean
// the record was not filled.
bool WasRead(Outcome _o) {
    return _o == Outcome::Read || _o == Outcome::ReadFromCopy;
}

// The returned function keeps a reference to _record, so the record has to outlive the read it is
// passed to.
template <typename Record>
SaveFileStore::Accept Into(Record& _record) {
    return [&_record](const SaveJson::Json& _j, std::string& _error) {
        return SaveJson::FromJson(_j, _record, _error);
    };
}

bool IsCampaignFileName(const std::string& _name) {
    // Five characters is the least that leaves a digit before ".kez"; without this test ".kez"
    // alone would pass, since all_of is true for an empty range.
    if (_name.size() < 5 || !_name.ends_with(".kez"))
        return false;
    return std::all_of(_name.begin(), _name.end() - 4,
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void StampNow(int32_t& _y, int32_t& _mo, int32_t& _d, int32_t& _h, int32_t& _mi) {
    // The clock is read once for the five fields. Separate reads could straddle midnight and pair
    // the old day with the new hour.
    const LocalDateTime now = Device::Now();
    _y = now.year;
    _mo = now.month;
    _d = now.day;
    _h = now.hour;
    _mi = now.minute;
}

void StampCreationNow(CampaignData& _c) {
    StampNow(_c.creationYear, _c.creationMonth, _c.creationDay, _c.creationHour, _c.creationMinute);
}
void StampLastPlayedNow(CampaignData& _c) {
    StampNow(_c.lastPlayedYear, _c.lastPlayedMonth, _c.lastPlayedDay, _c.lastPlayedHour, _c.lastPlayedMinute);
}
void StampLastPlayedNow(SlotData& _s) {
    StampNow(_s.lastPlayedYear, _s.lastPlayedMonth, _s.lastPlayedDay, _s.lastPlayedHour, _s.lastPlayedMinute);
}

// The pointer goes into the vector itself, so adding a node afterwards may leave it dangling.
VisitedNode* FindVisited(std::vector<VisitedNode>& _nodes, const std::string& _name) {
    for (auto& n : _nodes)
        if (n.nodeName == _name)
            return &n;
    return nullptr;
}
const VisitedNode* FindVisited(const std::vector<VisitedNode>& _nodes, const std::string& _name) {
    for (const auto& n : _nodes)
        if (n.nodeName == _name)
            return &n;
    return nullptr;
}

}  // namespace

std::string PlayerDataManager::CampaignFilePath(int32_t _campIndex) {
    return "/" + std::to_string(_campIndex) + ".kez";
}

// Members are initialised in the order the class declares them. The store takes its key from
// options, so options has to be declared before store.
PlayerDataManager::PlayerDataManager(PlayerDataOptions _options)
    : versionStr(std::string(kVersion) + (_options.isDevBuild ? "_Dev" : "")),
      options(std::move(_options)),
      store(SaveScrambler(options.scrambleKey)) {
    LoadPlayerData();
}

// ---------------------------------------------------------------------------------------------- loading

void PlayerDataManager::LoadPlayerData() {
    store.FinishCommitRecord();
    store.RemoveStaleTemporaries();
    // Finishing a deletion can rename campaign files, so it comes before the list and the
    // campaigns are read. Otherwise campaigns would be loaded under numbers they are about to
    // lose.
    FinishJournalAtStart();
    playerData.campaignDatas.clear();

    CampDataGenericInfo info;
    const GenericState generic = LoadGeneric(info);
    if (generic != GenericState::Missing) {
        // The list on disk may still be the one from before the deletion. With campaign 1 of 3
        // deleted it can say 3, so the count is taken from the record as 2, along with the current
        // index already adjusted for the shift.
        if (pendingDeletion) {
            info.campDataCount = pendingDeletion->count - 1;
            info.lastCampaignPlayedIndex = pendingDeletion->current;
        }
        // A rebuilt list has no count of its own. The largest int32_t stands for "unknown": the
        // reconciling cuts it down to what the files support and gives no warning about a
        // mismatch.
        const int32_t listed =
            generic == GenericState::Rebuilt ? std::numeric_limits<int32_t>::max() : info.campDataCount;
        const int32_t count = ReconcileCampaignCount(listed);
        const std::vector<int32_t> placeholders = LoadCampaigns(count);
        playerData.lastCampaignPlayedIndex = info.lastCampaignPlayedIndex;
        // With no campaigns at all, max(count, 1) still lets index 0 through, so an empty list is
        // not reported as having a wrong current campaign.
        if (info.lastCampaignPlayedIndex < 0 || info.lastCampaignPlayedIndex >= std::max(count, 1)) {
            Log::Warning(
                "PlayerDataMgr: the current campaign {} is not one of the {} campaigns; campaign 0 is "
                "current",
                info.lastCampaignPlayedIndex, count);
            playerData.lastCampaignPlayedIndex = 0;
        }
        LoadPreferences();
        LoadVideoOptions();
        LoadExtraOptions();
        // The list is written again when it differs from what was read. The deletion needs its own
        // test: info was corrected from the record above, so the comparisons alone would see no
        // difference, and the record would not be removed.
        if (generic == GenericState::Rebuilt || count != info.campDataCount ||
            playerData.lastCampaignPlayedIndex != info.lastCampaignPlayedIndex || pendingDeletion)
            SaveGenericPlayerData();
        // Named now that the saved language is known.
        for (int32_t i : placeholders) playerData.campaignDatas[i].name = PlaceholderName();
        // Trophies that were read end the loading here. If they could not be read, control falls
        // through to the default trophies, as on a first start.
        if (LoadTrophies())
            return;
    } else {
        // Old files have to be renamed before a list exists. If the start stopped after writing a
        // list of 0 campaigns with an old 0.kez still in place, the next start would find the list
        // and take that file in as campaign 0.
        KeepAsideBeforeFirstStart();
        // Set before the save below, because LoadExtraOptions treats NotSetted in the file as no
        // value.
        playerData.explorerModeStatus = ExplorerModeStatus::Locked;
        SaveGenericPlayerData();
        SavePlayerPreference();
        SaveVideoPreferencesToDisk();
        SaveExtraOptionsToDisk();
    }
    CreateDefaultTrophies();
    SaveTrophiesDataToDisk();
}

PlayerDataManager::GenericState PlayerDataManager::LoadGeneric(CampDataGenericInfo& _info) {
    const Outcome outcome = ReadSave(gameDataFilePath, Into(_info), SaveFailure::What::CampaignList);
    if (WasRead(outcome))
        return GenericState::Read;
    // Missing and broken have to stay apart: a missing list makes the caller run the first start,
    // which sets the campaign and trophy files aside.
    if (outcome == Outcome::Missing)
        return GenericState::Missing;
    // Broken with no good copy. Its content is only a count and an index: the campaign files are
    // still there, so they are counted rather than the start taken for a first one, which would
    // set every campaign and trophy aside.
    Log::Error("PlayerDataMgr: the campaign list is rebuilt from the campaign files found");
    // Clears whatever the failed read may have left in _info, so that campaign 0 becomes the
    // current one.
    _info = CampDataGenericInfo{0, 0};
    return GenericState::Rebuilt;
}

namespace {
// "0.kez", "12.kez" (no leading zeros), or their check copies: the index, else -1.
int32_t CampaignIndexOfName(std::string_view _name) {
    // Both suffixes are cut by four characters, so this number has to match the length of
    // kCopySuffix.
    if (_name.ends_with(SaveFileStore::kCopySuffix))
        _name.remove_suffix(4);
    if (!_name.ends_with(".kez"))
        return -1;
    _name.remove_suffix(4);
    // One index has one spelling: "7.kez" gives 7 and "07.kez" gives -1. Ten digits are enough for
    // the largest int32_t, 2147483647, and keep the sum below well inside int64_t.
    if (_name.empty() || _name.size() > 10 || (_name.size() > 1 && _name[0] == '0'))
        return -1;
    int64_t v = 0;
    for (char c : _name) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        v = v * 10 + (c - '0');
    }
    // A ten-digit name can still be too large: 3000000000 fits in v but not in the index, so it
    // gives -1.
    return v > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(v);
}
}  // namespace

int32_t PlayerDataManager::ReconcileCampaignCount(int32_t _listed) {
    // files holds the indexes with a main file, any also those with just a check copy. For
    // example, a list of 5 with files 0, 1 and 3 is cut to 4 by the highest index; if
    // kMaxPlaceholders allows at least one gap, the result is 4 and campaign 2 becomes a
    // placeholder.
    std::set<int32_t> files, any;
    for (const auto& name : Files::ListFolder(Files::DataPath())) {
        const int32_t index = CampaignIndexOfName(name);
        if (index < 0)
            continue;
        any.insert(index);
        // A lone check copy supports an index the list already names, but it does not extend the
        // count in the loop further down.
        if (!name.ends_with(SaveFileStore::kCopySuffix))
            files.insert(index);
    }
    // The list names at most the campaigns up to the last file present, with a few gaps (the
    // placeholders of files that went missing); beyond that its count is not believed.
    int64_t count = _listed;
    // Kept in 64 bits so that highest + 1 does not overflow when a file carries the largest index.
    const int64_t highest = any.empty() ? -1 : *any.rbegin();
    count = std::min<int64_t>(count, highest + 1);
    // Limits the gaps. With just 0.kez and 1000000.kez the line above would allow 1000001
    // campaigns; this one allows 2 plus kMaxPlaceholders.
    count = std::min<int64_t>(count, static_cast<int64_t>(any.size()) + kMaxPlaceholders);
    // Campaign files right after the list are campaigns whose list was not written (a start cut
    // short, a list put back from an older copy): they are taken in.
    while (count < std::numeric_limits<int32_t>::max() && files.count(static_cast<int32_t>(count))) ++count;
    // Files past the count would be in the way later. A stray 5.kez left beside 2 campaigns would
    // be taken in as a campaign at the first start after the list had grown to 5.
    for (int32_t index : any) {
        if (index < count)
            continue;
        for (const std::string& name :
             {CampaignFilePath(index), CampaignFilePath(index) + SaveFileStore::kCopySuffix}) {
            // The main file and its check copy are tested separately, since either can be there
            // without the other.
            if (!Files::Exists(SaveFileStore::PathOf(name)))
                continue;
            auto aside = store.SetAside(name, "orphan");
            Log::Warning("PlayerDataMgr: {} is beyond the {} campaigns of the list; kept aside as {}", name,
                         count, aside.value_or("(could not be renamed)"));
        }
    }
    // No warning for a rebuilt list, whose count was not a real figure to disagree with.
    if (_listed != std::numeric_limits<int32_t>::max() && count != _listed)
        Log::Warning(
            "PlayerDataMgr: the campaign list counts {} campaigns; {} are taken from the files present",
            _listed, count);
    return static_cast<int32_t>(count);
}

// An unreadable campaign still takes its place in the vector. Skipping it would move the later
// campaigns down one position, and their next save would go to another campaign's file. The
// returned indexes are named by the caller once the language is loaded.
std::vector<int32_t> PlayerDataManager::LoadCampaigns(int32_t _count) {
    std::vector<int32_t> placeholders;
    for (int32_t n = 0; n < _count; ++n) {
        CampaignData camp;
        const Outcome outcome = ReadSave(CampaignFilePath(n), Into(camp), SaveFailure::What::Campaign);
        if (WasRead(outcome)) {
            playerData.campaignDatas.push_back(std::move(camp));
            continue;
        }
        if (outcome == Outcome::Missing)
            Log::Warning(
                "PlayerDataMgr: the campaign file {} is missing; the campaign is kept as a placeholder",
                SaveFileStore::PathOf(CampaignFilePath(n)));
        placeholders.push_back(n);
        playerData.campaignDatas.push_back(MakePlaceholderCamp());
    }
    return placeholders;
}

void PlayerDataManager::LoadPreferences() {
    PlayerPreference prefs;
    // When the file cannot be read, the values already in playerData stay and are written out, so
    // the next start finds a file. LoadVideoOptions works in the same way.
    if (WasRead(ReadSave(gamePrefsFilePath, Into(prefs), SaveFailure::What::Settings))) {
        playerData.isLangSetted = prefs.isLangSetted;
        playerData.currentLang = prefs.currentLang;
        playerData.audioSetting = prefs.audioSetting;
    } else {
        SavePlayerPreference();
    }
}

void PlayerDataManager::LoadVideoOptions() {
    VideoOptionPreference video;
    if (WasRead(ReadSave(videoOptionFilePath, Into(video), SaveFailure::What::Settings))) {
        playerData.textCurrentSize = video.textCurrentSize;
        playerData.videoEfxDisabled = video.videoEfxDisabled;
    } else {
        SaveVideoPreferencesToDisk();
    }
}

void PlayerDataManager::LoadExtraOptions() {
    ExtraOptionPreference extra;
    // A file that was read but holds NotSetted is handled like an unreadable one: the mode becomes
    // Locked and the file is written again.
    if (WasRead(ReadSave(extraDataFilePath, Into(extra), SaveFailure::What::Settings)) &&
        extra.explorerModeStatus != ExplorerModeStatus::NotSetted) {
        playerData.explorerModeStatus = extra.explorerModeStatus;
        return;
    }
    playerData.explorerModeStatus = ExplorerModeStatus::Locked;
    SaveExtraOptionsToDisk();
}

bool PlayerDataManager::LoadTrophies() {
    TrophiesData trophies;
    // On failure the trophies in memory are left alone; the caller then fills them with defaults
    // and saves them.
    if (!WasRead(ReadSave(trophiesDataFilePath, Into(trophies), SaveFailure::What::Trophies)))
        return false;
    playerData.trophies = std::move(trophies.trophies);
    return true;
}

void PlayerDataManager::KeepAsideBeforeFirstStart() {
    // Without the generic file this is a first start, which writes new campaigns over the indexes
    // and new trophies over the trophies file. What an earlier install left there is the player's
    // progress: it is renamed, not overwritten.
    for (const auto& name : Files::ListFolder(Files::DataPath())) {
        // The suffix is cut from a copy of the name, for the test alone. The rename uses the full
        // name, so a check copy is set aside as a check copy.
        std::string base = name;
        for (const char* suffix : {SaveFileStore::kCopySuffix, SaveFileStore::kLegacyBackupSuffix})
            if (base.ends_with(suffix))
                base.resize(base.size() - 4);
        // Folder names have no leading slash but trophiesDataFilePath is compared with one, hence
        // the "/" added here. Settings files do not match; the first start writes over them.
        if (!IsCampaignFileName(base) && "/" + base != trophiesDataFilePath)
            continue;
        auto aside = store.SetAside("/" + name, "orphan");
        Log::Warning("PlayerDataMgr: no campaign list; {} from an earlier install kept aside as {}", name,
                     aside.value_or("(could not be renamed)"));
    }
}

// The empty slot list is what marks a placeholder: IsPlaceholderCamp tests it, and WorkingSlot
// gives null for such a campaign. The other figures are those of Easy, 10 saves and 5 slots. The
// name stays empty until the saved language is known, and no file is written here.
CampaignData PlayerDataManager::MakePlaceholderCamp() const {
    const DifficultyRule easy = DifficultyRules::For(CampaignDifficulty::Easy);
    CampaignData camp;
    camp.difficulty = CampaignDifficulty::Easy;
    camp.isExplorerMode = false;
    camp.savesTotalNumber = easy.saves;
    camp.savesLeft = easy.saves;
    camp.totalSlots = easy.savedSlots;
    StampCreationNow(camp);
    StampLastPlayedNow(camp);
    return camp;
}

std::string PlayerDataManager::PlaceholderName() const {
    // Falls back twice: if no lookup function was given, or if it returns an empty text, a
    // built-in name is chosen by language.
    if (options.getString) {
        std::string name = options.getString("new_campaign");
        if (!name.empty())
            return name;
    }
    return playerData.currentLang == CurrentLang::ita ? "Nuova campagna" : "New campaign";
}

// ---------------------------------------------------------------------------------------------- files

std::string PlayerDataManager::EncriptMsg(const std::string& _text) const {
    auto out = store.Scrambler().Apply(_text);
    // Text that cannot be scrambled gives an empty string and a log entry rather than an
    // exception.
    if (!out) {
        Log::Error("PlayerDataMgr.EncriptMsg: the text is not valid UTF-8");
        return {};
    }
    return *out;
}

void PlayerDataManager::NoteSaveFailure(SaveFailure::What _what, const std::string& _campName) {
    // The event is raised for the first failure of a run and not again until a committed write has
    // cleared saveFailure. Three failed saves in a row raise it once, while saveFailure describes
    // the third.
    const bool first = !saveFailure;
    saveFailure = SaveFailure{_what, _campName, store.LastError()};
    if (first)
        OnSaveFailed.Raise(*saveFailure);
}

SaveFileStore::ReadOutcome PlayerDataManager::ReadSave(const std::string& _fileName,
                                                       const SaveFileStore::Accept& _accept,
                                                       SaveFailure::What _what) {
    const Outcome outcome = store.Read(_fileName, _accept);
    // A read can succeed while putting the file back from its copy fails. That is noted as a save
    // failure, but the outcome returned is still that of the read. The campaign name is left
    // empty, as it is not known at this point.
    if (store.TakeRestoreFailure())
        NoteSaveFailure(_what, {});
    return outcome;
}

bool PlayerDataManager::Persist(const std::string& _fileName, const std::string& _json,
                                SaveFailure::What _what, const std::string& _campName) {
    // True can be returned while saveFailure stays set: the store accepted the text, but the write
    // was not committed.
    if (store.WriteJsonText(_fileName, _json)) {
        // Only a write that reached the disk shows the disk takes writes again.
        if (store.LastWriteCommitted())
            saveFailure.reset();
        return true;
    }
    NoteSaveFailure(_what, _campName);
    return false;
}

std::string PlayerDataManager::GenericText() const {
    CampDataGenericInfo info;
    // With no campaigns left the record keeps its default values, so an old current index is not
    // written beside a count of zero.
    if (!playerData.campaignDatas.empty()) {
        info.campDataCount = static_cast<int32_t>(playerData.campaignDatas.size());
        info.lastCampaignPlayedIndex = playerData.lastCampaignPlayedIndex;
    }
    return SaveJson::Text(info);
}

void PlayerDataManager::ListWritten() {
    // To be called after a write that included the list. If the record went earlier and the game
    // stopped, the files would already be shifted while the list still held the old current index,
    // with nothing left to correct it.
    if (!pendingDeletion)
        return;
    // The list now says what the deletion did: its record is no longer needed.
    store.Remove(campaignJournalFilePath);
    store.SyncFolder();
    pendingDeletion.reset();
}

bool PlayerDataManager::SaveGenericPlayerData() {
    // If the write fails, the deletion record stays. A later write of the list, or the next start,
    // can then complete the deletion.
    if (!Persist(gameDataFilePath, GenericText(), SaveFailure::What::CampaignList))
        return false;
    ListWritten();
    return true;
}

bool PlayerDataManager::SaveCampDataToDisk(int32_t _campIndex, bool _withGeneric) {
    // slotTexts holds serialised text by campaign index and is handed to SaveJson::Pieces, which
    // is how unchanged slots are reused on both paths below.
    const CampaignData* camp = CampAt(_campIndex, "SaveCampDataToDisk");
    if (!camp)
        return false;
    if (!_withGeneric) {
        // In pieces: the saved slots beside the working one are neither serialised, scrambled nor
        // checked again while they stay as they were.
        if (store.WriteJsonPieces(CampaignFilePath(_campIndex),
                                  SaveJson::Pieces(*camp, slotTexts[_campIndex]))) {
            if (store.LastWriteCommitted())
                saveFailure.reset();
            return true;
        }
        NoteSaveFailure(SaveFailure::What::Campaign, camp->name);
        return false;
    }
    // A new campaign, or another campaign made current: the campaign and the list together.
    if (store.WriteTogether(CampaignFilePath(_campIndex), SaveJson::Pieces(*camp, slotTexts[_campIndex]),
                            {{gameDataFilePath, GenericText()}})) {
        if (store.LastWriteCommitted())
            saveFailure.reset();
        // This write contained the list as well, so it also closes a deletion that was still
        // waiting for one.
        ListWritten();
        return true;
    }
    NoteSaveFailure(SaveFailure::What::Campaign, camp->name);
    return false;
}

bool PlayerDataManager::SavePlayerPreference() {
    // The initialiser goes by position, so its values have to keep the order of the fields in
    // PlayerPreference. The same holds for the other records built this way below.
    PlayerPreference prefs{playerData.isLangSetted, playerData.currentLang, playerData.audioSetting};
    return Persist(gamePrefsFilePath, SaveJson::Text(prefs), SaveFailure::What::Settings);
}

bool PlayerDataManager::SaveVideoPreferencesToDisk() {
    VideoOptionPreference video{playerData.videoEfxDisabled, playerData.textCurrentSize};
    return Persist(videoOptionFilePath, SaveJson::Text(video), SaveFailure::What::Settings);
}

bool PlayerDataManager::SaveExtraOptionsToDisk() {
    ExtraOptionPreference extra{playerData.explorerModeStatus};
    return Persist(extraDataFilePath, SaveJson::Text(extra), SaveFailure::What::Settings);
}

bool PlayerDataManager::SaveTrophiesDataToDisk() {
    TrophiesData trophies{playerData.trophies};
    return Persist(trophiesDataFilePath, SaveJson::Text(trophies), SaveFailure::What::Trophies);
}

void PlayerDataManager::CreateDefaultTrophies() {
    // A trophy's index is its position in the list. This changes memory alone; the caller saves.
    playerData.trophies.clear();
    for (int32_t i = 0; i < kDefaultTrophyCount; ++i)
        playerData.trophies.push_back(TrophyData{i, false, false});
}

// ---------------------------------------------------------------------------------------------- preferences

void PlayerDataManager::SaveAudioSetting(float _master, float _music, float _voice, float _efx) {
    playerData.audioSetting = AudioSetting{_master, _music, _voice, _efx};
    SavePlayerPreference();
}

// Same order as the parameters of SaveAudioSetting: master, music, voice, efx.
std::vector<float> PlayerDataManager::GetAudioSetting() const {
    const AudioSetting& a = playerData.audioSetting;
    return {a.volumeMaster, a.volumeMusic, a.volumeVoice, a.volumeEfx};
}

void PlayerDataManager::ResetAudioPrefsToDefault() {
    playerData.audioSetting = AudioSetting{};
    SavePlayerPreference();
}

void PlayerDataManager::SaveVideoPreferences(bool _videoEfxDisabled, TextSize _textSize) {
    playerData.videoEfxDisabled = _videoEfxDisabled;
    playerData.textCurrentSize = _textSize;
    SaveVideoPreferencesToDisk();
}

std::vector<float> PlayerDataManager::GetVideoPreferences() const {
    // A flag and an enum packed as floats: 1 means the effects are disabled, -1 that they are
    // enabled, and the second value is the number of the text size.
    return {playerData.videoEfxDisabled ? 1.0f : -1.0f, static_cast<float>(playerData.textCurrentSize)};
}

bool PlayerDataManager::GetVideoEfxDisabled() const {
    return playerData.videoEfxDisabled;
}

void PlayerDataManager::ResetVideoPrefsToDefault() {
    playerData.videoEfxDisabled = false;
    playerData.textCurrentSize = TextSize::Medium;
    SaveVideoPreferencesToDisk();
}

TextSize PlayerDataManager::GetCurrentTextSize() const {
    return playerData.textCurrentSize;
}

// Choosing a language does not mark it as chosen for the first time; SetFirstTimeLangSetted does
// that separately.
void PlayerDataManager::SetCurrentLang(CurrentLang _lang) {
    playerData.currentLang = _lang;
    SavePlayerPreference();
}

CurrentLang PlayerDataManager::GetCurrentLang() const {
    return playerData.currentLang;
}

bool PlayerDataManager::GetIsFirstTimeLangSetted() const {
    return playerData.isLangSetted;
}

void PlayerDataManager::SetFirstTimeLangSetted() {
    playerData.isLangSetted = true;
    SavePlayerPreference();
}

ExplorerModeStatus PlayerDataManager::GetExplorerModeStatus() const {
    return playerData.explorerModeStatus;
}

void PlayerDataManager::UnlockExplorerStatus() {
    playerData.explorerModeStatus = ExplorerModeStatus::Unlocked;
    SaveExtraOptionsToDisk();
}

// ---------------------------------------------------------------------------------------------- trophies

const std::vector<TrophyData>& PlayerDataManager::GetTrophiesData() const {
    return playerData.trophies;
}

bool PlayerDataManager::isTrophyUnlocked(int32_t _trophyIndex) const {
    // An index outside the list counts as locked and is not logged, unlike in the two methods that
    // change trophies.
    if (_trophyIndex < 0 || _trophyIndex >= static_cast<int32_t>(playerData.trophies.size()))
        return false;
    return playerData.trophies[_trophyIndex].unlocked;
}

void PlayerDataManager::UnlockTrophyAndSave(int32_t _trophyIndex) {
    auto& trophies = playerData.trophies;
    const auto size = static_cast<int32_t>(trophies.size());
    // An index past the end is still accepted if it is below kDefaultTrophyCount, because a loaded
    // list may be shorter than the default one. With 3 entries and a default count above 5,
    // unlocking trophy 5 adds 3, 4 and 5 first.
    if (_trophyIndex < 0 || (_trophyIndex >= size && _trophyIndex >= kDefaultTrophyCount)) {
        Log::Error(
            "PlayerDataMgr.UnlockTrophyAndSave: there is no trophy {} (the list has {}); nothing unlocked",
            _trophyIndex, size);
        return;
    }
    if (_trophyIndex >= size) {
        Log::Warning(
            "PlayerDataMgr.UnlockTrophyAndSave: the trophies list has {} entries; trophy {} added to it",
            size, _trophyIndex);
        for (int32_t i = size; i <= _trophyIndex; ++i) trophies.push_back(TrophyData{i, false, false});
    }
    trophies[_trophyIndex].unlocked = true;
    // Unlocking makes the trophy count as unseen, also when it was already unlocked and seen.
    trophies[_trophyIndex].seen = false;
    SaveTrophiesDataToDisk();
}

void PlayerDataManager::UnSeenTrophyAndSave(int32_t _trophyIndex) {
    auto& trophies = playerData.trophies;
    // Unlike unlocking, this does not extend a short list. For a valid index the call sets seen to
    // true, whatever the method's name suggests.
    if (_trophyIndex < 0 || _trophyIndex >= static_cast<int32_t>(trophies.size())) {
        Log::Error("PlayerDataMgr.UnSeenTrophyAndSave: there is no trophy {} (the list has {})", _trophyIndex,
                   trophies.size());
        return;
    }
    trophies[_trophyIndex].seen = true;
    SaveTrophiesDataToDisk();
}

// ---------------------------------------------------------------------------------------------- campaigns

const CampaignData* PlayerDataManager::CampAt(int32_t _campIndex, const char* _op) const {
    // The bounds check shared by the campaign methods; _op puts the calling method into the log.
    // The pointer goes into campaignDatas, so it may no longer be valid once a campaign is added
    // or erased.
    if (_campIndex >= 0 && _campIndex < static_cast<int32_t>(playerData.campaignDatas.size()))
        return &playerData.campaignDatas[_campIndex];
    Log::Error("PlayerDataMgr.{}: there is no campaign {} (there are {})", _op, _campIndex,
               playerData.campaignDatas.size());
    return nullptr;
}

const CampaignData* PlayerDataManager::CurrentCamp(const char* _op) const {
    // With no campaigns this logs an error and gives null. Methods that may well be asked before a
    // campaign exists therefore test for an empty list first.
    return CampAt(playerData.lastCampaignPlayedIndex, _op);
}

CampaignData* PlayerDataManager::CurrentCamp(const char* _op) {
    // Reuses the checks of the const overload. Without as_const the call would pick this same
    // method and recurse without end; the cast back is allowed because the object is not const
    // here.
    return const_cast<CampaignData*>(std::as_const(*this).CurrentCamp(_op));
}

const SlotData* PlayerDataManager::WorkingSlot(const char* _op) const {
    const CampaignData* camp = CurrentCamp(_op);
    if (!camp)
        return nullptr;
    // Slot 0 is the one being played. A placeholder campaign has no slots, so it ends here with
    // null although the campaign itself exists.
    if (camp->slotsDatas.empty()) {
        Log::Error("PlayerDataMgr.{}: the current campaign {} has no working slot", _op,
                   playerData.lastCampaignPlayedIndex);
        return nullptr;
    }
    return &camp->slotsDatas[0];
}

SlotData* PlayerDataManager::WorkingSlot(const char* _op) {
    return const_cast<SlotData*>(std::as_const(*this).WorkingSlot(_op));
}

void PlayerDataManager::WriteCurrentCamp() {
    // The list goes along because the current index may have changed too. The result is dropped: a
    // failed write shows up through saveFailure and OnSaveFailed, and the change stays in memory.
    SaveCampDataToDisk(playerData.lastCampaignPlayedIndex, true);
}

void PlayerDataManager::CreateNewCampaing(const std::string& _campName, const std::string& _charName,
                                          CampaignDifficulty _diff, bool _isExplorerMode) {
    // The figures come from one row of the table. Medium, for example, gives 5 saves, 3 slots, 20
    // nodes between saves and 10 lives.
    const DifficultyRule rule = DifficultyRules::For(_diff);
    CampaignData camp;
    camp.name = _campName;
    camp.difficulty = _diff;
    camp.isExplorerMode = _isExplorerMode;
    camp.savesTotalNumber = rule.saves;
    camp.savesLeft = rule.saves;
    camp.totalSlots = rule.savedSlots;
    StampCreationNow(camp);
    StampLastPlayedNow(camp);

    SlotData slot;
    slot.totalLifes = rule.newCampaignLifes;
    slot.currentLifes = rule.newCampaignLifes;
    slot.nodesAmountNeededForSave = rule.nodesBetweenSaves;
    slot.currentnodesAmountLeftForSave = rule.nodesBetweenSaves;
    slot.pgUsed = 0;
    slot.slotCharName = _charName;
    StampLastPlayedNow(slot);
    // This first slot becomes slot 0, the working slot. Later saves are appended after it.
    camp.slotsDatas.push_back(std::move(slot));

    // The next free number equals the count, since DeleteCamp closes the gap it makes both in
    // memory and on disk.
    const auto index = static_cast<int32_t>(playerData.campaignDatas.size());
    for (const std::string& name :
         {CampaignFilePath(index), CampaignFilePath(index) + SaveFileStore::kCopySuffix}) {
        if (!store.Exists(name))
            continue;
        // Not ours to write over: a campaign the list does not name (the start keeps such files
        // aside, so this is one that appeared while the game ran).
        auto aside = store.SetAside(name, "orphan");
        Log::Warning("PlayerDataMgr.CreateNewCampaing: {} already exists; kept aside as {}", name,
                     aside.value_or("(could not be renamed)"));
    }
    playerData.campaignDatas.push_back(std::move(camp));
    playerData.lastCampaignPlayedIndex = index;
    WriteCurrentCamp();
}

bool PlayerDataManager::GotAnyCampData() const {
    return !playerData.campaignDatas.empty();
}

int32_t PlayerDataManager::GetCampCount() const {
    return static_cast<int32_t>(playerData.campaignDatas.size());
}

// Placeholders carry the Easy difficulty, so they count as Easy campaigns here.
bool PlayerDataManager::GotDiffCampData(CampaignDifficulty _diff) const {
    return std::any_of(playerData.campaignDatas.begin(), playerData.campaignDatas.end(),
                       [&](const CampaignData& c) { return c.difficulty == _diff; });
}

CampaignDifficulty PlayerDataManager::GetLastDiffCampPlayed() const {
    const CampaignData* camp = CurrentCamp("GetLastDiffCampPlayed");
    // Without a current campaign the answer is Easy, with an error logged by CampAt.
    // GetCurrentDifficulty gives the same result.
    return camp ? camp->difficulty : CampaignDifficulty::Easy;
}

CampaignDifficulty PlayerDataManager::GetCurrentDifficulty() const {
    const CampaignData* camp = CurrentCamp("GetCurrentDifficulty");
    return camp ? camp->difficulty : CampaignDifficulty::Easy;
}

CampaignDifficulty PlayerDataManager::GetCampDiffFromCampIndex(int32_t _campIndex) const {
    const CampaignData* camp = CampAt(_campIndex, "GetCampDiffFromCampIndex");
    return camp ? camp->difficulty : CampaignDifficulty::Easy;
}

bool PlayerDataManager::IsCurrentCampExplorerMode() const {
    const CampaignData* camp = CurrentCamp("IsCurrentCampExplorerMode");
    return camp && camp->isExplorerMode;
}

std::string PlayerDataManager::GetCampNameByIndex(int32_t _index) const {
    const CampaignData* camp = CampAt(_index, "GetCampNameByIndex");
    return camp ? camp->name : std::string();
}

void PlayerDataManager::RenameCamp(int32_t _campId, const std::string& _newName) {
    // Needs no slot, so a placeholder can be renamed as well; the save then writes it as a
    // campaign without slots.
    if (!CampAt(_campId, "RenameCamp"))
        return;
    playerData.campaignDatas[_campId].name = _newName;
    SaveCampDataToDisk(_campId, true);
}

void PlayerDataManager::DeleteCamp(int32_t _campIndex) {
    if (!CampAt(_campIndex, "DeleteCamp"))
        return;
    const auto n = static_cast<int32_t>(playerData.campaignDatas.size());
    // The new current index is worked out before anything is touched. Deleting 1 of campaigns 0 to
    // 3 while 3 is current makes 2 the current one; deleting the current campaign itself makes it
    // 0.
    Deletion d;
    d.index = _campIndex;
    d.count = n;
    d.current = playerData.lastCampaignPlayedIndex;
    if (_campIndex < d.current)
        --d.current;  // it keeps naming the same campaign
    else if (_campIndex == d.current)
        d.current = 0;
    // Fingerprints are taken from the deleted campaign to the last one, before the first move.
    // ApplyDeletion compares with them to tell which moves are already done. A campaign without a
    // file gets an empty entry.
    for (int32_t k = _campIndex; k < n; ++k) d.files.push_back(store.FingerprintOf(CampaignFilePath(k)));

    // The record first: from then on a start finishes the deletion, so the campaigns on disk are
    // the old list or the new one, never a mix with a duplicate.
    if (!store.WriteDurably(campaignJournalFilePath, JournalText(d))) {
        Log::Error(
            "PlayerDataMgr.DeleteCamp: the deletion of campaign {} cannot be recorded ({}); nothing is "
            "deleted",
            _campIndex, store.LastError());
        NoteSaveFailure(SaveFailure::What::CampaignList, {});
        return;
    }
    // Set before the list is saved, because ListWritten removes the record from disk only if a
    // deletion is pending.
    pendingDeletion = d;
    ApplyDeletion(d);
    playerData.lastCampaignPlayedIndex = d.current;
    // Erasing moves the later campaigns down one position, matching the file moves just made.
    playerData.campaignDatas.erase(playerData.campaignDatas.begin() + _campIndex);
    SaveGenericPlayerData();
}

std::string PlayerDataManager::JournalText(const Deletion& _d) {
    nlohmann::json files = nlohmann::json::array();
    // A campaign without a file is stored as null, so the entries still line up with the campaign
    // numbers.
    for (const auto& f : _d.files)
        files.push_back(f ? nlohmann::json::array({f->length, f->crc}) : nlohmann::json());
    nlohmann::json j = {{"delete", _d.index}, {"count", _d.count}, {"current", _d.current}, {"files", files}};
    // The text is one line of JSON followed by a line of eight hex digits. The checksum covers the
    // JSON with its newline, and ParseJournal relies on exactly this split.
    std::string body = j.dump() + "\n";
    return body + fmt::format("{:08x}\n", DurableFiles::Crc32(body));
}

std::optional<PlayerDataManager::Deletion> PlayerDataManager::ParseJournal(const std::string& _text) {
    // The checksum line is nine characters with its newline, so ten is the least that leaves any
    // body.
    if (_text.size() < 10 || _text.back() != '\n')
        return std::nullopt;
    const std::string body = _text.substr(0, _text.size() - 9);
    // Compared as text, so a checksum line in another form, such as upper-case digits, is refused
    // too.
    if (fmt::format("{:08x}\n", DurableFiles::Crc32(body)) != _text.substr(body.size()))
        return std::nullopt;
    // Text that passes the checksum can still lack a key or hold a wrong type; the JSON library
    // reports that by throwing, which becomes nullopt.
    try {
        const auto j = nlohmann::json::parse(body);
        Deletion d;
        d.index = j.at("delete").get<int32_t>();
        d.count = j.at("count").get<int32_t>();
        d.current = j.at("current").get<int32_t>();
        for (const auto& f : j.at("files")) {
            if (f.is_null())
                d.files.emplace_back();
            else
                d.files.push_back(
                    SaveFileStore::Fingerprint{f.at(0).get<uint64_t>(), f.at(1).get<uint32_t>()});
        }
        // ApplyDeletion indexes files without a check of its own, so the entries have to run
        // exactly from the deleted campaign to the last: count 4 with index 1 needs 3. The current
        // index is not checked here but in LoadPlayerData.
        if (d.index < 0 || d.index >= d.count || static_cast<int32_t>(d.files.size()) != d.count - d.index)
            return std::nullopt;
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void PlayerDataManager::ApplyDeletion(const Deletion& _d) {
    // The list starts at the deleted campaign, so campaign k is found at k minus that index.
    const auto recorded = [&](int32_t _k) { return _d.files[static_cast<size_t>(_k - _d.index)]; };
    // Goes upwards, so that each target is the deleted campaign or one already moved down. With 1
    // of 4 deleted, 2.kez goes to 1.kez and then 3.kez to 2.kez. If that was cut short after the
    // first move, a second run skips it and makes the second.
    for (int32_t k = _d.index; k + 1 < _d.count; ++k) {
        const auto source = recorded(k + 1);
        const std::string to = CampaignFilePath(k);
        if (!source) {
            // The later campaign had no file: neither has this index now.
            store.Remove(to);
            continue;
        }
        // Has to be tested before the source. After a finished move the source is gone or holds
        // the next campaign, and the test below would wrongly take that for a later change.
        if (store.FingerprintOf(to) == source)
            continue;  // moved already
        if (store.FingerprintOf(CampaignFilePath(k + 1)) != source) {
            // Changed since: the moves were done and play went on.
            Log::Warning(
                "PlayerDataMgr: the deletion's campaign file {} is no longer the one recorded; the moves "
                "are taken as done",
                CampaignFilePath(k + 1));
            // Leaving here also skips the removal of the last file, which may by now belong to a
            // campaign created since.
            return;
        }
        store.MoveOver(CampaignFilePath(k + 1), to);
    }
    const std::string last = CampaignFilePath(_d.count - 1);
    // Deleting the last campaign needs no moves, just this removal. A file whose fingerprint
    // differs from the recorded one belongs to something newer and is left in place.
    if (_d.index == _d.count - 1) {
        // Removed unless it is no longer the deleted campaign; without its file, the check copy
        // a removal cut short left behind goes too.
        const auto deleted = recorded(_d.index);
        if (!deleted || !store.Exists(last) || store.FingerprintOf(last) == deleted)
            store.Remove(last);
    } else if (!store.Exists(last)) {
        store.Remove(last);  // a check copy left by a move cut short
    }
    // Comes before the callers write the list and drop the record, so that the moves are settled
    // while a start can still repeat them.
    store.SyncFolder();
}

void PlayerDataManager::FinishJournalAtStart() {
    const FileRead file = DurableFiles::Read(SaveFileStore::PathOf(campaignJournalFilePath), 1u << 20);
    if (file.status == FileRead::Status::Missing)
        return;
    // An unreadable record and a damaged one are treated alike: no files are moved, the record is
    // renamed, and loading goes on with the list as it stands.
    auto d = file.status == FileRead::Status::Ok ? ParseJournal(file.bytes) : std::nullopt;
    if (!d) {
        auto aside = store.SetAside(campaignJournalFilePath, "broken");
        Log::Error("PlayerDataMgr: the record of a campaign deletion is damaged; kept aside as {}",
                   aside.value_or("(could not be renamed)"));
        return;
    }
    Log::Warning("PlayerDataMgr: the deletion of campaign {} of {} was cut short; it is finished now",
                 d->index, d->count);
    ApplyDeletion(*d);
    pendingDeletion = d;  // the list is written once loading has read it
}

int32_t PlayerDataManager::GetSavesLeft() const {
    const CampaignData* camp = CurrentCamp("GetSavesLeft");
    return camp ? camp->savesLeft : 0;
}

void PlayerDataManager::DecrementSavesLeft() {
    CampaignData* camp = CurrentCamp("DecrementSavesLeft");
    if (!camp)
        return;
    // No lower bound is applied: a call at 0 stores -1. CreateNewSlot and OverwriteSlot do not
    // spend a save themselves, so this is a separate call.
    --camp->savesLeft;
    WriteCurrentCamp();
}

std::vector<int32_t> PlayerDataManager::GetDifficultyInfos(int32_t _diffIndex) const {
    // The number is checked before it is cast to the enum.
    if (!DifficultyRules::IsKnown(_diffIndex))
        return {0, 0, 0, 0};
    const DifficultyRule r = DifficultyRules::For(static_cast<CampaignDifficulty>(_diffIndex));
    // The order differs from that of the struct: lives, slots, saves, nodes. Medium gives 5, 3, 5,
    // 20.
    return {r.panelLifes, r.savedSlots, r.saves, r.nodesBetweenSaves};
}

int32_t PlayerDataManager::GetCurrentPg() const {
    // -1 stands for no campaign, no working slot or a character name that is not found. This first
    // case is expected before a campaign exists, so it is not logged.
    if (playerData.campaignDatas.empty())
        return -1;
    const SlotData* slot = WorkingSlot("GetCurrentPg");
    if (!slot)
        return -1;
    const int32_t pg = KEZUtility::GetPgIndexByName(slot->slotCharName);
    if (pg < 0)
        Log::Error("PlayerDataMgr.GetCurrentPg errore ricerca indice");
    return pg;
}

bool PlayerDataManager::IsPlaceholderCamp(int32_t _campIndex) const {
    const CampaignData* camp = CampAt(_campIndex, "IsPlaceholderCamp");
    return camp && camp->slotsDatas.empty();
}

// ---------------------------------------------------------------------------------------------- slots

SlotData PlayerDataManager::MakeSlotFrom(const SlotData& _from, CampaignDifficulty _diff,
                                         int32_t _nodesLeft) const {
    // Used for saving and for loading. The maximum lives come from the table, not from the source
    // slot: a new Medium campaign has a maximum of 10, and a copy made when 8 are left has 8
    // current lives and a maximum of 5.
    const DifficultyRule rule = DifficultyRules::For(_diff);
    SlotData slot;
    slot.totalLifes = rule.savedSlotTotalLifes;
    slot.currentLifes = _from.currentLifes;
    slot.nodesAmountNeededForSave = rule.nodesBetweenSaves;
    // Left to the caller, because a save starts the count anew while a load keeps the count of the
    // slot being loaded.
    slot.currentnodesAmountLeftForSave = _nodesLeft;
    slot.pgUsed = _from.pgUsed;
    slot.visitedNodes = _from.visitedNodes;  // a deep copy: the slots share nothing
    slot.slotCharName = _from.slotCharName;
    slot.previousVisitedNode = _from.previousVisitedNode;
    slot.lastVisitedNode = _from.lastVisitedNode;
    StampLastPlayedNow(slot);
    return slot;
}

void PlayerDataManager::CreateNewSlot() {
    SlotData* working = WorkingSlot("CreateNewSlot");
    if (!working)
        return;
    // Needs no null test, since WorkingSlot has already found this campaign. The limit in
    // totalSlots is not checked here.
    CampaignData* camp = CurrentCamp("CreateNewSlot");
    const int32_t nodesLeft = DifficultyRules::For(camp->difficulty).nodesBetweenSaves;
    // The working slot starts its count again together with the saved copy, for instance at 40 on
    // Hard.
    working->currentnodesAmountLeftForSave = nodesLeft;
    // The copy is finished before push_back, which may move the slots in memory and leave working
    // dangling.
    SlotData saved = MakeSlotFrom(*working, camp->difficulty, nodesLeft);
    camp->slotsDatas.push_back(std::move(saved));
    WriteCurrentCamp();
}

void PlayerDataManager::OverwriteSlot(int32_t _slotIndex) {
    SlotData* working = WorkingSlot("OverwriteSlot");
    if (!working)
        return;
    CampaignData* camp = CurrentCamp("OverwriteSlot");
    // Slot 0 is refused because it is the working slot and not a save.
    if (_slotIndex < 1 || _slotIndex >= static_cast<int32_t>(camp->slotsDatas.size())) {
        Log::Error("PlayerDataMgr.OverwriteSlot: there is no saved slot {} (the campaign has {} slots)",
                   _slotIndex, camp->slotsDatas.size());
        return;
    }
    const int32_t nodesLeft = DifficultyRules::For(camp->difficulty).nodesBetweenSaves;
    working->currentnodesAmountLeftForSave = nodesLeft;
    SlotData saved = MakeSlotFrom(*working, camp->difficulty, nodesLeft);
    // The new save goes to the end and does not take the old position. With slots 0 to 3,
    // overwriting 1 turns 2 and 3 into 1 and 2, and the new save becomes 3. Slot indexes obtained
    // earlier may therefore name other slots.
    camp->slotsDatas.erase(camp->slotsDatas.begin() + _slotIndex);
    camp->slotsDatas.push_back(std::move(saved));
    WriteCurrentCamp();
}

void PlayerDataManager::SetCurrentSlotData(int32_t _currentCampaignIndex, int32_t _currentSlotIndex) {
    if (!CampAt(_currentCampaignIndex, "SetCurrentSlotData"))
        return;
    CampaignData& camp = playerData.campaignDatas[_currentCampaignIndex];
    if (_currentSlotIndex < 0 || _currentSlotIndex >= static_cast<int32_t>(camp.slotsDatas.size())) {
        Log::Error("PlayerDataMgr.SetCurrentSlotData: campaign {} has no slot {} (it has {})",
                   _currentCampaignIndex, _currentSlotIndex, camp.slotsDatas.size());
        return;
    }
    // Changed after both indexes have been checked, so a refused call leaves the current campaign
    // as it was.
    playerData.lastCampaignPlayedIndex = _currentCampaignIndex;
    const SlotData& from = camp.slotsDatas[_currentSlotIndex];
    // Built as a separate slot first, because from can be slot 0 itself. The chosen save stays in
    // the list; the working slot is replaced by its copy.
    SlotData loaded = MakeSlotFrom(from, camp.difficulty, from.currentnodesAmountLeftForSave);
    camp.slotsDatas[0] = std::move(loaded);
    WriteCurrentCamp();
}

void PlayerDataManager::SetCharOnCurrentSlot(const std::string& _charName) {
    SlotData* slot = WorkingSlot("SetCharOnCurrentSlot");
    if (!slot)
        return;
    slot->slotCharName = _charName;
    WriteCurrentCamp();
}

std::string PlayerDataManager::GetCurrentSlotLastVisitedNode() const {
    const SlotData* slot = WorkingSlot("GetCurrentSlotLastVisitedNode");
    // An empty string means either no working slot or a slot with no visited node yet.
    return slot ? slot->lastVisitedNode : std::string();
}

std::string PlayerDataManager::GetPreviousVisitedNode() const {
    const SlotData* slot = WorkingSlot("GetPreviousVisitedNode");
    return slot ? slot->previousVisitedNode : std::string();
}

bool PlayerDataManager::TryAddNodeVisited(const std::string& _nodeName, bool _isVideo) {
    SlotData* slot = WorkingSlot("TryAddNodeVisited");
    if (!slot)
        return false;
    CampaignData* camp = CurrentCamp("TryAddNodeVisited");
    // Starting at 20 nodes left, the first node A sets both previous and last to A and the count
    // stays 20. Going on to B makes it 19, with previous A and last B. Entering B again changes
    // neither the names nor the count.
    if (slot->lastVisitedNode.empty()) {
        slot->previousVisitedNode = _nodeName;
    } else if (slot->lastVisitedNode != _nodeName) {
        // A movie is not a step of the story the player chose: it does not bring the next save closer.
        if (!_isVideo)
            --slot->currentnodesAmountLeftForSave;
        slot->previousVisitedNode = slot->lastVisitedNode;
    }
    StampLastPlayedNow(*camp);
    slot->lastVisitedNode = _nodeName;
    StampLastPlayedNow(*slot);

    // Looked up before the node is added, so the result tells whether it had been visited earlier:
    // false for a new node, true for a known one.
    const bool known = FindVisited(slot->visitedNodes, _nodeName) != nullptr;
    if (!known)
        slot->visitedNodes.push_back(VisitedNode{_nodeName, {}});
    WriteCurrentCamp();
    return known;
}

bool PlayerDataManager::IsNodeYetVisited(const std::string& _nodeName) const {
    const SlotData* slot = WorkingSlot("IsNodeYetVisited");
    return slot && FindVisited(slot->visitedNodes, _nodeName) != nullptr;
}

std::vector<std::string> PlayerDataManager::GetVisitedNodes() const {
    std::vector<std::string> names;
    if (const SlotData* slot = WorkingSlot("GetVisitedNodes")) {
        names.reserve(slot->visitedNodes.size());
        // Names come in the order the nodes were first added; a second visit does not add a name.
        for (const auto& n : slot->visitedNodes) names.push_back(n.nodeName);
    }
    return names;
}

std::vector<std::string> PlayerDataManager::GetVisitedNodesNames() const {
    return GetVisitedNodes();
}

std::optional<std::vector<int32_t>> PlayerDataManager::GetAlreadySelectedChoices(
    const std::string& _nodeName) const {
    const SlotData* slot = WorkingSlot("GetAlreadySelectedChoices");
    if (!slot)
        return std::nullopt;
    const VisitedNode* node = FindVisited(slot->visitedNodes, _nodeName);
    // Nullopt means the node is not in the list. A node that was visited without a choice gives an
    // empty vector instead.
    if (!node)
        return std::nullopt;
    return node->choicesAlreadySelected;
}

void PlayerDataManager::SetAlreadySelectedChoices(const std::string& _nodeName, int32_t _choiceID) {
    SlotData* slot = WorkingSlot("SetAlreadySelectedChoices");
    if (!slot)
        return;
    VisitedNode* node = FindVisited(slot->visitedNodes, _nodeName);
    if (!node) {
        Log::Warning(
            "PlayerDataMgr.SetAlreadySelectedChoices: node {} was not in the visited list; added with choice "
            "{}",
            _nodeName, _choiceID);
        slot->visitedNodes.push_back(VisitedNode{_nodeName, {}});
        // Taken again after push_back, since the search had returned null.
        node = &slot->visitedNodes.back();
    }
    // Repeats are kept: picking choice 2 twice stores it twice.
    node->choicesAlreadySelected.push_back(_choiceID);
    WriteCurrentCamp();
}

int32_t PlayerDataManager::GetCurretLifes() const {
    const SlotData* slot = WorkingSlot("GetCurretLifes");
    return slot ? slot->currentLifes : 0;
}

int32_t PlayerDataManager::GetCurrentMaxLifes() const {
    const SlotData* slot = WorkingSlot("GetCurrentMaxLifes");
    return slot ? slot->totalLifes : 0;
}

void PlayerDataManager::OnLostOneLife() {
    SlotData* slot = WorkingSlot("OnLostOneLife");
    if (!slot)
        return;
    // No lower bound here either; whoever calls this has to notice that the lives have run out.
    --slot->currentLifes;
    WriteCurrentCamp();
}

int32_t PlayerDataManager::GetNodesLeftForSave() const {
    const SlotData* slot = WorkingSlot("GetNodesLeftForSave");
    return slot ? slot->currentnodesAmountLeftForSave : 0;
}

void PlayerDataManager::ResetNodesLeftForSave() {
    SlotData* slot = WorkingSlot("ResetNodesLeftForSave");
    if (!slot)
        return;
    // Uses the number stored in the slot, whereas CreateNewSlot and OverwriteSlot take it from the
    // difficulty table.
    slot->currentnodesAmountLeftForSave = slot->nodesAmountNeededForSave;
    WriteCurrentCamp();
}

int32_t PlayerDataManager::GetPgUsed() const {
    const SlotData* slot = WorkingSlot("GetPgUsed");
    return slot ? slot->pgUsed : 0;
}

void PlayerDataManager::IncreasePgUsed() {
    SlotData* slot = WorkingSlot("IncreasePgUsed");
    if (!slot)
        return;
    ++slot->pgUsed;
    WriteCurrentCamp();
}

// ---------------------------------------------------------------------------------------------- display data

std::vector<std::string> PlayerDataManager::GetCampaignDataStrings(int32_t _campIndex) const {
    const CampaignData* camp = CampAt(_campIndex, "GetCampaignDataStrings");
    if (!camp)
        return {};
    return CampaignStrings::Campaign(*camp, _campIndex, playerData.currentLang);
}

std::vector<std::vector<std::string>> PlayerDataManager::GetCampDataStringByDiff(
    CampaignDifficulty _diff) const {
    std::vector<std::vector<std::string>> out;
    for (size_t i = 0; i < playerData.campaignDatas.size(); ++i) {
        const CampaignData& camp = playerData.campaignDatas[i];
        // The index in the text is the position in the full list, not among the matches. Two Hard
        // campaigns at 0 and 3 show "0" and "3", so the number can be passed back to the methods
        // that take a campaign index.
        if (camp.difficulty == _diff)
            out.push_back(CampaignStrings::Campaign(camp, static_cast<int32_t>(i), playerData.currentLang));
    }
    return out;
}

std::optional<std::vector<std::string>> PlayerDataManager::GetSlotDataStrings(int32_t _campIndex,
                                                                              int32_t _slotIndex) const {
    const CampaignData* camp = CampAt(_campIndex, "GetSlotDataStrings");
    // A placeholder has no slots to show and gives nullopt without a log entry, while a wrong slot
    // index is logged below.
    if (!camp || camp->slotsDatas.empty())
        return std::nullopt;
    if (_slotIndex < 0 || _slotIndex >= static_cast<int32_t>(camp->slotsDatas.size())) {
        Log::Error("PlayerDataMgr.GetSlotDataStrings: campaign {} has no slot {}", _campIndex, _slotIndex);
        return std::nullopt;
    }
    return CampaignStrings::Slot(camp->slotsDatas[_slotIndex], camp->isExplorerMode, playerData.currentLang);
}

std::optional<std::vector<std::vector<std::string>>> PlayerDataManager::GetAllSlotDataStrings(
    int32_t _campIndex) const {
    const CampaignData* camp = CampAt(_campIndex, "GetAllSlotDataStrings");
    if (!camp || camp->slotsDatas.empty())
        return std::nullopt;
    std::vector<std::vector<std::string>> out;
    // Positions match the slot indexes, so entry 0 is the working slot and the saves follow.
    for (const auto& slot : camp->slotsDatas)
        out.push_back(CampaignStrings::Slot(slot, camp->isExplorerMode, playerData.currentLang));
    return out;
}

std::optional<std::vector<std::vector<std::string>>> PlayerDataManager::GetCurrentCampSlotDataStrings()
    const {
    // Having no campaigns is a normal state here; the test avoids the error that CampAt would log.
    if (playerData.campaignDatas.empty())
        return std::nullopt;
    return GetAllSlotDataStrings(playerData.lastCampaignPlayedIndex);
}

std::optional<std::vector<int32_t>> PlayerDataManager::GetCurrentCampSlotsPanelDataInts() const {
    if (playerData.campaignDatas.empty())
        return std::nullopt;
    const CampaignData* camp = CurrentCamp("GetCurrentCampSlotsPanelDataInts");
    // A placeholder gives nullopt here, whereas GetSlotsPanelDataInts returns its two figures.
    if (!camp || camp->slotsDatas.empty())
        return std::nullopt;
    return std::vector<int32_t>{camp->totalSlots, camp->savesLeft};
}

std::optional<std::vector<int32_t>> PlayerDataManager::GetSlotsPanelDataInts(int32_t _campIndex) const {
    if (playerData.campaignDatas.empty())
        return std::nullopt;
    const CampaignData* camp = CampAt(_campIndex, "GetSlotsPanelDataInts");
    if (!camp)
        return std::nullopt;
    // Same order as for the current campaign: total slots, then saves left.
    return std::vector<int32_t>{camp->totalSlots, camp->savesLeft};
}

}  // namespace fb
