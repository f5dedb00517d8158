#pragma once
// Registers Camera and ScreenOverlay with the ComponentRegistry. Safe to call more than once.
namespace fb {

void RegisterRenderComponents();

}  // namespace fb
