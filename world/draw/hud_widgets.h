// The widgets the HUD and the end panels are built from: the seismograph trace, the time-stop
// clock, the minimap panel, two bar gauges and the end-panel texts. Each sets the drawing state
// it needs; several leave some behind on purpose (noted per function), and callers rely on it.
#pragma once
#include <cstdint>
#include <string>

class volcano;
struct seismograph;

// The seismograph with its top-left at (x, y): the frame tinted by the alarm (0 or 1), a
// scrolling grid, the trace of the last 92 readings (newest at the bottom) faded at both ends,
// and the marker of the current reading. Leaves blend mode 3.
int DrawSeismograph(const seismograph& s, int x, int y, int alarm);

// The clock shown while time stands still: a hand turning once per period1 and a marker
// circling once per period2, t in milliseconds.
int DrawTimeStopClock(int x, int y, int t, int period1, int period2);

// The minimap panel of the right edge: the map rows from row - 180 to min(depth, row + 180)
// with the miner's dot at (column, row).
int DrawMinimap(const volcano& w, int depth, int column, int row);

// A darkened box with a fill growing from its right end: red for a fraction f (nothing at or
// below 0), cyan for v out of vmax (full above vmax; hidden on the blink beat while v is low
// and blink is set). Both leave blend mode 3 when they reach the fill.
int DrawRedBar(int x, int y, int w, int h, float f);
int DrawCyanBar(int x, int y, int w, int h, int v, int vmax, int blink);
// Whether the cyan fill is hidden this frame: low values blink.
bool CyanBarBlinkedOff(int v, int blink);

// End-panel texts, centred on x. The hero name and the class label leave scale (2, 2); the
// class label and letter leave the built-in font selected.
int DrawHeroName(int x, int y, int dead);
int DrawEpitaphTitle(int x, int y, int cause);
// Line `variant` (0..3) of epitaph set `set`.
int DrawEpitaphLine(int x, int y, int set, int variant);
int DrawClassLabel(int x, int y);
// Grade 0..6 as its letter in its colour; phases 1, 2, 3 show "M", "A", "X" instead. Grades 5
// and 6 flicker: three random channels per call, taken from a drawing-only generator state so
// that a frame never moves the simulation's random sequence.
int DrawClassLetter(int x, int y, int grade, int phase);

// The letter of a grade ("FEDCBAX"), or of a MAX phase; "?" for a grade outside 0..6.
std::string ClassLetter(int grade, int phase);
// The steady colour of a grade's letter (grades 0..4); grades 5 and 6 are random.
void ClassLetterColour(int grade, int& r, int& g, int& b);
