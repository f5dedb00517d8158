#include "platform/audio/MixerCore.h"

#include <algorithm>

#include "platform/audio/MixerFormat.h"
#include "platform/audio/PitchShifter.h"
#include "platform/audio/Voice.h"
#include "platform/device/Log.h"

namespace fb {

struct MixerCore::GroupState {
    std::atomic<float> gain{1.0f};
    std::atomic<float> pitch{1.0f};
    GainRamp ramp{1.0f};
    std::unique_ptr<PitchShifter> shifter;
    std::vector<float> bus = std::vector<float>(static_cast<size_t>(kMaxBlockFrames) * kMixerChannels, 0.0f);
    bool written = false;  // something was mixed into the bus in this block
    size_t dirty = 0;      // samples at the bus's start that may not be zero
};

MixerCore::MixerCore(const std::vector<GroupDef>& _layout)
    : scratch(static_cast<size_t>(kMaxBlockFrames) * kMixerChannels, 0.0f) {
    static_assert(std::atomic<float>::is_always_lock_free && std::atomic<double>::is_always_lock_free);
    groupList.reserve(_layout.size());
    for (size_t i = 0; i < _layout.size(); ++i) {
        const auto& d = _layout[i];
        // Children come after their parent, so one backward pass sums the tree.
        const int parent = d.parent >= 0 && d.parent < static_cast<int>(i) ? d.parent : (i == 0 ? -1 : 0);
        std::string path = parent < 0 ? d.name : groupList[static_cast<size_t>(parent)].path() + "/" + d.name;
        groupList.emplace_back(d.name, std::move(path), static_cast<int>(i), parent, this);
        auto gs = std::make_unique<GroupState>();
        if (d.pitchShift)
            gs->shifter = std::make_unique<PitchShifter>();
        state.push_back(std::move(gs));
    }
    overflow.reserve(256);
}

// Every source and running device holds a reference, so by now all voices have been retired
// into the graveyard, which frees them; the audio list may still point at them but is not walked.
MixerCore::~MixerCore() = default;

void MixerCore::Post(const AudioCommand& _cmd) {
    FlushOverflow();
    if (!overflow.empty() || !queue.Push(_cmd))
        overflow.push_back(_cmd);
    if (devices == 0)
        Drain();
}

void MixerCore::FlushOverflow() {
    size_t sent = 0;
    while (sent < overflow.size() && queue.Push(overflow[sent])) ++sent;
    if (sent > 0)
        overflow.erase(overflow.begin(), overflow.begin() + static_cast<std::ptrdiff_t>(sent));
}

void MixerCore::Retire(std::unique_ptr<Voice> _voice) {
    if (!_voice)
        return;
    Post({VoiceOp::Remove, _voice.get(), 0, 0.0});
    graveyard.push_back(std::move(_voice));
    SweepGraveyard();
}

namespace {
// Enough for the voices that resample at the same time in a scene; more are freed.
constexpr size_t kMaxSpareStates = 8;
constexpr size_t kMaxSpareFixed = 16;
}  // namespace

void MixerCore::SweepGraveyard() {
    std::erase_if(graveyard, [this](std::unique_ptr<Voice>& _v) {
        if (!_v->released.load(std::memory_order_acquire))
            return false;
        if (auto s = _v->TakeResampler(); s && spareStates.size() < kMaxSpareStates)
            spareStates.push_back(std::move(s));
        if (auto f = _v->TakeFixedResampler(); f && spareFixed.size() < kMaxSpareFixed)
            spareFixed.push_back(std::move(f));
        return true;
    });
}

Resampler::StatePtr MixerCore::TakeResamplerState() {
    if (spareStates.empty())
        return Resampler::MakeState();
    auto s = std::move(spareStates.back());
    spareStates.pop_back();
    return s;
}

Resampler::FixedPtr MixerCore::TakeSpareFixedResamplerState(int _inRate, bool _mono) {
    // The latest spare of that kind: the others keep their place.
    for (size_t i = spareFixed.size(); i-- > 0;) {
        if (Resampler::FixedInRate(*spareFixed[i]) == _inRate &&
            Resampler::FixedMono(*spareFixed[i]) == _mono) {
            auto f = std::move(spareFixed[i]);
            spareFixed.erase(spareFixed.begin() + static_cast<std::ptrdiff_t>(i));
            return f;
        }
    }
    return nullptr;
}

Resampler::FixedPtr MixerCore::TakeFixedResamplerState(int _inRate, bool _mono) {
    if (auto f = TakeSpareFixedResamplerState(_inRate, _mono))
        return f;
    return Resampler::MakeFixedState(_inRate, kMixerRate, _mono);
}

size_t MixerCore::spareFixedResamplerStates(int _inRate, bool _mono) const {
    return static_cast<size_t>(
        std::count_if(spareFixed.begin(), spareFixed.end(), [&](const Resampler::FixedPtr& _f) {
            return Resampler::FixedInRate(*_f) == _inRate && Resampler::FixedMono(*_f) == _mono;
        }));
}

void MixerCore::Service() {
    FlushOverflow();
    if (devices == 0)
        Drain();
    SweepGraveyard();
}

void MixerCore::SetGroupGain(int _group, float _gain) {
    if (_group >= 0 && _group < static_cast<int>(state.size()))
        state[static_cast<size_t>(_group)]->gain.store(_gain, std::memory_order_relaxed);
}

void MixerCore::SetGroupPitch(int _group, float _pitch) {
    if (_group >= 0 && _group < static_cast<int>(state.size()))
        state[static_cast<size_t>(_group)]->pitch.store(_pitch, std::memory_order_relaxed);
}

bool MixerCore::HasPitchShifter(int _group) const {
    return _group >= 0 && _group < static_cast<int>(state.size()) &&
           state[static_cast<size_t>(_group)]->shifter;
}

const PitchShifter* MixerCore::pitchShifter(int _group) const {
    return HasPitchShifter(_group) ? state[static_cast<size_t>(_group)]->shifter.get() : nullptr;
}

bool MixerCore::AttachDevice() {
    if (devices > 0) {
        Log::Error("Mixer: an output device is already attached");
        return false;
    }
    ++devices;
    return true;
}

void MixerCore::DetachDevice() {
    if (devices > 0)
        --devices;
    if (devices == 0)
        Service();
}

void MixerCore::Drain() {
    AudioCommand c;
    while (queue.Pop(c)) Apply(c);
}

void MixerCore::Apply(const AudioCommand& _cmd) {
    Voice* v = _cmd.voice;
    if (!v)
        return;
    if (_cmd.op == VoiceOp::Add) {
        v->prev = nullptr;
        v->next = voices;
        if (voices)
            voices->prev = v;
        voices = v;
    } else if (_cmd.op == VoiceOp::Remove) {
        if (v->prev)
            v->prev->next = v->next;
        if (v->next)
            v->next->prev = v->prev;
        if (voices == v)
            voices = v->next;
        v->prev = v->next = nullptr;
        v->released.store(true, std::memory_order_release);
        return;  // the game side may free it from here on
    }
    v->Apply(_cmd);
}

void MixerCore::Render(float* _out, int _frames) {
    while (_frames > 0) {
        const int n = std::min(_frames, kMaxBlockFrames);
        RenderBlock(_out, n);
        _out += n * kMixerChannels;
        _frames -= n;
    }
}

MixerCore::GroupState& MixerCore::GroupOf(const Voice& _voice) {
    return *state[static_cast<size_t>(std::clamp(_voice.group(), 0, static_cast<int>(state.size()) - 1))];
}

void MixerCore::Skip(int64_t _frames) {
    while (_frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(_frames, kMaxBlockFrames));
        Drain();
        for (Voice* v = voices; v; v = v->next) {
            if (!v->live()) {
                v->Skip(n);
                continue;
            }
            // A movie's sound is read and dropped: its ring is emptied as the movie fills it.
            GroupState& g = GroupOf(*v);
            if (v->Render(g.bus.data(), scratch.data(), n))
                g.dirty = std::max(g.dirty, static_cast<size_t>(n) * kMixerChannels);
        }
        for (auto& g : state) {
            g->ramp.SetTarget(g->gain.load(std::memory_order_relaxed));
            g->ramp.Advance(n);
        }
        _frames -= n;
    }
}

