/*
 * Gathers log lines into a bounded history, prints those at or above the print level to stderr,
 * and passes each one to the listeners. It all shares one state behind one recursive lock, which
 * stays held while listeners run, so a slow listener holds up other threads that log.
 */
#include "platform/device/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace fb {
namespace {

constexpr size_t kHistoryCap = 20000;

struct LogState {
    // Threads other than the game's log too (the sound card opened in the background, loaders,
    // the movie decoder). Recursive: a listener may itself write a line.
    std::recursive_mutex lock;
    LogLevel printLevel = LogLevel::Info;
    std::vector<std::string> history;
    std::map<int, std::function<void(LogLevel, const std::string&)>> listeners;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("fatebook");
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    // Made on first use, so logging works during static initialisation too, and the logger's name
    // is registered with spdlog just once.
    static LogState s;
    return s;
}

}  // namespace

void Log::Write(LogLevel _level, std::string_view _line) {
    auto& s = State();
    static constexpr const char* kTags[] = {"info", "warning", "error"};
    std::string entry = std::string(kTags[static_cast<int>(_level)]) + ": " + std::string(_line);
    std::lock_guard guard(s.lock);
    if (s.history.size() >= kHistoryCap) {
        // Drops the oldest 10000 lines at 20000, so the costly shift to the front comes once in
        // 10000 lines rather than on each.
        s.history.erase(s.history.begin(), s.history.begin() + kHistoryCap / 2);
    }
    s.history.push_back(entry);
    if (_level >= s.printLevel) {
        switch (_level) {
            case LogLevel::Info:
                // The line goes in as an argument, so braces in it are not read as format fields.
                s.logger->info("{}", _line);
                break;
            case LogLevel::Warning:
                s.logger->warn("{}", _line);
                break;
            default:
                s.logger->error("{}", _line);
                break;
        }
    }
    if (!s.listeners.empty()) {
        auto copy = s.listeners;  // a listener may remove itself
        std::string line(_line);
        for (auto& [id, fn] : copy) fn(_level, line);
    }
}

void Log::SetPrintLevel(LogLevel _level) {
    std::lock_guard guard(State().lock);
    State().printLevel = _level;
}

// Names match in lower case only; an unknown one leaves _out as it was.
bool Log::ParseLevel(std::string_view _name, LogLevel& _out) {
    if (_name == "info")
        _out = LogLevel::Info;
    else if (_name == "warning")
        _out = LogLevel::Warning;
    else if (_name == "error")
        _out = LogLevel::Error;
    else if (_name == "off")
        _out = LogLevel::Off;
    else
        return false;
    return true;
}

std::vector<std::string> Log::History() {
    std::lock_guard guard(State().lock);
    return State().history;
}

bool Log::HistoryContains(std::string_view _text) {
    std::lock_guard guard(State().lock);
    // Each entry is searched with its tag, such as "warning: ", and an empty text matches the
    // first entry there is.
    for (auto& l : State().history)
        if (l.find(_text) != std::string::npos)
            return true;
    return false;
}

void Log::ClearHistory() {
    std::lock_guard guard(State().lock);
    State().history.clear();
}

int Log::AddListener(std::function<void(LogLevel, const std::string&)> _fn) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    int id = s.nextId++;
    s.listeners[id] = std::move(_fn);
    return id;
}

// A listener removed while a line is being handed out still gets that line if its turn has not
// come, since Write walks a copy.
void Log::RemoveListener(int _id) {
    std::lock_guard guard(State().lock);
    State().listeners.erase(_id);
}

}  // namespace fb
