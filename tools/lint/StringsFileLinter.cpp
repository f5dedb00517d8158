/*
 * Parses the strings file, builds one table of entries per language and reports what would leave a
 * text missing. Lint makes three passes: it reads the sections into byLang, compares the two
 * tables key by key, then looks up the keys from RequiredKeys. langLines records which sections
 * were found, and the later passes consult it so that a missing section does not also yield an
 * error for each key. Strings serves the finished tables, so it has entries only after Lint has
 * run.
 */
#include "StringsFileLinter.h"

#include <pugixml.hpp>

#include "LintValues.h"
#include "TextLines.h"

namespace fb {

namespace {

// These are the section element names and also the keys of byLang and langLines. The comparison
// pass in Lint picks the other language with a two-way test, so a third entry here needs a change
// there too.
const char* const kLanguages[] = {"eng", "ita"};

// The text content of an entry: all text inside it, nested elements included, markup dropped.
void CollectText(const pugi::xml_node& _node, std::string& _out) {
    // Text is appended in document order: "Hi " followed by an element holding "you" gives "Hi
    // you". Comments and processing instructions inside an entry match neither branch and add
    // nothing.
    for (auto child : _node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            _out += child.value();
        } else if (child.type() == pugi::node_element) {
            CollectText(child, _out);
        }
    }
}

}  // namespace

std::vector<std::string> StringsFileLinter::RequiredKeys() {
    std::vector<std::string> keys = {"question_panel_1",
                                     "question_panel_yes",
                                     "question_panel_no",
                                     "lifes_text",
                                     "new_campaign",
                                     "created_prefix",
                                     "last_played_prefix",
                                     "camp_level_easy",
                                     "camp_level_medium",
                                     "camp_level_hard",
                                     "camp_level_hell",
                                     "player_data_quick_save",
                                     "slot_text",
                                     "slot_empty",
                                     "slot_question_new",
                                     "slot_question_overwrite",
                                     "yes_btn",
                                     "no_btn",
                                     "small",
                                     "medium",
                                     "large",
                                     "larger",
                                     "selection_title_on_selection",
                                     "game_mode_explorer_text",
                                     "game_mode_explorer_desc_text",
                                     "game_mode_standard_desc_text",
                                     "assassin_text",
                                     "ranger_text",
                                     "master_ele_text",
                                     "bard_text",
                                     "dowloadMsg",
                                     "updater_check_upd",
                                     "updater_cant_upd_1",
                                     "updater_cant_upd_2",
                                     "updater_no_down_req",
                                     "updater_down_ongoing",
                                     "updater_down_compl"};
    // The numbered keys count from 0, so the last ones are kez_ach_title_19, kez_ach_desc_19 and
    // help_text_17.
    for (int i = 0; i < 20; ++i) {
        keys.push_back("kez_ach_title_" + std::to_string(i));
        keys.push_back("kez_ach_desc_" + std::to_string(i));
    }
    for (int i = 0; i < 18; ++i) keys.push_back("help_text_" + std::to_string(i));
    return keys;
}

const std::map<std::string, LintString>& StringsFileLinter::Strings(const std::string& _lang) const {
    // The result is a reference, so the map returned for an absent language has to outlive the
    // call; hence the static.
    static const std::map<std::string, LintString> empty;
    auto it = byLang.find(_lang);
    return it == byLang.end() ? empty : it->second;
}

void StringsFileLinter::Lint(const std::string& _text, LintReport& _report) {
    pugi::xml_document doc;
    // pugixml drops comments and processing instructions by default. The two extra flags keep them
    // as nodes, without which the entry loop below could not report them.
    auto result =
        doc.load_buffer(_text.data(), _text.size(),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_pi, pugi::encoding_utf8);
    TextLines lines(_text);
    if (!result) {
        _report.Error(kPath, lines.LineOf(result.offset),
                      std::string("not well-formed XML: ") + result.description());
        return;
    }
    auto root = doc.document_element();
    if (!root) {
        _report.Error(kPath, 1, "no root element");
        return;
    }
    // Set as soon as the XML parses and has a root, so a file with missing sections or rejected
    // entries still counts as readable.
    readable = true;
    for (auto lang : kLanguages) {
        pugi::xml_node section;
        for (auto child : root.children(lang)) {
            if (!section) {
                section = child;
            } else {
                _report.Warning(kPath, lines.LineOfElement(child),
                                std::string("second <") + lang + "> section is ignored");
            }
        }
        if (!section) {
            _report.Error(kPath, lines.LineOfElement(root), std::string("no <") + lang + "> section");
            continue;
        }
        langLines[lang] = lines.LineOfElement(section);
        auto& table = byLang[lang];
        for (auto entry : section.children()) {
            int line = lines.LineOf(entry.offset_debug());
            // Whitespace-only text is left out by the default parse flags, so the indentation
            // between entries does not arrive here, while stray words do.
            if (entry.type() != pugi::node_element) {
                _report.Error(kPath, line,
                              std::string("only elements may sit in the ") + lang +
                                  " section (comments and text break the strings file)");
                continue;
            }
            if (!entry.attribute("name")) {
                _report.Error(kPath, line, std::string("entry of ") + lang + " has no name attribute");
                continue;
            }
            std::string key = entry.attribute("name").value();
            if (auto it = table.find(key); it != table.end()) {
                _report.Error(kPath, line,
                              "key " + LintValues::Quote(key) + " appears twice in " + lang +
                                  " (first on line " + std::to_string(it->second.line) + ")");
                continue;
            }
            LintString s;
            s.line = line;
            CollectText(entry, s.text);
            table.emplace(key, std::move(s));
        }
    }
    // Both languages must carry the same keys, each with a text.
    for (auto lang : kLanguages) {
        const std::string other = std::string(lang) == "eng" ? "ita" : "eng";
        // With one section absent, each key of the other would be reported as lacking its partner.
        if (!langLines.count(lang) || !langLines.count(other))
            continue;
        const auto& mine = byLang[lang];
        const auto& theirs = byLang[other];
        for (auto& [key, s] : mine) {
            // Two blank texts pass without a finding. If eng has "Small" and ita has a blank, the
            // eng turn warns on the ita line, and the ita turn stays silent because its own text
            // is blank.
            auto it = theirs.find(key);
            if (it == theirs.end()) {
                _report.Error(kPath, s.line, "key " + LintValues::Quote(key) + " has no " + other + " entry");
            } else if (LintValues::Trim(it->second.text).empty() && !LintValues::Trim(s.text).empty()) {
                _report.Warning(kPath, it->second.line,
                                "key " + LintValues::Quote(key) + " has an empty " + other + " text");
            }
        }
    }
    // A required key missing from one language only was reported above, at its entry.
    for (auto& key : RequiredKeys()) {
        bool anywhere = false;
        for (auto& [lang, table] : byLang) anywhere |= table.count(key) > 0;
        // When no section was found, the errors above already say so, and langLines.begin() below
        // would have no element to read.
        if (anywhere || langLines.empty())
            continue;
        // std::map sorts its keys, so the error points at the eng section if there is one,
        // otherwise at the ita section.
        _report.Error(kPath, langLines.begin()->second,
                      "key " + LintValues::Quote(key) + ", used by the game, is missing");
    }
}

}  // namespace fb
