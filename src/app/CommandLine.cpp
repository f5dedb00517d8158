/*
 * Fills the caller's AppOptions from the command line and decides whether the program goes on.
 * CLI11 writes the options straight into the struct while it parses, so one that is not given
 * keeps the value it came with. The window size and the seed pass through locals instead, since
 * one needs a format check and the other a test for presence. Rules that the parser is not told
 * about are checked by hand afterwards.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#include "app/App.h"

namespace fb {

// An empty result means go on; a value is the exit status to end with. After a failure _o may be
// partly filled.
std::optional<int> ParseCommandLine(int _argc, char** _argv, AppOptions& _o) {
    CLI::App cli{"fatebook: a gamebook of four characters, read node by node", "fatebook"};
    cli.set_version_flag("--version", std::string("fatebook ") + FATEBOOK_VERSION);
    std::string window;
    cli.add_option("--data-dir", _o.dataDir, "Folder of the saved data (default: $XDG_DATA_HOME/fatebook)");
    cli.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 1280x720)");
    cli.add_flag("--fullscreen", _o.fullscreen, "Full-screen window");
    cli.add_option("--renderer", _o.renderer,
                   "Window drawing: auto (GL with a GPU, software without), gl or software "
                   "(default: $FATEBOOK_RENDERER, else auto)")
        ->check(CLI::IsMember({"auto", "gl", "software"}));
    cli.add_flag("--headless", _o.headless,
                 "No window and no sound device: offscreen drawing, fixed 60 fps clock");
    unsigned long long seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's randomness");
    cli.add_option("--script", _o.script, "Headless input script, one command per line")
        ->check(CLI::ExistingFile);
    cli.add_option("--log-level", _o.logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    auto* warp = cli.add_option("--warp", _o.warpNode, "Start a new campaign and enter this node");
    cli.add_option("--character", _o.warpCharacter,
                   "Character of the warp campaign (OSTREL, SORYAL, FERRIK, HEMVAR)")
        ->needs(warp);
    cli.add_option("--difficulty", _o.warpDifficulty,
                   "Difficulty of the warp campaign: Easy, Medium, Hard, Hell")
        ->needs(warp)
        ->check(CLI::IsMember({"Easy", "Medium", "Hard", "Hell"}, CLI::ignore_case));
    cli.add_flag("--explorer", _o.warpExplorer, "The warp campaign is in explorer mode")->needs(warp);
    cli.add_option("--packs-server", _o.packsServer,
                   "Base URL of the story-pack server (https://HOST:PORT/)");
    cli.add_option("--packs-ca", _o.packsCa, "CA certificate (PEM) of a private story-pack server")
        ->check(CLI::ExistingFile);
    try {
        cli.parse(_argc, _argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also end up here: exit() prints their text and gives 0, while a
        // real parse error gives a nonzero status.
        return cli.exit(e);
    }
    if (!window.empty()) {
        std::smatch m;
        // The whole string has to match, and five digits a side at most keep std::stoi in range:
        // "1280x720" gives 1280 and 720.
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "--window: expected WIDTHxHEIGHT, such as 1280x720, got \"%s\"\n",
                         window.c_str());
            return 2;
        }
        _o.windowW = std::stoi(m[1]);
        _o.windowH = std::stoi(m[2]);
    }
    if (!_o.script.empty() && !_o.headless) {
        std::fprintf(stderr, "--script needs --headless\n");
        return 2;
    }
    // needs(warp) covers only the other direction, --character without --warp.
    if (!_o.warpNode.empty() && _o.warpCharacter.empty()) {
        std::fprintf(stderr, "--warp needs --character\n");
        return 2;
    }
    // Tests whether the option was given, not its value, so --seed 0 counts as a seed.
    if (*seedOpt)
        _o.seed = seed;
    return std::nullopt;
}

}  // namespace fb
