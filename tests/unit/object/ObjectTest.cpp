#include <gtest/gtest.h>

#include "platform/object/World.h"

namespace fb {
namespace {

std::vector<std::string> calls;

struct Life : Component {
    std::string tag;
    explicit Life(std::string _tag = "") : tag(std::move(_tag)) {}
    void Awake() override { calls.push_back(tag + ":Awake"); }
    void OnEnable() override { calls.push_back(tag + ":OnEnable"); }
    void Start() override { calls.push_back(tag + ":Start"); }
    void Update(double) override { calls.push_back(tag + ":Update"); }
    void LateUpdate(double) override { calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ":OnDestroy"); }
};

TEST(ObjectLifecycle, OrderOfCallbacksAcrossActivationAndDestroy) {
    calls.clear();
    World w;
    auto* o = Object::Create("o");
    o->AddComponent<Life>("a");
    w.Tick(0.1);
    o->SetActive(false);
    w.Tick(0.1);  // inactive: no updates
    o->SetActive(true);
    Object::Destroy(o);
    w.Tick(0.1);
    std::vector<std::string> want = {"a:Awake",     "a:OnEnable", "a:Start",     "a:Update",   "a:LateUpdate",
                                     "a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(calls, want);
}

TEST(ObjectLifecycle, AwakeWaitsForFirstActivationAndDestroyIsDeferred) {
    calls.clear();
    World w;
    auto* parent = Object::Create("p");
    parent->SetActive(false);
    auto* child = Object::Create("c", parent);
    child->AddComponent<Life>("c");
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));

    Object::Destroy(parent);
    // Still there (and its pointer valid) until the end of the frame, but no longer found.
    EXPECT_EQ(child->name, "c");
    EXPECT_EQ(Object::FindGlobal("p"), nullptr);
    EXPECT_TRUE(child->IsDestroyed());
    w.Tick(0.1);
    EXPECT_EQ(calls.back(), "c:OnDestroy");
    EXPECT_TRUE(w.AllRoots().empty());
}

