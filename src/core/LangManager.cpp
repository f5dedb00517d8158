/*
 * Loads the interface texts of one language from an XML strings file and answers lookups by key.
 * Every constructor ends in setLanguage, which fetches the text through the source, has
 * ReadSection parse the asked and the other language's sections, and fills two tables: Strings,
 * which getString searches first, and fallbackStrings, which it searches next. lastGood remembers
 * per language the last section that loaded, so a later broken file does not lose it. A
 * TextBinding pulls its text through getString and is not told of a language change, so its owner
 * must call Refresh after setLanguage.
 */
#include "core/LangManager.h"

#include <pugixml.hpp>

#include "platform/device/Log.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

// True for an empty text too. Only the four XML white-space characters count, so a non-breaking
// space between entries is text and makes ReadSection refuse the section.
bool IsBlank(const char* _text) {
    for (const char* c = _text; *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

// All text below the entry, in document order: the markup of nested elements is dropped, their text
// is kept, so "Press <b>here</b>" reads "Press here".
void AppendTextContent(const pugi::xml_node& _node, std::string& _out) {
    for (pugi::xml_node child = _node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                _out += child.value();
                break;
            case pugi::node_element:
                AppendTextContent(child, _out);
                break;
            default:
                break;  // comments and processing instructions are not text
        }
    }
}

const char* NodeKindName(pugi::xml_node_type _type) {
    switch (_type) {
        case pugi::node_pcdata:
            return "text";
        case pugi::node_cdata:
            return "character data";
        case pugi::node_comment:
            return "comment";
        case pugi::node_pi:
            return "processing instruction";
        case pugi::node_doctype:
            return "document type";
        default:
            return "node";
    }
}

std::optional<std::string> LoadFromResourceStore(const std::string& _resourceName) {
    return ResourceStore::LoadText(_resourceName);
}

}  // namespace

LangManager::LangManager(const std::string& _language) : LangManager(_language, LoadFromResourceStore) {}

LangManager::LangManager(CurrentLang _language) : LangManager(std::string(LangCode(_language))) {}

// The member initialisers, xmlFilePath's default among them, run before this body, so setLanguage
// finds the source in place. The table is still empty here, which is why a failed first load ends
// in the built-in strings.
LangManager::LangManager(const std::string& _language, TextSource _source) : source(std::move(_source)) {
    setLanguage(_language);
}

// The lambda owns the text and ignores the resource name. It returns a copy on each call because
// setLanguage asks for the text again every time.
LangManager LangManager::FromXmlText(std::string _xmlText, const std::string& _language) {
    return LangManager(_language, [text = std::move(_xmlText)](const std::string&) {
        return std::optional<std::string>(text);
    });
}

// Callers must test loaded before languageFound: an entry error leaves languageFound true while
// loaded goes back to false. Loaded without languageFound means a well-formed file that lacks this
// language, which is not an error here.
LangManager::Section LangManager::ReadSection(const std::string& _xmlText, const std::string& _language) {
    Section section;
    pugi::xml_document doc;
    // Whitespace-only text is kept so that "<b>a</b> <i>b</i>" keeps its space; comments and
    // processing instructions are kept so that one standing in place of an entry can be refused.
    const unsigned options =
        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
    pugi::xml_parse_result parsed =
        doc.load_buffer(_xmlText.data(), _xmlText.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        section.error =
            fmt::format("not well-formed XML: {} at offset {}", parsed.description(), parsed.offset);
        return section;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        section.error = "no root element";
        return section;
    }
    section.loaded = true;
    pugi::xml_node langNode = root.child(_language.c_str());
    if (!langNode)
        return section;
    section.languageFound = true;

    for (pugi::xml_node entry = langNode.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() == pugi::node_pcdata && IsBlank(entry.value()))
            continue;  // layout between entries
        if (entry.type() != pugi::node_element) {
            section.error = fmt::format("section {} holds a {} where an entry is expected", _language,
                                        NodeKindName(entry.type()));
            break;
        }
        pugi::xml_attribute nameAttr = entry.attribute("name");
        if (!nameAttr || nameAttr.value()[0] == '\0') {
            section.error =
                fmt::format("section {} has an entry <{}> without a name", _language, entry.name());
            break;
        }
        std::string key = nameAttr.value();
        std::string text;
        AppendTextContent(entry, text);
        // emplace leaves the table alone when the key exists and reports false. The key is copied
        // in, not moved, because the error message and the keys list still need it.
        if (!section.table.emplace(key, std::move(text)).second) {
            section.error = fmt::format("section {} has the key {} twice", _language, key);
            break;
        }
        section.keys.push_back(std::move(key));
    }
    // All or nothing: if the third entry repeats the first one's key, the two entries already
    // stored are dropped too, so a caller never gets half a section.
    if (!section.error.empty()) {
        section.loaded = false;
        section.table.clear();
        section.keys.clear();
    }
    return section;
}

