#pragma once
// The component types of this folder that templates may name, registered once at start-up by the
// composition root before any template is instantiated.
namespace fb {

void RegisterPacksComponents();

}  // namespace fb
