// The advisor box of the HUD: its messages, its per-frame timers and its drawing. Timers
// count drawn frames, so they stand still whenever the HUD is not drawn. Only the advisor's
// own state changes here, never the simulation's.
#pragma once
#include <string>

struct info;

// Shows two lines (title, text) as a message for 150 frames, hiding hint and hover text;
// details says whether the HUD keeps the lines current (the replay details). Challenge games
// (game kind 1) show messages in capitals.
int ShowMessage(info& a, int gameKind, const std::string& title, const std::string& text, int details);
// Replaces the message lines without touching a timer.
int SetText(info& a, int gameKind, const std::string& title, const std::string& text);
// One frame: the mouse at (mouseX, mouseY) on the icon brings up the hover hint, the running
// timer counts down and the box fades over its last 30 frames. Returns 1 when the mouse is on
// the icon.
int UpdateAdvisor(info& a, int mouseX, int mouseY);
// The box (text and its backing) left of the icon, then the icon: the alternative icon when
// flag is not 0. Leaves the built-in font, alpha 1 and blend mode 1.
int DrawAdvisor(const info& a, int flag);

// The text the box shows this frame ("/" between lines) and its width in the font then
// selected: the message, or the hint above the hover text.
std::string AdvisorBoxText(const info& a, int& width);
