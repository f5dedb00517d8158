#include "platform/video/MovieDecoder.h"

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

std::string ErrorText(int _err) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(_err, buf, sizeof buf);
    return buf;
}

// An encoded file in memory, read through FFmpeg's I/O callbacks.
struct MemoryFile {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    int64_t pos = 0;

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
        if (_whence & AVSEEK_SIZE)
            return size;
        int64_t to = 0;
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

struct MovieDecoder::Impl {
    MemoryFile memory;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    double videoTimeBase = 0;
    double startTime = 0;  // the container's first timestamp, taken as 0
    double frameDuration = 1.0 / 25.0;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    std::vector<float> audioScratch;
    int64_t audioFramesOut = 0;

    ~Impl() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format)
            avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    AVCodecContext* OpenCodec(int _stream, std::string& _why) {
        const AVCodecParameters* par = format->streams[_stream]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        if (!codec) {
            _why = std::string("no decoder for ") + avcodec_get_name(par->codec_id);
            return nullptr;
        }
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        int err = avcodec_parameters_to_context(ctx, par);
        if (err >= 0) {
            // One decoding thread per movie: the game thread and the mixer need the other cores.
            ctx->thread_count = 1;
            err = avcodec_open2(ctx, codec, nullptr);
        }
        if (err < 0) {
            _why = "cannot open the " + std::string(codec->name) + " decoder: " + ErrorText(err);
            avcodec_free_context(&ctx);
        }
        return ctx;
    }
};

MovieDecoder::MovieDecoder() = default;

