/*
 * Decodes a movie on its own thread into a small ring of RGBA pictures that a player takes by
 * time. Probe reads a file's size, length and sound beforehand; the constructor starts Run, which
 * decodes both streams, hands pictures to PushFrame and writes sound to the AudioStream. _written
 * counts pictures finished and _read pictures taken; both only grow, their difference is the
 * ring's fill, and _lock guards them with the stop, finish and error state. PushFrame waits while
 * the ring is full and Take waits for a due picture, each waking the other through _changed.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <mutex>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioStream.h"

namespace Engine {

namespace {

// Containers a movie comes in; anything else (a saved error page, a picture, a
// playlist pointing elsewhere) is refused before a demuxer reads it.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,ogg";

// FFmpeg reports every damaged packet on stderr; the player says once what went wrong instead.
void QuietLibraries() {
  // The log level is one setting for the whole process, so setting it once is enough, whichever
  // thread opens a movie first.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrCloser {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecCloser>;

// Opens a local movie file; on failure `error` says why.
Format Open(const std::string& path, const std::atomic<bool>* stop, std::string& error) {
  QuietLibraries();
  AVFormatContext* raw = avformat_alloc_context();
  if (raw == nullptr) {
    error = "out of memory";
    return nullptr;
  }
  // FFmpeg polls this callback during blocking reads and gives up when it returns 1, so the
  // destructor can break off a slow file. The flag must outlive the context.
  if (stop != nullptr) {
    raw->interrupt_callback.callback = [](void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; };
    raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(stop);
  }
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kFormats, 0);
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The file: prefix fixes the protocol, so a colon in the path is not read as the end of a
  // protocol name. Options the call does not use stay in the dictionary, which is freed either
  // way.
  const int opened = avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) {
    // avformat_open_input frees the context on failure.
    if (opened == AVERROR(ENOENT)) {
      error = "the file does not exist";
    } else if (opened == AVERROR_INVALIDDATA) {
      error = "it is not a movie file";
    } else if (opened == AVERROR_EOF) {
      error = "it is cut short";
    } else {
      error = AvError(opened);
    }
    return nullptr;
  }
  Format format(raw);
  // Some containers give sizes and rates only in their packets, so a few are read ahead to fill
  // them in.
  if (const int found = avformat_find_stream_info(format.get(), nullptr); found < 0) {
    error = found == AVERROR_EOF ? "it is cut short" : "it is damaged (" + AvError(found) + ")";
    return nullptr;
  }
  return format;
}

// A missing stamp counts as 0; otherwise 45000 ticks of 1/90000 give 0.5 seconds.
double Seconds(std::int64_t value, AVRational base) {
  return value == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(value) * av_q2d(base);
}

double Finite(double v, double fallback) { return std::isfinite(v) && v >= 0 ? v : fallback; }

CodecContext OpenCodec(const AVStream& stream, std::string& error) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr) {
    error = std::string("there is no decoder for its ") + avcodec_get_name(stream.codecpar->codec_id);
    return nullptr;
  }
  CodecContext context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0) {
    error = "its stream parameters are damaged";
    return nullptr;
  }
  context->thread_count = 1;
  if (const int opened = avcodec_open2(context.get(), codec, nullptr); opened < 0) {
    error = "its decoder does not open (" + AvError(opened) + ")";
    return nullptr;
  }
  return context;
}

}  // namespace

// Fills the numbers only after the picture stream has passed its checks, so on a failure they keep
// their defaults and error is set. An empty error is what marks a clip as playable.
VideoInfo VideoDecoder::Probe(const std::string& path) {
  VideoInfo info;
  Format format = Open(path, nullptr, info.error);
  if (!format) return info;
  const int video = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video < 0) {
    info.error = "it holds no picture";
    return info;
  }
  const AVStream& stream = *format->streams[video];
  const int w = stream.codecpar->width, h = stream.codecpar->height;
  if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) {
    info.error = "its picture size " + std::to_string(w) + " x " + std::to_string(h) + " is not playable";
    return info;
  }
  if (avcodec_find_decoder(stream.codecpar->codec_id) == nullptr) {
    info.error = std::string("there is no decoder for its ") + avcodec_get_name(stream.codecpar->codec_id);
    return info;
  }
  info.width = w;
  info.height = h;
  // The average rate is preferred, with r_frame_rate as the fallback. An unknown rate ends up as
  // 0, for which the constructor assumes 30 pictures a second.
  const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
  info.frameRate = std::clamp(Finite(rate.den > 0 ? av_q2d(rate) : 0.0, 0.0), 0.0, 240.0);
  // The container counts in microseconds, so 3000000 is 3.0 seconds. When it gives no duration the
  // stream's own is used, and a length still unknown stays 0, which turns off Run's check for a
  // cut file.
  double length = format->duration != AV_NOPTS_VALUE ? static_cast<double>(format->duration) / AV_TIME_BASE : 0.0;
  if (length <= 0) length = Seconds(stream.duration, stream.time_base);
  info.length = std::min(Finite(length, 0.0), 24.0 * 3600.0);
  const int audio = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
  info.hasAudio = audio >= 0 && avcodec_find_decoder(format->streams[audio]->codecpar->codec_id) != nullptr;
  return info;
}

// What PushFrame converts; both belong to Run's locals, which outlive every push.
struct VideoDecoder::Codec {
  AVFrame* frame = nullptr;
  SwsContext* scale = nullptr;
  double time = 0;
};

VideoDecoder::VideoDecoder(const std::string& path, const VideoInfo& info, std::shared_ptr<AudioStream> audio,
                           int ringFrames)
    : _width(std::clamp(info.width, 1, MaxSide)),
      _height(std::clamp(info.height, 1, MaxSide)),
      _frameTime(info.frameRate > 0 ? 1.0 / info.frameRate : 1.0 / 30.0),
      _audio(std::move(audio)) {
  // At least two slots: Take knows which picture is due when it sees a later one beside it, which
  // a single slot could not hold.
  _slots.resize(static_cast<std::size_t>(std::clamp(ringFrames, 2, 16)));
  // Rows are rounded up to 64 bytes and get 64 more for the converter's overrun: a width of 100
  // needs 400 bytes, rounded to 448, so the stride is 512. Each slot also has one spare row.
  _stride = (static_cast<std::size_t>(_width) * 4 + 63) / 64 * 64 + 64;
  for (Slot& slot : _slots) slot.rgba.assign(_stride * static_cast<std::size_t>(_height + 1), 0);
  // Started last, since Run uses the ring and the stride.
  _thread = std::thread([this, path, length = info.length] { Run(path, length); });
}

VideoDecoder::~VideoDecoder() {
  // The flag breaks off a blocking file read. _stop is set under the lock so that a PushFrame
  // between its test and its sleep cannot miss the wake-up.
  _interrupt = true;
  {
    std::lock_guard lock(_lock);
    _stop = true;
  }
  _changed.notify_all();
  if (_thread.joinable()) _thread.join();
}

// Returns false once the decoder is told to stop, and Run then ends.
bool VideoDecoder::PushFrame(const Codec& codec) {
  std::unique_lock lock(_lock);
  _changed.wait(lock, [this] { return _stop || _written - _read < _slots.size(); });
  if (_stop) return false;
  // The slot past the written ones is this thread's alone until it is counted.
  Slot& slot = _slots[_written % _slots.size()];
  slot.time = codec.time;
  // The conversion runs unlocked so that Take can go on meanwhile; it does not see this slot until
  // _written goes up.
  lock.unlock();
  // The converter may write a little past a row's end: rows are padded.
  std::uint8_t* planes[4] = {slot.rgba.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(_stride), 0, 0, 0};
  sws_scale(codec.scale, codec.frame->data, codec.frame->linesize, 0, codec.frame->height, planes, strides);
  lock.lock();
  ++_written;
  _decodedUntil = codec.time + _frameTime;
  lock.unlock();
  _changed.notify_all();
  return true;
}

void VideoDecoder::Run(std::string path, double length) {
  std::string error;
  // Each way out of Run ends here. An empty reason means a normal end or a stop, and pictures
  // still in the ring can be taken afterwards.
  auto finish = [&](std::string why) {
    std::lock_guard lock(_lock);
    _finished = true;
    _error = std::move(why);
    _changed.notify_all();
  };
  Format format = Open(path, &_interrupt, error);
  if (!format) return finish(error);
  const int videoIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoIndex < 0) return finish("it holds no picture");
  CodecContext video = OpenCodec(*format->streams[videoIndex], error);
  if (!video) return finish(error);
  const AVStream& videoStream = *format->streams[videoIndex];
  // Subtracted from each picture's stamp, so the movie starts at 0 even when the file's clock
  // starts later.
  const double videoStart = Seconds(videoStream.start_time, videoStream.time_base);

  int audioIndex = -1;
  CodecContext audio;
  std::unique_ptr<SwrContext, SwrCloser> resample;
  std::vector<std::int16_t> pcm;
  int pcmFrames = 0;
  // Trouble with opening the sound does not fail the movie: it plays mute and the reason is
  // dropped. audioIndex goes back to -1, which no packet carries, so sound packets reach the
  // branch that discards them.
  if (_audio) {
    audioIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    std::string ignored;
    if (audioIndex >= 0) audio = OpenCodec(*format->streams[audioIndex], ignored);
    if (audio) {
      AVChannelLayout out;
      av_channel_layout_default(&out, _audio->channels());
      SwrContext* swr = nullptr;
      if (swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, _audio->rate(), &audio->ch_layout, audio->sample_fmt,
                              audio->sample_rate, 0, nullptr) >= 0 &&
          swr_init(swr) >= 0) {
        resample.reset(swr);
        pcmFrames = 16384;
        pcm.assign(static_cast<std::size_t>(pcmFrames) * static_cast<std::size_t>(_audio->channels()), 0);
      } else {
        swr_free(&swr);
        audio.reset();
      }
      av_channel_layout_uninit(&out);
    }
    if (!audio) audioIndex = -1;
  }

  std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
  std::unique_ptr<SwsContext, SwsCloser> scale;
  if (!frame || !packet) return finish("out of memory");
  Codec codec{frame.get(), nullptr};
  double nextTime = 0;
  // Keeps the first trouble met. Decoding goes on where it can, so what is still readable is shown
  // and the error is reported at the end.
  std::string damage;

  auto stopped = [&] {
    std::lock_guard lock(_lock);
    return _stop;
  };
  // Every picture the decoder has ready; false when told to stop.
  auto drainVideo = [&]() -> bool {
    for (;;) {
      const int got = avcodec_receive_frame(video.get(), frame.get());
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) {
        if (damage.empty()) damage = "it is damaged (" + AvError(got) + ")";
        return true;
      }
      // The context is reused while size and format stay the same, and on a change the call frees
      // it and makes a new one. It is released first because the call takes it over.
      SwsContext* next = sws_getCachedContext(scale.release(), frame->width, frame->height,
                                              static_cast<AVPixelFormat>(frame->format), _width, _height,
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      scale.reset(next);
      if (scale == nullptr) {
        if (damage.empty()) damage = "its pictures cannot be converted";
        av_frame_unref(frame.get());
        continue;
      }
      const std::int64_t pts = frame->best_effort_timestamp;
      // A picture without a usable stamp is placed one picture time after the one before it.
      double time = pts == AV_NOPTS_VALUE ? nextTime : Seconds(pts, videoStream.time_base) - videoStart;
      if (!std::isfinite(time) || time < 0) time = nextTime;
      nextTime = time + _frameTime;
      codec.scale = scale.get();
      codec.time = time;
      const bool pushed = PushFrame(codec);
      av_frame_unref(frame.get());
      if (!pushed) return false;
    }
  };
  auto drainAudio = [&] {
    for (;;) {
      const int got = avcodec_receive_frame(audio.get(), frame.get());
      if (got < 0) return;
      std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(pcm.data())};
      const int frames = swr_convert(resample.get(), out, pcmFrames, const_cast<const std::uint8_t**>(frame->extended_data),
                                     frame->nb_samples);
      if (frames > 0) _audio->Write(pcm.data(), static_cast<std::size_t>(frames));
      av_frame_unref(frame.get());
    }
  };

  for (;;) {
    if (stopped()) return finish("");
    const int read = av_read_frame(format.get(), packet.get());
    if (read < 0) {
      if (read != AVERROR_EOF && damage.empty()) damage = "it is damaged (" + AvError(read) + ")";
      break;
    }
    if (packet->stream_index == videoIndex) {
      const int sent = avcodec_send_packet(video.get(), packet.get());
      if (sent < 0 && sent != AVERROR(EAGAIN) && damage.empty()) damage = "it is damaged (" + AvError(sent) + ")";
      av_packet_unref(packet.get());
      if (!drainVideo()) return finish("");
    } else if (packet->stream_index == audioIndex) {
      if (avcodec_send_packet(audio.get(), packet.get()) >= 0) drainAudio();
      av_packet_unref(packet.get());
    } else {
      av_packet_unref(packet.get());
    }
  }
  // A null packet tells the decoder that no more come, so it gives out the pictures it held back
  // for reordering.
  avcodec_send_packet(video.get(), nullptr);
  if (!drainVideo()) return finish("");
  if (audio) {
    avcodec_send_packet(audio.get(), nullptr);
    drainAudio();
  }
  // A file cut off in its middle reads as ending early: say so.
  if (damage.empty() && length > 0 && nextTime + 2 * _frameTime < length) {
    char text[96];
    std::snprintf(text, sizeof text, "it ends after %.1f of its %.1f seconds", nextTime, length);
    damage = text;
  }
  finish(damage);
}

double VideoDecoder::Take(double time, double wait, std::uint8_t* rgba) {
  std::unique_lock lock(_lock);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(wait, 0.0));
  auto slot = [this](std::uint64_t i) -> Slot& { return _slots[i % _slots.size()]; };
  for (;;) {
    // Every frame due but the newest is dropped.
    while (_written - _read >= 2 && slot(_read + 1).time <= time) ++_read;
    // A frame past `time` is ready, or none will come: the frame due is known.
    if ((_written > _read && slot(_written - 1).time > time) || _finished) break;
    _changed.notify_all();  // the dropped slots are free
    // On a timeout the picture at hand is still used if it is due, so a slow decoder does not
    // leave the caller without one.
    if (_changed.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  _changed.notify_all();
  if (_written == _read || slot(_read).time > time) return -1;
  const Slot& due = slot(_read);
  lock.unlock();
  // The writer never touches a slot that was not taken yet. Rows turn bottom first.
  const std::size_t row = static_cast<std::size_t>(_width) * 4;
  for (std::size_t y = 0, h = static_cast<std::size_t>(_height); y < h; ++y)
    std::memcpy(rgba + (h - 1 - y) * row, due.rgba.data() + y * _stride, row);
  lock.lock();
  const double at = due.time;
  ++_read;
  lock.unlock();
  _changed.notify_all();
  return at;
}

bool VideoDecoder::Ended() const {
  std::lock_guard lock(_lock);
  // Finished alone is not the end: pictures may still wait in the ring.
  return _finished && _written == _read;
}

double VideoDecoder::DecodedUntil() const {
  std::lock_guard lock(_lock);
  return _decodedUntil;
}

std::string VideoDecoder::Error() const {
  std::lock_guard lock(_lock);
  return _error;
}

}  // namespace Engine
