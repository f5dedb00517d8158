#pragma once
// The string table of the interface: every menu, panel, button and message text of the current
// language, looked up by key. The texts live in the strings file, the built-in text resource
// "LangXML": one child of the root per language code ("eng", "ita"), one child element per entry,
// whose attribute "name" is the key and whose whole text content (nested markup dropped) is the text.
// Story texts are not here; they come with the node files.
//
// The game controller owns the one instance and calls setLanguage on a change of language before it
// raises its language-change event, so every handler of that event already reads the new texts.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameTypes.h"

namespace fb {

class LangManager {
public:
    using StringTable = std::unordered_map<std::string, std::string>;
    // Gives the text of a resource by name, or nothing when it cannot be read.
    using TextSource = std::function<std::optional<std::string>(const std::string& _resourceName)>;

    // Reads `xmlFilePath` from the built-in resource store and loads the section of `_language`.
    explicit LangManager(const std::string& _language);
    explicit LangManager(CurrentLang _language);
    // Same, reading the strings file through `_source` (tools, tests, another store).
    LangManager(const std::string& _language, TextSource _source);
    // A manager over a fixed strings-file text: every setLanguage reads this text.
    static LangManager FromXmlText(std::string _xmlText, const std::string& _language);

    // Reads the strings file again and replaces the table by the section of `_language`.
    // A missing section leaves the table empty (and logs it). A section that cannot be loaded (the
    // file missing or not well-formed, a duplicate key, an entry that is not an element or has no
    // name) keeps the last good table of that language, with one error line; while the language's
    // own section is missing or unusable, the other language's texts (eng for ita, ita for eng) stand
    // in key by key for what its table lacks. With no good table of either language yet, the table
    // stays as it was, or becomes the built-in strings when there was none, so that the menus keep
    // their texts.
    void setLanguage(const std::string& _language);
    void setLanguage(CurrentLang _language);

    // The text of `_name` (or of the other language standing in, see setLanguage); "" and an error
    // line in the log when neither has it.
    std::string getString(const std::string& _name) const;
    // Like getString, without the log line: for callers that have a text of their own to fall back on.
    bool hasString(const std::string& _name) const;

    const StringTable& strings() const { return Strings; }
    // The language code last asked for (also when its section was missing).
    const std::string& language() const { return currentLanguage; }
    // True while the table holds the built-in strings because the strings file could not be loaded.
    bool usingBuiltInStrings() const { return builtInInUse; }

    // The resource name of the strings file.
    std::string xmlFilePath = "LangXML";

    // Reading one section of a strings-file text; also used to check the file itself.
    struct Section {
        bool loaded = false;            // the text is a loadable strings file for this section
        bool languageFound = false;     // the root has a child named after the language
        std::string error;              // why it is not loadable, when it is not
        StringTable table;              // the entries, when loaded and found
        std::vector<std::string> keys;  // the same keys in document order
    };
    static Section ReadSection(const std::string& _xmlText, const std::string& _language);

    // The texts kept in the code for a strings file that cannot be loaded: a few keys of the menus
    // and panels a player needs to find their way (main menu, options, language, yes/no, back).
    struct BuiltInString {
        const char* key;
        const char* eng;
        const char* ita;
    };
    static const std::vector<BuiltInString>& BuiltInStrings();

    // A text bound to a key: the part of a text component (the UI's LangSetter) that needs no widget.
    // The component holds one with a sink that puts the text on its widget, calls Start when it
    // starts, Refresh from the language-change event it subscribes to, and Stop when it is destroyed.
    class TextBinding {
    public:
        using TextSink = std::function<void(const std::string& _text)>;

        explicit TextBinding(TextSink _sink, std::string _textKeyName = std::string());

        // Sets the key only: the text changes at the next Start or Refresh.
        void SetTextKeyName(const std::string& _textKeyName) { textKeyName = _textKeyName; }
        const std::string& GetTextKeyName() const { return textKeyName; }

        // Takes the manager (which must outlive the binding, or be let go with Stop) and shows the text.
        void Start(const LangManager& _langMgr);
        // Shows the key's text in the manager's current language; nothing before Start or after Stop.
        void Refresh();
        void Stop() { langMgr = nullptr; }
        bool IsStarted() const { return langMgr != nullptr; }

    private:
        TextSink sink;
        std::string textKeyName;
        const LangManager* langMgr = nullptr;
    };

private:
    StringTable Strings;
    StringTable fallbackStrings;  // the other language's, while this one's section is unusable
    std::unordered_map<std::string, StringTable> lastGood;  // per language, its last section that loaded
    std::string currentLanguage;
    TextSource source;
    bool builtInInUse = false;

    void UseBuiltInStrings(const std::string& _language);
    static std::string OtherLanguage(const std::string& _language);
};

}  // namespace fb
