// What the player sees in a node's choices panel and what the choices leave in the save files.
#include <gtest/gtest.h>

#include "NodeHarness.h"
#include "core/NodeNarration.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/ui/Image.h"

namespace fb {
namespace {
using testing::NodeHarness;

TEST(ChoicesFlow, ConditionsExclusionAndUnreadableChoicesWithAndWithoutVisits) {
    NodeHarness p("conditions");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_cond"));
    // Nothing visited: only the unconditioned choice; the unreadable condition is hidden and told.
    EXPECT_EQ(p.ShownTexts(), std::vector<std::string>{"Always here."});
    EXPECT_TRUE(Log::HistoryContains("node p_cond: choice 4 \"Bad condition.\""));
    EXPECT_FALSE(p.Active(std::string(testing::kPanel) + "/PrevBtn"));
    EXPECT_FALSE(p.Active(std::string(testing::kPanel) + "/NextBtn"));

    p.gc().TryAddNodeVisited("p_start", false);
    p.gc().TryAddNodeVisited("p_next", false);
    Log::ClearHistory();
    ASSERT_TRUE(p.Enter("p_cond"));
    // The pair condition holds and takes the place of choice 0; the bad exclusion hides its choice.
    EXPECT_EQ(p.ShownTexts(), (std::vector<std::string>{"Needs the start.", "Needs both pairs form."}));
    EXPECT_TRUE(Log::HistoryContains("node p_cond: choice 3 \"Bad exclusion.\": the excluded value \"abc\""));
    // The panel opens on the first button, the others hidden.
    EXPECT_FALSE(p.choices().IsPanelShown());
    p.OpenChoices();
    EXPECT_TRUE(p.Active(p.Btn(1)));
    EXPECT_FALSE(p.Active(p.Btn(2)));
}

TEST(ChoicesFlow, ArrowsAndKeysWrapAroundOneButtonAtATime) {
    NodeHarness p("arrows");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_start"));
    p.OpenChoices();
    ASSERT_EQ(p.choices().choiceBtns.size(), 3u);
    auto shown = [&] {
        int n = 0, which = 0;
        for (int i = 1; i <= 3; ++i)
            if (p.Active(p.Btn(i)))
                ++n, which = i;
        return n == 1 ? which : -n;
    };
    EXPECT_EQ(shown(), 1);
    ASSERT_TRUE(p.Click(std::string(testing::kPanel) + "/PrevBtn"));
    EXPECT_EQ(shown(), 3);
    p.Key("Right");
    EXPECT_EQ(shown(), 1);
    p.Key("Right");
    EXPECT_EQ(shown(), 2);
    ASSERT_TRUE(p.Click(std::string(testing::kPanel) + "/NextBtn"));
    EXPECT_EQ(shown(), 3);
    // The close button hides the panel; Enter opens it again on the same choice.
    ASSERT_TRUE(p.Click(std::string(testing::kPanel) + "/BackBtn"));
    EXPECT_FALSE(p.choices().IsPanelShown());
    p.Key("Return");
    EXPECT_TRUE(p.choices().IsPanelShown());
    EXPECT_EQ(shown(), 3);
}

TEST(ChoicesFlow, RelevantChoiceLocksTheNodeWaitsThenFadesAndRecordsTheVisit) {
    NodeHarness p("relevant");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_start"));
    p.OpenChoices();
    p.Key("Left");  // the relevant choice, number 2
    ASSERT_TRUE(p.Active(p.Btn(3)));
    auto* relevant = p.choices().choiceBtns[2];
    ASSERT_TRUE(p.Click(p.Btn(3) + "/Icon/IconBtn"));
    EXPECT_EQ(p.node().choiceState, ChoiceState::Selected);
    EXPECT_EQ(relevant->choiceBtnAudio->source()->clip(), relevant->choiceBtnRelevantClip);
    EXPECT_TRUE(relevant->choiceBtnAudio->isPlaying());
    // Locked: the arrows, the close button, Enter and the other icons do nothing, and make no sound.
    ASSERT_TRUE(p.Click(std::string(testing::kPanel) + "/NextBtn"));
    EXPECT_TRUE(p.Active(p.Btn(3)));
    p.Key("Return");
    ASSERT_TRUE(p.Click(p.Btn(3) + "/Icon/IconBtn"));  // the same icon again: no second selection
    auto* other = p.choices().choiceBtns[0];
    other->iconMgr->ChoiceBtnIconClick();
    EXPECT_EQ(other->selectionsStarted, 0);
    EXPECT_FALSE(other->choiceBtnAudio->isPlaying());
    EXPECT_EQ(relevant->selectionsStarted, 1);
    EXPECT_TRUE(p.choices().IsPanelShown());

    p.Frames(3.5 * 60 - 5);  // 3.5 s from the selection, less the four frames of the presses above
    EXPECT_EQ(p.gc().gameState, GameState::Node);
    p.Frames(3);
    EXPECT_EQ(p.gc().gameState, GameState::Loading);
    // The visit is on disk before the fade ends.
    PlayerDataManager reread;
    auto names = reread.GetVisitedNodesNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "p_dead"), names.end());
    p.Seconds(2.4);
    EXPECT_EQ(p.node().nodeName, "p_start");
    ASSERT_TRUE(p.WaitForNode("p_dead", 0.3));
}

