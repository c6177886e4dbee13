// The software mixer and the audio device.
//
// Our own mixer rather than a library one: channels are unlimited, a channel reads as
// playing the moment it starts (the music logic decides on that in the same frame), and the
// same code renders headless for tests and tools. The device callback and every call here
// take one mutex, each for a short time, so the game thread always sees a consistent state.
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/audio_pcm.h"
#include "platform/audio_vorbis.h"
#include "platform/audio_wav.h"
#include "platform/files.h"

namespace plat {

struct Sound {
  std::vector<int16_t> pcm;  // a WAV, decoded: stereo at kMixRate
  audio::OggBytes ogg;       // an Ogg, still compressed, shared: each channel runs its own decoder
  audio::OggInfo oggInfo;
  int64_t frames = 0;
};

enum class ChannelState { Idle, Playing, Paused, Ended, Stopped };

constexpr int32_t kUnityGain = 1 << 16;

struct Channel {
  ChannelState state = ChannelState::Idle;
  SoundPtr sound;
  std::unique_ptr<audio::OggStream> ogg;
  int64_t position = 0;  // PCM sounds
  int32_t gain = kUnityGain;
  bool inMix = false;
};

namespace {

enum class Mode { Silent, Headless, Device };

struct Mixer {
  std::mutex lock;
  Mode mode = Mode::Silent;
  SDL_AudioDeviceID device = 0;
  bool subsystemStarted = false;
  bool exitHookSet = false;
  // Channels that are playing. It holds a reference, so an effect nobody kept plays to its
  // end and is freed when it leaves.
  std::vector<ChannelPtr> active;
};

// Never destroyed: the device thread may still run while static destructors do.
Mixer& M() {
  static Mixer* mixer = new Mixer;
  return *mixer;
}

constexpr int kDeviceFrames = 1024;
constexpr int kChunkFrames = 512;

void RemoveFromMix(Mixer& m, Channel* c) {
  if (!c->inMix) return;
  auto it = std::find_if(m.active.begin(), m.active.end(),
                         [c](const ChannelPtr& p) { return p.get() == c; });
  if (it != m.active.end()) m.active.erase(it);
  c->inMix = false;
}

// Ends every channel in the mix; the caller holds the lock.
void EndAllLocked(Mixer& m) {
  for (auto& c : m.active) {
    c->state = ChannelState::Ended;
    c->inMix = false;
    c->ogg.reset();
    c->sound.reset();
  }
  m.active.clear();
}

inline void Accumulate(int64_t* acc, const int16_t* src, int frames, int32_t gain) {
  const int n = frames * 2;
  if (gain == kUnityGain) {
    for (int i = 0; i < n; ++i) acc[i] += src[i];
  } else {
    for (int i = 0; i < n; ++i) acc[i] += (static_cast<int64_t>(src[i]) * gain) >> 16;
  }
}

// Adds up to `frames` of the channel into acc; true once the channel has reached its end.
bool MixChannel(Channel& c, int64_t* acc, int frames, int16_t* scratch) {
  const Sound& s = *c.sound;
  if (c.ogg) {
    const int got = c.ogg->Render(scratch, frames);
    Accumulate(acc, scratch, got, c.gain);
    return got < frames || c.ogg->Finished();
  }
  const int64_t left = s.frames - c.position;
  const int n = static_cast<int>(std::min<int64_t>(frames, left));
  if (n > 0) Accumulate(acc, s.pcm.data() + c.position * 2, n, c.gain);
  c.position += n;
  return c.position >= s.frames;
}

void MixLocked(Mixer& m, int16_t* out, int frames) {
  int64_t acc[kChunkFrames * 2];
  int16_t scratch[kChunkFrames * 2];
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunkFrames, frames - done);
    std::fill(acc, acc + n * 2, 0);
    for (size_t i = 0; i < m.active.size();) {
      Channel& c = *m.active[i];
      const bool finished = c.state != ChannelState::Playing || MixChannel(c, acc, n, scratch);
      if (!finished) {
        ++i;
        continue;
      }
      if (c.state == ChannelState::Playing) c.state = ChannelState::Ended;
      c.inMix = false;
      c.ogg.reset();
      c.sound.reset();
      // Order does not matter: the sum is exact.
      m.active[i] = std::move(m.active.back());
      m.active.pop_back();
    }
    // Clamped, not normalised: one effect keeps its level however many others play.
    for (int i = 0; i < n * 2; ++i)
      out[done * 2 + i] = static_cast<int16_t>(std::clamp<int64_t>(acc[i], -32768, 32767));
    done += n;
  }
}

