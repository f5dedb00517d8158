/*
 * Keeps a list of particles cameras for each world, which a camera joins in Awake and leaves
 * through Forget, and answers from it whether UIParticles may draw.
 */
#include "platform/particles/ParticlesCamera.h"

#include <algorithm>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/World.h"

namespace fb {
namespace {

// The particles cameras of one world, from their first activation to their end.
struct LiveParticlesCameras {
    std::vector<ParticlesCamera*> list;
};

}  // namespace

ParticlesCamera::~ParticlesCamera() {
    Forget();
}

void ParticlesCamera::Awake() {
    if (!counted)
        object().world().Local<LiveParticlesCameras>().list.push_back(this);
    counted = true;
}

void ParticlesCamera::OnDestroy() {
    Forget();
}

// Called by both OnDestroy and the destructor; clearing counted makes the second call harmless.
void ParticlesCamera::Forget() {
    if (counted && gameObject())
        std::erase(object().world().Local<LiveParticlesCameras>().list, this);
    counted = false;
}

bool ParticlesCamera::ParticlesVisible(World& _world) {
    bool any = false;
    for (ParticlesCamera* c : _world.Local<LiveParticlesCameras>().list) {
        // A destroyed camera still in the list counts neither as shown nor as hidden.
        if (c->IsDestroyed())
            continue;
        if (c->isActiveAndEnabled())
            return true;
        any = true;
    }
    return !any;
}

}  // namespace fb
