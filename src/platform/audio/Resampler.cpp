#include "platform/audio/Resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/device/Log.h"

namespace fb {
namespace {

// soxr's variable-rate engine, measured: a state whose first ratio is 1 starts reading a quarter
// of a frame in, and what it gives lags the point it reads by this many output frames, whatever
// the ratio (the low-frequency delay of its half-band filters: 1.8637 at 500 Hz, a little more
// towards the top of the band, where its phase is not linear).
constexpr double kStartAt = 0.25;
constexpr double kDelay = 1.86333;

constexpr int kOutChunk = 256;  // output frames per soxr call
constexpr int kFeedMax = 256;   // input frames per soxr call while rendering
// soxr gives nothing until it holds this much input beyond the point it reads; from a step of
// about 2 its half-rate stage is in use and it holds more.
constexpr int kLeadLow = 256;
constexpr int kLeadHigh = 640;
// A change of step glides over this many output frames. It never jumps while sound is heard: soxr
// moves to the stage that suits its step (doubled rate below 1, half rate from 2) only while the
// step is not a whole number in that stage's own units, so a jump from below 1 straight to 1.5 or 2
// would stay in the doubled-rate stage and fold the top of the spectrum down. A glide passes through
// steps that move it; a reset settles the stage in the frames it drops, at a step just off its own.
constexpr int kGlideFrames = 256;
constexpr int kFadeFrames = 256;  // the copy fades into soxr over these, at step 1
// Before a new sound, a reset runs this many output frames of silence (and history) through the
// state. The slowest pole of soxr's half-band filters lets the old sound die away by about 0.09 dB
// an output frame, so it is left 100 dB down or more.
constexpr int kFlushFrames = 1400;
constexpr int kSettleFrames = 16;  // the last of those at the step the sound starts at
constexpr int kHistory = 512;      // input frames before the switch from the copy, fed again
constexpr int kRing = 2048;        // input frames remembered: that history, the copy while fading

thread_local int64_t statesMade = 0;

// After a sound fades out, soxr's recursive filters decay through denormal numbers, which x86
// handles many times slower: they are flushed to zero while soxr runs.
class FlushDenormals {
public:
#if defined(__x86_64__) || defined(__SSE__)
    FlushDenormals() : saved(_mm_getcsr()) {
        _mm_setcsr(saved | 0x8040u);
    }
    ~FlushDenormals() {
        _mm_setcsr(saved);
    }

private:
    unsigned saved;
#endif
};

// How soxr's step moves: set at once (over one frame) or gliding linearly, as soxr does it.
struct Motion {
    double ratio = 1.0;   // the step the next output frame moves the read point by
    double target = 1.0;  // where a glide is heading
    double delta = 0.0;   // change of step per output frame while gliding
    int glideLeft = 0;

    // The glide soxr is to be given, or 0 when nothing changes.
    int Retarget(double _step, int _glide) {
        if (_step == target || (glideLeft == 0 && std::abs(_step - ratio) < 1e-9))
            return 0;
        // soxr keeps its step in 32-bit fractions and drops a glide whose change per frame
        // rounds to nothing: a change that small is made at once.
        if (std::abs(_step - ratio) < _glide * std::ldexp(1.0, -29))
            _glide = 1;
        target = _step;
        delta = (_step - ratio) / _glide;
        glideLeft = _glide;
        return _glide;
    }
    // One output frame: the step it moves soxr's read point by.
    double Next() {
        const double used = ratio;
        if (glideLeft > 0)
            ratio = --glideLeft == 0 ? target : ratio + delta;
        return used;
    }
};

}  // namespace

class Resampler::State {
public:
    ~State() { soxr_delete(soxr); }

    // soxr's read point, less its delay: the fed frame heard in the next output frame.
    double Heard() const { return x - kDelay * motion.ratio; }

    void SetStep(double _step, int _glide) {
        if (const int glide = motion.Retarget(_step, _glide))
            soxr_set_io_ratio(soxr, _step, static_cast<size_t>(glide));
    }
    // Over one frame, even when nothing seems to change, so that no glide goes on.
    void ForceStep(double _step) {
        soxr_set_io_ratio(soxr, _step, 1);
        motion.target = _step;
        motion.delta = _step - motion.ratio;
        motion.glideLeft = 1;
    }
    void Advance(int64_t _frames) {
        for (int64_t i = 0; i < _frames; ++i) x += motion.Next();
    }
    double ReadPointAfter(int _frames) const {
        Motion m = motion;
        double at = x;
        for (int i = 0; i < _frames; ++i) at += m.Next();
        return at;
    }

