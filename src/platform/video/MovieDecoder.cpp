/*
 * Turns an encoded movie into timed RGBA frames and stereo sound, with a worker thread producing
 * and the game thread consuming. Open resets the state and starts the worker, which binds FFmpeg
 * at run time, lets OpenFile set up the demuxer, codecs and converters in Impl, and then stays in
 * Run until the data ends or a stop is asked for. Pictures cross over in a queue under queueLock,
 * sound through audioOut, progress through atomics, and log lines through a list that
 * FlushMessages empties. Close joins the worker before it destroys Impl, so the FFmpeg objects
 * never lose their user in mid-call.
 */
#include "platform/video/MovieDecoder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/audio/LivePcm.h"
#include "platform/audio/MixerFormat.h"
#include "platform/device/Log.h"

namespace fb {
namespace {

// FFmpeg is loaded with the first movie, on its decoder's thread, rather than with the program:
// its libraries and the hundred others they bring (encoders, network protocols, subtitle and
// picture formats) cost megabytes of memory and part of the start-up of every run, most of which
// never show a movie.
#define FB_FFMPEG_FUNCTIONS(X)                \
    X(avutil, av_strerror)                    \
    X(avutil, av_log_set_level)               \
    X(avutil, av_malloc)                      \
    X(avutil, av_freep)                       \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(swresample, swr_alloc_set_opts2)        \
    X(swresample, swr_init)                   \
    X(swresample, swr_free)                   \
    X(swresample, swr_get_out_samples)        \
    X(swresample, swr_convert)                \
    X(swscale, sws_getCachedContext)          \
    X(swscale, sws_scale)                     \
    X(swscale, sws_freeContext)               \
    X(avcodec, avcodec_find_decoder)          \
    X(avcodec, avcodec_get_name)              \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_send_packet)           \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avformat, avformat_alloc_context)       \
    X(avformat, avio_alloc_context)           \
    X(avformat, avio_context_free)            \
    X(avformat, avformat_open_input)          \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, avformat_close_input)         \
    X(avformat, av_find_best_stream)          \
    X(avformat, av_read_frame)

// One pointer per entry of the list above, each with the exact signature from FFmpeg's headers, so
// calls through it are type-checked like direct ones. The :: is needed because the member has the
// same name as the function.
struct Ffmpeg {
#define FB_DECLARE(_lib, _fn) decltype(&::_fn) _fn = nullptr;
    FB_FFMPEG_FUNCTIONS(FB_DECLARE)
#undef FB_DECLARE
    std::string error;  // why it could not be loaded; empty when it was
};

// Two steps, so that a macro argument is expanded before it becomes text: FB_STR2 alone would give
// the name LIBAVUTIL_VERSION_MAJOR instead of its number.
#define FB_STR2(_x) #_x
#define FB_STR(_x) FB_STR2(_x)

