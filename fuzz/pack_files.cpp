// The story packs' small files on any text: the table of contents, the builder's manifest, the
// server configuration, the built-in catalogue and an installed version file. Each is read or
// refused with a reason; a table of contents that reads writes back to the same table.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "packs/PackCatalogue.h"
#include "platform/io/Files.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    // A data folder of the run's own, gone when the run ends (every run of the corpus replay made one).
    static const struct Scratch {
        fs::path dir;
        Scratch() {
            fb::fuzz::QuietLog();
            const char* tmp = std::getenv("TMPDIR");
            dir = fs::path(tmp && *tmp ? tmp : "/tmp") / ("fatebook-fuzz-packs-" + std::to_string(getpid()));
            fs::create_directories(dir / "AssetBundles");
            fb::Files::SetDataPath(dir.string());
        }
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } scratch;
    const fs::path& dataDir = scratch.dir;
    std::string text(fb::fuzz::Text(_data, _size));
    std::string error;

    if (auto toc = fb::PacksVersionsToc::Parse(text, &error)) {
        FUZZ_CHECK(toc->packsNames.size() == toc->packsVersions.size());
        auto dict = toc->ToDict();
        FUZZ_CHECK(dict.size() == toc->packsNames.size());
        FUZZ_CHECK(fb::PacksVersionsToc(dict).ToDict() == dict);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    error.clear();
    if (!fb::ParsePacksManifest(text, &error))
        FUZZ_CHECK(!error.empty());
    error.clear();
    if (!fb::PacksConfig::Parse(text, &error))
        FUZZ_CHECK(!error.empty());
    error.clear();
    if (auto catalogue = fb::PackCatalogue::Parse(text, &error)) {
        for (int pg = 0; pg < 4; ++pg) (void)catalogue->CheckOrder(pg, fb::CurrentLang::ita);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    {
        std::ofstream out(dataDir / "AssetBundles" / "fuzzPackVersion.kez",
                          std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    auto installed = fb::PackVersions::Installed("fuzzPack");
    FUZZ_CHECK(fb::PackVersions::GetBundleVersion("fuzzPack") == installed.value_or(0));
    return 0;
}
