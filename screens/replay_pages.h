// The entries of the replay pages (the built-in demos and the numbered slot files) and the
// two-column slot list.
#pragma once
#include "files/replay_slots.h"

// The bottom edge of the list area: rows are clipped there and the pages' buttons sit below.
constexpr int kListBottom = 420;

// Whether the pointer is over the visible part of a list. A row scrolled partly below the
// list's edge is drawn clipped, but its hidden part must not take the clicks meant for the
// page's own buttons there.
bool PointerInList();

// Whether an entry can be chosen: a demo once all its items were found, a slot file holding
// a replay this program can play; on the save page every slot file.
bool ReplaySlotEnabled(const replayslot& entry, int saving);
// Draws an entry as a 200 x 120 button; returns mouseClicked when the enabled button is
// under the pointer, else 0.
int DrawReplaySlotEntry(const replayslot& entry, int x, int y, int saving);
// The length, score and class (or why the replay cannot be played) of a slot file.
void DrawReplaySlotInfo(const replayslot& entry, int x, int y);
// Demo (isFile 0) or slot (isFile 1) button i and its click: play it, or save the last run
// into the slot.
void DrawReplaySlotButton(int x, int y, int isFile, int i, int saving);
// The replaySlotCount slot buttons in two columns, rows 140 pixels apart from y.
void DrawReplaySlots(int x, int y, int isFile, int saving, int catchUp);