// The active state is kept per object rather than walked up on each question: every way of
// changing it must reach the whole subtree, and no further than the subtrees switched on themselves.
TEST(ObjectActivity, KeptUpToDateThroughActivationAndReparenting) {
    World w;
    auto* a = Object::Create("a");
    auto* b = Object::Create("b", a);
    auto* c = Object::Create("c", b);
    auto* off = Object::Create("off", b);
    auto* underOff = Object::Create("underOff", off);
    off->SetActive(false);
    auto state = [&] {
        std::string s;
        for (Object* o : {a, b, c, off, underOff}) s += o->activeInHierarchy() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(state(), "11100");
    a->SetActive(false);
    EXPECT_EQ(state(), "00000");
    a->SetActive(true);
    EXPECT_EQ(state(), "11100") << "a subtree switched off by itself stays off";
    off->SetActive(true);
    EXPECT_EQ(state(), "11111");
    auto* d = Object::Create("d");
    d->SetActive(false);
    b->SetParent(d);
    EXPECT_EQ(state(), "10000");
    b->SetParent(nullptr);
    EXPECT_EQ(state(), "11111");
    b->SetParent(a);
    a->SetActive(false);
    auto* late = Object::Create("late", c);  // made under an inactive tree
    EXPECT_FALSE(late->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
}

// The frame loop reuses its list of components while nothing changes; a change made by an update
// counts in the same frame.
TEST(ObjectActivity, AnUpdateThatSwitchesOthersOffIsHeardInTheSameFrame) {
    calls.clear();
    World w;
    struct Switcher : Component {
        Object* target = nullptr;
        void Update(double) override {
            if (target->activeSelf())
                target->SetActive(false);
        }
    };
    auto* first = Object::Create("first");
    auto* second = Object::Create("second");
    second->AddComponent<Life>("s");
    w.Tick(0.1);
    calls.clear();
    w.Tick(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:Update", "s:LateUpdate"}));
    calls.clear();
    first->AddComponent<Switcher>()->target = second;
    w.Tick(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:OnDisable"}));
    calls.clear();
    second->SetActive(true);
    second->GetComponent<Life>()->SetEnabled(false);
    first->SetActive(false);
    w.Tick(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:OnEnable", "s:OnDisable"}));
}

TEST(Scenes, PersistentObjectsSurviveAndTheLoadIsNotified) {
    calls.clear();
    World w;
    w.RegisterScene(0, "Boot", [] { Object::Create("bootThing")->AddComponent<Life>("boot"); });
    w.RegisterScene(1, "Main", [] {
        auto* keep = Object::Create("Canvas");
        keep->AddComponent<Life>("canvas");
        Object::Create("Container", keep);
        Object::DontDestroyOnLoad(keep);
        Object::Create("mainLocal");
    });
    w.RegisterScene(2, "NodeScene", [] { Object::Create("NodeFeeder"); });
    std::vector<std::string> loaded;
    w.sceneLoaded.Subscribe(
        [&](const SceneInfo& _s) { loaded.push_back(_s.name + "#" + std::to_string(_s.buildIndex)); });

    auto op = w.LoadSceneAsync(0);
    EXPECT_FALSE(op->isDone);
    w.Tick(0.1);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(Object::FindGlobal("bootThing"), nullptr);
    w.LoadSceneAsync(1);
    w.Tick(0.1);
    EXPECT_EQ(Object::FindGlobal("bootThing"), nullptr);
    EXPECT_NE(Object::FindGlobal("Canvas/Container"), nullptr);
    w.LoadSceneAsync("NodeScene");
    w.Tick(0.1);
    EXPECT_NE(Object::FindGlobal("Canvas/Container"), nullptr);
    EXPECT_EQ(Object::FindGlobal("mainLocal"), nullptr);
    EXPECT_NE(Object::FindGlobal("NodeFeeder"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot#0", "Main#1", "NodeScene#2"}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "boot:OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "canvas:OnDestroy"), calls.end());
    // An object moved under a persistent one survives too.
    auto* item = Object::Create("item");
    item->SetParent(Object::FindGlobal("Canvas/Container"));
    w.LoadSceneAsync("NodeScene");
    w.Tick(0.1);
    EXPECT_NE(Object::FindGlobal("Canvas/Container/item"), nullptr);
}

// The real-time loop starts the next frame at once while work is queued for it: a request made in
// a frame (a chained start-up step) keeps the queue busy after that frame, and the frame that does
// the last of it empties it.
TEST(Scenes, QueuedWorkLastsUntilTheFrameThatDoesIt) {
    struct Chain : Component {
        int steps = 2;
        std::shared_ptr<AsyncRequest<int>> pending;
        void Update(double) override {
            if (steps > 0 && (!pending || pending->isDone)) {
                --steps;
                pending = World::RequestNextFrame<int>([] { return 1; });
            }
        }
    };
    World w;
    w.RegisterScene(0, "Boot", [] {});
    EXPECT_FALSE(w.hasQueuedWork());
    w.LoadSceneAsync(0);
    EXPECT_TRUE(w.hasQueuedWork());
    w.Tick(0.1);
    EXPECT_FALSE(w.hasQueuedWork());
    auto* chain = Object::Create("chain")->AddComponent<Chain>();
    w.Tick(0.1);  // first step asked for
    EXPECT_TRUE(w.hasQueuedWork());
    w.Tick(0.1);  // first step done, second asked for
    EXPECT_TRUE(w.hasQueuedWork());
    w.Tick(0.1);  // second step done
    EXPECT_FALSE(w.hasQueuedWork());
    EXPECT_TRUE(chain->pending->isDone);
    EXPECT_EQ(chain->steps, 0);
}

TEST(Events, UnsubscribeDuringDeliveryAndNestedRaises) {
    Event<int> ev;
    std::vector<std::string> got;
    SubscriptionId b = 0, self = 0;
    ev.Subscribe([&](int v) {
        got.push_back("a" + std::to_string(v));
        if (v == 1)
            ev.Raise(2);  // nested: delivered in full before the outer one goes on
    });
    self = ev.Subscribe([&](int v) {
        got.push_back("self" + std::to_string(v));
        ev.Unsubscribe(self);
    });
    b = ev.Subscribe([&](int v) {
        got.push_back("b" + std::to_string(v));
        ev.Subscribe([&](int w) { got.push_back("late" + std::to_string(w)); });
    });
    ev.Subscribe([&](int v) {
        got.push_back("c" + std::to_string(v));
        ev.Unsubscribe(b);
    });
    ev.Raise(1);
    // a1 -> nested raise 2 (a2 self2 b2 c2; b then unsubscribed); outer continues: self is gone, b is gone.
    std::vector<std::string> want = {"a1", "a2", "self2", "b2", "c2", "c1"};
    EXPECT_EQ(got, want);
    got.clear();
    ev.Raise(3);
    EXPECT_EQ(got, (std::vector<std::string>{"a3", "c3", "late3"}));
}

}  // namespace
}  // namespace fb
