#pragma once
// The world: scenes, the persistent set, the frame loop and the routine scheduler.
// One frame: scene loads, input, Start + Update, routines, LateUpdate, draw, end-of-frame routines,
// deferred destroys. Game code takes time only from the frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/object/AsyncOperation.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace fb {

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<Object*> Roots() const;
};

struct SceneInfo {
    std::string name;
    int buildIndex;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    unsigned long Start(Component* _owner, Routine::Handle _h);
    void Stop(unsigned long _id);
    void StopAll(Component* _owner);
    bool IsRunning(unsigned long _id) const;
    Component* OwnerOf(unsigned long _id) const;
    // Resumes every routine whose wait is over; _endOfFrame selects the end-of-frame phase.
    void Resume(unsigned long _frame, double _dt, bool _endOfFrame);
    void Collect();  // frees finished and stopped routines not currently running
    size_t Count() const { return entries.size(); }
    unsigned long currentFrame = 0;
    bool inEndOfFramePhase = false;

private:
    struct Entry {
        unsigned long id;
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
        unsigned long parent = 0;
    };
    Entry* FindEntry(unsigned long _id);
    const Entry* FindEntry(unsigned long _id) const;
    bool Ready(Entry& _e, double _dt, bool _endOfFrame);
    void Run(Entry& _e);
    std::vector<std::unique_ptr<Entry>> entries;
    unsigned long lastId = 0;
    friend struct Routine::ChildAwaiter;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in: the newest world alive. A world made while another runs (a test's)
    // is current until it is destroyed, then the one before it is current again. This pointer and
    // GameControl::instance are the only process-wide handles; everything else that belongs to a
    // running game (cameras, overlays, event systems, the input queue, the resource roots) is kept
    // by its world, see Local().
    static World& Current();
    static bool HasCurrent();

    // State that a folder of the engine keeps per world (a registry, a queue), made on first use and
    // destroyed with the world after every object is gone: a new world starts clean.
    // Asked for many times a frame: a type's place in the list is found once (by its name, so that
    // every shared library of the program finds the same one).
    template <typename T>
    T& Local() {
        static const size_t index = LocalIndex(typeid(T));
        if (index >= locals.size())
            locals.resize(index + 1);
        auto& slot = locals[index];
        if (!slot)
            slot = std::make_unique<LocalSlot<T>>();
        return static_cast<LocalSlot<T>&>(*slot).value;
    }

    // --- scenes
    using SceneBuilder = std::function<void()>;
    void RegisterScene(int _buildIndex, const std::string& _name, SceneBuilder _build);
    // Replaces the active scene on the next frame; persistent objects survive.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int _buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& _name);
    Event<const SceneInfo&> sceneLoaded;
    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return persistent; }

    // --- frame loop
    void Tick(double _dt);
    unsigned long frameCount() const { return frame; }
    double time() const { return elapsed; }
    double deltaTime() const { return dt; }
    Event<double> inputPhase;  // the input dispatcher delivers pointer and key events here
    Event<> drawPhase;         // the renderer draws here
    // Runs _fn at the start of the next frame (used to complete asynchronous requests).
    void RunNextFrame(std::function<void()> _fn);
    // Work is queued for the next frame (a request to complete, a scene to load): a real-time loop
    // starts that frame at once instead of sleeping out the period.
    bool hasQueuedWork() const { return !nextFrame.empty() || !pendingLoads.empty(); }
    // A request whose result _load gives on the next frame (at once when no world runs).
    template <typename T, typename F>
    static std::shared_ptr<AsyncRequest<T>> RequestNextFrame(F _load) {
        auto req = std::make_shared<AsyncRequest<T>>();
        auto run = [req, _load] {
            req->result = _load();
            req->Complete();
        };
        if (HasCurrent())
            Current().RunNextFrame(run);
        else
            run();
        return req;
    }

    RoutineScheduler& routines() { return scheduler; }

    // Objects marked for destruction are removed at the end of the frame; this does it now (tests).
    void FlushDestroys();
    // Every root in drawing order: the active scene, then the persistent set.
    std::vector<Object*> AllRoots() const;

    // Called by Object.
    void AddRoot(std::unique_ptr<Object> _o, Scene* _scene);
    std::unique_ptr<Object> DetachRoot(Object* _o);
    void QueueDestroy(Object* _o);
    void QueueDestroy(Component* _c);
    Object* NewObject(const std::string& _name);
    // The tree or a component's enabled state changed: the frame loop's lists of components are
    // made again before they are next used (on an unchanged screen they are reused as they stand).
    void TreeChanged() { ++treeVersion; }
    // Grows with every TreeChanged: what was worked out from the tree's shape holds while it stays.
    unsigned long treeVersionNow() const { return treeVersion; }
    // The stamp of a change marked now (Object::MarkChanged), and the last one given.
    unsigned long NextChangeStamp() { return ++changeCounter; }
    unsigned long lastChangeStamp() const { return changeCounter; }

private:
    void ProcessSceneLoads();
    void DoLoadScene(int _index);
    // Makes the lists again when the tree has changed since they were made.
    void CollectComponents();
    void FinaliseObject(Object* _o);

    static size_t LocalIndex(const std::type_info& _type);
    struct LocalBase {
        virtual ~LocalBase() = default;
    };
    template <typename T>
    struct LocalSlot final : LocalBase {
        T value;
    };
    // First member: destroyed last, after the scenes' objects have left their registries.
    std::vector<std::unique_ptr<LocalBase>> locals;
    World* previous = nullptr;  // the world that was current before this one

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    std::map<int, SceneEntry> registry;
    std::unique_ptr<Scene> active;
    Scene persistent;
    struct PendingLoad {
        int index;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads;
    std::vector<std::function<void()>> nextFrame;
    std::vector<Object*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    RoutineScheduler scheduler;
    unsigned long treeVersion = 1;
    unsigned long collectedVersion = 0;
    unsigned long changeCounter = 0;
    // Enabled components of active objects, in tree order: those to start or update, and those to
    // late-update. Components whose Update or LateUpdate turns out to be the empty one drop out.
    std::vector<Component*> updating;
    std::vector<Component*> lateUpdating;
    unsigned long frame = 0;
    double elapsed = 0;
    double dt = 0;
};

}  // namespace fb
