#pragma once
// Changes a voice's rate on the fly: the clip's own rate times the source's pitch, read out at the
// mixer rate. A voice at exactly the mixer rate and pitch 1 is copied sample for sample; any other
// step goes through libsoxr's variable-rate resampler, whose ratio glides to a new step over a few
// milliseconds.
//
// Threads and memory. soxr allocates when a state is made and frees and rebuilds it on
// soxr_clear; a fresh state also grows its buffers during its first fraction of a second of
// sound. The audio thread must not allocate, so it neither makes nor clears a state: the game
// thread makes one (MakeState), runs it until every buffer has grown past what rendering will ask
// for, and hands it to the voice with a command (or with the voice itself). From then on a reset
// (seek, stop, loop change, natural end, restart) never starts a new state: the next render feeds
// the same state silence until the old sound has left its filters, then the new sound, and drops
// what it gives meanwhile (Restart in Resampler.cpp). A voice that has no state yet, or whose state
// could not be made, plays the copy at step 1 and silence at any other step, its time moving on at
// that step, so that it still ends when it should.
//
// Position. soxr's variable-rate mode reports no real delay (soxr_delay gives a constant), so the
// state follows soxr's read position itself and the resampler's measured delay is taken off:
// Position() is the input frame heard in the next output frame, to a small fraction of a frame,
// and a reset lands the first output exactly on input frame 0.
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
    class State;
    struct StateDeleter {
        void operator()(State* _state) const;
    };
    using StatePtr = std::unique_ptr<State, StateDeleter>;
    // Game thread: a state grown to its working size (a few milliseconds of work). Null, with an
    // error logged, when soxr cannot make one.
    static StatePtr MakeState();
    // States made so far by the calling thread: lets tests check that rendering makes none.
    static int64_t StatesMadeOnThisThread();

    Resampler() = default;
    explicit Resampler(StatePtr _state);
    // The rendering thread takes a state handed over by the game thread; the next change of step
    // (or the next reset) starts using it.
    void Attach(StatePtr _state);
    // The game thread takes the state back once the rendering thread has let go of the voice.
    StatePtr Detach();
    bool canResample() const { return state != nullptr; }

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
    enum class Mode { Copy, Soxr, Silent };

    void CopyInto(Source& _source, float* _out, int _frames);
    void Begin(Source& _source, double _step, bool _withHistory);

    StatePtr state;
    Mode mode = Mode::Copy;
    bool restart = true;  // reset, the mode not chosen yet
    int64_t pulled = 0;   // input frames taken from the source since the reset
    double silentAt = 0.0;
};

}  // namespace fb