    const float* Remembered(int64_t _frame, int64_t _pulled) const {
        static const float silence[2] = {0.0f, 0.0f};
        if (_frame < ringFrom || _frame >= _pulled || _frame < _pulled - kRing)
            return silence;
        return ring.data() + 2 * static_cast<size_t>(_frame % kRing);
    }
    void Remember(const float* _stereo, int _frames, int64_t _first) {
        const int skip = std::max(0, _frames - kRing);
        for (int i = skip; i < _frames; ++i) {
            float* at = ring.data() + 2 * static_cast<size_t>((_first + i) % kRing);
            at[0] = _stereo[2 * i];
            at[1] = _stereo[2 * i + 1];
        }
    }

    // The next _frames input frames for soxr: silence, then history, then the source.
    void Feed(Source& _source, int64_t& _pulled, float* _stereo, int _frames) {
        int i = static_cast<int>(std::min<int64_t>(silenceLeft, _frames));
        std::fill(_stereo, _stereo + 2 * i, 0.0f);
        silenceLeft -= i;
        for (; i < _frames && historyLeft > 0; ++i, ++historyAt, --historyLeft) {
            const float* h = Remembered(historyAt, _pulled);
            _stereo[2 * i] = h[0];
            _stereo[2 * i + 1] = h[1];
        }
        if (i < _frames) {
            _source.Pull(_stereo + 2 * i, _frames - i);
            Remember(_stereo + 2 * i, _frames - i, _pulled);
            _pulled += _frames - i;
        }
        fed += _frames;
    }

    // _frames output frames into _out, feeding soxr only what it needs to give them.
    void Produce(Source& _source, int64_t& _pulled, float* _out, int _frames) {
        for (int done = 0; done < _frames;) {
            const int want = std::min(_frames - done, kOutChunk);
            const int lead = std::max(motion.ratio, motion.target) >= 1.9 ? kLeadHigh : kLeadLow;
            int64_t need = static_cast<int64_t>(std::ceil(ReadPointAfter(want))) + lead - fed;
            for (int got = 0; got < want;) {
                const int n = static_cast<int>(std::clamp<int64_t>(need, 0, kFeedMax));
                if (n > 0)
                    Feed(_source, _pulled, in.data(), n);
                size_t made = 0;
                soxr_process(soxr, in.data(), static_cast<size_t>(n), nullptr, _out + 2 * (done + got),
                             static_cast<size_t>(want - got), &made);
                Advance(static_cast<int64_t>(made));
                got += static_cast<int>(made);
                if (made == 0 && n == 0 && soxr_error(soxr)) {
                    // Only a failed allocation inside soxr stops it: silence rather than a hang.
                    std::fill(_out + 2 * (done + got), _out + 2 * _frames, 0.0f);
                    return;
                }
                need = std::max<int64_t>(need - n, 32);
            }
            done += want;
        }
    }
    void Discard(Source& _source, int64_t& _pulled, int64_t _frames) {
        for (; _frames > 0; _frames -= kOutChunk)
            Produce(_source, _pulled, scratch.data(),
                    static_cast<int>(std::min<int64_t>(_frames, kOutChunk)));
    }

