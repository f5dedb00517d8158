// savestress: the crash oracle of the save files.
//
//   savestress run [--kills N] [--seed S] [--dir D] [--full-disk] [--read-only] [--max-delay-ms M]
//
// Each round starts a child process on the data folder; the child makes random changes through the
// real PlayerDataManager (new campaigns, node visits, choices, saves into slots, loads, renames,
// deletions, lives, characters, trophies, settings) and appends to a log "B <n> <op>" before each
// call and "C <n> ok|failed" once it returns. The parent kills the child with SIGKILL at a random
// instant, then starts the game's loading on the folder (the next start) and compares the whole
// state (every campaign with its name, visits and slots, the current campaign, settings, explorer
// mode, trophies) with a model: a PlayerDataManager on a copy of the folder as the round began,
// replaying the committed operations. The state must be the model's after the last committed
// operation, or after the one in flight; never older, never a mix, no campaign twice, nothing broken
// or kept aside, no error while loading.
//
// --full-disk: the folder is a small tmpfs filled to a random level before each round (or, when no
// tmpfs can be mounted, a byte budget on the writes stands in for it). A child stops at its first
// failed save; every record on disk must then be the model's before or after the failed (or
// in-flight) operation. --read-only: the folder is remounted read-only (or every write refused):
// nothing on disk may change.
//
//   savestress child DIR SEED LOG MODE [CAP]   the child; MODE normal, full (stops at its first failed
//                                              save) or ro; CAP: byte budget of an emulated full disk
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/DurableFiles.h"
#include "platform/io/Files.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/SaveJson.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

const LocalDateTime kNow{2024, 6, 1, 12, 0, 0};
const char* const kChars[] = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};

// ------------------------------------------------------------------------------------------ ops

using Op = std::vector<std::string>;

int I(const Op& _op, size_t _i) {
    return std::stoi(_op.at(_i));
}

void Apply(PlayerDataManager& _pdm, const Op& _op) {
    const std::string& k = _op[0];
    if (k == "new")
        _pdm.CreateNewCampaing(_op[1], kChars[I(_op, 2)], static_cast<CampaignDifficulty>(I(_op, 3)),
                               I(_op, 4) != 0);
    else if (k == "visit")
        _pdm.TryAddNodeVisited(_op[1], I(_op, 2) != 0);
    else if (k == "choice")
        _pdm.SetAlreadySelectedChoices(_op[1], I(_op, 2));
    else if (k == "decsaves")
        _pdm.DecrementSavesLeft();
    else if (k == "resetnodes")
        _pdm.ResetNodesLeftForSave();
    else if (k == "newslot")
        _pdm.CreateNewSlot();
    else if (k == "overwrite")
        _pdm.OverwriteSlot(I(_op, 1));
    else if (k == "load")
        _pdm.SetCurrentSlotData(I(_op, 1), I(_op, 2));
    else if (k == "setchar")
        _pdm.SetCharOnCurrentSlot(kChars[I(_op, 1)]);
    else if (k == "life")
        _pdm.OnLostOneLife();
    else if (k == "pg")
        _pdm.IncreasePgUsed();
    else if (k == "rename")
        _pdm.RenameCamp(I(_op, 1), _op[2]);
    else if (k == "delete")
        _pdm.DeleteCamp(I(_op, 1));
    else if (k == "trophy")
        _pdm.UnlockTrophyAndSave(I(_op, 1));
    else if (k == "seen")
        _pdm.UnSeenTrophyAndSave(I(_op, 1));
    else if (k == "audio")
        _pdm.SaveAudioSetting(static_cast<float>(I(_op, 1)), static_cast<float>(I(_op, 2)),
                              static_cast<float>(I(_op, 3)), static_cast<float>(I(_op, 4)));
    else if (k == "video")
        _pdm.SaveVideoPreferences(I(_op, 1) != 0, static_cast<TextSize>(I(_op, 2)));
    else if (k == "lang")
        _pdm.SetCurrentLang(static_cast<CurrentLang>(I(_op, 1)));
    else if (k == "langset")
        _pdm.SetFirstTimeLangSetted();
    else if (k == "explorer")
        _pdm.UnlockExplorerStatus();
}

