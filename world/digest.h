// A 64-bit digest of the simulation state of a world, for comparing runs and builds.
#pragma once
#include <cstdint>

class volcano;

// FNV-1a 64 over a canonical little-endian dump of the shared generator's state and every
// simulation field of the world: scalars, cells, sub-cell grids, objects by slot, the miner
// and the widgets the tick updates. Fields that only drawing writes (object draw offsets and
// icons, the visitor's height, the level banner, the advisor, the minimap picture) and the
// live-only counters (playback mode, idle ticks, untouched icon, frozen secret) stay out, so
// a live run and its replay digest alike.
uint64_t WorldDigest(const volcano& world);

// The digest as 16 lowercase hex digits.
void FormatDigest(uint64_t digest, char out[17]);
