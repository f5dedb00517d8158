#pragma once
// The log: information, warning and error lines for developers (never shown to the player).
// Lines also go to an in-memory ring so that headless scripts and tests can look for them.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

class Log {
public:
    static void Write(LogLevel _level, std::string_view _line);

    template <typename... A>
    static void Info(fmt::format_string<A...> _f, A&&... _a) {
        Write(LogLevel::Info, fmt::format(_f, std::forward<A>(_a)...));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> _f, A&&... _a) {
        Write(LogLevel::Warning, fmt::format(_f, std::forward<A>(_a)...));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> _f, A&&... _a) {
        Write(LogLevel::Error, fmt::format(_f, std::forward<A>(_a)...));
    }

    // Lines below this level are not printed (they are still kept in the ring).
    static void SetPrintLevel(LogLevel _level);
    static bool ParseLevel(std::string_view _name, LogLevel& _out);

    // Every line written since start (or since ClearHistory), oldest first; capped in size.
    static std::vector<std::string> History();  // a copy: other threads may be writing
    static bool HistoryContains(std::string_view _text);
    static void ClearHistory();

    // Extra sink, e.g. a test that counts error lines. Returns an id for RemoveListener.
    static int AddListener(std::function<void(LogLevel, const std::string&)> _fn);
    static void RemoveListener(int _id);
};

}  // namespace fb
