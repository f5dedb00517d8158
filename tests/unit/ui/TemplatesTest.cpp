/*
 * Builds object trees from JSON templates and checks the result, the references between components
 * and the messages logged for bad input. The two probe components are registered by name, so that
 * templates can create them; they read their properties through the TemplateContext and record
 * what was already in place when Awake ran. Templates are reached by name, from text, or through
 * an asynchronous request whose result is then instantiated. Failures show up as a null pointer,
 * an empty result or a log line, not as exceptions, so the tests look at both the return value and
 * the log history.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "platform/device/Log.h"
#include "platform/object/ComponentRegistry.h"
#include "platform/object/TemplateContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

// Takes one object reference as a plain pointer and one as an ObjectRef, to cover both forms of
// BindObject. The awoken flag tells an object whose Awake has run from one that was built but is
// inactive.
struct ProbeTarget : Component {
    Object* parentTitle = nullptr;
    ObjectRef self;
    bool awoken = false;
    void Awake() override { awoken = true; }
    void ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) override {
        _ctx.BindObject(_p, "parentTitle", parentTitle);
        _ctx.BindObject(_p, "self", self);
    }
    const char* TypeName() const override { return "ProbeTarget"; }
};

// Stands for a game manager whose widgets are "set in the template".
struct PanelProbe : Component {
    std::string titleText;
    Text* title = nullptr;
    Button* closeButton = nullptr;
    ComponentRef<Image> icon;
    std::vector<ProbeTarget*> rows;
    // A snapshot taken inside Awake. Looking at the pointers after Instantiate returns would not
    // show whether they were set in time.
    bool refsSetAtAwake = false;
    void Awake() override {
        refsSetAtAwake = title && closeButton && icon && rows.size() == 2;
        // Reading the text here also shows that the title's own properties were applied before
        // this component woke, even though the title is a different object.
        if (title)
            titleText = title->text();
    }
    void ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) override {
        _ctx.BindComponent(_p, "title", title);
        _ctx.BindComponent(_p, "closeButton", closeButton);
        _ctx.BindComponent(_p, "icon", icon);
        _ctx.BindComponents(_p, "rows", rows);
    }
    const char* TypeName() const override { return "PanelProbe"; }
};

// Registration has to come before the first Instantiate, because a type name that is not
// registered is logged as unknown. The log history is shared, so it is cleared to keep messages of
// earlier tests from satisfying HistoryContains.
struct TemplateScene : UiScene {
    TemplateScene() {
        ComponentRegistry::Register<ProbeTarget>("ProbeTarget");
        ComponentRegistry::Register<PanelProbe>("PanelProbe");
        Log::ClearHistory();
    }
};

TEST(Templates, TreeComponentsAndReferencesAreCompleteBeforeAwake) {
    TemplateScene s;
    Object* panel = Templates::Instantiate("TestPanel", s.canvasObj);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), s.canvasObj);
    EXPECT_EQ(panel->name, "TestPanel");
    EXPECT_EQ(panel->Size(), (Vec2{800, 600}));
    EXPECT_FLOAT_EQ(panel->GetComponent<InputReceiver>()->alpha(), 0.75f);
    EXPECT_EQ(panel->GetComponent<Image>()->color(),
              (Color{0x20 / 255.f, 0x20 / 255.f, 0x20 / 255.f, 0xE0 / 255.f}));

    auto* probe = panel->GetComponent<PanelProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->refsSetAtAwake);
    EXPECT_EQ(probe->titleText, "Impostazioni");
    EXPECT_EQ(probe->title, panel->Find("Title")->GetComponent<Text>());
    EXPECT_EQ(probe->closeButton->gameObject(), panel->Find("Buttons/Close"));
    EXPECT_EQ(probe->icon->gameObject(), panel->Find("Buttons/Close/Icon"));
    EXPECT_FALSE(probe->icon->raycastTarget());
    // This reference leads out of the object's own branch: from Buttons/Close to Title, a child of
    // the panel.
    auto* closeTarget = panel->Find("Buttons/Close")->GetComponent<ProbeTarget>();
    EXPECT_EQ(closeTarget->parentTitle, panel->Find("Title"));
    EXPECT_EQ(closeTarget->self.get(), panel->Find("Buttons/Close"));
    // The component exists on the inactive object, but its Awake has not run.
    EXPECT_FALSE(panel->Find("Hidden")->GetComponent<ProbeTarget>()->awoken);
}

TEST(Templates, NestedTemplatesTakeOverridesAndResolveTheirOwnReferences) {
    TemplateScene s;
    Object* panel = Templates::Instantiate("TestPanel", s.canvasObj);
    ASSERT_NE(panel, nullptr);
    Object* row0 = panel->Find("Rows/Row0");
    Object* row1 = panel->Find("Rows/Row1");
    ASSERT_NE(row0, nullptr);
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(row0->rect.anchoredPosition(), (Vec2{0, 100}));  // overridden
    EXPECT_EQ(row0->rect.sizeDelta(), (Vec2{0, 90}));          // from the row's own template
    EXPECT_TRUE(row0->activeSelf());
    EXPECT_FALSE(row1->activeSelf());
    // The panel's list points at components inside the nested templates, while each row's
    // parentTitle was resolved within the row: Row0 finds its own Label, not something of the
    // panel's. The inactive Row1 is listed too, without having woken.
    auto* probe = panel->GetComponent<PanelProbe>();
    ASSERT_EQ(probe->rows.size(), 2u);
    EXPECT_EQ(probe->rows[0]->gameObject(), row0);
    EXPECT_EQ(probe->rows[0]->parentTitle, row0->Find("Label"));
    EXPECT_TRUE(probe->rows[0]->awoken);
    EXPECT_FALSE(probe->rows[1]->awoken);
}

// What a caller has decoded before building the template: every image's picture in tree order,
// nested templates' included (one that includes itself stops), an inactive one too, and no
// other component's.
TEST(Templates, SpritesOfListsTheImagesPicturesInTreeOrder) {
    TemplateScene s;
    auto sprites = Templates::SpritesOf("TestCard");
    // The lower bound makes front and back valid and leaves at least one entry between them. The
    // upper bound fails if self-inclusion runs on for too long.
    ASSERT_GE(sprites.size(), 3u);
    EXPECT_LT(sprites.size(), 20u);
    EXPECT_EQ(sprites.front(), "pictures/quadrants");
    EXPECT_EQ(sprites.back(), "pictures/wide");  // the nested template's children come after its root
    // Everything between the first and last entry has to be the same picture. How often it occurs
    // is left open, since that depends on the nesting limit.
    for (size_t i = 1; i + 1 < sprites.size(); ++i) EXPECT_EQ(sprites[i], "pictures/corrupt") << i;
    EXPECT_TRUE(Templates::SpritesOf("NoSuchTemplate").empty());
}

TEST(Templates, UnknownTypesAndBadValuesAreLoggedAndTheRestIsBuilt) {
    TemplateScene s;
    Object* panel = Templates::Instantiate("TestPanel", s.canvasObj);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Log::HistoryContains("unknown component type \"NoSuchComponent\""));
    // The same template holds the faulty parts, and the object around them must still exist with
    // its Image.
    Object* broken = panel->Find("Broken");
    ASSERT_NE(broken, nullptr);
    auto* img = broken->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);  // "half" is not a number: the default stays
    EXPECT_TRUE(Log::HistoryContains("property \"fillAmount\""));
}

TEST(Templates, ActionsBoundInTheTemplateRunOnClick) {
    TemplateScene s;
    Object* panel = Templates::Instantiate("TestPanel", s.canvasObj);
    // No handler is subscribed here: hiding the panel comes entirely from the action named in the
    // template.
    ASSERT_TRUE(s.events->Click(panel->Find("Buttons/Close")));
    EXPECT_FALSE(panel->activeSelf());
}

TEST(Templates, BrokenMissingAndSelfIncludingTemplates) {
    TemplateScene s;
    EXPECT_EQ(Templates::Instantiate("TestBadJson", s.canvasObj), nullptr);
    EXPECT_TRUE(Log::HistoryContains("Template \"TestBadJson\" is not valid JSON"));
    EXPECT_EQ(Templates::Instantiate("NoSuchTemplate", s.canvasObj), nullptr);
    EXPECT_TRUE(Log::HistoryContains("Template \"NoSuchTemplate\" not found"));
    // Unlike the two cases above, this one returns an object: nesting is cut off at the limit and
    // what was built so far is kept.
    Object* loop = Templates::Instantiate("TestLoop", s.canvasObj);
    EXPECT_NE(loop, nullptr);
    EXPECT_TRUE(Log::HistoryContains("nested more than"));

    Object* o = Templates::InstantiateFromText(
        R"({"name": "X", "components": [{"type": "ProbeTarget", "parentTitle": "Nowhere/Else", "self": "../.."}]})",
        s.canvasObj, "inline");
    ASSERT_NE(o, nullptr);
    // A reference that cannot be resolved leaves its member null and does not stop the component
    // from waking.
    auto* t = o->GetComponent<ProbeTarget>();
    EXPECT_EQ(t->parentTitle, nullptr);
    EXPECT_FALSE(t->self);  // references stay inside the template's tree
    EXPECT_TRUE(Log::HistoryContains("reference \"Nowhere/Else\" finds no object"));
    EXPECT_TRUE(t->awoken);
}

// Parsed templates are kept between loads, yet a template file written while the game runs is read
// again: same size and a new time, or a new size and the same time.
TEST(Templates, KeptParsedUntilTheirFileChanges) {
    TemplateScene s;
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("fb_templates_" + std::to_string(::getpid()));
    fs::create_directories(root / "templates");
    ResourceStore::AddRoot(root.string());
    fs::path file = root / "templates" / "TestEdited.json";
    // The stream is a temporary, so the file is written and closed when the statement ends. If it
    // closed later, it could overwrite the time set by last_write_time.
    auto writeRaw = [&](const std::string& _text) { std::ofstream(file, std::ios::trunc) << _text; };
    auto write = [&](const std::string& _name) { writeRaw(R"({"name": ")" + _name + R"("})"); };
    write("AAAA");
    auto first = Templates::Load("TestEdited");
    auto again = Templates::Load("TestEdited");
    ASSERT_TRUE(first && again);
    // The same root pointer means that the second load did not parse the file again.
    EXPECT_EQ(first->root.get(), again->root.get());
    EXPECT_EQ(Templates::Instantiate("TestEdited", s.canvasObj)->name, "AAAA");

    auto stamp = fs::last_write_time(file);
    write("BBBB");
    // "AAAA" and "BBBB" both give 16 bytes, so the time is the one sign of change. It is set two
    // seconds ahead because two quick writes could get the same time stamp.
    fs::last_write_time(file, stamp + std::chrono::seconds(2));
    EXPECT_EQ(Templates::Instantiate("TestEdited", s.canvasObj)->name, "BBBB");
    write("CCCCCC");
    // The reverse case: the time equals that of the "BBBB" file, and the size alone differs, 18
    // bytes against 16.
    fs::last_write_time(file, stamp + std::chrono::seconds(2));
    EXPECT_EQ(Templates::Instantiate("TestEdited", s.canvasObj)->name, "CCCCCC");
    writeRaw("{ broken");
    // A changed file that no longer parses gives null, and so does a deleted one below. The last
    // good version is not used in its place.
    EXPECT_EQ(Templates::Instantiate("TestEdited", s.canvasObj), nullptr);
    fs::remove_all(root);
    EXPECT_EQ(Templates::Instantiate("TestEdited", s.canvasObj), nullptr);
}

TEST(Templates, AsynchronousRequestsCompleteOnALaterFrame) {
    TemplateScene s;
    auto req = Templates::LoadAsync("TestRow");
    auto pic = Sprite::LoadAsync("pictures/quadrants");
    auto missing = Sprite::LoadAsync("pictures/none");
    // Nothing may complete inside the call, so that a caller can rely on the request being pending
    // until the next tick.
    EXPECT_FALSE(req->isDone);
    EXPECT_FALSE(pic->isDone);
    s.world.Tick(1 / 60.);
    ASSERT_TRUE(req->isDone);
    ASSERT_TRUE(req->result.has_value());
    // Instantiate accepts the loaded template itself, not just a name.
    Object* row = Templates::Instantiate(*req->result, s.canvasObj);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "Row");
    ASSERT_TRUE(pic->isDone && pic->result);
    EXPECT_EQ(pic->result->size(), (Vec2{64, 64}));
    // A missing picture still completes, with an empty result. Code waiting on isDone therefore
    // does not hang, but has to check the result.
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->result.has_value());
}

}  // namespace
}  // namespace fb::test
