// The campaign file is written straight from the record for speed; it must stay the very text the
// JSON document of the record dumps to, and read back to the same record.
#include "playerdata/SaveJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "playerdata/SaveScrambler.h"

namespace fb {
namespace {

// Covers the one-byte characters 0 to 127, NUL included. Appending char by char keeps the NUL as
// content, where building from a C string would stop at it.
std::string AllAscii() {
    std::string s;
    for (int c = 0; c < 0x80; ++c) s += static_cast<char>(c);
    return s;
}

// Order matters: the cache test takes element 2, the big campaign, and reaches into its second
// slot and fourth node. Before it come a default record and one with awkward text and numbers.
std::vector<CampaignData> Campaigns() {
    std::vector<CampaignData> out;
    out.push_back(CampaignData{});

    CampaignData rich;
    rich.name = AllAscii();
    rich.difficulty = CampaignDifficulty::Hell;
    rich.savesTotalNumber = std::numeric_limits<int32_t>::max();
    // The minimum has no positive counterpart in int32_t, so a writer that negates a number before
    // printing its digits would overflow here.
    rich.savesLeft = std::numeric_limits<int32_t>::min();
    rich.creationYear = 2019;
    rich.lastPlayedMinute = -7;
    rich.totalSlots = 0;
    rich.isExplorerMode = true;
    SlotData a;
    a.currentLifes = -1;
    a.slotCharName = "Perché è già così – «x» 🐉🗝️ \u00a0\u07ff\u0800\uffef\U0010ffff";
    a.visitedNodes = {{"n0001", {1, -2, 3, 3}}, {"", {}}, {"quote\"back\\slash/", {0}}, {"日本語", {}}};
    a.previousVisitedNode = "tab\tnl\ncr\rff\fbs\b";
    a.lastVisitedNode = "\x7f DEL";
    SlotData b;
    b.pgUsed = 12;
    rich.slotsDatas = {a, b, SlotData{}};
    out.push_back(rich);

    CampaignData big;
    big.name = "big";
    SlotData s;
    // Node i gets i % 4 choices, all equal to i: node 4 has none, node 7 has 7, 7, 7.
    for (int i = 0; i < 500; ++i)
        s.visitedNodes.push_back({"n" + std::to_string(i), std::vector<int32_t>(i % 4, i)});
    big.slotsDatas = {s, s};
    out.push_back(big);
    return out;
}

TEST(SaveJsonTest, DirectCampaignTextIsTheDocumentsDump) {
    for (const CampaignData& camp : Campaigns()) {
        const std::string direct = SaveJson::DumpCampaign(camp);
        EXPECT_EQ(direct, SaveJson::Dump(SaveJson::ToJson(camp)));
        std::string error;
        auto json = SaveJson::Parse(direct, error);
        ASSERT_TRUE(json.has_value()) << error;
        CampaignData back;
        ASSERT_TRUE(SaveJson::FromJson(*json, back, error)) << error;
        EXPECT_EQ(back, camp);
    }
}

TEST(SaveJsonTest, CachedSlotTextsNeverDifferFromAFreshText) {
    SaveJson::SlotTexts cache;
    CampaignData camp = Campaigns()[2];
    // The changes pile up on one campaign and one cache. The first does nothing, so it only fills
    // the cache. Later, a copy of slot 0 makes three slots, and erasing the second moves that copy
    // into its place, where the cache last saw a different slot.
    const std::vector<std::function<void(CampaignData&)>> changes = {
        [](CampaignData&) {},
        [](CampaignData& _c) {
            _c.slotsDatas[0].visitedNodes.push_back({"new", {1}});
        },
        [](CampaignData& _c) { _c.slotsDatas[1].visitedNodes[3].choicesAlreadySelected.push_back(9); },
        [](CampaignData& _c) { _c.slotsDatas.push_back(_c.slotsDatas[0]); },
        [](CampaignData& _c) { _c.slotsDatas.erase(_c.slotsDatas.begin() + 1); },
        [](CampaignData& _c) { _c.slotsDatas[0].currentLifes = -3; },
        [](CampaignData& _c) { _c.slotsDatas.clear(); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i](camp);
        EXPECT_EQ(SaveJson::Text(camp, cache), SaveJson::Text(camp)) << "change " << i;
    }
}

// The pieces join to the text, and a slot that did not change comes back as the very same piece, so
// that work kept per piece is found again; a changed slot never does.
TEST(SaveJsonTest, PiecesJoinToTheTextAndKeepAnUnchangedSlotsPiece) {
    for (CampaignData camp : Campaigns()) {
        SaveJson::SlotTexts cache;
        auto join = [](const std::vector<SaveJson::Piece>& _pieces) {
            std::string s;
            for (const auto& p : _pieces) s += *p;
            return s;
        };
        const auto before = SaveJson::Pieces(camp, cache);
        EXPECT_EQ(join(before), SaveJson::Text(camp));
        if (camp.slotsDatas.size() < 2)
            continue;
        // Copied out before the second Pieces call, which works on the same cache and may replace
        // these entries.
        const SaveJson::Piece kept = cache.slots[1].second, changed = cache.slots[0].second;
        camp.slotsDatas[0].visitedNodes.push_back({"n9999", {2}});
        const auto after = SaveJson::Pieces(camp, cache);
        EXPECT_EQ(join(after), SaveJson::Text(camp));
        EXPECT_NE(std::find(after.begin(), after.end(), kept), after.end());
        EXPECT_EQ(std::find(after.begin(), after.end(), changed), after.end());
    }
}

TEST(SaveJsonTest, TextThatIsNotUtf8IsRepairedNotRefused) {
    // In order: a byte UTF-8 never uses, a lead byte at the end of the text, a three-byte sequence
    // cut after two, the surrogate U+D800, an overlong slash, and 0x110000, one past the last code
    // point.
    for (const std::string bad :
         {"\xFF", "a\xC3", "\xE2\x82 x", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80"}) {
        CampaignData camp;
        camp.name = bad;
        // Both writers must repair the text, the direct one and the one that goes through the
        // document. Apply serves as the UTF-8 check, since it returns no value for malformed
        // input.
        for (const std::string& text :
             {SaveJson::DumpCampaign(camp), SaveJson::Dump(SaveJson::ToJson(camp))}) {
            ASSERT_TRUE(SaveScrambler().Apply(text).has_value()) << text;  // valid UTF-8 again
            std::string error;
            EXPECT_TRUE(SaveJson::Parse(text, error).has_value()) << error;
        }
    }
}

}  // namespace
}  // namespace fb