// A random operation that makes sense in the current state.
Op Choose(const PlayerDataManager& _pdm, std::mt19937& _rng, long _serial, long _seed) {
    auto r = [&](int _n) { return static_cast<int>(_rng() % static_cast<unsigned>(_n)); };
    const int camps = _pdm.GetCampCount();
    const bool playable = camps > 0 && !_pdm.IsPlaceholderCamp(_pdm.GetCurrentCampIndex());
    const std::string unique = std::to_string(_seed) + "_" + std::to_string(_serial);
    if (camps == 0 || (camps < 6 && r(40) == 0) || !playable)
        return {"new", "c" + unique, std::to_string(r(4)), std::to_string(r(4)), std::to_string(r(2))};
    const int roll = r(100);
    if (roll < 45)
        return {"visit", "n" + std::to_string(r(300)), std::to_string(r(10) == 0)};
    if (roll < 55) {
        const auto visited = _pdm.GetVisitedNodes();
        const std::string node =
            visited.empty() ? "n0" : visited[static_cast<size_t>(r(static_cast<int>(visited.size())))];
        return {"choice", node, std::to_string(r(6))};
    }
    const int slots =
        static_cast<int>(_pdm.GetPlayerData().campaignDatas[_pdm.GetCurrentCampIndex()].slotsDatas.size());
    switch (roll % 15) {
        case 0:
            return {"decsaves"};
        case 1:
            return {"resetnodes"};
        case 2:
            return slots < 5 ? Op{"newslot"} : Op{"overwrite", std::to_string(1 + r(slots - 1))};
        case 3: {
            const int c = r(camps);
            const int s = static_cast<int>(_pdm.GetPlayerData().campaignDatas[c].slotsDatas.size());
            if (s == 0)
                return {"life"};
            return {"load", std::to_string(c), std::to_string(r(s))};
        }
        case 4:
            return {"setchar", std::to_string(r(4))};
        case 5:
            return {"life"};
        case 6:
            return {"pg"};
        case 7:
            return {"rename", std::to_string(r(camps)), "r" + unique};
        case 8:
            return camps > 1 ? Op{"delete", std::to_string(r(camps))} : Op{"pg"};
        case 9:
            return {"trophy", std::to_string(r(20))};
        case 10:
            return {"seen", std::to_string(r(20))};
        case 11:
            return {"audio", std::to_string(r(101)), std::to_string(r(101)), std::to_string(r(101)),
                    std::to_string(r(101))};
        case 12:
            return {"video", std::to_string(r(2)), std::to_string(r(4))};
        case 13:
            return r(2) ? Op{"lang", std::to_string(r(2))} : Op{"langset"};
        default:
            return {"explorer"};
    }
}

std::string Join(const Op& _op) {
    std::string s;
    for (const auto& a : _op) s += (s.empty() ? "" : " ") + a;
    return s;
}

Op Split(const std::string& _s) {
    Op op;
    std::istringstream in(_s);
    for (std::string a; in >> a;) op.push_back(a);
    return op;
}

// ------------------------------------------------------------------------------------------ state

// Every record as loading sees it, by name: "list", "camp <name>", "prefs", "video", "extra",
// "trophies"; campaign names are unique in these runs, so a name seen twice is a duplicate.
std::map<std::string, std::string> StateOf(const PlayerDataManager& _pdm, std::string* _duplicate = nullptr) {
    const PlayerData& d = _pdm.GetPlayerData();
    std::map<std::string, std::string> s;
    std::string order;
    for (const auto& c : d.campaignDatas) {
        if (s.count("camp " + c.name) && _duplicate)
            *_duplicate = c.name;
        s["camp " + c.name] = SaveJson::Text(c);
        order += c.name + ",";
    }
    s["list"] = order + " current " + std::to_string(d.lastCampaignPlayedIndex);
    s["prefs"] = SaveJson::Text(PlayerPreference{d.isLangSetted, d.currentLang, d.audioSetting});
    s["video"] = SaveJson::Text(VideoOptionPreference{d.videoEfxDisabled, d.textCurrentSize});
    s["extra"] = SaveJson::Text(ExtraOptionPreference{d.explorerModeStatus});
    s["trophies"] = SaveJson::Text(TrophiesData{d.trophies});
    return s;
}

void CopyFolder(const std::string& _from, const std::string& _to) {
    std::error_code ec;
    fs::remove_all(_to, ec);
    fs::create_directories(_to);
    for (const auto& e : fs::directory_iterator(_from))
        if (e.is_regular_file())
            fs::copy_file(e.path(), _to + "/" + e.path().filename().string());
}

// ------------------------------------------------------------------------------------------ child

