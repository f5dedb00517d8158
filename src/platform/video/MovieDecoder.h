#pragma once
// Demuxes and decodes one movie on its own thread with FFmpeg: pictures become RGBA frames in a
// small bounded queue (the thread waits while it is full), the first audio track becomes stereo
// float at the mixer rate in a LivePcm ring. The game thread never waits for it: it takes the frame
// due at its time, dropping the late ones, and reads the published state.
//
// Opening happens on that thread too, so the game never waits even for the file's header. A file
// that cannot be opened or has no picture track fails (failed(), with a log line naming it); one that breaks
// off while decoding (truncated, damaged) ends where its good data ends: endTime() then says when, and the
// error is logged with the name.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoClip.h"

namespace fb {

class LivePcm;

struct VideoFrame {
    double pts = 0;       // seconds from the start
    double duration = 0;  // seconds it is shown for
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

class MovieDecoder {
public:
    static constexpr size_t kMaxQueuedFrames = 4;

    MovieDecoder();
    ~MovieDecoder();  // stops and joins the thread
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Starts opening and decoding on the decoder's thread. False (and a log line) only for a clip
    // without data; a file that turns out not to be playable fails a moment later (failed()).
    bool Open(const VideoClip& _clip);
    void Close();

    // The file is open: the length, size and tracks below are known (all 0 or null before).
    bool opened() const { return isOpened.load(std::memory_order_acquire); }
    double length() const { return opened() ? duration : 0; }  // from the container; 0 when it does not say
    int width() const { return opened() ? videoW : 0; }
    int height() const { return opened() ? videoH : 0; }
    bool hasAudio() const { return opened() && audioOut != nullptr; }
    const std::shared_ptr<LivePcm>& audio() const { return opened() ? audioOut : noAudio; }

    // --- game thread
    // The latest frame whose time has come (pts <= _time), or false when none has; older frames
    // in the queue are dropped.
    bool TakeFrameAt(double _time, VideoFrame& _out);
    // A picture buffer done with, for the next frames to be decoded into: a movie's frames are
    // megabytes each, better filled again than allocated (and faulted in) 25 times a second.
    void Recycle(std::vector<uint8_t> _buffer);
    bool failed() const { return hasFailed.load(std::memory_order_acquire); }
    // The decoder has reached the end of the data (or broke off); endTime() is then the end of
    // the last good picture or sound.
    bool finished() const { return isFinished.load(std::memory_order_acquire); }
    double endTime() const { return lastEnd.load(std::memory_order_acquire); }
    // Decoded picture and sound reach at least _time, or no more will come, or the queue is full:
    // what a test waits for before moving its fixed clock, so that nothing is late.
    bool CaughtUp(double _time) const;
    // Writes the log lines of the decoder's thread (the log belongs to the game thread); the player
    // calls it every frame, and closing does too.
    void FlushMessages();
    // Frames dropped as late so far.
    int64_t droppedFrames() const { return dropped; }

private:
    struct Impl;
    bool OpenFile();  // decoder thread
    void Run();
    void Fail(const std::string& _why);
    void Report(std::string _line);

    std::unique_ptr<Impl> impl;
    std::string name;
    std::thread worker;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> isOpened{false};
    std::atomic<bool> hasFailed{false};
    std::atomic<bool> isFinished{false};
    std::atomic<double> lastEnd{0.0};
    std::atomic<double> videoDecodedTo{0.0};
    std::atomic<double> audioDecodedTo{0.0};
    VideoClip source;
    std::shared_ptr<LivePcm> audioOut;
    std::shared_ptr<LivePcm> noAudio;
    double duration = 0;
    int videoW = 0, videoH = 0;
    int64_t dropped = 0;

    std::mutex messagesLock;
    std::vector<std::string> messages;

    mutable std::mutex queueLock;
    std::condition_variable queueSpace;
    std::deque<VideoFrame> queue;
    std::vector<std::vector<uint8_t>> spare;  // under queueLock
};

}  // namespace fb
