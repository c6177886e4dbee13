// Drawing of the world's objects: which sprite each kind shows as it ages and moves, and how
// it is placed, flipped and tinted. The world frame calls ObjDraw (declared in world_draw.h)
// for every object it walks.
#pragma once

struct obj;

// The sprite number an object shows in its current state; 0 for kinds that are never drawn.
// Reads the object only.
int ObjSprite(const obj& o);

// The sprite number, plus what choosing it does to the object's drawing-only fields: the draw
// offsets of the chest, creature and treasure, the remote bomb's HUD icon, and the visitor's
// lift and bobbing. Runs once per drawn frame, so those follow the frame rate, not the tick.
// Every field it writes is one the simulation never reads.
int ObjUpdateFrame(obj& o);