void LangManager::setLanguage(CurrentLang _language) {
    setLanguage(std::string(LangCode(_language)));
}

void LangManager::setLanguage(const std::string& _language) {
    currentLanguage = _language;
    std::optional<std::string> text = source ? source(xmlFilePath) : std::nullopt;
    const std::string other = OtherLanguage(_language);
    Section section;
    if (!text) {
        section.error = "it cannot be read";
    } else {
        section = ReadSection(*text, _language);
        // The other language is read too, so that its texts can stand in for this one's.
        if (!other.empty()) {
            // A failure here is not logged and leaves the other language's earlier good table in
            // place. This runs even when the asked section failed, since the other table may then
            // be the only one to show.
            Section otherSection = ReadSection(*text, other);
            if (otherSection.loaded && otherSection.languageFound)
                lastGood[other] = std::move(otherSection.table);
        }
    }
    // Cleared on every path, so texts that stood in for the previous language cannot answer for
    // the new one.
    fallbackStrings = StringTable();
    // Looked up only after lastGood[other] may have been inserted, and used before
    // lastGood[_language] is written below: an insertion can rehash the map and invalidate this
    // iterator.
    auto otherGood = other.empty() ? lastGood.end() : lastGood.find(other);

    if (section.loaded) {
        Strings = StringTable();
        builtInInUse = false;
        if (!section.languageFound) {
            Log::Error("The specified language does not exist: {}", _language);
            if (otherGood != lastGood.end())
                fallbackStrings = otherGood->second;
            return;
        }
        Strings = std::move(section.table);
        // Copied, not moved, as both tables are needed. fallbackStrings stays empty on this path,
        // so a key absent from a section that loaded is reported by getString rather than shown in
        // the other language.
        lastGood[_language] = Strings;
        return;
    }

    // This language's section is unusable (or the whole file is): its last good table stays, and
    // the other language's texts stand in key by key for what that table lacks.
    auto ownGood = lastGood.find(_language);
    if (ownGood == lastGood.end() && otherGood == lastGood.end()) {
        if (Strings.empty()) {
            Log::Error("The strings file {} cannot be loaded ({}); using the built-in strings", xmlFilePath,
                       section.error);
            UseBuiltInStrings(_language);
        } else {
            Log::Error("The strings file {} cannot be loaded ({}); keeping the strings already loaded",
                       xmlFilePath, section.error);
        }
        return;
    }
    builtInInUse = false;
    // Suppose ita is now broken while its last good table has key a, and eng loads with a and b: a
    // reads in Italian from Strings and b in English from fallbackStrings. Had ita never loaded,
    // Strings would be empty and both would read in English.
    Strings = ownGood != lastGood.end() ? ownGood->second : StringTable();
    if (otherGood != lastGood.end())
        fallbackStrings = otherGood->second;
    Log::Error(
        "The strings file {} cannot be loaded for {} ({}); {}", xmlFilePath, _language, section.error,
        ownGood != lastGood.end()
            ? fmt::format("keeping its last good strings{}",
                          otherGood != lastGood.end() ? ", and the " + other + " text where they lack a key"
                                                      : std::string())
            : fmt::format("using the {} texts", other));
}

