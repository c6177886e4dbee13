// The program's side of a world: real keys, sounds, music, achievements and the temporary
// replay. Installed into every world the game plays.
#pragma once
#include "world/services.h"

WorldServices& GameServices();