    soxr_t soxr = nullptr;
    int64_t fed = 0;      // input frames handed to soxr since the state was made
    double x = kStartAt;  // soxr's read point, in those frames
    Motion motion;
    // This run, since the last reset of the voice that has the state:
    int64_t origin = 0;       // the fed frame that is the run's input frame 0
    int64_t silenceLeft = 0;  // silence still to feed before the history
    int64_t historyAt = 0;    // the next remembered frame to feed again
    int64_t historyLeft = 0;
    int fadeLeft = 0;      // output frames of the fade from the copy still to come
    int64_t fadeAt = 0;    // the input frame the copy gives in the next of them
    int64_t ringFrom = 0;  // the ring holds no frame of the run before this one
    std::vector<float> ring = std::vector<float>(2 * static_cast<size_t>(kRing), 0.0f);
    std::vector<float> in = std::vector<float>(2 * static_cast<size_t>(kFeedMax), 0.0f);
    std::vector<float> scratch = std::vector<float>(2 * static_cast<size_t>(kOutChunk), 0.0f);
};

namespace {

// Each of soxr's internal buffers starts at 32 KB and is enlarged the first time it fills up, by
// as much as is being written at that moment; afterwards it only moves its contents back to the
// start. Rendering writes at most kFeedMax frames at a time, so one pass through every stage the
// state has (the doubled-rate stage used below step 1, the half-rate one from step 2), written
// many times larger, leaves every buffer big enough for good.
void Grow(Resampler::State& _s) {
    constexpr int kPiece = 4096;
    struct Pass {
        double step;
        int piece;
        int frames;
    };
    const Pass passes[] = {{0.95, 2048, 6144}, {3.9, kPiece, 16384}};
    std::vector<float> silence(2 * kPiece, 0.0f), out(2 * 8192);
    for (const Pass& p : passes) {
        _s.ForceStep(p.step);
        for (int done = 0; done < p.frames; done += p.piece) {
            size_t made = 0;
            soxr_process(_s.soxr, silence.data(), static_cast<size_t>(p.piece), nullptr, out.data(), 8192,
                         &made);
            _s.fed += p.piece;
            _s.Advance(static_cast<int64_t>(made));
            do {
                made = 0;
                soxr_process(_s.soxr, silence.data(), 0, nullptr, out.data(), 8192, &made);
                _s.Advance(static_cast<int64_t>(made));
            } while (made > 0);
        }
    }
}

}  // namespace

void Resampler::StateDeleter::operator()(State* _state) const {
    delete _state;
}

Resampler::StatePtr Resampler::MakeState() {
    ++statesMade;
    soxr_error_t error = nullptr;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_VR);
    // A variable-rate state is made for the largest ratio it will be given.
    soxr_t s = soxr_create(kMaxStep, 1.0, 2, &error, &io, &quality, nullptr);
    // The first ratio set fixes where it starts reading (kStartAt).
    if (!error)
        error = soxr_set_io_ratio(s, 1.0, 0);
    if (error) {
        Log::Error("Resampler: soxr made no variable-rate state ({})", error);
        soxr_delete(s);
        return nullptr;
    }
    StatePtr state(new State);
    state->soxr = s;
    FlushDenormals flush;
    Grow(*state);
    return state;
}

int64_t Resampler::StatesMadeOnThisThread() {
    return statesMade;
}

Resampler::Resampler(StatePtr _state) : state(std::move(_state)) {}

void Resampler::Attach(StatePtr _state) {
    state = std::move(_state);
    if (state) {
        state->ringFrom = pulled;  // what was copied before is not in its ring
        state->fadeLeft = 0;
    }
}

Resampler::StatePtr Resampler::Detach() {
    Reset();
    return std::move(state);
}

void Resampler::Reset() {
    restart = true;
    mode = Mode::Copy;
    pulled = 0;
    silentAt = 0.0;
    if (state) {
        state->ringFrom = 0;
        state->fadeLeft = 0;
    }
}

double Resampler::Position() const {
    if (restart)
        return 0.0;
    switch (mode) {
        case Mode::Copy:
            return static_cast<double>(pulled);
        case Mode::Silent:
            return silentAt;
        case Mode::Soxr:
            break;
    }
    return std::max(0.0, state->Heard() - static_cast<double>(state->origin));
}

// Lands the next output frame exactly on input frame `pulled` of the run: the silence, the
// history before that frame (the copy's last frames, or silence after a reset) and the source
// from there on are fed while the output is dropped. The first part runs at a step chosen so that
// the read point, less soxr's delay, ends on that frame; the last frames run at the step the sound
// goes on at (1 while the copy fades into soxr).
void Resampler::Begin(Source& _source, double _step, bool _withHistory) {
    FlushDenormals flush;
    State& s = *state;
    const int64_t first = pulled;
    const double settle = _withHistory ? 1.0 : _step;
    const int64_t history = _withHistory ? kHistory : 0;
    // How far the read point moves besides the first part's frames at the chosen step: the first
    // of them still at the old step, and the settling frames.
    const double rest = s.motion.ratio + (kSettleFrames - 1 - kDelay) * settle;
    const double nominal = std::clamp(settle, 0.5, kMaxStep);
    const int64_t at = std::max<int64_t>(
        s.fed + history, static_cast<int64_t>(std::ceil(s.x + rest + kFlushFrames * nominal)));
    const double span = static_cast<double>(at) - s.x - rest;
    const auto frames = std::max<int64_t>(1, static_cast<int64_t>(std::floor(span / nominal)));
    s.silenceLeft = at - history - s.fed;
    s.historyAt = first - history;
    s.historyLeft = history;
    s.ForceStep(span / static_cast<double>(frames));
    s.Discard(_source, pulled, frames);
    s.ForceStep(settle);
    s.Discard(_source, pulled, kSettleFrames);
    s.origin = at - first;
    s.fadeAt = first;
    s.fadeLeft = _withHistory ? kFadeFrames : 0;
}

