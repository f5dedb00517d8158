#pragma once
// Registers the particle components with the ComponentRegistry under their type names:
// ParticleSystem, UIParticles, UIParticlesDepthMask; and the template actions ParticleSystem.Play,
// ParticleSystem.Stop, ParticleSystem.Pause, ParticleSystem.Clear (argument: with the systems below,
// true when left out). Safe to call more than once; call it before the first effect is built.
namespace fb {

void RegisterParticleComponents();

}  // namespace fb
