#pragma once
// The application: command line, the window or the headless set-up, and the frame loop.
#include <memory>
#include <optional>
#include <string>

namespace fb {

struct AppOptions {
    std::string dataDir;
    int windowW = 1280, windowH = 720;
    bool fullscreen = false;
    bool headless = false;
    // "auto", "gl" or "software"; empty: the FATEBOOK_RENDERER setting of the environment, else auto.
    std::string renderer;
    std::optional<unsigned long long> seed;
    std::string script;
    std::string logLevel = "info";
    // Authors and testers: start a campaign and enter a node straight away.
    std::string warpNode, warpCharacter, warpDifficulty = "Easy";
    bool warpExplorer = false;
    // The story-pack server and its CA, over the built-in configuration.
    std::string packsServer, packsCa;
};

// Parses argv; returns an exit status to stop with (help, version, bad input) or nothing to run.
std::optional<int> ParseCommandLine(int _argc, char** _argv, AppOptions& _out);

int RunApp(const AppOptions& _options);

}  // namespace fb