void Resampler::CopyInto(Source& _source, float* _out, int _frames) {
    _source.Pull(_out, _frames);
    if (state)
        state->Remember(_out, _frames, pulled);
    pulled += _frames;
}

void Resampler::Render(Source& _source, float* _out, int _frames, double _step) {
    if (_frames <= 0)
        return;
    if (!(_step > 0.0)) {
        std::fill(_out, _out + 2 * _frames, 0.0f);
        return;
    }
    _step = std::min(_step, kMaxStep);
    if (restart) {
        restart = false;
        if (_step == 1.0) {
            mode = Mode::Copy;
        } else if (state) {
            Begin(_source, _step, false);
            mode = Mode::Soxr;
        } else {
            mode = Mode::Silent;
        }
    } else if (mode == Mode::Copy && _step != 1.0) {
        if (state) {
            Begin(_source, _step, true);
            mode = Mode::Soxr;
        } else {
            silentAt = static_cast<double>(pulled);
            mode = Mode::Silent;
        }
    }
    if (mode == Mode::Copy) {
        CopyInto(_source, _out, _frames);
        return;
    }
    if (mode == Mode::Silent) {
        std::fill(_out, _out + 2 * _frames, 0.0f);
        silentAt += _step * _frames;
        return;
    }
    FlushDenormals flush;
    State& s = *state;
    int done = 0;
    if (s.fadeLeft > 0) {
        // soxr at step 1 comes in under the copy, which the ring still holds.
        done = std::min(_frames, s.fadeLeft);
        s.Produce(_source, pulled, _out, done);
        for (int i = 0; i < done; ++i) {
            const int k = kFadeFrames - s.fadeLeft + i;
            const auto w =
                static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (k + 0.5) / kFadeFrames));
            const float* copy = s.Remembered(s.fadeAt + i, pulled);
            _out[2 * i] = copy[0] + (_out[2 * i] - copy[0]) * w;
            _out[2 * i + 1] = copy[1] + (_out[2 * i + 1] - copy[1]) * w;
        }
        s.fadeLeft -= done;
        s.fadeAt += done;
    }
    if (done < _frames) {
        s.SetStep(_step, kGlideFrames);
        s.Produce(_source, pulled, _out + 2 * done, _frames - done);
    }
}

int Resampler::FramesUntil(double _input, double _step, int _limit) const {
    if (_input <= 0.0)
        return 0;
    if (!(_step > 0.0))
        return _limit + 1;
    _step = std::min(_step, kMaxStep);
    constexpr double kSlack = 1e-7;  // sums of steps that should land on _input
    const auto atSteady = [&](double _per) {
        const double n = std::ceil(_input / _per - kSlack);
        return n > _limit ? _limit + 1 : static_cast<int>(std::max(0.0, n));
    };
    Motion m;
    int fade = 0;
    if (restart)
        return atSteady(_step);  // copied, silent, or in soxr already at _step
    switch (mode) {
        case Mode::Silent:
            return atSteady(_step);
        case Mode::Copy:
            if (_step == 1.0 || !state)
                return atSteady(_step);
            fade = kFadeFrames;  // the switch to soxr that the next render makes
            break;
        case Mode::Soxr:
            m = state->motion;
            fade = state->fadeLeft;
            break;
    }
    double moved = 0.0;
    for (int n = 0; n <= _limit; ++n) {
        if (moved >= _input - kSlack)
            return n;
        if (n == fade)
            m.Retarget(_step, kGlideFrames);
        const double used = m.Next();
        moved += used - kDelay * (m.ratio - used);
    }
    return _limit + 1;
}

}  // namespace fb
