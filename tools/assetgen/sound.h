// The 43 sound effects, synthesised: 16-bit mono PCM WAV at kEffectRate.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/synth.h"

namespace assetgen {

constexpr int kEffectRate = 22050;
constexpr float kEffectPeak = 0.72f;  // about -3 dB: room for several effects at once

// The samples of effect n (any catalogued number), already faded and scaled.
Buffer SynthesiseEffect(int n);
// Writes every catalogued effect below outDir ("auddat/ID......wav").
bool WriteSounds(const std::string& outDir);

}  // namespace assetgen