// The libraries by the names of the versions the code was built against, dependencies first.
Ffmpeg Load() {
    Ffmpeg f;
    struct Lib {
        const char* id;
        const char* soname;
        void* handle = nullptr;
    };
    Lib libs[] = {{"avutil", "libavutil.so." FB_STR(LIBAVUTIL_VERSION_MAJOR)},
                  {"swresample", "libswresample.so." FB_STR(LIBSWRESAMPLE_VERSION_MAJOR)},
                  {"swscale", "libswscale.so." FB_STR(LIBSWSCALE_VERSION_MAJOR)},
                  {"avcodec", "libavcodec.so." FB_STR(LIBAVCODEC_VERSION_MAJOR)},
                  {"avformat", "libavformat.so." FB_STR(LIBAVFORMAT_VERSION_MAJOR)}};
    for (Lib& l : libs) {
        // RTLD_NOW binds the library's symbols here, so an unresolved one shows up as a load error
        // and not in the middle of a movie.
        l.handle = dlopen(l.soname, RTLD_NOW | RTLD_LOCAL);
        if (!l.handle) {
            const char* e = dlerror();
            f.error = e ? e : l.soname;
            return f;
        }
    }
    auto handle = [&](const char* _id) {
        for (Lib& l : libs)
            if (std::strcmp(l.id, _id) == 0)
                return l.handle;
        return static_cast<void*>(nullptr);
    };
// Looks a function up by its own name in the library it is listed under. The first one missing
// sets the error and later ones leave it, so the message names the first gap.
#define FB_RESOLVE(_lib, _fn)                                               \
    f._fn = reinterpret_cast<decltype(&::_fn)>(dlsym(handle(#_lib), #_fn)); \
    if (!f._fn && f.error.empty())                                          \
        f.error = std::string(#_fn) + " is missing from lib" #_lib;
    FB_FFMPEG_FUNCTIONS(FB_RESOLVE)
#undef FB_RESOLVE
    return f;
}

// Loaded once, and kept for the rest of the run (FFmpeg is not made to be unloaded).
const Ffmpeg& Ff() {
    // A local static is initialised once even if two decoder threads arrive together; the second
    // waits for the first. A failed load is kept as well, so later movies get the same error
    // without a new attempt.
    static const Ffmpeg api = Load();
    return api;
}

// Needs a loaded FFmpeg, since it calls through the table itself; the worker checks the load error
// before anything can lead here.
std::string ErrorText(int _err) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(_err, buf, sizeof buf);
    return buf;
}

// An encoded file in memory, read through FFmpeg's I/O callbacks.
struct MemoryFile {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    int64_t pos = 0;

    // Copies what is left, up to the size asked for: with 100 bytes, pos 90 and a request for 64,
    // it gives 10. The next call finds nothing left and returns AVERROR_EOF, which is how FFmpeg
    // expects the end to be told, not as 0.
    static int Read(void* _opaque, uint8_t* _buf, int _size) {
        auto* m = static_cast<MemoryFile*>(_opaque);
        const int64_t left = static_cast<int64_t>(m->bytes->size()) - m->pos;
        const int n = static_cast<int>(std::min<int64_t>(left, _size));
        if (n <= 0)
            return AVERROR_EOF;
        std::memcpy(_buf, m->bytes->data() + m->pos, static_cast<size_t>(n));
        m->pos += n;
        return n;
    }
    static int64_t Seek(void* _opaque, int64_t _offset, int _whence) {
        auto* m = static_cast<MemoryFile*>(_opaque);
        const auto size = static_cast<int64_t>(m->bytes->size());
        // FFmpeg asks for the total size through the seek callback too; the position must not move
        // then.
        if (_whence & AVSEEK_SIZE)
            return size;
        int64_t to = 0;
        // The force flag is a hint that may be combined with the origin, so it is masked off
        // before the comparison.
        switch (_whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                to = _offset;
                break;
            case SEEK_CUR:
                to = m->pos + _offset;
                break;
            case SEEK_END:
                to = size + _offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // The position just past the last byte is allowed, and reading there gives the end of
        // file. In a file of 1000 bytes, SEEK_END with -100 leads to 900, while SEEK_SET to 1001
        // is refused and leaves pos as it was.
        if (to < 0 || to > size)
            return AVERROR(EINVAL);
        m->pos = to;
        return to;
    }
};

constexpr int kIoBufferSize = 1 << 16;
// Decoding errors in a row after which a stream is taken as broken.
constexpr int kMaxErrorsInARow = 8;

}  // namespace

// What one open movie needs from FFmpeg. The worker creates it in OpenFile and works on it until
// it returns; Close destroys it after the join. FFmpeg holds the address of memory, so an Impl
// must stay where it was allocated.
struct MovieDecoder::Impl {
    MemoryFile memory;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    // Seconds per timestamp tick of the picture track.
    double videoTimeBase = 0;
    double startTime = 0;  // the container's first timestamp, taken as 0
    // Stands when the file gives no average frame rate: 0.04 s a picture.
    double frameDuration = 1.0 / 25.0;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // Interleaved stereo floats, kept between calls so that the buffer is not allocated anew for
    // each piece of sound.
    std::vector<float> audioScratch;
    // Stereo frames converted so far; divided by the mixer rate, it tells how far the sound
    // reaches.
    int64_t audioFramesOut = 0;

    // Also runs for a movie that failed half way through opening, so members may still be null.
    // The format goes before the I/O context it reads through, and memory outlives both, because
    // members are destroyed after this body.
    ~Impl() {
        Ff().sws_freeContext(scaler);
        Ff().swr_free(&resampler);
        Ff().avcodec_free_context(&video);
        Ff().avcodec_free_context(&audio);
        if (format)
            Ff().avformat_close_input(&format);
        if (io) {
            // The buffer is freed through the context, not through the pointer first handed over,
            // because FFmpeg may have replaced it meanwhile. Freeing the context does not free the
            // buffer.
            Ff().av_freep(&io->buffer);
            Ff().avio_context_free(&io);
        }
    }

    // Returns an opened decoder that the caller owns, or null with the reason in _why.
    AVCodecContext* OpenCodec(int _stream, std::string& _why) {
        const AVCodecParameters* par = format->streams[_stream]->codecpar;
        const AVCodec* codec = Ff().avcodec_find_decoder(par->codec_id);
        if (!codec) {
            _why = std::string("no decoder for ") + Ff().avcodec_get_name(par->codec_id);
            return nullptr;
        }
        AVCodecContext* ctx = Ff().avcodec_alloc_context3(codec);
        int err = Ff().avcodec_parameters_to_context(ctx, par);
        if (err >= 0) {
            // One decoding thread per movie: the game thread and the mixer need the other cores.
            ctx->thread_count = 1;
            err = Ff().avcodec_open2(ctx, codec, nullptr);
        }
        if (err < 0) {
            _why = "cannot open the " + std::string(codec->name) + " decoder: " + ErrorText(err);
            // This also sets ctx to null, so the return below reports the failure.
            Ff().avcodec_free_context(&ctx);
        }
        return ctx;
    }
};

MovieDecoder::MovieDecoder() = default;

MovieDecoder::~MovieDecoder() {
    Close();
}

// Can be called with nothing open. The join comes before the rest because the worker uses impl and
// may still add messages; the flush then catches its last lines while name is still that of this
// movie.
void MovieDecoder::Close() {
    stopRequested.store(true);
    queueSpace.notify_all();
    if (worker.joinable())
        worker.join();
    FlushMessages();
    impl.reset();
    {
        std::lock_guard<std::mutex> lock(queueLock);
        queue.clear();
    }
}

void MovieDecoder::Fail(const std::string& _why) {
    Report(_why);
    // Set before isFinished, so a reader that sees the movie finished also sees that it failed.
    hasFailed.store(true, std::memory_order_release);
    isFinished.store(true, std::memory_order_release);
}

// Once Close has returned there is no worker, so the plain fields can be reset without a lock. The
// thread must start last, since it reads source and writes these fields.
bool MovieDecoder::Open(const VideoClip& _clip) {
    Close();
    stopRequested.store(false);
    hasFailed.store(false);
    isFinished.store(false);
    lastEnd.store(0.0);
    videoDecodedTo.store(0.0);
    audioDecodedTo.store(0.0);
    audioOut.reset();
    duration = 0;
    videoW = videoH = 0;
    dropped = 0;
    // Set before the check below, because FlushMessages puts it into the log line.
    name = _clip.name;
    isOpened.store(false);
    if (!_clip.valid()) {
        Fail("no movie data");
        FlushMessages();
        return false;
    }
    // The worker reads this copy, so the caller's clip may go away as soon as Open returns.
    source = _clip;
    worker = std::thread([this] {
        // Must come before any other use of the table: after a failed load its pointers may be
        // null.
        if (!Ff().error.empty()) {
            Fail("FFmpeg cannot be loaded: " + Ff().error);
            return;
        }
        // FFmpeg's own messages would go to stderr from the decoder's thread; ours say what matters.
        Ff().av_log_set_level(AV_LOG_FATAL);
        if (OpenFile()) {
            // The release store publishes the length, the size and audioOut, which OpenFile writes
            // as plain fields; opened() reads the flag with acquire before the getters touch them.
            // After a failure the flag stays false.
            isOpened.store(true, std::memory_order_release);
            Run();
        }
    });
    return true;
}

bool MovieDecoder::OpenFile() {
    const VideoClip& _clip = source;
    impl = std::make_unique<Impl>();
    Impl& m = *impl;
    m.format = Ff().avformat_alloc_context();
    if (_clip.bytes) {
        m.memory.bytes = _clip.bytes;
        auto* buffer = static_cast<uint8_t*>(Ff().av_malloc(kIoBufferSize));
        // The 0 makes the context read-only, hence the null where a write callback would go.
        m.io = Ff().avio_alloc_context(buffer, kIoBufferSize, 0, &m.memory, &MemoryFile::Read, nullptr,
                                       &MemoryFile::Seek);
        m.format->pb = m.io;
        // Tells FFmpeg that pb belongs to the caller, so closing the format leaves it to ~Impl.
        // For a clip on disk io stays null and FFmpeg opens the path itself.
        m.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    int err =
        Ff().avformat_open_input(&m.format, _clip.bytes ? nullptr : _clip.path.c_str(), nullptr, nullptr);
    if (err < 0) {
        m.format = nullptr;  // freed by the failed open
        Fail("not a movie that can be opened: " + ErrorText(err));
        return false;
    }
    err = Ff().avformat_find_stream_info(m.format, nullptr);
    if (err < 0) {
        Fail("cannot read its tracks: " + ErrorText(err));
        return false;
    }
    m.videoStream = Ff().av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m.videoStream < 0) {
        Fail("has no picture track");
        return false;
    }
    std::string why;
    m.video = m.OpenCodec(m.videoStream, why);
    if (!m.video) {
        Fail(why);
        return false;
    }
    const AVStream* vs = m.format->streams[m.videoStream];
    m.videoTimeBase = av_q2d(vs->time_base);
    // A rate of 30000/1001 gives about 0.0334 s; a zero rate would divide by zero, so the default
    // is kept.
    if (vs->avg_frame_rate.num > 0 && vs->avg_frame_rate.den > 0)
        m.frameDuration = 1.0 / av_q2d(vs->avg_frame_rate);
    // Container times count in units of 1/AV_TIME_BASE, that is microseconds: a start_time of
    // 1400000 becomes 1.4 s.
    if (m.format->start_time != AV_NOPTS_VALUE)
        m.startTime = static_cast<double>(m.format->start_time) / AV_TIME_BASE;
    videoW = m.video->width;
    videoH = m.video->height;
    if (videoW <= 0 || videoH <= 0) {
        Fail("has a picture track without a size");
        return false;
    }
    // An unknown length stays 0, which also turns off the check for a truncated file at the end of
    // Run.
    if (m.format->duration != AV_NOPTS_VALUE && m.format->duration > 0)
        duration = static_cast<double>(m.format->duration) / AV_TIME_BASE;

    // Passing the picture track asks for the sound that belongs with it. From here on trouble is
    // reported but not fatal: the movie plays without sound.
    m.audioStream = Ff().av_find_best_stream(m.format, AVMEDIA_TYPE_AUDIO, -1, m.videoStream, nullptr, 0);
    if (m.audioStream >= 0) {
        m.audio = m.OpenCodec(m.audioStream, why);
        if (m.audio) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            err = Ff().swr_alloc_set_opts2(&m.resampler, &stereo, AV_SAMPLE_FMT_FLT, kMixerRate,
                                           &m.audio->ch_layout, m.audio->sample_fmt, m.audio->sample_rate, 0,
                                           nullptr);
            if (err >= 0)
                err = Ff().swr_init(m.resampler);
            if (err < 0) {
                Report(fmt::format("its sound cannot be converted ({}); it plays silent", ErrorText(err)));
                // Both calls null their pointers, and a null m.audio makes the rest of the decoder
                // treat the movie as one without sound.
                Ff().avcodec_free_context(&m.audio);
                Ff().swr_free(&m.resampler);
            } else {
                audioOut = std::make_shared<LivePcm>();
            }
        } else {
            Report(why + "; it plays silent");
        }
    }
    // Tells the demuxer to drop the tracks that are not decoded, including a sound track whose
    // decoder could not be opened.
    for (unsigned i = 0; i < m.format->nb_streams; ++i)
        if (static_cast<int>(i) != m.videoStream && !(m.audio && static_cast<int>(i) == m.audioStream))
            m.format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

void MovieDecoder::Run() {
    Impl& m = *impl;
    AVPacket* packet = Ff().av_packet_alloc();
    AVFrame* frame = Ff().av_frame_alloc();
    int videoErrors = 0, audioErrors = 0;
    bool broken = false;
    double videoEnd = 0;

    // Converts one picture and queues it. With ticks of 1/90000 s and a start of 1.4 s, timestamp
    // 129600 is 1.44 s and becomes pts 0.04. A picture without a timestamp follows directly on the
    // end of the ones before, and times before the start become 0.
    auto pushPicture = [&](const AVFrame* _f) {
        const int64_t ts = _f->best_effort_timestamp != AV_NOPTS_VALUE ? _f->best_effort_timestamp : _f->pts;
        VideoFrame out;
        out.pts = ts != AV_NOPTS_VALUE
                      ? std::max(0.0, static_cast<double>(ts) * m.videoTimeBase - m.startTime)
                      : videoEnd;
        out.duration = m.frameDuration;
        out.width = _f->width;
        out.height = _f->height;
        // Returns the same scaler while size and pixel format stay the same, and replaces it when
        // they change within the stream.
        m.scaler = Ff().sws_getCachedContext(m.scaler, _f->width, _f->height,
                                             static_cast<AVPixelFormat>(_f->format), _f->width, _f->height,
                                             AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m.scaler)
            return;
        {
            std::lock_guard<std::mutex> lock(queueLock);
            if (!spare.empty()) {
                out.rgba = std::move(spare.back());
                spare.pop_back();
            }
        }
        // A reused buffer may have another size. Rows are packed without padding, four bytes a
        // pixel: 1920 by 1080 needs 8294400 bytes.
        out.rgba.resize(static_cast<size_t>(_f->width) * static_cast<size_t>(_f->height) * 4);
        uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {_f->width * 4, 0, 0, 0};
        // Done without the lock, so the game thread can take frames during the slow conversion.
        Ff().sws_scale(m.scaler, _f->data, _f->linesize, 0, _f->height, dst, dstStride);
        videoEnd = std::max(videoEnd, out.pts + out.duration);
        std::unique_lock<std::mutex> lock(queueLock);
        // A full queue holds up the whole worker, sound included, as both tracks are decoded on
        // this thread.
        queueSpace.wait(lock, [&] { return queue.size() < kMaxQueuedFrames || stopRequested.load(); });
        if (stopRequested.load())
            return;
        queue.push_back(std::move(out));
        lock.unlock();
        // Published after the push, so that a caller for whom CaughtUp turns true by this time
        // finds the picture already in the queue.
        videoDecodedTo.store(videoEnd, std::memory_order_release);
        lastEnd.store(std::max(videoEnd, audioDecodedTo.load()), std::memory_order_release);
    };
    // Converts sound to the mixer's format. Its time comes from the count of frames written, not
    // from timestamps, so kMixerRate frames make one second.
    auto pushSound = [&](const AVFrame* _f) {
        // An upper bound that includes samples the resampler still holds back; the real number is
        // what swr_convert returns.
        const int room = Ff().swr_get_out_samples(m.resampler, _f->nb_samples);
        if (room <= 0)
            return;
        m.audioScratch.resize(static_cast<size_t>(room) * 2);
        auto* out = reinterpret_cast<uint8_t*>(m.audioScratch.data());
        const int got = Ff().swr_convert(m.resampler, &out, room,
                                         const_cast<const uint8_t**>(_f->extended_data), _f->nb_samples);
        if (got <= 0)
            return;
        audioOut->Write(m.audioScratch.data(), got);
        m.audioFramesOut += got;
        const double to = static_cast<double>(m.audioFramesOut) / kMixerRate;
        audioDecodedTo.store(to, std::memory_order_release);
        lastEnd.store(std::max(videoEnd, to), std::memory_order_release);
    };
    // Sends a packet (null: the end) and takes every frame it gives; false once the stream is broken.
    auto decode = [&](AVCodecContext* _ctx, const AVPacket* _pkt, int& _errors, bool _isVideo) {
        int err = Ff().avcodec_send_packet(_ctx, _pkt);
        if (err < 0 && err != AVERROR_EOF && err != AVERROR(EAGAIN)) {
            // The first error of a row is logged, the others are counted. The eighth in a row
            // returns false and ends decoding; a good frame in between resets the count.
            if (++_errors == 1)
                Report(fmt::format("damaged {} data: {}", _isVideo ? "picture" : "sound", ErrorText(err)));
            return _errors < kMaxErrorsInARow;
        }
        // One packet may yield no frame or several, so frames are taken until the decoder asks for
        // more input (EAGAIN) or is drained (EOF).
        while (!stopRequested.load()) {
            err = Ff().avcodec_receive_frame(_ctx, frame);
            if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
                break;
            if (err < 0) {
                if (++_errors == 1)
                    Report(
                        fmt::format("damaged {} data: {}", _isVideo ? "picture" : "sound", ErrorText(err)));
                return _errors < kMaxErrorsInARow;
            }
            _errors = 0;
            if (_isVideo)
                pushPicture(frame);
            else
                pushSound(frame);
            Ff().av_frame_unref(frame);
        }
        return true;
    };

    while (!stopRequested.load()) {
        const int err = Ff().av_read_frame(m.format, packet);
        if (err < 0) {
            // A plain end of file is the normal way out; other read errors mark the data as
            // broken.
            if (err != AVERROR_EOF) {
                Report(fmt::format("the file breaks off: {}", ErrorText(err)));
                broken = true;
            }
            break;
        }
        bool ok = true;
        if (packet->stream_index == m.videoStream)
            ok = decode(m.video, packet, videoErrors, true);
        else if (m.audio && packet->stream_index == m.audioStream)
            ok = decode(m.audio, packet, audioErrors, false);
        Ff().av_packet_unref(packet);
        if (!ok) {
            broken = true;
            break;
        }
    }
    if (!stopRequested.load()) {
        // Decoders hold pictures back to put them in display order; the null packet makes them
        // give up the rest. This is done after a break too, so good pictures already read are
        // still shown.
        decode(m.video, nullptr, videoErrors, true);
        if (m.audio)
            decode(m.audio, nullptr, audioErrors, false);
    }
    const double end = std::max(videoEnd, audioDecodedTo.load());
    // Half a second of slack, because tracks seldom end exactly at the announced length: of 10 s,
    // an end at 9.6 passes and one at 9.4 is reported.
    if (!stopRequested.load() && duration > 0 && end + 0.5 < duration)
        Report(fmt::format("ends at {:.2f} s of the {:.2f} s it announces (truncated or damaged)", end,
                           duration));
    else if (broken && !stopRequested.load())
        Report(fmt::format("stops at {:.2f} s, where its good data ends", end));
    // Stored before isFinished, so that endTime() is final for whoever sees finished().
    lastEnd.store(end, std::memory_order_release);
    isFinished.store(true, std::memory_order_release);
    Ff().av_frame_free(&frame);
    Ff().av_packet_free(&packet);
}

void MovieDecoder::Report(std::string _line) {
    std::lock_guard<std::mutex> lock(messagesLock);
    messages.push_back(std::move(_line));
}

void MovieDecoder::FlushMessages() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(messagesLock);
        // Swapping keeps the lock short: the worker can go on reporting while the lines are being
        // written.
        lines.swap(messages);
    }
    for (auto& l : lines) Log::Error("Movie \"{}\": {}", name, l);
}

// With pictures at 0.00, 0.04, 0.08 and 0.12 and a time of 0.09, it returns 0.08, counts two as
// dropped and leaves 0.12 queued. When none is due, _out is not touched.
bool MovieDecoder::TakeFrameAt(double _time, VideoFrame& _out) {
    std::lock_guard<std::mutex> lock(queueLock);
    bool got = false;
    while (!queue.empty() && queue.front().pts <= _time) {
        if (got)
            ++dropped;
        _out = std::move(queue.front());
        queue.pop_front();
        got = true;
    }
    if (got)
        queueSpace.notify_one();
    return got;
}

void MovieDecoder::Recycle(std::vector<uint8_t> _buffer) {
    if (_buffer.capacity() == 0)
        return;
    std::lock_guard<std::mutex> lock(queueLock);
    // Two buffers are kept at most; a further one is freed on return, which bounds the memory
    // held.
    if (spare.size() < 2)
        spare.push_back(std::move(_buffer));
}

bool MovieDecoder::CaughtUp(double _time) const {
    if (finished() || failed())
        return true;
    if (!opened())
        return false;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        // The worker cannot get further until a frame is taken, so waiting for _time would never
        // end.
        if (queue.size() >= kMaxQueuedFrames)
            return true;
    }
    return videoDecodedTo.load() >= _time && (!audioOut || audioDecodedTo.load() >= _time);
}

}  // namespace fb
