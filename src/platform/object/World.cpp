/*
 * Runs the life of a world: objects enter through a scene's roots, are started and updated by
 * Tick, and leave through a scene load, FlushDestroys or the destructor, which all run
 * FinaliseObject before the memory is freed. Changes to the roots raise treeVersion, and
 * CollectComponents uses it to decide whether the cached update lists still hold. Requests for
 * work (callbacks, scene loads, destroys) are queued and taken at fixed points of the frame, so
 * that objects are not freed while the update lists are being walked. Live worlds form a chain
 * through previous, with the current one at its head.
 */
#include "platform/object/World.h"

#include <algorithm>
#include <mutex>

#include "platform/device/Log.h"

namespace fb {
namespace {
// Head of the chain of live worlds, null when there is none.
World* currentWorld = nullptr;
}

// A snapshot of non-owning pointers: callers can go on walking it while handlers add or remove
// roots.
std::vector<Object*> Scene::Roots() const {
    std::vector<Object*> out;
    out.reserve(roots.size());
    for (auto& r : roots) out.push_back(r.get());
    return out;
}

// The old current world is saved in previous before the body puts this one in its place.
World::World() : previous(currentWorld), active(std::make_unique<Scene>()) {
    persistent.name = "DontDestroyOnLoad";
    active->name = "";
    currentWorld = this;
}

World::~World() {
    // Everything still alive gets its OnDestroy, the active scene first, as when the game quits.
    for (auto* r : active->Roots()) FinaliseObject(r);
    for (auto* r : persistent.Roots()) FinaliseObject(r);
    active->roots.clear();
    persistent.roots.clear();
    // Unlinked from the chain of worlds wherever it is, so that no world is left pointing at it.
    if (currentWorld == this) {
        currentWorld = previous;
    } else {
        // With A, then B, then C made, destroying B gives C.previous = A, and C stays current.
        for (World* w = currentWorld; w; w = w->previous)
            if (w->previous == this) {
                w->previous = previous;
                break;
            }
    }
}

// Gives each type a number that holds for the whole process: entries are only appended, so an
// index cached by Local() stays valid in every world.
size_t World::LocalIndex(const std::type_info& _type) {
    // type_info's equality is the one that holds across shared libraries and keeps apart types of
    // anonymous namespaces that happen to share a name.
    static std::mutex lock;
    static std::vector<const std::type_info*> types;
    std::lock_guard<std::mutex> hold(lock);
    for (size_t i = 0; i < types.size(); ++i)
        if (*types[i] == _type)
            return i;
    types.push_back(&_type);
    return types.size() - 1;
}

// Needs a live world, as the pointer is not checked; HasCurrent tells.
World& World::Current() {
    return *currentWorld;
}
bool World::HasCurrent() {
    return currentWorld != nullptr;
}

Object* World::NewObject(const std::string& _name) {
    auto o = std::unique_ptr<Object>(new Object(*this, _name));
    Object* raw = o.get();
    AddRoot(std::move(o), active.get());
    return raw;
}

// Takes ownership. The scene is set on the whole tree, since descendants have to follow their
// root.
void World::AddRoot(std::unique_ptr<Object> _o, Scene* _scene) {
    TreeChanged();
    _o->parentObj = nullptr;
    _o->SetSceneOfTree(_scene);
    _scene->roots.push_back(std::move(_o));
}

// Hands ownership to the caller, who frees the object or puts it elsewhere; null when _o is a root
// of neither scene.
std::unique_ptr<Object> World::DetachRoot(Object* _o) {
    TreeChanged();
    for (Scene* s : {active.get(), &persistent}) {
        auto it = std::find_if(s->roots.begin(), s->roots.end(), [_o](auto& r) { return r.get() == _o; });
        if (it != s->roots.end()) {
            auto owned = std::move(*it);
            s->roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Registering an index again replaces its entry.
void World::RegisterScene(int _buildIndex, const std::string& _name, SceneBuilder _build) {
    registry[_buildIndex] = {_name, std::move(_build)};
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int _buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!registry.count(_buildIndex)) {
        Log::Error("Scene with build index {} is not registered", _buildIndex);
        return op;  // never completes, as a missing scene never loads
    }
    pendingLoads.push_back({_buildIndex, op});
    return op;
}

// Names need not be unique: the match with the lowest build index wins, as the map is ordered by
// index.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& _name) {
    for (auto& [index, entry] : registry)
        if (entry.name == _name)
            return LoadSceneAsync(index);
    Log::Error("Scene \"{}\" is not registered", _name);
    return std::make_shared<AsyncOperation>();
}

void World::ProcessSceneLoads() {
    // The queue is taken out first, so a load requested by a builder or a sceneLoaded handler
    // waits for the next frame. Several loads in one batch run in order, and the last one's scene
    // stays.
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    for (auto& l : loads) {
        DoLoadScene(l.index);
        l.op->Complete();
    }
}

void World::DoLoadScene(int _index) {
    TreeChanged();
    // The objects of the old scene are gone before the new one is built, as with a single-scene load.
    std::vector<Object*> old = active->Roots();
    for (Object* r : old) {
        r->MarkDestroyed();
        FinaliseObject(r);
    }
    auto inOld = [&](Object* o) { return std::find(old.begin(), old.end(), o->root()) != old.end(); };
    // Queued pointers into the old scene would dangle after the roots are cleared. This must come
    // before the clear, as root() walks objects that are still alive.
    std::erase_if(destroyQueue, inOld);
    std::erase_if(componentDestroyQueue, [&](Component* c) { return inOld(c->owner); });
    active->roots.clear();
    // The entry exists: only registered indices are queued and none is ever removed. Name and
    // index are set before the build, so the builder already sees the new scene as active.
    auto& entry = registry.at(_index);
    active->name = entry.name;
    active->buildIndex = _index;
    if (entry.build)
        entry.build();
    sceneLoaded.Raise(SceneInfo{entry.name, _index});
}

void World::RunNextFrame(std::function<void()> _fn) {
    nextFrame.push_back(std::move(_fn));
}

// Rebuilds both lists depth first, parents before children. An inactive or destroyed object hides
// its whole subtree. A component not yet started is listed even with noUpdate set, because its
// Start is still due.
void World::CollectComponents() {
    if (collectedVersion == treeVersion)
        return;
    collectedVersion = treeVersion;
    updating.clear();
    lateUpdating.clear();
    struct Walk {
        World& w;
        void Go(Object* _o) {
            if (!_o->activeSelf() || _o->IsDestroyed())
                return;
            for (auto& c : _o->components()) {
                if (!c->enabled() || c->IsDestroyed())
                    continue;
                if (!c->started || !c->noUpdate)
                    w.updating.push_back(c.get());
                if (!c->noLateUpdate)
                    w.lateUpdating.push_back(c.get());
            }
            for (auto& k : _o->children()) Go(k.get());
        }
    };
    Walk walk{*this};
    for (auto& r : active->roots) walk.Go(r.get());
    for (auto& r : persistent.roots) walk.Go(r.get());
}

void World::Tick(double _dt) {
    ++frame;
    dt = _dt;
    elapsed += _dt;
    scheduler.currentFrame = frame;
    scheduler.inEndOfFramePhase = false;

    // Callbacks queued by these callbacks land in the emptied list and run next frame, so one that
    // queues itself again cannot hold up this frame.
    auto callbacks = std::move(nextFrame);
    nextFrame.clear();
    for (auto& fn : callbacks) fn();

    ProcessSceneLoads();
    inputPhase.Raise(_dt);

    // The lists are walked by index and only made again between the phases. An Update may change the
    // tree: components it adds wait for the next frame, and once the tree has changed every entry is
    // asked again whether it is still active and enabled (nothing is freed before the frame ends).
    CollectComponents();
    // still captures version by reference, so setting it again before the late phase makes the
    // same check serve that list.
    unsigned long version = collectedVersion;
    auto still = [&](Component* _c) { return treeVersion == version || _c->isActiveAndEnabled(); };
    size_t kept = 0;
    for (size_t i = 0, n = updating.size(); i < n; ++i) {
        Component* c = updating[i];
        if (still(c)) {
            bool run = true;
            if (!c->started) {
                c->started = true;
                c->Start();
                // Start may have disabled or destroyed the component, so it is asked again before
                // its first Update.
                run = c->isActiveAndEnabled();
            }
            if (run)
                c->Update(_dt);
        }
        // Compacts the list in place: if B of [A, B, C] is started and has noUpdate set, kept ends
        // at 2 and the list becomes [A, C]. A component skipped before its Start keeps its place.
        if (!c->started || !c->noUpdate)
            updating[kept++] = c;
    }
    updating.resize(kept);

    scheduler.Resume(frame, _dt, false);

    // Updates and routines may have changed the tree, so the late list is made again here if
    // needed.
    CollectComponents();
    version = collectedVersion;
    kept = 0;
    for (size_t i = 0, n = lateUpdating.size(); i < n; ++i) {
        Component* c = lateUpdating[i];
        // A component added during this frame's updates can be listed here before its Start has
        // run; its LateUpdate waits until it has.
        if (c->started && still(c))
            c->LateUpdate(_dt);
        if (!c->noLateUpdate)
            lateUpdating[kept++] = c;
    }
    lateUpdating.resize(kept);

    drawPhase.Raise();

    scheduler.inEndOfFramePhase = true;
    scheduler.Resume(frame, _dt, true);
    scheduler.inEndOfFramePhase = false;

    // Last but for the scheduler's clean-up, when both lists have been walked and no phase will
    // use their pointers again this frame.
    FlushDestroys();
    scheduler.Collect();
}

void World::QueueDestroy(Object* _o) {
    destroyQueue.push_back(_o);
}
void World::QueueDestroy(Component* _c) {
    componentDestroyQueue.push_back(_c);
}

// Runs the closing callbacks without freeing anything, children before their parent's own
// components. The finalised flag makes a second pass over the same component harmless, and
// enabledCalled is cleared before OnDisable so that it is not called twice.
void World::FinaliseObject(Object* _o) {
    for (auto& k : _o->kids) FinaliseObject(k.get());
    for (auto& c : _o->comps) {
        if (c->finalised)
            continue;
        c->destroyed = true;
        if (c->enabledCalled) {
            c->enabledCalled = false;
            c->OnDisable();
        }
        scheduler.StopAll(c.get());
        c->finalised = true;
        // A component that never awoke gets no OnDestroy.
        if (c->awoken)
            c->OnDestroy();
    }
}

void World::FlushDestroys() {
    // OnDestroy handlers may destroy more; go until nothing is left.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        TreeChanged();
        // Each round works on queues it has taken out; what the handlers queue meanwhile is left
        // for the next round.
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* c : comps) {
            Object* owner = c->owner;
            if (owner->destroyed)
                continue;  // goes with its object below
            if (c->enabledCalled) {
                c->enabledCalled = false;
                c->OnDisable();
            }
            scheduler.StopAll(c);
            c->finalised = true;
            if (c->awoken)
                c->OnDestroy();
            std::erase_if(owner->comps, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        // An object may have been queued along with one of its ancestors: keep only the topmost.
        std::vector<Object*> top;
        // With a child queued once and its parent twice, the child is covered by the parent and
        // the parent enters top once. Without this the child would be freed with its parent and
        // then touched again.
        for (Object* o : objs) {
            bool covered = false;
            for (Object* p = o->parentObj; p && !covered; p = p->parentObj)
                covered = std::find(objs.begin(), objs.end(), p) != objs.end();
            if (!covered && std::find(top.begin(), top.end(), o) == top.end())
                top.push_back(o);
        }
        // All are finalised before any is freed, so an OnDestroy handler can still reach the other
        // objects of this round.
        for (Object* o : top) FinaliseObject(o);
        for (Object* o : top) {
            if (o->parentObj) {
                auto& list = o->parentObj->kids;
                std::erase_if(list, [o](auto& k) { return k.get() == o; });
            } else {
                DetachRoot(o).reset();
            }
        }
    }
}

std::vector<Object*> World::AllRoots() const {
    std::vector<Object*> out = active->Roots();
    for (auto& r : persistent.roots) out.push_back(r.get());
    return out;
}

}  // namespace fb
