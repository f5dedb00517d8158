// The node file's value rules are one rule: for every value, the game's reader and the story linter
// give the same verdict, and it is the expected one.
#include <gtest/gtest.h>

#include <string>

#include "LintReport.h"
#include "NodeFileLinter.h"
#include "core/NodeReaderXml.h"
#include "core/NodeValues.h"

namespace fb {
namespace {

// Attributes are pasted straight after a closing quote, so each argument must be empty or begin
// with a space, and its values go in unescaped. The one choice leads back to n0001 itself, so the
// text needs no second node.
std::string NodeWith(const std::string& _nodeAttrs, const std::string& _choiceAttrs) {
    return "<nodefile><node name=\"n0001\"" + _nodeAttrs +
           "/><story><lang name=\"eng\" text=\"t\"/></story><choices><choice name=\"0\" nextnode=\"n0001\"" +
           _choiceAttrs + "/></choices></nodefile>";
}

bool LinterAccepts(const std::string& _text) {
    // Each call gets a fresh report, so errors from an earlier value cannot count against this
    // one. Warnings do not refuse a file.
    LintReport report;
    NodeFileLinter::Lint("n0001", _text, report);
    return report.ErrorCount() == 0;
}

struct ValueCase {
    const char* value;
    bool isNumber;  // as a 16-bit number (animation)
    bool isBool;    // as a boolean (visible)
};

TEST(NodeValueRules, ReaderAndLinterGiveTheSameVerdictOnEveryValue) {
    // Blanks around a value are allowed, blanks inside are not: " 2 " is a number, "5 5" is not.
    // 32767 and -32768 are the last numbers accepted, and the twenty-digit value is too big even
    // for 64 bits, so it must be refused rather than wrap round.
    const ValueCase cases[] = {
        {"0", true, true},        {"1", true, true},       {" 2 ", true, false},
        {"-32768", true, false},  {"+32767", true, false}, {"32768", false, false},
        {"-32769", false, false}, {"+-5", false, false},   {"-+5", false, false},
        {"--5", false, false},    {"+", false, false},     {"", false, false},
        {"1.0", false, false},    {"0x10", false, false},  {"1e3", false, false},
        {"5 5", false, false},    {"true", false, true},   {" false\n", false, true},
        {"True", false, false},   {"yes", false, false},   {"99999999999999999999", false, false},
    };
    for (const ValueCase& c : cases) {
        std::string asNumber = NodeWith("", std::string(" animation=\"") + c.value + "\"");
        // The animation is a valid 0 here, so only the visible value can decide the verdict.
        std::string asBool = NodeWith("", std::string(" animation=\"0\" visible=\"") + c.value + "\"");
        EXPECT_EQ(NodeReaderXml::ReadNodeData(asNumber, "eng").ok(), c.isNumber) << "number " << c.value;
        EXPECT_EQ(LinterAccepts(asNumber), c.isNumber) << "number " << c.value;
        // The parser gets the bare value, with no XML reading in between.
        EXPECT_EQ(NodeValues::ParseInt16(c.value).has_value(), c.isNumber) << c.value;
        EXPECT_EQ(NodeReaderXml::ReadNodeData(asBool, "eng").ok(), c.isBool) << "boolean " << c.value;
        EXPECT_EQ(LinterAccepts(asBool), c.isBool) << "boolean " << c.value;
    }
}

TEST(NodeValueRules, NodeNamesAreLettersDigitsUnderscoreAndDash) {
    // Every character is allowed, so the length alone, one over the limit, must refuse it.
    const std::string tooLong(NodeValues::kMaxNodeNameLength + 1, 'n');
    const std::pair<std::string, bool> cases[] = {
        {"n0001", true},      {"t_12", true},         {"gameOver", true}, {"a-b", true},
        {"n0001.xml", false}, {"Nodes/n0001", false}, {"./n0001", false}, {"", false},
        {"n 1", false},       {"n0001\n", false},     {"è", false},       {tooLong, false},
    };
    for (auto& [name, ok] : cases) EXPECT_EQ(NodeValues::IsNodeName(name), ok) << name;
}

}  // namespace
}  // namespace fb
