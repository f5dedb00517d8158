/*
 * Reads a text script into numbered commands and runs them in order against the app, stopping at
 * the first failure or at quit. Load checks every command name before anything runs, so handlers
 * have to be added with AddCommand before Load, and runFrames has to be set before Run. Execute
 * handles four commands itself and passes the others to the handlers; an empty string means
 * success all the way up to Run, which turns the outcome into an exit status.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/io/Files.h"

namespace fb {
namespace {
std::string Trim(const std::string& _s) {
    // "\r" is in the set so that scripts with Windows line ends give the same words.
    size_t a = _s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = _s.find_last_not_of(" \t\r");
    return _s.substr(a, b - a + 1);
}
}  // namespace

void SplitFirstWord(const std::string& _s, std::string& _first, std::string& _rest) {
    std::string t = Trim(_s);
    // After the trim a separator can't be the first character, so _first is empty only for blank
    // input. Without a separator, substr(0, npos) takes the whole text.
    auto sp = t.find_first_of(" \t");
    _first = t.substr(0, sp);
    _rest = sp == std::string::npos ? "" : Trim(t.substr(sp + 1));
}

bool ScriptRunner::Parse(const std::string& _text, std::vector<Line>& _out, std::string& _error) {
    std::istringstream in(_text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that messages give the line
        // number of the file.
        ++n;
        std::string t = Trim(raw);
        if (t.empty() || t[0] == '#')
            continue;
        Line l;
        l.number = n;
        SplitFirstWord(t, l.command, l.argument);
        _out.push_back(l);
    }
    (void)_error;
    return true;
}

bool ScriptRunner::Load(const std::string& _file, std::string& _error) {
    auto text = Files::ReadText(_file);
    if (!text) {
        _error = "cannot read script " + _file;
        return false;
    }
    fileName = _file;
    // Parse appends to its output, so a second Load would otherwise keep the earlier script's
    // lines.
    lines.clear();
    if (!Parse(*text, lines, _error))
        return false;
    for (auto& l : lines) {
        static const char* builtin[] = {"wait", "frames", "quit", "screenshot"};
        bool known = handlers.count(l.command) > 0;
        for (auto* b : builtin) known = known || l.command == b;
        if (!known) {
            _error = fileName + ":" + std::to_string(l.number) + ": unknown command \"" + l.command + "\"";
            return false;
        }
    }
    return true;
}

void ScriptRunner::AddCommand(const std::string& _name, Handler _handler) {
    handlers[_name] = std::move(_handler);
}

std::string ScriptRunner::Execute(const Line& _l, bool& _quit) {
    if (_l.command == "wait") {
        char* end = nullptr;
        double s = std::strtod(_l.argument.c_str(), &end);
        if (end == _l.argument.c_str() || s < 0)
            return "wait needs a number of seconds";
        // Seconds become frames of the 60 fps clock, rounded to the nearest: 0.5 gives 30 frames,
        // 0.01 gives 1.
        runFrames(static_cast<int>(std::llround(s * 60.0)));
        return "";
    }
    if (_l.command == "frames") {
        char* end = nullptr;
        long n = std::strtol(_l.argument.c_str(), &end, 10);
        if (end == _l.argument.c_str() || n < 0)
            return "frames needs a count";
        runFrames(static_cast<int>(n));
        return "";
    }
    if (_l.command == "quit") {
        _quit = true;
        return "";
    }
    if (_l.command == "screenshot") {
        if (_l.argument.empty())
            return "screenshot needs a file name";
        // An unset screenshot hook is reported like a failed write.
        return screenshot && screenshot(_l.argument) ? "" : "could not write " + _l.argument;
    }
    auto it = handlers.find(_l.command);
    if (it == handlers.end())
        return "unknown command";
    std::string result = it->second(_l.argument);
    if (result.empty())
        runFrames(1);  // let the frame loop deliver what the command did
    return result;
}

int ScriptRunner::Run() {
    for (const Line& l : lines) {
        bool quit = false;
        std::string failure = Execute(l, quit);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s:%d: failed: %s %s: %s\n", fileName.c_str(), l.number, l.command.c_str(),
                         l.argument.c_str(), failure.c_str());
            return 1;
        }
        // Lines after quit are not run, and the status is still 0.
        if (quit)
            break;
    }
    return 0;
}

}  // namespace fb
