// The zip test and unpack of downloaded archives on any bytes: the test and the unpack agree, an
// accepted archive lands whole inside its target folder as plain files, and a refused one leaves
// the target as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/zip/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

const fs::path& WorkDir() {
    static const fs::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        fs::path d = fs::path(tmp && *tmp ? tmp : "/tmp") / ("fatebook-fuzz-zip-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Every path under _dir, links included as links.
size_t CountOutside(const fs::path& _root, const fs::path& _inside) {
    size_t outside = 0;
    for (auto& e : fs::recursive_directory_iterator(_root)) {
        auto rel = fs::relative(e.path(), _inside);
        if (rel.empty() || *rel.begin() == "..")
            if (e.path() != _inside && e.path() != _root / "in.zip")
                ++outside;
    }
    return outside;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    fb::fuzz::QuietLog();
    const fs::path zipPath = WorkDir() / "in.zip";
    const fs::path dest = WorkDir() / "dest";
    fs::remove_all(dest);
    fs::create_directories(dest);
    {
        std::ofstream out(zipPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    }
    // Small limits, so that the limits themselves are reached and not the machine's.
    fb::ZipLimits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    limits.maxEntries = 200;
    const std::string prefix = _size > 0 && (_data[0] & 1) ? "AssetBundles/" : "";
    fb::ZipResult tested = fb::ZipArchive::Test(zipPath.string(), limits, prefix);
    FUZZ_CHECK(tested.ok == tested.error.empty());
    fb::ZipResult unpacked = fb::ZipArchive::Unpack(zipPath.string(), dest.string(), limits, prefix);
    FUZZ_CHECK(unpacked.ok == tested.ok);
    FUZZ_CHECK(unpacked.totalBytes <= limits.maxTotalBytes);
    FUZZ_CHECK(CountOutside(WorkDir(), dest) == 0);
    if (unpacked.ok) {
        for (const std::string& name : unpacked.files) {
            fs::path p = dest / name;
            FUZZ_CHECK(fs::is_regular_file(fs::symlink_status(p)));
            FUZZ_CHECK(name.rfind(prefix, 0) == 0);
        }
    } else {
        for (auto& e : fs::directory_iterator(dest))
            FUZZ_CHECK(e.path().filename() == fb::ZipArchive::kStagingFolder);
    }
    return 0;
}
