#include "platform/particles/ParticlesCamera.h"

#include <algorithm>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/World.h"

namespace fb {
namespace {

std::vector<ParticlesCamera*>& Live() {
    static std::vector<ParticlesCamera*> cameras;
    return cameras;
}

}  // namespace

ParticlesCamera::~ParticlesCamera() {
    Forget();
}

void ParticlesCamera::Awake() {
    if (!counted) Live().push_back(this);
    counted = true;
}

void ParticlesCamera::OnDestroy() {
    Forget();
}

void ParticlesCamera::Forget() {
    if (counted) std::erase(Live(), this);
    counted = false;
}

bool ParticlesCamera::ParticlesVisible(const World& _world) {
    bool any = false;
    for (ParticlesCamera* c : Live()) {
        if (&c->object().world() != &_world || c->IsDestroyed()) continue;
        if (c->isActiveAndEnabled()) return true;
        any = true;
    }
    return !any;
}

}  // namespace fb
