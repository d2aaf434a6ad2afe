// Playing wave files on the sound system's PCM devices; see sound_device.h.
//
// Invariant: at most one playback exists; an asynchronous one belongs to the worker thread, which
// only the player's lock holder starts or joins.
#include "platform/shims/libraries/sound_device.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/shims/libraries/sound_library.h"
#include "platform/shims/libraries/wave_file.h"

namespace {

#define PR_PCM_FUNCTIONS(X) \
  X(snd_pcm_open) X(snd_pcm_nonblock) X(snd_pcm_set_params) X(snd_pcm_writei) X(snd_pcm_recover) X(snd_pcm_drain) \
  X(snd_pcm_drop) X(snd_pcm_close)

// One pointer per call, named and typed as the library's own function.
struct TPcmCalls {
#define PR_PCM_DECLARE(name) decltype(&::name) name = nullptr;
  PR_PCM_FUNCTIONS(PR_PCM_DECLARE)
#undef PR_PCM_DECLARE
};

// The library loaded for one sound and freed with it; Calls is null when it is absent or lacks a
// call.
class TBoundPcmLibrary {
 public:
  TBoundPcmLibrary() : module_(LoadLibraryA(kSoundLibraryName)) {
    if (module_ == nullptr) return;
    bool complete = true;
#define PR_PCM_BIND(name)                                                            \
  calls_.name = reinterpret_cast<decltype(calls_.name)>(GetProcAddress(module_, #name)); \
  complete = complete && calls_.name != nullptr;
    PR_PCM_FUNCTIONS(PR_PCM_BIND)
#undef PR_PCM_BIND
    complete_ = complete;
  }
  ~TBoundPcmLibrary() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  TBoundPcmLibrary(const TBoundPcmLibrary&) = delete;
  TBoundPcmLibrary& operator=(const TBoundPcmLibrary&) = delete;
  const TPcmCalls* Calls() const { return complete_ ? &calls_ : nullptr; }

 private:
  HMODULE module_;
  TPcmCalls calls_;
  bool complete_ = false;
};

snd_pcm_format_t PcmFormatOf(TWaveSampleFormat Format) {
  switch (Format) {
    case TWaveSampleFormat::Unsigned8: return SND_PCM_FORMAT_U8;
    case TWaveSampleFormat::Signed16: return SND_PCM_FORMAT_S16_LE;
    case TWaveSampleFormat::Signed24: return SND_PCM_FORMAT_S24_3LE;
    case TWaveSampleFormat::Signed32: return SND_PCM_FORMAT_S32_LE;
    case TWaveSampleFormat::Float32: return SND_PCM_FORMAT_FLOAT_LE;
    case TWaveSampleFormat::Float64: return SND_PCM_FORMAT_FLOAT64_LE;
  }
  return SND_PCM_FORMAT_UNKNOWN;
}

// A sound on an open device, closed with it.
class TPlayback {
 public:
  TPlayback(std::unique_ptr<TBoundPcmLibrary> Library, TWaveSound Sound)
      : library_(std::move(Library)), calls_(*library_->Calls()), sound_(std::move(Sound)) {}
  ~TPlayback() {
    if (pcm_ != nullptr) calls_.snd_pcm_close(pcm_);
  }
  TPlayback(const TPlayback&) = delete;
  TPlayback& operator=(const TPlayback&) = delete;

  // Opened without waiting for a busy device, then set to blocking writes; the device converts
  // the rate and format where it must, buffering a tenth of a second.
  bool Open(const std::string& Device) {
    constexpr unsigned kLatencyMicroseconds = 100000;
    if (calls_.snd_pcm_open(&pcm_, Device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return false;
    }
    return calls_.snd_pcm_nonblock(pcm_, 0) >= 0 &&
           calls_.snd_pcm_set_params(pcm_, PcmFormatOf(sound_.Format), SND_PCM_ACCESS_RW_INTERLEAVED,
                                     static_cast<unsigned>(sound_.Channels),
                                     static_cast<unsigned>(sound_.SamplesPerSecond), 1, kLatencyMicroseconds) >= 0;
  }

  // Writes the frames until all are written, the device fails or Stop is set; the device then
  // plays out what it holds, or drops it when stopped.
  void Play(const std::atomic<bool>& Stop) {
    constexpr Integer kChunkFrames = 4096, kMostFailures = 3;
    const Byte* at = sound_.Samples.data();
    Integer left = sound_.FrameCount(), failures = 0;
    while (left > 0 && !Stop && failures < kMostFailures) {
      const Integer chunk = std::min(left, kChunkFrames);
      snd_pcm_sframes_t written = calls_.snd_pcm_writei(pcm_, at, static_cast<snd_pcm_uframes_t>(chunk));
      if (written < 0) {   // an underrun or a suspended device: recovered, the chunk is written again
        ++failures;
        if (calls_.snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) break;
        continue;
      }
      failures = 0;
      at += written * sound_.BytesPerFrame;
      left -= static_cast<Integer>(written);
    }
    if (Stop) calls_.snd_pcm_drop(pcm_);
    else calls_.snd_pcm_drain(pcm_);
  }

 private:
  std::unique_ptr<TBoundPcmLibrary> library_;
  const TPcmCalls& calls_;
  TWaveSound sound_;
  snd_pcm_t* pcm_ = nullptr;
};

// The sound that plays and how to stop it.
class TSoundPlayer {
 public:
  // A worker still playing at the end of the process frees its library load as it ends: the
  // library registry is made first so that it is gone only after the player.
  TSoundPlayer() { FreeLibrary(nullptr); }
  ~TSoundPlayer() { Stop(); }

  bool Play(const std::string& File, DWORD Flags, const std::string& Device) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (File.empty()) {
      StopLocked();
      return true;
    }
    if ((Flags & SND_NOSTOP) != 0 && playing_) return false;
    std::optional<TWaveSound> sound = ReadWaveFile(File);
    auto library = std::make_unique<TBoundPcmLibrary>();
    if (!sound || library->Calls() == nullptr) return false;
    StopLocked();
    auto playback = std::make_unique<TPlayback>(std::move(library), std::move(*sound));
    if (!playback->Open(Device)) return false;
    if ((Flags & SND_ASYNC) == 0) {
      playback->Play(stop_);
      return true;
    }
    playing_ = true;
    worker_ = std::thread([this, owned = std::move(playback)] {
      owned->Play(stop_);
      playing_ = false;
    });
    return true;
  }

  void Stop() {
    const std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
  }

 private:
  void StopLocked() {
    if (!worker_.joinable()) return;
    stop_ = true;
    worker_.join();
    stop_ = false;
  }

  std::mutex lock_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> playing_{false};
};

TSoundPlayer& Player() {
  static TSoundPlayer player;
  return player;
}

}  // namespace

bool PlayWaveOnDevice(const std::string& file, DWORD flags, const std::string& device) {
  return Player().Play(file, flags, device);
}

user::SoundOutput SoundDeviceOutput(std::string device) {
  return [device = std::move(device)](const std::string& file, DWORD flags) {
    return PlayWaveOnDevice(file, flags, device);
  };
}

void InstallSoundDevice() { user::SetDefaultSoundOutput(SoundDeviceOutput("default")); }

void RemoveSoundDevice() {
  user::SetDefaultSoundOutput({});
  Player().Stop();
}
