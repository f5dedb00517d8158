// The strings file reader on any text: each section loads or is refused with a reason, a manager
// built over the text answers every key of its table, and a sound English section is never lost to
// an Italian player because the Italian one is broken.
#include "FuzzSupport.h"
#include "core/LangManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    fb::fuzz::QuietLog();
    std::string text(fb::fuzz::Text(_data, _size));
    for (const char* lang : {"eng", "ita"}) {
        fb::LangManager::Section section = fb::LangManager::ReadSection(text, lang);
        FUZZ_CHECK(section.loaded || !section.error.empty());
        FUZZ_CHECK(section.table.size() == section.keys.size());
    }
    fb::LangManager mgr = fb::LangManager::FromXmlText(text, "ita");
    for (const auto& [key, value] : mgr.strings()) FUZZ_CHECK(mgr.getString(key) == value);
    fb::LangManager::Section eng = fb::LangManager::ReadSection(text, "eng");
    fb::LangManager::Section ita = fb::LangManager::ReadSection(text, "ita");
    if (eng.loaded && eng.languageFound && !(ita.loaded && ita.languageFound))
        for (const auto& key : eng.keys) FUZZ_CHECK(mgr.hasString(key));
    mgr.setLanguage("eng");
    for (const auto& [key, value] : mgr.strings()) FUZZ_CHECK(mgr.hasString(key));
    return 0;
}
