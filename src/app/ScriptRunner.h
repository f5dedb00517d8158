#pragma once
// The scripted input driver of headless runs: one line per step, so a run can be replayed exactly.
//   wait SECONDS | frames N | click PATH | type TEXT | key NAME | screenshot FILE.png
//   expect-active PATH | expect-text PATH TEXT | dump-tree | quit
// Games add their own expectations with AddCommand. Blank lines and lines starting with # are skipped.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fb {

class ScriptRunner {
public:
    struct Line {
        int number = 0;
        std::string command;
        std::string argument;  // the rest of the line, trimmed
    };
    // What a command handler reports: empty when it passed, else why it failed.
    using Handler = std::function<std::string(const std::string& _argument)>;

    static bool Parse(const std::string& _text, std::vector<Line>& _out, std::string& _error);
    bool Load(const std::string& _file, std::string& _error);
    void AddCommand(const std::string& _name, Handler _handler);

    // Hooks into the app.
    std::function<void(int _frames)> runFrames;
    std::function<bool(const std::string& _png)> screenshot;

    // Runs to the end or to quit. Returns the exit status: 0, or 1 after printing the failed line.
    int Run();
    bool HasCommand(const std::string& _name) const { return handlers.count(_name) > 0; }

private:
    std::string Execute(const Line& _line, bool& _quit);
    std::vector<Line> lines;
    std::string fileName;
    std::map<std::string, Handler> handlers;
};

// Splits "PATH TEXT" at the first space.
void SplitFirstWord(const std::string& _s, std::string& _first, std::string& _rest);

}  // namespace fb
