// Writes the player's preferences of a still screen into a data folder: visual effects off, as the
// video settings panel saves them, so that run.sh can measure the title screen at rest.
//   bench_startup_still_prefs DATA_DIR
#include <cstdio>

#include "platform/io/Files.h"
#include "playerdata/PlayerDataManager.h"

int main(int _argc, char** _argv) {
    if (_argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", _argv[0]);
        return 2;
    }
    fb::Files::SetDataPath(_argv[1]);
    if (!fb::Files::CreateFolder(fb::Files::DataPath()))
        return 1;
    fb::PlayerDataManager data;
    data.SaveVideoPreferences(true, fb::TextSize::Medium);
    return data.GetVideoEfxDisabled() ? 0 : 1;
}
