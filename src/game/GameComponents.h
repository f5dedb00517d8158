#pragma once
// The game's side of the start-up: its component types for templates and its three scenes
// (the boot scene 0, the main scene 1 and "NodeScene").
namespace fb {

class World;

void RegisterGameComponents();
void RegisterGameScenes(World& _world);

}  // namespace fb
