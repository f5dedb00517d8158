#pragma once
// Fills a frame plan from the world: each active camera by depth with the root canvases drawn
// through it, then the screen-overlay canvases, then the ScreenOverlay colours.
namespace fb {

class FramePlan;
class Renderer;
class World;

void PlanFrame(World& _world, FramePlan& _plan);
// One frame of the world through the renderer: BeginFrame, PlanFrame, DrawFrame.
void DrawWorld(Renderer& _renderer, World& _world);

}  // namespace fb
