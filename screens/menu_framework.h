// The menu machinery: the page slide, the commands, and the widgets every page is built from.
// Every widget takes `catchUp`: 1 on the extra menu updates of a frame, which act on clicks
// and drags but draw nothing.
#pragma once
#include <string>

// Hit boxes are open on all four sides.
bool MouseInBox(int x, int y, int w, int h);

// One step of the page slide: out by 25 while a change is pending (switching pages once past
// 800), else in by 25 down to 0.
void StepMenuSlide();

// A text button in the big font that sets uiNextState to `target` (a page or a command) when
// clicked, and clears the keyboard so the click's keys never reach the game.
void DrawMenuButton(int x, int y, const std::string& text, int target, int catchUp);
// A text button that reports its click (1) and changes nothing itself. A snapshot's click is
// reported once, however many menu updates the frame runs.
int DrawActionButton(int x, int y, const std::string& text, int catchUp);
// A labelled 160-pixel slider; returns the value (0..1) after any drag.
float DrawMenuSlider(int x, int y, const std::string& label, float value, int catchUp);
// The vertical scroll bar of the list pages; changes listScroll.
void DrawScrollBar(int x, int y, int h, int catchUp);
// The translucent tiled panel behind the hard-mode notice and the achievements.
void DrawPanelFrame(int x, int y);
// A 32 x 32 item icon (darkened when never found); records hoveredItem.
void DrawItemIcon(int item, int x, int y, int found);
// Narrows the clip rectangle to the part of (x, y, w, h) inside the current one, saving the
// current one; PopClipViewport restores it. One level only.
void PushClipViewport(int x, int y, int w, int h);
void PopClipViewport();

// The commands of uiNextState, run at the end of every menu update.
void RunMenuCommands();
// Starts a new live normal-kind game with the menus' difficulty and start item.
void StartNewGame();
// The world is the title background replay.
bool WorldIsTitleBackground();

// Sprite n through its crop record, and the bare image of sprite n (frame 0, no crop record);
// a missing sprite draws nothing.
void DrawMenuSprite(int n, int x, int y);
void DrawMenuSpriteImage(int n, int x, int y);

// The web address of the credits page and the host name written on its button.
extern const char* const kWebAddress;
extern const char* const kWebHostLabel;