TEST(ChoicesFlow, PlainChoiceGoesOnAtTheNextStepAndCircularNodesDropTakenChoices) {
    NodeHarness p("circular");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_circ"));
    p.OpenChoices();
    p.Key("Right");
    ASSERT_TRUE(p.Click(p.Btn(2) + "/Icon/IconBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::Loading);  // one step, no wait
    auto taken = p.gc().GetAlreadySelectedChoices("p_circ");
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, std::vector<int32_t>{1});
    ASSERT_TRUE(p.WaitForNode("p_next", 3.0));
    ASSERT_TRUE(p.Enter("p_circ"));
    EXPECT_EQ(p.ShownTexts(), (std::vector<std::string>{"First door.", "Third door."}));
}

TEST(ChoicesFlow, LongTextPagesAtEveryTextSize) {
    NodeHarness p("paging");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_long"));
    p.OpenChoices();
    ChoiceTextMgr& t = *p.choices().choiceBtns[0]->textMgr;
    size_t previous = 0;
    for (int size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        p.choices().choiceBtns[0]->OnTextResize(size);
        EXPECT_EQ(t.targetFontSize, ChoiceTextMgr::FontSizeFor(size, 0));
        ASSERT_GE(t.choiceTextPages.size(), 2u);
        EXPECT_GE(t.choiceTextPages.size(), previous);
        previous = t.choiceTextPages.size();
        std::string joined;
        for (auto& page : t.choiceTextPages) {
            EXPECT_LE(std::count(page.pageText.begin(), page.pageText.end(), '\n'), 1);
            // Every line but a page's second may not be wider than the box.
            std::string first = page.pageText.substr(0, page.pageText.find('\n'));
            t.guiTextObj->SetText(first);
            EXPECT_LE(t.guiTextObj->preferredWidth(), t.lineWidth) << first;
            std::string flat = page.pageText;
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            joined += (joined.empty() ? "" : " ") + flat;
        }
        EXPECT_EQ(joined, t.choiceTextString);  // no word lost
        EXPECT_EQ(t.choiceText->text(), t.choiceTextPages[0].pageText);
        EXPECT_TRUE(t.pulsatingTextGo->activeSelf());
    }
    // Tapping the text turns the pages, hides the mark on the last one and wraps to the first.
    const int pages = static_cast<int>(t.choiceTextPages.size());
    for (int i = 1; i < pages; ++i) ASSERT_TRUE(p.Click(p.Btn(1) + "/TextBox"));
    EXPECT_EQ(t.currentPage, pages - 1);
    EXPECT_EQ(t.choiceText->text(), t.choiceTextPages.back().pageText);
    EXPECT_FALSE(t.pulsatingTextGo->activeSelf());
    ASSERT_TRUE(p.Click(p.Btn(1) + "/TextBox"));
    EXPECT_EQ(t.currentPage, 0);
    EXPECT_TRUE(t.pulsatingTextGo->activeSelf());
    // A short text is one page without the mark.
    ChoiceTextMgr& s = *p.choices().choiceBtns[1]->textMgr;
    EXPECT_EQ(s.choiceTextPages.size(), 1u);
    EXPECT_FALSE(s.pulsatingTextGo->activeSelf());
}

struct FakeNarration : NodeNarration {
    int held = 0, released = 0;
    void PauseNarrativeForChoiceVoice() override { ++held; }
    void UnpauseNarrativeForChoiceVoice() override { ++released; }
};

TEST(ChoicesFlow, AChoiceVoiceHoldsTheNarrationUntilItEndsOrAnotherStarts) {
    NodeHarness p("voice");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_long"));
    p.OpenChoices();
    FakeNarration narration;
    ChoiceTextMgr& a = *p.choices().choiceBtns[0]->textMgr;
    ChoiceTextMgr& b = *p.choices().choiceBtns[1]->textMgr;
    // As the node runtime hands the narration over: to the node and to each choice text.
    p.node().narrationHold = a.narrativeMgr = b.narrativeMgr = &narration;
    ASSERT_TRUE(a.voiceReady);
    ASSERT_TRUE(b.voiceReady);
    std::string voiceA = p.Btn(1) + "/TextBox/TextRow/ChoiceVoiceButton";
    std::string voiceB = p.Btn(2) + "/TextBox/TextRow/ChoiceVoiceButton";
    ASSERT_TRUE(p.Click(voiceA));
    EXPECT_TRUE(a.isVoicePlaying);
    EXPECT_EQ(narration.held, 1);
    EXPECT_EQ(a.voiceBtnImg->sprite()->name, a.voiceBtnSpriteOn->name);
    // A plays to its end (0.5 s): the narration is released and the button shows off again.
    p.Seconds(0.7);
    EXPECT_FALSE(a.isVoicePlaying);
    EXPECT_EQ(narration.released, 1);
    EXPECT_EQ(a.voiceBtnImg->sprite()->name, a.voiceBtnSpriteOff->name);
    // Starting another voice stops A and keeps the narration held.
    ASSERT_TRUE(p.Click(voiceA));
    b.ChoiceVoiceBtnClick();
    p.Frames(1);
    EXPECT_FALSE(a.isVoicePlaying);
    EXPECT_TRUE(b.isVoicePlaying);
    EXPECT_EQ(narration.released, 1);
    // Switching choices stops every voice and releases the narration.
    p.Key("Right");
    EXPECT_FALSE(b.isVoicePlaying);
    EXPECT_EQ(narration.released, 2);
    // Pressing a playing voice again stops it and releases the narration at once.
    ASSERT_TRUE(p.Click(voiceB));
    EXPECT_TRUE(b.isVoicePlaying);
    ASSERT_TRUE(p.Click(voiceB));
    EXPECT_FALSE(b.isVoicePlaying);
    EXPECT_EQ(narration.released, 3);
    // Once a choice is taken the voice button does nothing.
    p.node().ChangeChoiceState(ChoiceState::Selected);
    ASSERT_TRUE(p.Click(voiceB));
    EXPECT_FALSE(b.isVoicePlaying);
    EXPECT_EQ(narration.held, 4);
    p.node().narrationHold = nullptr;
}

TEST(ChoicesFlow, NoVisibleChoiceOffersTheWayBackToTheMenu) {
    NodeHarness p("nochoice");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_none"));
    EXPECT_TRUE(Log::HistoryContains("node p_none has no visible choice"));
    ASSERT_TRUE(p.Active("Canvas/NodeContainer/SkipBtn"));
    ASSERT_TRUE(p.Click("Canvas/NodeContainer/SkipBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::Menu);
}

}  // namespace
}  // namespace fb