void DeviceCallback(void*, Uint8* stream, int len) {
  MixAudio(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

// ---- sounds ----

namespace {

// `owned`, when given, holds the same bytes and may be kept instead of a copy.
SoundPtr DecodeSound(const uint8_t* data, size_t size, std::vector<uint8_t>* owned) {
  auto sound = std::make_shared<Sound>();
  if (audio::LooksLikeWav(data, size)) {
    if (!audio::DecodeWav(data, size, sound->pcm)) return {};
    sound->frames = static_cast<int64_t>(sound->pcm.size() / 2);
    return sound;
  }
  if (audio::LooksLikeOgg(data, size)) {
    sound->ogg = owned ? std::make_shared<const std::vector<uint8_t>>(std::move(*owned))
                       : std::make_shared<const std::vector<uint8_t>>(data, data + size);
    if (!audio::ProbeOgg(sound->ogg, sound->oggInfo)) return {};
    sound->frames = sound->oggInfo.frames;
    return sound;
  }
  return {};
}

}  // namespace

// The loop flag is not used: the game never loops a sound, it restarts music itself.
SoundPtr LoadSoundAsset(const std::string& path, int /*loop*/) {
  const BankPtr bytes = LoadFileBuffer(path);
  if (!bytes) return {};
  return DecodeSound(bytes->Data(), bytes->Size(), &bytes->Bytes());
}

SoundPtr LoadSoundAsset(const Bank& bytes, int /*loop*/) {
  return DecodeSound(bytes.Data(), bytes.Size(), nullptr);
}

int64_t SoundFrameCount(const SoundPtr& sound) { return sound ? sound->frames : 0; }

// ---- channels ----

ChannelPtr AllocateChannel() { return std::make_shared<Channel>(); }

ChannelPtr PlaySoundOn(const SoundPtr& sound) {
  if (!sound) return {};
  Mixer& m = M();
  auto channel = std::make_shared<Channel>();
  channel->state = ChannelState::Ended;  // what it reads if it cannot play
  SDL_AudioDeviceID device = 0;
  {
    std::lock_guard<std::mutex> hold(m.lock);
    if (m.mode == Mode::Silent) return channel;
    device = m.device;
  }
  // A lost device (headset unplugged) stops calling back: nothing would ever end again and
  // every effect would pile up in the mix. Go silent instead.
  if (device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
    CloseAudio();
    return channel;
  }
  // Opening a decoder parses the Ogg headers: done before taking the lock.
  std::unique_ptr<audio::OggStream> ogg;
  if (sound->ogg) {
    ogg = std::make_unique<audio::OggStream>(sound->ogg, sound->oggInfo);
    if (!ogg->Ok()) return channel;
  }
  if (sound->frames <= 0) return channel;
  std::lock_guard<std::mutex> hold(m.lock);
  if (m.mode == Mode::Silent) return channel;
  channel->sound = sound;
  channel->ogg = std::move(ogg);
  channel->state = ChannelState::Playing;
  channel->inMix = true;
  m.active.push_back(channel);
  return channel;
}

void PauseChannelPlayback(const ChannelPtr& channel) {
  if (!channel) return;
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  if (m.mode == Mode::Silent || channel->state != ChannelState::Playing) return;
  channel->state = ChannelState::Paused;
  RemoveFromMix(m, channel.get());
}

void ResumeChannelPlayback(const ChannelPtr& channel) {
  if (!channel) return;
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  if (m.mode == Mode::Silent || channel->state != ChannelState::Paused) return;
  channel->state = ChannelState::Playing;
  if (!channel->inMix) {
    channel->inMix = true;
    m.active.push_back(channel);
  }
}

void StopChannelPlayback(const ChannelPtr& channel) {
  if (!channel) return;
  Mixer& m = M();
  std::unique_ptr<audio::OggStream> decoder;  // freed after the lock is let go
  SoundPtr sound;
  {
    std::lock_guard<std::mutex> hold(m.lock);
    if (m.mode == Mode::Silent) return;
    if (channel->state != ChannelState::Playing && channel->state != ChannelState::Paused) return;
    channel->state = ChannelState::Stopped;
    RemoveFromMix(m, channel.get());
    decoder = std::move(channel->ogg);
    sound = std::move(channel->sound);
  }
}

void SetChannelGain(const ChannelPtr& channel, float gain) {
  if (!channel) return;
  // NaN and negative gains are silence; far above full is a mistake, not a wish.
  const double g = std::isnan(gain) ? 0.0 : std::clamp(static_cast<double>(gain), 0.0, 16.0);
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  if (m.mode == Mode::Silent) return;
  channel->gain = static_cast<int32_t>(std::lround(g * kUnityGain));
}

bool IsChannelPlaying(const ChannelPtr& channel) {
  if (!channel) return false;
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  return channel->state == ChannelState::Playing;
}

// ---- device and modes ----

bool StartAudio() {
  Mixer& m = M();
  {
    std::lock_guard<std::mutex> hold(m.lock);
    if (m.mode == Mode::Device) return true;
    EndAllLocked(m);
    m.mode = Mode::Silent;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = DeviceCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our format to whatever the hardware wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  bool setHook = false;
  {
    std::lock_guard<std::mutex> hold(m.lock);
    m.mode = Mode::Device;
    m.device = device;
    m.subsystemStarted = true;
    setHook = !m.exitHookSet;
    m.exitHookSet = true;
  }
  // A plain exit() must not leave the callback running while the program is torn down.
  if (setHook) std::atexit(CloseAudio);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseAudio() {
  Mixer& m = M();
  SDL_AudioDeviceID device = 0;
  bool subsystem = false;
  {
    std::lock_guard<std::mutex> hold(m.lock);
    device = m.device;
    subsystem = m.subsystemStarted;
    m.device = 0;
    m.subsystemStarted = false;
    m.mode = Mode::Silent;
    EndAllLocked(m);
  }
  // Outside the lock: closing waits for a callback that may be waiting for it.
  if (device != 0) SDL_CloseAudioDevice(device);
  if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioIsSilent() {
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  return m.mode == Mode::Silent;
}

void MixAudio(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  MixLocked(m, out, frames);
}

void StartHeadlessAudio() {
  CloseAudio();
  Mixer& m = M();
  std::lock_guard<std::mutex> hold(m.lock);
  m.mode = Mode::Headless;
}

}  // namespace plat