std::string LangManager::OtherLanguage(const std::string& _language) {
    if (_language == "eng")
        return "ita";
    if (_language == "ita")
        return "eng";
    return std::string();
}

// An entry whose text is empty counts as found: it returns "" without a log line and hides the
// other language's text.
std::string LangManager::getString(const std::string& _name) const {
    auto it = Strings.find(_name);
    if (it != Strings.end())
        return it->second;
    it = fallbackStrings.find(_name);
    if (it == fallbackStrings.end()) {
        Log::Error("The specified string does not exist: {}", _name);
        return std::string();
    }
    return it->second;
}

bool LangManager::hasString(const std::string& _name) const {
    return Strings.count(_name) != 0 || fallbackStrings.count(_name) != 0;
}

// Any code but ita gets the English words. The table is not put into lastGood, so a later
// setLanguage cannot take it for a section that loaded.
void LangManager::UseBuiltInStrings(const std::string& _language) {
    Strings = StringTable();
    const bool ita = _language == "ita";
    for (const BuiltInString& s : BuiltInStrings()) Strings.emplace(s.key, ita ? s.ita : s.eng);
    builtInInUse = true;
}

const std::vector<LangManager::BuiltInString>& LangManager::BuiltInStrings() {
    // Kept equal to the strings file (a test compares them), so that a player who meets them sees the
    // same words as usual.
    static const std::vector<BuiltInString> table = {
        {"main_menu_campaign", "New campaign", "Nuova campagna"},
        {"main_menu_continue", "Continue", "Continua"},
        {"main_menu_load", "Load", "Carica"},
        {"main_menu_help", "How to play", "Come si gioca"},
        {"main_menu_trophies", "Trophies", "Trofei"},
        {"main_menu_options", "Options", "Opzioni"},
        {"option_menu_title", "Options", "Opzioni"},
        {"option_menu_audio", "Audio", "Audio"},
        {"option_menu_video", "Video", "Video"},
        {"option_menu_language", "Language", "Lingua"},
        {"option_menu_credits", "Credits", "Riconoscimenti"},
        {"back_btn", "Back", "Indietro"},
        {"confirm_btn", "Confirm", "Conferma"},
        {"close_btn", "Close", "Chiudi"},
        {"yes_btn", "Yes", "Sì"},
        {"no_btn", "No", "No"},
        {"lang_title", "Language", "Lingua"},
        {"lang_first_run_title", "Choose your language · Scegli la lingua",
         "Choose your language · Scegli la lingua"},
        {"lang_eng", "English", "English"},
        {"lang_ita", "Italiano", "Italiano"},
        {"question_panel_1", "Death has found you. What will you do?",
         "La morte è venuta per te. Che cosa farai?"},
        {"question_panel_yes", "Spend a life and go back", "Spendi una vita e torna indietro"},
        {"question_panel_no", "Let another carry on", "Affida la storia a un altro"},
        {"lifes_text", "Lives", "Vite"},
        {"new_campaign", "New campaign", "Nuova campagna"},
        {"node_option_back", "Back to the story", "Torna alla storia"},
        {"node_exit_question",
         "Leave the story and return to the main menu? Your journey is kept in the quick save.",
         "Vuoi lasciare la storia e tornare al menu principale? Il tuo viaggio resta nel salvataggio "
         "rapido."},
        {"thanks_tap", "Tap to return to the main menu", "Tocca per tornare al menu principale"},
    };
    return table;
}

LangManager::TextBinding::TextBinding(TextSink _sink, std::string _textKeyName)
    : sink(std::move(_sink)), textKeyName(std::move(_textKeyName)) {}

// Keeps the address, not a copy, so later Refresh calls see whatever language that manager has
// loaded since. Starting again with another manager switches to it.
void LangManager::TextBinding::Start(const LangManager& _langMgr) {
    langMgr = &_langMgr;
    Refresh();
}

// A key that neither table holds still reaches the sink as an empty text, after getString has
// logged it.
void LangManager::TextBinding::Refresh() {
    if (!langMgr || !sink)
        return;
    sink(langMgr->getString(textKeyName));
}

}  // namespace fb