MovieDecoder::~MovieDecoder() {
    Close();
}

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
    hasFailed.store(true, std::memory_order_release);
    isFinished.store(true, std::memory_order_release);
}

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
    name = _clip.name;
    isOpened.store(false);
    if (!_clip.valid()) {
        Fail("no movie data");
        FlushMessages();
        return false;
    }
    source = _clip;
    // FFmpeg's own messages would go to stderr from the decoder's thread; ours say what matters.
    av_log_set_level(AV_LOG_FATAL);
    worker = std::thread([this] {
        if (OpenFile()) {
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
    m.format = avformat_alloc_context();
    if (_clip.bytes) {
        m.memory.bytes = _clip.bytes;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
        m.io = avio_alloc_context(buffer, kIoBufferSize, 0, &m.memory, &MemoryFile::Read, nullptr,
                                  &MemoryFile::Seek);
        m.format->pb = m.io;
        m.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    int err = avformat_open_input(&m.format, _clip.bytes ? nullptr : _clip.path.c_str(), nullptr, nullptr);
    if (err < 0) {
        m.format = nullptr;  // freed by the failed open
        Fail("not a movie that can be opened: " + ErrorText(err));
        return false;
    }
    err = avformat_find_stream_info(m.format, nullptr);
    if (err < 0) {
        Fail("cannot read its tracks: " + ErrorText(err));
        return false;
    }
    m.videoStream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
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
    if (vs->avg_frame_rate.num > 0 && vs->avg_frame_rate.den > 0)
        m.frameDuration = 1.0 / av_q2d(vs->avg_frame_rate);
    if (m.format->start_time != AV_NOPTS_VALUE)
        m.startTime = static_cast<double>(m.format->start_time) / AV_TIME_BASE;
    videoW = m.video->width;
    videoH = m.video->height;
    if (videoW <= 0 || videoH <= 0) {
        Fail("has a picture track without a size");
        return false;
    }
    if (m.format->duration != AV_NOPTS_VALUE && m.format->duration > 0)
        duration = static_cast<double>(m.format->duration) / AV_TIME_BASE;

    m.audioStream = av_find_best_stream(m.format, AVMEDIA_TYPE_AUDIO, -1, m.videoStream, nullptr, 0);
    if (m.audioStream >= 0) {
        m.audio = m.OpenCodec(m.audioStream, why);
        if (m.audio) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            err =
                swr_alloc_set_opts2(&m.resampler, &stereo, AV_SAMPLE_FMT_FLT, kMixerRate, &m.audio->ch_layout,
                                    m.audio->sample_fmt, m.audio->sample_rate, 0, nullptr);
            if (err >= 0)
                err = swr_init(m.resampler);
            if (err < 0) {
                Report(fmt::format("its sound cannot be converted ({}); it plays silent", ErrorText(err)));
                avcodec_free_context(&m.audio);
                swr_free(&m.resampler);
            } else {
                audioOut = std::make_shared<LivePcm>();
            }
        } else {
            Report(why + "; it plays silent");
        }
    }
    for (unsigned i = 0; i < m.format->nb_streams; ++i)
        if (static_cast<int>(i) != m.videoStream && !(m.audio && static_cast<int>(i) == m.audioStream))
            m.format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

void MovieDecoder::Run() {
    Impl& m = *impl;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int videoErrors = 0, audioErrors = 0;
    bool broken = false;
    double videoEnd = 0;

    auto pushPicture = [&](const AVFrame* _f) {
        const int64_t ts = _f->best_effort_timestamp != AV_NOPTS_VALUE ? _f->best_effort_timestamp : _f->pts;
        VideoFrame out;
        out.pts = ts != AV_NOPTS_VALUE
                      ? std::max(0.0, static_cast<double>(ts) * m.videoTimeBase - m.startTime)
                      : videoEnd;
        out.duration = m.frameDuration;
        out.width = _f->width;
        out.height = _f->height;
        m.scaler = sws_getCachedContext(m.scaler, _f->width, _f->height,
                                        static_cast<AVPixelFormat>(_f->format), _f->width, _f->height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m.scaler)
            return;
        out.rgba.resize(static_cast<size_t>(_f->width) * static_cast<size_t>(_f->height) * 4);
        uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {_f->width * 4, 0, 0, 0};
        sws_scale(m.scaler, _f->data, _f->linesize, 0, _f->height, dst, dstStride);
        videoEnd = std::max(videoEnd, out.pts + out.duration);
        std::unique_lock<std::mutex> lock(queueLock);
        queueSpace.wait(lock, [&] { return queue.size() < kMaxQueuedFrames || stopRequested.load(); });
        if (stopRequested.load())
            return;
        queue.push_back(std::move(out));
        lock.unlock();
        videoDecodedTo.store(videoEnd, std::memory_order_release);
        lastEnd.store(std::max(videoEnd, audioDecodedTo.load()), std::memory_order_release);
    };
    auto pushSound = [&](const AVFrame* _f) {
        const int room = swr_get_out_samples(m.resampler, _f->nb_samples);
        if (room <= 0)
            return;
        m.audioScratch.resize(static_cast<size_t>(room) * 2);
        auto* out = reinterpret_cast<uint8_t*>(m.audioScratch.data());
        const int got = swr_convert(m.resampler, &out, room, const_cast<const uint8_t**>(_f->extended_data),
                                    _f->nb_samples);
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
        int err = avcodec_send_packet(_ctx, _pkt);
        if (err < 0 && err != AVERROR_EOF && err != AVERROR(EAGAIN)) {
            if (++_errors == 1)
                Report(fmt::format("damaged {} data: {}", _isVideo ? "picture" : "sound", ErrorText(err)));
            return _errors < kMaxErrorsInARow;
        }
        while (!stopRequested.load()) {
            err = avcodec_receive_frame(_ctx, frame);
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
            av_frame_unref(frame);
        }
        return true;
    };

    while (!stopRequested.load()) {
        const int err = av_read_frame(m.format, packet);
        if (err < 0) {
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
        av_packet_unref(packet);
        if (!ok) {
            broken = true;
            break;
        }
    }
    if (!stopRequested.load()) {
        decode(m.video, nullptr, videoErrors, true);
        if (m.audio)
            decode(m.audio, nullptr, audioErrors, false);
    }
    const double end = std::max(videoEnd, audioDecodedTo.load());
    if (!stopRequested.load() && duration > 0 && end + 0.5 < duration)
        Report(fmt::format("ends at {:.2f} s of the {:.2f} s it announces (truncated or damaged)", end,
                           duration));
    else if (broken && !stopRequested.load())
        Report(fmt::format("stops at {:.2f} s, where its good data ends", end));
    lastEnd.store(end, std::memory_order_release);
    isFinished.store(true, std::memory_order_release);
    av_frame_free(&frame);
    av_packet_free(&packet);
}

void MovieDecoder::Report(std::string _line) {
    std::lock_guard<std::mutex> lock(messagesLock);
    messages.push_back(std::move(_line));
}

void MovieDecoder::FlushMessages() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(messagesLock);
        lines.swap(messages);
    }
    for (auto& l : lines) Log::Error("Movie \"{}\": {}", name, l);
}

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

bool MovieDecoder::CaughtUp(double _time) const {
    if (finished() || failed())
        return true;
    if (!opened())
        return false;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        if (queue.size() >= kMaxQueuedFrames)
            return true;
    }
    return videoDecodedTo.load() >= _time && (!audioOut || audioDecodedTo.load() >= _time);
}

}  // namespace fb
