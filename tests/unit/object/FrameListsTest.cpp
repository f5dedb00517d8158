#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/World.h"

namespace fb {
namespace {

std::vector<std::string> calls;

struct Life : Component {
    std::string tag;
    explicit Life(std::string _tag) : tag(std::move(_tag)) {}
    void Awake() override { calls.push_back(tag + ":Awake"); }
    void OnEnable() override { calls.push_back(tag + ":OnEnable"); }
    void Start() override { calls.push_back(tag + ":Start"); }
    void Update(double) override { calls.push_back(tag + ":Update"); }
    void LateUpdate(double) override { calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ":OnDestroy"); }
};

// Runs an action once, from its Update, on the frame it is armed for.
struct Driver : Component {
    std::function<void()> action;
    void Update(double) override {
        if (action)
            std::exchange(action, nullptr)();
    }
};

// Roots "driver", "a" and "b" (updated in that order), and "box", switched off, holding "c".
struct Frames {
    World w;
    Driver* driver;
    Object *a, *b, *box, *c;
    Frames() {
        driver = Object::Create("driver")->AddComponent<Driver>();
        a = Object::Create("a");
        a->AddComponent<Life>("a");
        b = Object::Create("b");
        b->AddComponent<Life>("b");
        box = Object::Create("box");
        box->SetActive(false);
        c = Object::Create("c", box);
        c->AddComponent<Life>("c");
        w.Tick(0.1);
        w.Tick(0.1);
        calls.clear();
    }
};

struct Case {
    const char* what;
    std::function<void(Frames&)> act;  // run by the first update of a frame
    std::vector<std::string> frame;    // that frame's calls
    std::vector<std::string> next;     // the next frame's
};

const std::vector<std::string> kSteady = {"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"};

// The frame loop keeps its lists of components from frame to frame; every change of the tree made
// during a frame is heard in that frame where it must be, and the lists are right on the next.
TEST(FrameLists, ChangesMadeDuringAFrame) {
    const std::vector<Case> cases = {
        {"nothing", [](Frames&) {}, kSteady, kSteady},
        {"a destroy",
         [](Frames& _f) { Object::Destroy(_f.b); },
         {"a:Update", "a:LateUpdate", "b:OnDisable", "b:OnDestroy"},
         {"a:Update", "a:LateUpdate"}},
        {"a component added: started on the next frame",
         [](Frames& _f) { _f.b->AddComponent<Life>("n"); },
         {"n:Awake", "n:OnEnable", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"},
         {"a:Update", "b:Update", "n:Start", "n:Update", "a:LateUpdate", "b:LateUpdate", "n:LateUpdate"}},
        {"a subtree switched on: started on the next frame",
         [](Frames& _f) { _f.box->SetActive(true); },
         {"c:Awake", "c:OnEnable", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"},
         {"a:Update", "b:Update", "c:Start", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}},
        {"a move under an inactive parent",
         [](Frames& _f) { _f.a->SetParent(_f.box); },
         {"a:OnDisable", "b:Update", "b:LateUpdate"},
         {"b:Update", "b:LateUpdate"}},
        {"a reorder: the late updates of the frame already follow it",
         [](Frames& _f) { _f.b->SetAsFirstSibling(); },
         {"a:Update", "b:Update", "b:LateUpdate", "a:LateUpdate"},
         {"b:Update", "a:Update", "b:LateUpdate", "a:LateUpdate"}},
        {"switched off and on within the frame",
         [](Frames& _f) {
             _f.a->SetActive(false);
             _f.a->SetActive(true);
         },
         {"a:OnDisable", "a:OnEnable", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"},
         kSteady},
        {"a component disabled",
         [](Frames& _f) { _f.a->GetComponent<Life>()->SetEnabled(false); },
         {"a:OnDisable", "b:Update", "b:LateUpdate"},
         {"b:Update", "b:LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames f;
        f.driver->action = [&] { c.act(f); };
        f.w.Tick(0.1);
        EXPECT_EQ(calls, c.frame);
        calls.clear();
        f.w.Tick(0.1);
        EXPECT_EQ(calls, c.next);
        calls.clear();
    }
}

// Components without an Update (or a LateUpdate) of their own still start once and keep the
// other callback; switched off and on they are not started again.
TEST(FrameLists, ComponentsWithoutAnUpdateStartOnceAndKeepTheirLateUpdate) {
    struct OnlyLate : Component {
        void Start() override { calls.push_back("Start"); }
        void LateUpdate(double) override { calls.push_back("LateUpdate"); }
    };
    struct OnlyStart : Component {
        void Start() override { calls.push_back("OnlyStart"); }
    };
    calls.clear();
    World w;
    auto* o = Object::Create("o");
    o->AddComponent<OnlyLate>();
    o->AddComponent<OnlyStart>();
    for (int i = 0; i < 3; ++i) w.Tick(0.1);
    o->SetActive(false);
    w.Tick(0.1);
    o->SetActive(true);
    w.Tick(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Start", "OnlyStart", "LateUpdate", "LateUpdate", "LateUpdate",
                                               "LateUpdate"}));
}

}  // namespace
}  // namespace fb
