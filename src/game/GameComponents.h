#pragma once
// The game's side of the start-up: its component types for templates and its three scenes
// (the boot scene 0, the main scene 1 and "NodeScene").
#include <string>
#include <vector>

namespace fb {

class World;

// What the command line hands the game before its controller exists.
struct GameLaunchOptions {
    std::string packsServer;  // base URL of a story-pack server, over the built-in configuration
    std::string packsCa;      // its CA file
};

void RegisterGameComponents();
void RegisterGameScenes(World& _world, GameLaunchOptions _launch = {});
// The pictures of the boot scene's loading screen, the first thing on screen: the window has them
// decoded while it opens.
std::vector<std::string> BootScreenPictures();

}  // namespace fb
