// The program side of custom volcano games: building a world from a loaded definition with
// its music, replacement sprites and depth colours, and choosing the music by depth.
#pragma once
#include <cstdint>

#include "world/custom_world.h"

struct customvolcano;
class volcano;

// What the world builder reads of a definition.
customworlddef CustomWorldDefinition(const customvolcano& def);

// Builds `w` (a new world created with game kind 2, right after the run's seeding) from the
// definition, then prepares the program side: the ambient tracks and the volcano's own music
// are decoded, the definition's sprites replace the table's, its colour keys become the depth
// colours, and `customVolcanoId` = the definition's id; the caller sets the menus' game kind.
// Sounds and pictures are copied out, so changing the definition later reaches neither the
// world nor the music of the run.
int BuildCustomWorld(volcano& w, customvolcano& def);

// The music of a custom world for this frame: the volcano's own music (or the eruption track)
// while erupting, else the ambient track of the miner's depth. When no track applies the
// current music keeps playing.
int UpdateCustomMusic(const volcano& w);
