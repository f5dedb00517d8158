#pragma once
// Changes a voice's rate on the fly: the clip's own rate times the source's pitch, read out at the
// mixer rate. A voice at exactly the mixer rate and pitch 1 is copied sample for sample. A voice
// whose step has not changed since it (re)started goes through libsoxr's fixed-ratio engine, made
// for that one ratio: as clean as soxr gets and seven times cheaper than its variable-rate engine,
// which takes over once the pitch moves (its ratio glides to a new step over a few milliseconds)
// and keeps the voice until its next reset.
//
// Threads and memory. soxr allocates when a state is made and frees and rebuilds it on
// soxr_clear; a fresh state also grows its buffers during its first fraction of a second of
// sound. The audio thread must not allocate, so it neither makes nor clears a state: the game
// thread makes one (MakeState, MakeFixedState), runs it until every buffer has grown past what
// rendering will ask for, and hands it to the voice with a command (or with the voice itself).
// From then on a reset (seek, stop, loop change, natural end, restart) never starts a new state:
// the next render feeds the same state silence until the old sound has left its filters, then the
// new sound, and drops what it gives meanwhile. A voice that has no state for its step plays
// silence, its time moving on at that step, so that it still ends when it should.
//
// Position. Position() is the input frame heard in the next output frame, to a small fraction of
// a frame, and a reset lands the first output exactly on input frame 0. soxr's variable-rate mode
// reports no real delay (soxr_delay gives a constant), so its state follows soxr's read position
// itself and takes the measured delay off. The fixed-ratio engine hears input frame j x step in
// output frame j, counted from its making; a reset starts the new sound on an input frame that
// some output frame hears exactly (a multiple of the ratio's numerator), so only ratios of small
// whole numbers (every common clip rate against 48000 Hz) use it; its own delay is measured when
// it is made rather than taken from soxr_delay. The switch from the fixed engine (or the copy) to
// the variable-rate one lands the latter on the position heard, feeds it the input from a little
// before that point again, and crossfades over 256 frames at the old step before the glide.
#include <cstdint>
#include <memory>

namespace fb {

class Resampler {
public:
    // Where the input comes from: must fill all _frames stereo frames (zeros past the end).
    class Source {
    public:
        virtual void Pull(float* _stereo, int _frames) = 0;

    protected:
        ~Source() = default;
    };

    static constexpr double kMaxStep = 4.0;  // input frames per output frame

    // One soxr state with its bookkeeping; moves between voices (the mixer keeps spare ones).
    class State;       // variable rate
    class FixedState;  // one ratio
    struct StateDeleter {
        void operator()(State* _state) const;
        void operator()(FixedState* _state) const;
    };
    using StatePtr = std::unique_ptr<State, StateDeleter>;
    using FixedPtr = std::unique_ptr<FixedState, StateDeleter>;
    // Game thread: a state grown to its working size (a few milliseconds of work). Null, with an
    // error logged, when soxr cannot make one.
    static StatePtr MakeState();
    // Game thread: a fixed-ratio state from _inRate to _outRate, grown and measured. Null for a
    // ratio it does not take (see FixedRatioTaken), or with an error logged when soxr fails. A
    // one-channel state (_mono, for a mono clip, whose two channels are the same) does the work
    // once, in a third of the time, and gives it on both channels.
    static FixedPtr MakeFixedState(int _inRate, int _outRate, bool _mono = false);
    // Whether a fixed-ratio state is made for this conversion: a ratio of small whole numbers, at
    // most 2 input frames per output frame, not 1.
    static bool FixedRatioTaken(int _inRate, int _outRate);
    static int FixedInRate(const FixedState& _state);
    static bool FixedMono(const FixedState& _state);
    // States of either kind made so far by the calling thread: lets tests check that rendering
    // makes none.
    static int64_t StatesMadeOnThisThread();

    Resampler();
    explicit Resampler(StatePtr _state, FixedPtr _fixed = nullptr);
    // The rendering thread takes a state handed over by the game thread; the next change of step
    // (or the next reset) starts using it.
    void Attach(StatePtr _state);
    // The same for a fixed-ratio state, taken before the voice first plays.
    void AttachFixed(FixedPtr _fixed) { fixed = std::move(_fixed); }
    // The game thread takes the states back once the rendering thread has let go of the voice.
    StatePtr Detach();
    FixedPtr DetachFixed();
    bool canResample() const { return state != nullptr; }
    bool hasFixed() const { return fixed != nullptr; }

    // Forget the history: the next input frame pulled is the one heard at output position 0.
    void Reset();
    // Writes _frames stereo frames to _out, consuming input at _step frames per output frame.
    void Render(Source& _source, float* _out, int _frames, double _step);
    // The input frame (whole and fraction, counted since Reset) heard in the next output frame.
    double Position() const;
    // How many output frames rendered at _step take Position() _input frames further on, counting
    // the glide of a change of step; _limit + 1 stands for "more than _limit".
    int FramesUntil(double _input, double _step, int _limit) const;

private:
    enum class Mode { Copy, Fixed, Soxr, Silent };

    // The source's next frames, also kept in the ring for a later switch to the variable-rate
    // state.
    void Take(Source& _source, float* _stereo, int _frames);
    const float* Remembered(int64_t _frame) const;
    void BeginFixed(Source& _source);
    void BeginSoxr(Source& _source, double _settle, double _land, bool _withHistory);
    void SwitchToSoxr(Source& _source);
    double fixedStep() const;

    StatePtr state;
    FixedPtr fixed;
    Mode mode = Mode::Copy;
    bool restart = true;  // reset, the mode not chosen yet
    int64_t pulled = 0;   // input frames taken from the source since the reset
    double silentAt = 0.0;
    int fadeLeft = 0;                // output frames of the crossfade into soxr still to come
    std::unique_ptr<float[]> ring;   // the last input frames pulled, by frame number
    std::unique_ptr<float[]> faded;  // what the old path gives over the crossfade
};

}  // namespace fb
