#pragma once
// Registers the components and template actions of every folder of the engine layer (render, ui,
// audio, particles: see each folder's Register...Components). It sits above those folders, so that
// none of them has to know the others; the game calls it once at start-up. Safe to call more than once.
namespace fb {

void RegisterPlatformComponents();

}  // namespace fb
