#pragma once
// Marks the camera that draws particles. Particles are drawn inside the canvas, at their place in
// the tree, so this camera draws nothing of its own: what it decides is whether particles show at
// all. While a world has a particles camera, particles are drawn only when one of them is active
// and enabled; a world that never had one (tools, tests of a single effect) draws them always.
// Hiding the camera freezes nothing: the systems go on, only their drawing stops.
#include "platform/object/Component.h"

namespace fb {

class World;

class ParticlesCamera : public Component {
public:
    ~ParticlesCamera() override;
    const char* TypeName() const override { return "ParticlesCamera"; }

    static bool ParticlesVisible(World& _world);

protected:
    // Counted from its first activation on: a camera built hidden and never shown does not count.
    void Awake() override;
    void OnDestroy() override;

private:
    void Forget();
    bool counted = false;
};

}  // namespace fb
