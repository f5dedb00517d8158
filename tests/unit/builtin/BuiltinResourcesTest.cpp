// The generated built-in resources, seen the way the game sees them: through the resource store,
// the audio clip loader, the string table and the node reader. The list to check is the generator's
// catalogue (content/builtin/catalogue.tsv); building this test builds the resources first.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/LangManager.h"
#include "core/NodeReaderXml.h"
#include "platform/audio/AudioClip.h"
#include "platform/io/Files.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

struct CatalogueEntry {
    std::string file;  // store path plus extension
    std::string size;  // "WxH", "MIN-MAXs" or "section/key"
    std::string usedBy;
    int line = 0;

    // Only the last extension of the file name goes, so "Menu/choiceHelp.png" gives
    // "Menu/choiceHelp". generic_string keeps forward slashes on every platform, which is the form
    // the store names and the README cells are compared in.
    std::string path() const { return fs::path(file).replace_extension().generic_string(); }
    std::string extension() const { return fs::path(file).extension().string(); }
    // The comparison is case-sensitive and has no error branch: an extension other than these
    // three, or none, makes the entry a Text, which the string-table test then checks.
    ResourceKind kind() const {
        if (extension() == ".png")
            return ResourceKind::Picture;
        if (extension() == ".wav" || extension() == ".ogg")
            return ResourceKind::Audio;
        return ResourceKind::Text;
    }
};

const std::string kCatalogue = FATEBOOK_SOURCE_DIR "/content/builtin/catalogue.tsv";

// Parsed on the first call and shared by the tests after that. A file that cannot be opened gives
// an empty list instead of an error, which is why the first test asserts that the list has
// entries.
const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> out;
        std::ifstream in(kCatalogue);
        std::string row;
        for (int n = 1; std::getline(in, row); ++n) {
            if (row.empty() || row[0] == '#')
                continue;
            std::stringstream cols(row);
            CatalogueEntry e;
            // A row with fewer columns leaves the remaining fields empty, because e is new for
            // each row; columns after the third are ignored.
            std::getline(cols, e.file, '\t');
            std::getline(cols, e.size, '\t');
            std::getline(cols, e.usedBy, '\t');
            e.line = n;
            out.push_back(e);
        }
        return out;
    }();
    return entries;
}

std::string Where(const CatalogueEntry& _e) {
    return "catalogue.tsv:" + std::to_string(_e.line) + " " + _e.file;
}

// Reads four bytes, most significant first: 00 00 01 00 gives 256. The casts come before the
// shifts because a uint8_t is promoted to a signed int, where a high byte shifted by 24 would not
// fit. Nothing checks the range, so the caller has to know that _at + 3 is inside the buffer.
uint32_t BigEndian(const std::vector<uint8_t>& _b, size_t _at) {
    return (uint32_t(_b[_at]) << 24) | (uint32_t(_b[_at + 1]) << 16) | (uint32_t(_b[_at + 2]) << 8) |
           _b[_at + 3];
}

// For "1.5-3s" the dash is at 3, so stod reads "1.5" and then "3s", where it stops at the "s": the
// result is {1.5, 3}. Without a dash, npos + 1 wraps to 0 and both halves are the whole text, so
// "2s" gives {2, 2}. Text that does not start with a number makes stod throw.
std::pair<double, double> SecondsRange(const std::string& _size) {
    auto dash = _size.find('-');
    return {std::stod(_size.substr(0, dash)), std::stod(_size.substr(dash + 1))};
}