int Child(const std::string& _dir, long _seed, const std::string& _log, const std::string& _mode, long _cap) {
    Files::SetDataPath(_dir);
    Device::SetFixedNow(&kNow);
    if (_cap >= 0) {
        // The emulated full disk: the folder may hold at most _cap bytes.
        DurableFiles::SetWriteGate([_dir, _cap](const std::string&, size_t _bytes) {
            std::error_code ec;
            uintmax_t used = 0;
            for (const auto& e : fs::directory_iterator(_dir, ec))
                if (e.is_regular_file(ec))
                    used += e.file_size(ec);
            return used + _bytes <= static_cast<uintmax_t>(_cap);
        });
    }
    const int fd = ::open(_log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return 2;
    auto say = [fd](const std::string& _line) {
        const std::string l = _line + "\n";
        if (::write(fd, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
            std::_Exit(2);
    };
    PlayerDataManager pdm;
    say(pdm.CurrentSaveFailure() ? "S failed" : "S ok");
    std::mt19937 rng(static_cast<unsigned>(_seed));
    for (long n = 0;; ++n) {
        const Op op = Choose(pdm, rng, n, _seed);
        say("B " + std::to_string(n) + " " + Join(op));
        Apply(pdm, op);
        const bool failed = pdm.CurrentSaveFailure().has_value();
        say("C " + std::to_string(n) + (failed ? " failed" : " ok"));
        if (failed && _mode == "full")
            return 0;  // the round ends at its first failed save
    }
}

// ------------------------------------------------------------------------------------------ parent

struct Round {
    std::vector<Op> committed;
    std::optional<Op> inFlight;
    bool failed = false;  // the last committed operation's save failed
};

Round ReadLog(const std::string& _log) {
    Round r;
    std::ifstream in(_log);
    std::string line;
    std::optional<Op> begun;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line.back() == '\r')
            continue;
        Op words = Split(line);
        if (words[0] == "B" && words.size() >= 3) {
            begun = Op(words.begin() + 2, words.end());
        } else if (words[0] == "C" && begun) {
            r.committed.push_back(*begun);
            r.failed = words.size() > 2 && words[2] == "failed";
            begun.reset();
        }
    }
    r.inFlight = begun;  // a line cut by the kill has no end of line and is not read here
    return r;
}

struct Options {
    long kills = 100;
    long seed = 1;
    std::string dir;
    bool fullDisk = false;
    bool readOnly = false;
    int maxDelayMs = 40;
};

class Runner {
public:
    Runner(const Options& _o, const std::string& _self)
        : o(_o), self(_self), rng(static_cast<unsigned>(_o.seed)) {}

    int Run() {
        work = o.dir.empty()
                   ? fs::temp_directory_path().string() + "/savestress." + std::to_string(::getpid())
                   : o.dir;
        fs::create_directories(work);
        data = work + "/data";
        fs::create_directories(data);
        mounted = (o.fullDisk || o.readOnly) && ::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=4m") == 0;
        // The model replays on a memory-backed folder when there is one: it is not what is tested.
        modelRoot =
            fs::is_directory("/dev/shm") ? "/dev/shm/savestress-model." + std::to_string(::getpid()) : work;
        fs::create_directories(modelRoot);
        if ((o.fullDisk || o.readOnly) && !mounted)
            std::printf("savestress: no tmpfs could be mounted; %s emulated through a write gate\n",
                        o.readOnly ? "a read-only folder is" : "a full disk is");
        Device::SetFixedNow(&kNow);
        Log::SetPrintLevel(LogLevel::Off);
        int rc = 0;
        if (o.readOnly)
            rc = ReadOnlyRuns();
        else
            rc = KillRuns();
        if (mounted)
            ::umount2(data.c_str(), MNT_DETACH);
        std::error_code ec;
        if (modelRoot != work)
            fs::remove_all(modelRoot, ec);
        if (o.dir.empty() && rc == 0)
            fs::remove_all(work, ec);
        return rc;
    }

private:
    // The loading of the next start, with the checks that hold in every mode.
    bool CheckLoad(std::map<std::string, std::string>& _state, std::string& _why) {
        Files::SetDataPath(data);
        std::vector<std::string> errors;
        const int listener = Log::AddListener([&](LogLevel _l, const std::string& _line) {
            if (_l == LogLevel::Error)
                errors.push_back(_line);
        });
        std::string duplicate;
        {
            PlayerDataManager pdm;
            _state = StateOf(pdm, &duplicate);
        }
        Log::RemoveListener(listener);
        if (!errors.empty()) {
            _why = "error while loading: " + errors[0];
            return false;
        }
        if (!duplicate.empty()) {
            _why = "campaign " + duplicate + " is there twice";
            return false;
        }
        for (const auto& e : fs::directory_iterator(data)) {
            const std::string name = e.path().filename().string();
            if (name.find(".broken-") != std::string::npos || name.find(".orphan-") != std::string::npos ||
                name.find(".tmp") != std::string::npos) {
                _why = "left in the folder: " + name;
                return false;
            }
        }
        return true;
    }

    std::map<std::string, std::string> ModelAfter(const std::vector<Op>& _ops, const std::string& _folder) {
        Files::SetDataPath(_folder);
        PlayerDataManager pdm;
        for (const auto& op : _ops) Apply(pdm, op);
        return StateOf(pdm);
    }

    static std::string Diff(const std::map<std::string, std::string>& _a,
                            const std::map<std::string, std::string>& _b) {
        for (const auto& [k, v] : _a) {
            auto it = _b.find(k);
            if (it == _b.end())
                return k + " only on disk";
            if (it->second != v)
                return k + " differs:\n  disk  " + v.substr(0, 400) + "\n  model " +
                       it->second.substr(0, 400);
        }
        for (const auto& [k, v] : _b)
            if (!_a.count(k))
                return k + " missing on disk";
        return "";
    }

    // _cap: the byte budget of an emulated full disk, 0 for an emulated read-only folder, -1 for none.
    pid_t StartChild(long _seed, const std::string& _log, const char* _mode, long _cap) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string seed = std::to_string(_seed), cap = std::to_string(_cap);
            ::execl(self.c_str(), self.c_str(), "child", data.c_str(), seed.c_str(), _log.c_str(), _mode,
                    cap.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        return pid;
    }

    // Fills the tmpfs (or sets the byte budget) so that between none and some 48 KiB stay free.
    long FillDisk() {
        const long freeBytes = static_cast<long>(rng() % (48 * 1024));
        std::error_code ec;
        if (!mounted) {
            uintmax_t used = 0;
            for (const auto& e : fs::directory_iterator(data)) used += e.file_size(ec);
            return static_cast<long>(used) + freeBytes;
        }
        struct statvfs st {};
        if (::statvfs(data.c_str(), &st) != 0)
            return -1;
        const long avail = static_cast<long>(st.f_bavail * st.f_frsize);
        const long fill = std::max(0L, avail - freeBytes);
        std::ofstream(data + "/filler.bin", std::ios::binary) << std::string(static_cast<size_t>(fill), 'x');
        return -1;
    }

    int KillRuns() {
        long inFlightTaken = 0, committedOps = 0, failedRounds = 0;
        const std::string model = modelRoot + "/model", model2 = modelRoot + "/model2",
                          log = work + "/ops.log";
        for (long k = 1; k <= o.kills; ++k) {
            std::error_code ec;
            fs::remove(data + "/filler.bin", ec);
            CopyFolder(data, model);
            fs::remove(log, ec);
            const long cap = o.fullDisk ? FillDisk() : -1;
            const pid_t pid = StartChild(o.seed * 100003 + k, log, o.fullDisk ? "full" : "normal", cap);
            // Mostly the instant is taken among the operations, after the child's own start (slow
            // under sanitizers); one round in eight it may fall into the start's loading too.
            if (rng() % 8 != 0)
                WaitForStart(log);
            std::this_thread::sleep_for(
                std::chrono::microseconds(rng() % (static_cast<unsigned>(o.maxDelayMs) * 1000 + 1)));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            fs::remove(data + "/filler.bin", ec);

            const Round round = ReadLog(log);
            std::map<std::string, std::string> disk;
            std::string why;
            if (!CheckLoad(disk, why))
                return Fail(k, why);
            committedOps += static_cast<long>(round.committed.size());
            std::vector<Op> before = round.committed;
            std::optional<Op> open = round.inFlight;
            if (round.failed) {
                ++failedRounds;
                open = before.back();
                before.pop_back();
            }
            const auto a = ModelAfter(before, model);
            std::optional<std::map<std::string, std::string>> b;
            if (open) {
                CopyFolder(model, model2);
                std::vector<Op> one{*open};
                b = ModelAfter(one, model2);
                // ModelAfter on model2 starts from model's folder after `before` was applied.
            }
            if (disk == a)
                continue;
            if (b && disk == *b) {
                ++inFlightTaken;
                continue;
            }
            if (o.fullDisk && b) {
                // A failed save leaves each record as it was before or after the operation.
                bool each = true;
                for (const auto& [key, value] : disk) {
                    const auto ia = a.find(key);
                    const auto ib = b->find(key);
                    if (!((ia != a.end() && ia->second == value) || (ib != b->end() && ib->second == value)))
                        each = false;
                }
                for (const auto& [key, value] : a)
                    if (!disk.count(key) && b->count(key))
                        each = false;
                if (each)
                    continue;
            }
            return Fail(k, "the state is neither after the last committed operation (" +
                               (before.empty() ? std::string("none") : Join(before.back())) +
                               ") nor after the one in flight (" +
                               (open ? Join(*open) : std::string("none")) + "): " + Diff(disk, a));
        }
        if (committedOps == 0)
            return Fail(o.kills, "no operation was ever committed: the kills test nothing");
        std::map<std::string, std::string> last;
        std::string why;
        CheckLoad(last, why);
        long campaigns = 0;
        for (const auto& [key, v] : last) campaigns += key.rfind("camp ", 0) == 0;
        std::printf(
            "savestress: %ld kills%s, %ld operations committed, %ld rounds ended in the operation in flight, "
            "%ld "
            "rounds ended at a failed save; every state matched the log (%ld campaigns at the end)\n",
            o.kills, o.fullDisk ? " on a nearly full disk" : "", committedOps, inFlightTaken, failedRounds,
            campaigns);
        return 0;
    }

    int ReadOnlyRuns() {
        const std::string log = work + "/ops.log";
        // Some progress first, on a writable folder.
        StartAndWait(o.seed, log, "normal", -1, 200);
        std::map<std::string, std::string> before;
        std::string why;
        if (!CheckLoad(before, why))
            return Fail(0, why);
        if (ReadLog(log).committed.empty())
            return Fail(0, "no progress was made before the folder became read-only");
        if (mounted && ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return Fail(0, "cannot remount read-only");
        for (long k = 1; k <= o.kills; ++k) {
            std::error_code ec;
            fs::remove(log, ec);
            StartAndWait(o.seed * 7919 + k, log, "ro", mounted ? -1 : 0, o.maxDelayMs);
            std::map<std::string, std::string> now;
            {
                Files::SetDataPath(data);
                PlayerDataManager pdm;
                now = StateOf(pdm);
            }
            if (now != before)
                return Fail(k, "a read-only folder changed: " + Diff(now, before));
        }
        std::printf("savestress: %ld kills on a read-only folder; nothing on it changed\n", o.kills);
        return 0;
    }

    // Until the child's log says its loading is done (at most ten seconds).
    static void WaitForStart(const std::string& _log) {
        for (int i = 0; i < 10000; ++i) {
            std::ifstream in(_log);
            std::string first;
            if (std::getline(in, first) && first.rfind("S ", 0) == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void StartAndWait(long _seed, const std::string& _log, const char* _mode, long _cap, int _ms) {
        const pid_t pid = StartChild(_seed, _log, _mode, _cap);
        WaitForStart(_log);
        std::this_thread::sleep_for(std::chrono::milliseconds(_ms));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    int Fail(long _k, const std::string& _why) {
        std::fprintf(stderr, "savestress: after kill %ld: %s\n  (folder kept in %s)\n", _k, _why.c_str(),
                     work.c_str());
        return 1;
    }

    Options o;
    std::string self;
    std::mt19937 rng;
    std::string work, data, modelRoot;
    bool mounted = false;
};

}  // namespace
}  // namespace fb

int main(int argc, char** argv) {
    using namespace fb;
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "child" && argc >= 6) {
        Log::SetPrintLevel(LogLevel::Off);
        return Child(argv[2], std::atol(argv[3]), argv[4], argc >= 6 ? argv[5] : "normal",
                     argc >= 7 ? std::atol(argv[6]) : -1);
    }
    if (mode != "run") {
        std::fprintf(stderr,
                     "usage: savestress run [--kills N] [--seed S] [--dir D] [--full-disk] [--read-only] "
                     "[--max-delay-ms M]\n");
        return 2;
    }
    Options o;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--kills")
            o.kills = std::atol(next().c_str());
        else if (a == "--seed")
            o.seed = std::atol(next().c_str());
        else if (a == "--dir")
            o.dir = next();
        else if (a == "--full-disk")
            o.fullDisk = true;
        else if (a == "--read-only")
            o.readOnly = true;
        else if (a == "--max-delay-ms")
            o.maxDelayMs = std::atoi(next().c_str());
        else {
            std::fprintf(stderr, "savestress: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 2;
    self[n] = '\0';
    return Runner(o, self).Run();
}
