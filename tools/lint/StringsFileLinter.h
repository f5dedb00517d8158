#pragma once
// Checks the strings file "LangXML": well formed, one section per language, element entries with
// unique keys, and every key present in both languages, including the keys the game itself asks for.
#include <map>
#include <string>
#include <vector>

#include "LintReport.h"

namespace fb {

struct LintString {
    std::string text;
    int line = 0;
};

class StringsFileLinter {
public:
    static constexpr const char* kPath = "LangXML.xml";

    // Reads the file; the tables by language are kept for the checks across files.
    void Lint(const std::string& _text, LintReport& _report);

    bool Readable() const { return readable; }
    // The entries of a language ("eng", "ita"); empty when the section is missing.
    const std::map<std::string, LintString>& Strings(const std::string& _lang) const;

    // The keys named in the game's code, for which the strings file must have a text in both languages.
    static std::vector<std::string> RequiredKeys();

private:
    bool readable = false;
    std::map<std::string, std::map<std::string, LintString>> byLang;
    std::map<std::string, int> langLines;
};

}  // namespace fb
