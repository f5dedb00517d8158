#include "platform/audio/Resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>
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
constexpr int kFadeFrames = 256;  // the copy or the fixed engine fades into soxr over these
// Before a new sound, a reset runs this many output frames of silence (and history) through the
// state. The slowest pole of soxr's half-band filters lets the old sound die away by about 0.09 dB
// an output frame, so it is left 100 dB down or more.
constexpr int kFlushFrames = 1400;
constexpr int kSettleFrames = 16;  // the last of those at the step the sound starts at
constexpr int kHistory = 512;      // input frames before the point of a switch to soxr, fed again
// Input frames remembered (a power of two): that history, the input the fixed engine holds beyond
// the point it is heard at, and what the old path reads during the crossfade.
constexpr int kRing = 4096;

// The fixed-ratio engine. A reset starts the new sound on a multiple of the ratio's numerator (in
// lowest terms), at most this many frames after the flush; a step above 2 would have it hold more
// input ahead than the ring keeps.
constexpr int64_t kMaxFixedNumerator = 480;
constexpr double kMaxFixedStep = 2.0;
constexpr double kDelayTolerance = 0.01;  // input frames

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

    // The next _frames input frames for soxr: silence, then history, then the source.
    void Feed(Resampler& _r, Source& _source, float* _stereo, int _frames) {
        int i = static_cast<int>(std::min<int64_t>(silenceLeft, _frames));
        std::fill(_stereo, _stereo + 2 * i, 0.0f);
        silenceLeft -= i;
        for (; i < _frames && historyLeft > 0; ++i, ++historyAt, --historyLeft) {
            const float* h = _r.Remembered(historyAt);
            _stereo[2 * i] = h[0];
            _stereo[2 * i + 1] = h[1];
        }
        if (i < _frames)
            _r.Take(_source, _stereo + 2 * i, _frames - i);
        fed += _frames;
    }

    // _frames output frames into _out, feeding soxr only what it needs to give them.
    void Produce(Resampler& _r, Source& _source, float* _out, int _frames) {
        for (int done = 0; done < _frames;) {
            const int want = std::min(_frames - done, kOutChunk);
            const int lead = std::max(motion.ratio, motion.target) >= 1.9 ? kLeadHigh : kLeadLow;
            int64_t need = static_cast<int64_t>(std::ceil(ReadPointAfter(want))) + lead - fed;
            for (int got = 0; got < want;) {
                const int n = static_cast<int>(std::clamp<int64_t>(need, 0, kFeedMax));
                if (n > 0)
                    Feed(_r, _source, in.data(), n);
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
    void Discard(Resampler& _r, Source& _source, int64_t _frames) {
        for (; _frames > 0; _frames -= kOutChunk)
            Produce(_r, _source, scratch.data(), static_cast<int>(std::min<int64_t>(_frames, kOutChunk)));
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
    std::vector<float> in = std::vector<float>(2 * static_cast<size_t>(kFeedMax), 0.0f);
    std::vector<float> scratch = std::vector<float>(2 * static_cast<size_t>(kOutChunk), 0.0f);
};

// soxr's fixed-ratio engine for one ratio p / q (input frames per output frame, in lowest terms).
// Output frame j (counted since the state was made) hears input frame j p / q.
class Resampler::FixedState {
public:
    ~FixedState() { soxr_delete(soxr); }

    double step() const { return static_cast<double>(inRate) / outRate; }
    // The run's input frame heard in the next output frame.
    double Heard() const { return static_cast<double>((made - landed) * p) / static_cast<double>(q); }
    // Input frames handed to soxr that no output has heard yet.
    double Ahead() const { return static_cast<double>(fed) - static_cast<double>(made * p) / q; }

    // _in and _out hold `channels` samples a frame.
    size_t Process(const float* _in, int _frames, float* _out, int _want) {
        size_t got = 0;
        soxr_process(soxr, _in, static_cast<size_t>(_frames), nullptr, _out, static_cast<size_t>(_want),
                     &got);
        fed += _frames;
        made += static_cast<int64_t>(got);
        return got;
    }
    // _frames output frames into _out: what soxr holds first, then input in the pieces rendering
    // always uses (the sizes its buffers were grown for): silence still owed, then the source.
    // _fill gives stereo frames. A one-channel state takes their left channel and writes its
    // output to the start of _out, which is then spread to both channels from the end back.
    template <typename Fill>
    bool ProduceWith(Fill&& _fill, float* _out, int _frames) {
        bool ok = true;
        for (int got = 0; got < _frames;) {
            size_t n = Process(in.data(), 0, _out + channels * got, _frames - got);
            if (n == 0) {
                _fill(in.data(), kFeedMax);
                if (channels == 1)
                    for (int i = 1; i < kFeedMax; ++i)
                        in[static_cast<size_t>(i)] = in[2 * static_cast<size_t>(i)];
                n = Process(in.data(), kFeedMax, _out + channels * got, _frames - got);
                if (n == 0 && soxr_error(soxr)) {
                    std::fill(_out + channels * got, _out + channels * _frames, 0.0f);
                    ok = false;
                    break;
                }
            }
            got += static_cast<int>(n);
        }
        if (channels == 1)
            for (int i = _frames; i-- > 0;) _out[2 * i] = _out[2 * i + 1] = _out[i];
        return ok;
    }
    void Produce(Resampler& _r, Source& _source, float* _out, int _frames) {
        ProduceWith(
            [&](float* _stereo, int _n) {
                const int quiet = static_cast<int>(std::min<int64_t>(silenceLeft, _n));
                std::fill(_stereo, _stereo + 2 * quiet, 0.0f);
                silenceLeft -= quiet;
                if (quiet < _n)
                    _r.Take(_source, _stereo + 2 * quiet, _n - quiet);
            },
            _out, _frames);
    }

    soxr_t soxr = nullptr;
    int inRate = 0, outRate = 0;
    int channels = 2;
    int64_t p = 1, q = 1;
    double delay = 0.0;  // measured: how far output j lags input j p / q
    int64_t flush = 0;   // silence after old sound before the first input frame that is heard clean
    int64_t fed = 0;     // input frames handed to soxr since the state was made
    int64_t made = 0;    // output frames taken from it since then
    int64_t landed = 0;  // the output frame that heard the run's input frame 0
    int64_t silenceLeft = 0;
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

// The same for a fixed-ratio state, which has one chain of stages: large pieces in and out. Then
// what the audio thread relies on is measured: how much input soxr holds ahead of what it gives
// when fed as rendering feeds it, and where and for how long a lone impulse comes out.
bool GrowAndMeasure(Resampler::FixedState& _f, double& _ahead) {
    constexpr int kPiece = 4096;
    const auto ch = static_cast<size_t>(_f.channels);
    std::vector<float> silence(2 * kPiece, 0.0f), out(2 * 8192);
    for (int i = 0; i < 8; ++i) {
        _f.Process(silence.data(), kPiece, out.data(), 8192);
        while (_f.Process(silence.data(), 0, out.data(), 8192) > 0) {
        }
    }
    const auto quiet = [](float* _stereo, int _n) { std::fill(_stereo, _stereo + 2 * _n, 0.0f); };
    _ahead = 0.0;
    const int sizes[] = {1, 17, 256, 480, 1024, 333, 64};
    for (int i = 0; i < 700; ++i) {
        if (!_f.ProduceWith(quiet, out.data(), sizes[i % 7]))
            return false;
        _ahead = std::max(_ahead, _f.Ahead());
    }
    // An impulse on a frame that an output frame hears exactly, so that its response is sampled
    // symmetrically about that frame: its centre of gravity is the engine's delay.
    const int64_t at = (_f.fed + 2 * kPiece + _f.p - 1) / _f.p * _f.p;
    const int64_t heardAt = at / _f.p * _f.q;
    std::vector<float> pulse(2 * kPiece, 0.0f);
    int64_t fed = _f.fed;
    double sum = 0.0, moment = 0.0, peak = 0.0;
    std::vector<std::pair<int64_t, double>> response;
    while (_f.made < heardAt + 8 * kPiece) {
        const int64_t first = _f.made;
        size_t n = _f.Process(silence.data(), 0, out.data(), 8192);
        if (n == 0) {
            std::fill(pulse.begin(), pulse.end(), 0.0f);
            if (at >= fed && at < fed + kPiece)
                std::fill_n(pulse.begin() + static_cast<std::ptrdiff_t>(ch * static_cast<size_t>(at - fed)),
                            ch, 1.0f);
            fed += kPiece;
            n = _f.Process(pulse.data(), kPiece, out.data(), 8192);
        }
        for (size_t i = 0; i < n; ++i) {
            const double y = out[ch * i];
            if (y == 0.0)
                continue;
            const double t = static_cast<double>((first + static_cast<int64_t>(i)) * _f.p) / _f.q;
            response.emplace_back(first + static_cast<int64_t>(i), y);
            sum += y;
            moment += y * t;
            peak = std::max(peak, std::abs(y));
        }
        if (soxr_error(_f.soxr))
            return false;
    }
    if (!(sum > 0.0))
        return false;
    _f.delay = moment / sum - static_cast<double>(at);
    // Old sound counts as gone once what is left of it is 100 dB under a full-scale impulse's peak.
    double reach = 0.0;
    for (const auto& [j, y] : response)
        if (std::abs(y) > 1e-5 * peak)
            reach = std::max(reach, std::abs(static_cast<double>(j * _f.p) / _f.q - static_cast<double>(at)));
    _f.flush = static_cast<int64_t>(std::ceil(reach)) + 4;
    return true;
}

}  // namespace

void Resampler::StateDeleter::operator()(State* _state) const {
    delete _state;
}

void Resampler::StateDeleter::operator()(FixedState* _state) const {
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

bool Resampler::FixedRatioTaken(int _inRate, int _outRate) {
    if (_inRate <= 0 || _outRate <= 0 || _inRate == _outRate)
        return false;
    const int64_t g = std::gcd(_inRate, _outRate);
    return _inRate / g <= kMaxFixedNumerator && static_cast<double>(_inRate) / _outRate <= kMaxFixedStep;
}

Resampler::FixedPtr Resampler::MakeFixedState(int _inRate, int _outRate, bool _mono) {
    if (!FixedRatioTaken(_inRate, _outRate))
        return nullptr;
    ++statesMade;
    soxr_error_t error = nullptr;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_t s = soxr_create(_inRate, _outRate, _mono ? 1 : 2, &error, &io, &quality, nullptr);
    if (error) {
        Log::Error("Resampler: soxr made no state for {} Hz to {} Hz ({})", _inRate, _outRate, error);
        soxr_delete(s);
        return nullptr;
    }
    FixedPtr f(new FixedState);
    f->soxr = s;
    f->inRate = _inRate;
    f->outRate = _outRate;
    f->channels = _mono ? 1 : 2;
    const int64_t g = std::gcd(_inRate, _outRate);
    f->p = _inRate / g;
    f->q = _outRate / g;
    double ahead = 0.0;
    FlushDenormals flush;
    const bool measured = GrowAndMeasure(*f, ahead);
    // A switch to the variable-rate engine feeds again, from the ring, the history before the
    // point heard, the input soxr holds beyond it and the crossfade's input.
    const double kept = ahead + kHistory + kFadeFrames * f->step() + kFeedMax + 64;
    // soxr drops its filters' delay from the start of what it gives, so output j should hear
    // input j p / q exactly; the measure (about 1e-4 frames of rounding off that) checks it. A
    // state that is off by more would make the time published wrong, and is not used.
    if (!measured || kept > kRing || std::abs(f->delay) > kDelayTolerance) {
        Log::Error("Resampler: soxr's state for {} Hz to {} Hz is not usable (delay {}, {} frames ahead)",
                   _inRate, _outRate, f->delay, ahead);
        return nullptr;
    }
    return f;
}

int Resampler::FixedInRate(const FixedState& _state) {
    return _state.inRate;
}

bool Resampler::FixedMono(const FixedState& _state) {
    return _state.channels == 1;
}

int64_t Resampler::StatesMadeOnThisThread() {
    return statesMade;
}

Resampler::Resampler()
    : ring(new float[2 * static_cast<size_t>(kRing)]()),
      faded(new float[2 * static_cast<size_t>(kFadeFrames)]()) {}

Resampler::Resampler(StatePtr _state, FixedPtr _fixed) : Resampler() {
    state = std::move(_state);
    fixed = std::move(_fixed);
}

void Resampler::Attach(StatePtr _state) {
    state = std::move(_state);
}

Resampler::StatePtr Resampler::Detach() {
    Reset();
    return std::move(state);
}

Resampler::FixedPtr Resampler::DetachFixed() {
    Reset();
    return std::move(fixed);
}

void Resampler::Reset() {
    restart = true;
    mode = Mode::Copy;
    pulled = 0;
    silentAt = 0.0;
    fadeLeft = 0;
}

double Resampler::fixedStep() const {
    return fixed ? fixed->step() : 0.0;
}

void Resampler::Take(Source& _source, float* _stereo, int _frames) {
    _source.Pull(_stereo, _frames);
    const int skip = std::max(0, _frames - kRing);
    for (int i = skip; i < _frames;) {
        const auto at = static_cast<size_t>((pulled + i) & (kRing - 1));
        const int n = std::min(_frames - i, kRing - static_cast<int>(at));
        std::memcpy(ring.get() + 2 * at, _stereo + 2 * i, sizeof(float) * 2 * static_cast<size_t>(n));
        i += n;
    }
    pulled += _frames;
}

const float* Resampler::Remembered(int64_t _frame) const {
    static const float silence[2] = {0.0f, 0.0f};
    if (_frame < 0 || _frame >= pulled || _frame < pulled - kRing)
        return silence;
    return ring.get() + 2 * static_cast<size_t>(_frame & (kRing - 1));
}

double Resampler::Position() const {
    if (restart)
        return 0.0;
    switch (mode) {
        case Mode::Copy:
            return static_cast<double>(pulled);
        case Mode::Fixed:
            return std::max(0.0, fixed->Heard());
        case Mode::Silent:
            return silentAt;
        case Mode::Soxr:
            break;
    }
    return std::max(0.0, state->Heard() - static_cast<double>(state->origin));
}

// The new sound starts on an input frame that an output frame hears exactly, once enough silence
// has followed the old sound; the output up to that frame is dropped.
void Resampler::BeginFixed(Source& _source) {
    FixedState& f = *fixed;
    const int64_t start = (f.fed + f.flush + f.p - 1) / f.p * f.p;
    f.silenceLeft = start - f.fed;
    f.landed = start / f.p * f.q;
    while (f.made < f.landed)
        f.Produce(*this, _source, f.scratch.data(),
                  static_cast<int>(std::min<int64_t>(f.landed - f.made, kOutChunk)));
}

// Lands soxr's next output frame exactly on the run's input position _land: silence, the history
// before that point and what was pulled after it (none after a reset), then the source from
// there on are fed while the output is dropped. The first part runs at a step chosen so that the
// read point, less soxr's delay, ends on that position; the last frames run at _settle, the step
// the sound goes on at (the old path's step while it crossfades into soxr).
void Resampler::BeginSoxr(Source& _source, double _settle, double _land, bool _withHistory) {
    FlushDenormals flush;
    State& s = *state;
    const auto first = static_cast<int64_t>(std::floor(_land));
    const double fraction = _land - static_cast<double>(first);
    const int64_t history = _withHistory ? kHistory : 0;
    // How far the read point moves besides the first part's frames at the chosen step: the first
    // of them still at the old step, and the settling frames.
    const double rest = s.motion.ratio + (kSettleFrames - 1 - kDelay) * _settle;
    const double nominal = std::clamp(_settle, 0.5, kMaxStep);
    const int64_t at = std::max<int64_t>(
        s.fed + history, static_cast<int64_t>(std::ceil(s.x + rest + kFlushFrames * nominal)));
    const double span = static_cast<double>(at) + fraction - s.x - rest;
    const auto frames = std::max<int64_t>(1, static_cast<int64_t>(std::floor(span / nominal)));
    s.silenceLeft = at - history - s.fed;
    s.historyAt = first - history;
    s.historyLeft = history + (pulled - first);
    s.ForceStep(span / static_cast<double>(frames));
    s.Discard(*this, _source, frames);
    s.ForceStep(_settle);
    s.Discard(*this, _source, kSettleFrames);
    s.origin = at - first;
}

// From the copy or the fixed engine: what the old path gives over the crossfade is made first,
// then soxr lands on the position that was heard and comes in under it.
void Resampler::SwitchToSoxr(Source& _source) {
    const double land = Position();
    double settle = 1.0;
    if (mode == Mode::Fixed) {
        settle = fixed->step();
        fixed->Produce(*this, _source, faded.get(), kFadeFrames);
    } else {
        Take(_source, faded.get(), kFadeFrames);
    }
    BeginSoxr(_source, settle, land, true);
    fadeLeft = kFadeFrames;
    mode = Mode::Soxr;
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
        } else if (fixed && _step == fixed->step()) {
            BeginFixed(_source);
            mode = Mode::Fixed;
        } else if (state) {
            BeginSoxr(_source, _step, 0.0, false);
            mode = Mode::Soxr;
        } else {
            mode = Mode::Silent;
        }
    } else if ((mode == Mode::Copy && _step != 1.0) || (mode == Mode::Fixed && _step != fixed->step())) {
        if (state) {
            SwitchToSoxr(_source);
        } else {
            silentAt = Position();
            mode = Mode::Silent;
        }
    }
    switch (mode) {
        case Mode::Copy:
            Take(_source, _out, _frames);
            return;
        case Mode::Fixed:
            fixed->Produce(*this, _source, _out, _frames);
            return;
        case Mode::Silent:
            std::fill(_out, _out + 2 * _frames, 0.0f);
            silentAt += _step * _frames;
            return;
        case Mode::Soxr:
            break;
    }
    FlushDenormals flush;
    State& s = *state;
    int done = 0;
    if (fadeLeft > 0) {
        // soxr at the old step comes in under what the old path gave.
        done = std::min(_frames, fadeLeft);
        s.Produce(*this, _source, _out, done);
        for (int i = 0; i < done; ++i) {
            const int k = kFadeFrames - fadeLeft + i;
            const auto w =
                static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (k + 0.5) / kFadeFrames));
            const float* old = faded.get() + 2 * k;
            _out[2 * i] = old[0] + (_out[2 * i] - old[0]) * w;
            _out[2 * i + 1] = old[1] + (_out[2 * i + 1] - old[1]) * w;
        }
        fadeLeft -= done;
    }
    if (done < _frames) {
        s.SetStep(_step, kGlideFrames);
        s.Produce(*this, _source, _out + 2 * done, _frames - done);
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
        return atSteady(_step);  // copied, silent, or in either soxr engine already at _step
    switch (mode) {
        case Mode::Silent:
            return atSteady(_step);
        case Mode::Copy:
            if (_step == 1.0 || !state)
                return atSteady(_step);
            fade = kFadeFrames;  // the switch to soxr that the next render makes
            break;
        case Mode::Fixed:
            if (_step == fixed->step() || !state)
                return atSteady(_step);
            m.ratio = m.target = fixed->step();
            fade = kFadeFrames;
            break;
        case Mode::Soxr:
            m = state->motion;
            fade = fadeLeft;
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
