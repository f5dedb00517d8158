#pragma once
// The real game booted headless with the offline audio device: every frame ticks the world, hands
// the mixer its commands and renders that frame's sound, which is kept for measuring. Story-pack
// archives of small clips made with sox stand in for the packs.
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../game/GameHarness.h"
#include "core/GameControl.h"
#include "menus/MenuManager.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerFormat.h"
#include "platform/audio/OfflineAudioDevice.h"
#include "platform/device/Random.h"
#include "presentation/MainCanvasManager.h"

namespace fb::testing {

namespace fs = std::filesystem;

// A clip made by sox: _seconds of a sine at _freq, mono, 48 kHz, peak _amp.
inline std::vector<uint8_t> SoxSine(double _freq, double _seconds, double _amp) {
    // The clips of one test program, made once each and removed when it exits.
    struct ClipFolder {
        fs::path path = fs::temp_directory_path() / ("fatebook_sox_" + std::to_string(::getpid()));
        ClipFolder() { fs::create_directories(path); }
        ~ClipFolder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const ClipFolder folder;
    const fs::path& dir = folder.path;
    fs::path file = dir / ("sine_" + std::to_string(static_cast<int>(_freq)) + "_" +
                           std::to_string(static_cast<int>(_seconds * 1000)) + "_" +
                           std::to_string(static_cast<int>(_amp * 1000)) + ".wav");
    if (!fs::exists(file)) {
        std::string cmd = "sox -n -r 48000 -c 1 -b 16 '" + file.string() + "' synth " +
                          std::to_string(_seconds) + " sine " + std::to_string(_freq) + " vol " +
                          std::to_string(_amp) + " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The archive of the asset _assetName (its whole name) holding _bytes as "<_entryName>.wav".
inline void MakeSoundArchive(const std::string& _assetName, const std::string& _entryName,
                             const std::vector<uint8_t>& _bytes) {
    fs::path file = fs::path(Files::DataPath()) / "AssetBundles" / _assetName;
    fs::create_directories(file.parent_path());
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    void* copy = std::malloc(_bytes.size());
    std::memcpy(copy, _bytes.data(), _bytes.size());
    std::string entry = _entryName + ".wav";
    ASSERT_GE(zip_file_add(z, entry.c_str(), zip_source_buffer(z, copy, _bytes.size(), 1), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
}

inline double Rms(const std::vector<float>& _s, size_t _from = 0, size_t _to = SIZE_MAX) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = _from; i < std::min(_to, _s.size()); ++i, ++n) sum += static_cast<double>(_s[i]) * _s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

class NodeAudioGame {
public:
    explicit NodeAudioGame(const std::string& _name) {
        Mixer::SetMain(&mixer);
        device.Start(mixer);
        game = std::make_unique<GameHarness>(_name);
        Random::Seed(7);
    }
    ~NodeAudioGame() {
        game.reset();
        Mixer::SetMain(nullptr);
        device.Stop();
    }
    bool Boot() {
        if (!game->BootToMenu())
            return false;
        // The player's stored levels reach the mixer at start-up (-6 dB per group by default): the
        // node's sounds are measured at full level.
        for (const char* p : {"masterVol", "musicVol", "voiceBookVol", "voiceChoicesVol", "efxVol"})
            mixer.SetFloat(p, 0.0f);
        // A node is never heard under the menu music (leaving the menus fades it out): the node's
        // sounds are measured alone.
        if (auto* menus = gc().menuMgr)
            menus->FadeOutMusicAudio();
        game->Seconds(2.5);
        mixer.Update();
        device.Advance(0.0);
        device.SetCapture(true);
        device.TakeCaptured();
        return true;
    }
    void Frames(int _n) {
        for (int i = 0; i < _n; ++i) {
            game->world.Tick(1.0 / 60.0);
            mixer.Update();
            device.Advance(1.0 / 60.0);
        }
    }
    void Seconds(double _s) { Frames(static_cast<int>(std::lround(_s * 60.0))); }
    // The sound of the frames played since the last call, interleaved stereo.
    std::vector<float> TakeSound() { return device.TakeCaptured(); }
    double RmsOfNext(double _seconds) {
        TakeSound();
        Seconds(_seconds);
        return Rms(TakeSound());
    }
    GameControl& gc() { return *GameControl::instance; }
    // Where node items live: the persistent node container of the main canvas.
    Object* NodeContainer() {
        Object* c = gc().mainCanvasMgr ? gc().mainCanvasMgr->nodeContainer : nullptr;
        if (c && !c->activeSelf())
            c->SetActive(true);
        return c;
    }
    float Param(const char* _name) {
        float v = 0;
        mixer.GetFloat(_name, v);
        return v;
    }

    Mixer mixer;
    OfflineAudioDevice device;
    std::unique_ptr<GameHarness> game;
};

}  // namespace fb::testing