TEST(BuiltinResources, CatalogueListsWhatTheGameLoadsByName) {
    ASSERT_FALSE(Catalogue().empty()) << "cannot read " << kCatalogue;
    std::set<std::string> paths;
    // The set holds paths without their extension, so two files of different kinds under one name
    // also count as a duplicate.
    for (auto& e : Catalogue()) EXPECT_TRUE(paths.insert(e.path()).second) << Where(e) << " is listed twice";
    // The names the screens ask the store for in their own code (the rest are set in templates).
    const char* named[] = {
        "Sprites/013",
        "Sprites/ChoiceBtnNormal",
        "Icon_MORTE",
        "Sprites/Icons_Eyes_for_trophies",
        "Menu/ChoiceVoiceOff",
        "Menu/ChoiceVoiceOn",
        "Book/pergamena",
        "Menu/Buttons/Alpha0_1x1px",
        "Menu/Buttons/light",
        "Menu/Panels/JourneyBtnOver",
        "Menu/Panels/SlotBtnEmptyOn",
        "Menu/Buttons/DifficultyLegendOff",
        "Menu/Panels/CharIcons/HEMVAR",
        "Menu/Panels/TrophyBtnOver",
        "Menu/Buttons/itaSelected",
        "Menu/Buttons/lock",
        "Sprites/SaveNodeIconOff_nuova",
        "Menu/SaveNodeIconHelpX",
        "Menu/Button_option_off",
        "Menu/MenuIconFateHelp1",
        "Menu/Button_booo_off",
        "Menu/ButtonAudioOff",
        "Menu/MenuInterfaceSlashedOff",
        "Menu/MenuInterfaceOff",
        "Menu/choiceHelp",
        "Menu/choiceImpHelp",
        "Menu/choiceGenericHelp",
        "Sprites/Market_Icon_off",
        "Menu/ArrowsHelp",
        "Book/icona15",
        "Menu/MoreHelp",
        "Icons/Icons__0006_025",
        "Menu/Buttons/SelDiffPanelHeroOn",
        "Menu/Buttons/SelModalityBtnOff",
        "SchedePG/3",
        "Pg/InfoPanel/Char_icon_0",
        "Menu/DiffText/0_ENG",
        "Menu/DiffText/3_ITA",
        "Menu/GameModeText/eng",
        "Menu/GameModeText/ita",
        "SchedePG/Text/2_ITA",
        "sfx/Interface/1_1_click_choice",
        "sfx/Interface/2_relevant_choice_click",
        "sfx/Interface/7_death_choice",
        "sfx/Interface/1_click_menu_v1",
        "sfx/Interface/9_1_soryal_mouse_over",
        "sfx/Interface/9_2_hemvar_mouse_over",
        "sfx/Interface/9_3_ferrik_mouse_over",
        "sfx/Interface/9_4_ostrel_mouse_over",
        "musics/Entrata_tana_drago",
        "musics/007_Wasteland",
        "musics/Foresta",
        "musics/Capanna",
        "musics/Grosso_Albero",
        "musics/Esterno_edi_Generico",
        "musics/Taverna_tavoli",
        "undesidered/Forgia",
        "undesidered/Bastioni",
        "undesidered/Phoenix_wolf",
        "undesidered/Abomination",
        "Sprites/loading",
    };
    // EXPECT instead of ASSERT, so one run reports all the missing names.
    for (auto* p : named) EXPECT_TRUE(paths.count(p)) << p << " is loaded by name but not generated";
}

TEST(BuiltinResources, EveryEntryResolvesToItsFileInTheBuildResourceRoot) {
    for (auto& e : Catalogue()) {
        // This one has to be an ASSERT: the comparison below dereferences the result.
        auto resolved = ResourceStore::Resolve(e.path(), e.kind());
        ASSERT_TRUE(resolved.has_value()) << Where(e) << " is not in the store (build the target "
                                          << "fatebook_builtin_resources)";
        // Nothing in the source tree may shadow it, nor another file of the same kind.
        EXPECT_EQ(fs::path(*resolved), fs::path(FATEBOOK_BUILD_RESOURCES_DIR) / e.file) << Where(e);
    }
}

TEST(BuiltinResources, PicturesAreEightBitPngsOfTheirCatalogueSize) {
    for (auto& e : Catalogue()) {
        if (e.kind() != ResourceKind::Picture)
            continue;
        auto bytes = ResourceStore::LoadBytes(e.path(), ResourceKind::Picture);
        // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together.
        // Requiring more than that keeps the fixed offsets used below, up to 25, inside the
        // buffer.
        ASSERT_TRUE(bytes && bytes->size() > 33) << Where(e);
        const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        ASSERT_TRUE(std::equal(signature, signature + 8, bytes->begin())) << Where(e) << " is not a PNG";
        // IHDR data begins at 16, after the signature and the chunk's length and type: the width
        // is at 16, the height at 20. They are joined as "WxH" and compared as text, so the
        // catalogue has to spell the size in the same way, without blanks or leading zeros.
        std::string size =
            std::to_string(BigEndian(*bytes, 16)) + "x" + std::to_string(BigEndian(*bytes, 20));
        EXPECT_EQ(size, e.size) << Where(e);
        EXPECT_EQ((*bytes)[24], 8) << Where(e) << ": bit depth";
        // Colour type 2 is RGB and 6 is RGB with alpha; greyscale and palette pictures are
        // refused.
        EXPECT_TRUE((*bytes)[25] == 2 || (*bytes)[25] == 6)
            << Where(e) << ": colour type " << int((*bytes)[25]);
        // No time chunk: the same sources give the same file.
        std::string text(bytes->begin(), bytes->end());
        // The search runs over the raw bytes of the whole file without parsing chunks. Building
        // the string from iterators keeps the zero bytes, at which a C string would end.
        EXPECT_EQ(text.find("tIME"), std::string::npos) << Where(e);
        EXPECT_EQ(text.find("date:"), std::string::npos) << Where(e);
    }
}

