#pragma once
// Registers AudioSourceComponent with the ComponentRegistry as "AudioSource". Safe to call more than
// once.
namespace fb {

void RegisterPlatformAudioComponents();

}  // namespace fb
