// Sound: effects and music on any number of overlapping channels, mixed in software.
//
// Without a working audio device every operation is silent, but sounds still load, so a
// missing effect is still detected.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class Bank;
struct Sound;    // decoded PCM (WAV) or compressed Ogg Vorbis bytes, immutable
struct Channel;  // one playback of a sound
using SoundPtr = std::shared_ptr<Sound>;
using ChannelPtr = std::shared_ptr<Channel>;

constexpr int kMixRate = 44100;  // the mixer's output: stereo signed 16-bit

// WAV (8- or 16-bit PCM, mono or stereo) or Ogg Vorbis; none when it cannot be read.
SoundPtr LoadSoundAsset(const std::string& path, int loop = 0);
SoundPtr LoadSoundAsset(const Bank& bytes, int loop = 0);
// Length in output frames at kMixRate (for tests and tools).
int64_t SoundFrameCount(const SoundPtr& sound);

ChannelPtr AllocateChannel();                   // a new idle channel
ChannelPtr PlaySoundOn(const SoundPtr& sound);  // starts on a new channel; none for no sound
void PauseChannelPlayback(const ChannelPtr& channel);
void ResumeChannelPlayback(const ChannelPtr& channel);
void StopChannelPlayback(const ChannelPtr& channel);  // stops and releases; reads as not playing
void SetChannelGain(const ChannelPtr& channel, float gain);  // 1.0 = full
bool IsChannelPlaying(const ChannelPtr& channel);             // neither stopped, paused nor ended

// Opens the audio device; false (and silent mode) when there is none.
bool StartAudio();
void CloseAudio();
bool AudioIsSilent();
// Mixes the playing channels into interleaved stereo frames, as the device callback does.
// Tests call it directly; in silent mode it is what renders a headless mix.
void MixAudio(int16_t* out, int frames);
// Headless mode: channels play and advance only through MixAudio, never through a device.
void StartHeadlessAudio();

}  // namespace plat
