// Runs a harness over files without libFuzzer: the regression inputs replay in every build (the
// normal one and the sanitizer one), compiled by whichever compiler that build uses.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "FuzzSupport.h"

// A reader that trusts a size it is told allocates that much at once. One allocation above this
// stops the replay, as -malloc_limit_mb does in the fuzz build (tools/fuzz.sh).
constexpr std::size_t kMaxAllocation = std::size_t(256) << 20;

void* operator new(std::size_t _n) {
    if (_n > kMaxAllocation) {
        std::fprintf(stderr, "allocation of %zu bytes is over the replay's limit\n", _n);
        std::abort();
    }
    if (void* p = std::malloc(_n ? _n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* _p) noexcept {
    std::free(_p);
}
void operator delete(void* _p, std::size_t) noexcept {
    std::free(_p);
}

namespace {

int RunFile(const std::filesystem::path& _file) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << _file << "\n";
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int _argc, char** _argv) {
    int failures = 0, runs = 0;
    for (int i = 1; i < _argc; ++i) {
        std::filesystem::path arg = _argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (auto& e : std::filesystem::recursive_directory_iterator(arg))
                if (e.is_regular_file())
                    files.push_back(e.path());
        } else {
            files.push_back(arg);
        }
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            failures += RunFile(f);
            ++runs;
        }
    }
    std::cout << runs << " inputs replayed\n";
    return failures == 0 && runs > 0 ? 0 : 1;
}