TEST(BuiltinResources, SoundsDecodeAsClipsOfTheirCatalogueLength) {
    for (auto& e : Catalogue()) {
        if (e.kind() != ResourceKind::Audio)
            continue;
        auto file = ResourceStore::Resolve(e.path(), ResourceKind::Audio);
        ASSERT_TRUE(file) << Where(e);
        AudioClip clip = AudioClip::FromFile(*file, AudioClipLoadType::DecompressOnLoad);
        ASSERT_TRUE(clip.valid()) << Where(e);
        // Both ends of the range are allowed, since the encoded length need not be a round number.
        auto [lo, hi] = SecondsRange(e.size);
        EXPECT_GE(clip.length(), lo) << Where(e);
        EXPECT_LE(clip.length(), hi) << Where(e);
        EXPECT_EQ(clip.frequency(), 44100) << Where(e);
    }
}

TEST(BuiltinResources, TextsAreTheirStringsFileEntriesVerbatim) {
    // A manager holds the table of one language at a time, so each language gets its own and the
    // loop can switch between them without reloading.
    LangManager eng("eng"), ita("ita");
    // With the built-in fallback strings in use, the comparisons below would not be against the
    // strings file at all, so the test stops here.
    ASSERT_FALSE(eng.usingBuiltInStrings());
    int texts = 0;
    for (auto& e : Catalogue()) {
        if (e.kind() != ResourceKind::Text)
            continue;
        ++texts;
        // The size column of a text is "section/key", split at the first slash: "ita/some_key"
        // gives "ita" and "some_key". A section other than "ita" is looked up in the English
        // table.
        auto slash = e.size.find('/');
        std::string section = e.size.substr(0, slash), key = e.size.substr(slash + 1);
        const LangManager& table = section == "ita" ? ita : eng;
        // Checked before getString, which answers a missing key with an empty text and would hide
        // the reason for a mismatch.
        ASSERT_TRUE(table.hasString(key)) << Where(e) << ": no " << e.size << " in the strings file";
        auto text = ResourceStore::LoadText(e.path());
        ASSERT_TRUE(text) << Where(e);
        EXPECT_EQ(*text, table.getString(key)) << Where(e);
        // The equality above also holds when both sides are empty, so emptiness needs its own
        // check.
        EXPECT_FALSE(text->empty()) << Where(e);
    }
    // The total is 18. It catches text entries lost from the catalogue, which the loop alone would
    // pass over, and it has to change whenever a text is added or removed.
    EXPECT_EQ(texts, 4 * 2 + 2 + 4 * 2);
}

TEST(BuiltinResources, ReadmeTableListsEveryResource) {
    auto readme = Files::ReadText(FATEBOOK_SOURCE_DIR "/content/builtin/README.md");
    ASSERT_TRUE(readme);
    // The backticks and cell borders are part of the searched text, so a mention in prose, or a
    // longer path that contains this one, does not count as a table row.
    for (auto& e : Catalogue())
        EXPECT_NE(readme->find("| `" + e.path() + "` |"), std::string::npos)
            << Where(e) << " is missing from the README's table: run content/builtin/generate.py --readme";
}

// The node files name their choice icons, and trophy nodes their pictures, in the built-in store.
TEST(BuiltinResources, NodeFilesNameOnlyBuiltInIconsAndTrophyPictures) {
    auto nodes = ResourceStore::LoadAllTexts("Nodes");
    if (nodes.empty())
        GTEST_SKIP() << "no node files in the store yet";
    for (auto& n : nodes) {
        auto read = NodeReaderXml::ReadNodeData(n.text, "eng");
        if (!read.ok())
            continue;  // the story linter reports broken node files
        // An empty icon path means that the choice names no icon, and is accepted.
        for (auto& c : read.node->nodeChoices) {
            if (c.iconPath.empty())
                continue;
            EXPECT_TRUE(ResourceStore::Resolve(c.iconPath, ResourceKind::Picture))
                << "Nodes/" << n.name << ": choice icon " << c.iconPath << " is not a built-in picture";
        }
        const auto& back = read.node->nodeBackground.backPath;
        // rfind with position 0 can match only at the very start, which makes it a "begins with
        // t_" test. Backgrounds of other nodes are not checked here.
        if (read.node->nodeName.rfind("t_", 0) == 0 && !back.empty()) {
            EXPECT_TRUE(ResourceStore::Resolve(back, ResourceKind::Picture))
                << "Nodes/" << n.name << ": trophy picture " << back << " is not a built-in picture";
        }
    }
}

}  // namespace
}  // namespace fb
