#pragma once
// Registers the VideoPlayer with the ComponentRegistry, and its actions VideoPlayer.Play and
// VideoPlayer.Stop. Safe to call more than once.
namespace fb {

void RegisterVideoComponents();

}  // namespace fb
