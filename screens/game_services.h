// The program's side of a world: real keys, sounds, music, achievements and the temporary
// replay. Installed into every world the game plays.
#pragma once
#include "world/services.h"

WorldServices& GameServices();
// Gives the current world the program's services (keys, sounds, achievements) once, with the
// options' dig-key layout, and makes its game kind decide the sprite and sound replacements.
// Every page or loop that replaces the world calls it.
void AttachWorldToProgram();