void MixerCore::RenderBlock(float* _out, int _frames) {
    Drain();
    const size_t samples = static_cast<size_t>(_frames) * kMixerChannels;
    // Groups nothing plays into are left out (most of them, most of the time): mixing their zeros
    // would add nothing. A bus is cleared only as far as an earlier block wrote to it.
    for (auto& g : state) {
        std::fill(g->bus.begin(), g->bus.begin() + static_cast<std::ptrdiff_t>(g->dirty), 0.0f);
        g->dirty = 0;
        g->written = false;
    }
    auto wrote = [samples](GroupState& _g) {
        _g.written = true;
        _g.dirty = std::max(_g.dirty, samples);
    };
    for (Voice* v = voices; v; v = v->next) {
        GroupState& g = GroupOf(*v);
        if (v->Render(g.bus.data(), scratch.data(), _frames))
            wrote(g);
    }
    std::fill(_out, _out + samples, 0.0f);
    for (size_t i = state.size(); i-- > 0;) {
        GroupState& g = *state[i];
        const float pitch = g.pitch.load(std::memory_order_relaxed);
        g.ramp.SetTarget(g.gain.load(std::memory_order_relaxed));
        // A pitch shifter that is on may still give out what it holds.
        if (!g.written && !(g.shifter && pitch != 1.0f)) {
            g.ramp.Advance(_frames);
            continue;
        }
        if (g.shifter) {
            g.shifter->Process(g.bus.data(), _frames, pitch);
            g.dirty = std::max(g.dirty, samples);
        }
        const int parent = groupList[i].parentIndex();
        float* dst = _out;
        if (parent >= 0) {
            GroupState& p = *state[static_cast<size_t>(parent)];
            wrote(p);
            dst = p.bus.data();
        }
        g.ramp.MixStereo(g.bus.data(), dst, _frames);
    }
    // Gains above 0 dB can push past full scale; clip here rather than wrap in the device.
    for (size_t i = 0; i < samples; ++i) _out[i] = std::clamp(_out[i], -1.0f, 1.0f);
}

}  // namespace fb
