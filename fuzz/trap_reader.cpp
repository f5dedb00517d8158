// The trap table over one hostile text: the record is kept or skipped, never half-read.
#include "FuzzSupport.h"
#include "choices/NodeTrapsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    fb::fuzz::QuietLog();
    std::vector<fb::ResourceStore::NamedText> texts = {{"fuzz", std::string(fb::fuzz::Text(_data, _size))}};
    fb::NodeTrapsManager traps(texts);
    FUZZ_CHECK(traps.trapSolutions.size() <= 1);
    FUZZ_CHECK(traps.trapNames.size() == traps.trapSolutions.size());
    for (const auto& name : traps.trapNames) {
        FUZZ_CHECK(traps.isNodeTrap(name));
        (void)traps.GetTrapSolution(name);
    }
    return 0;
}
