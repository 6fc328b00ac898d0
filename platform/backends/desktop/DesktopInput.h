#pragma once
// SDL's mouse, touch and key events as the game's input: the left mouse
// button is pointer 0, each finger a pointer of its own from 1 up, positions
// in device pixels with y up; Escape (and a phone's back key) is the back key.
#include <map>

#include <SDL_events.h>

#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/core/Vec.h"

class DesktopInput {
 public:
  // Reads the window's size as it is at each event.
  explicit DesktopInput(const DesktopWindow::Size& size) : size_(size) {}

  // Whether the event was input and has been queued.
  bool Handle(const SDL_Event& event);
  // Ends every held pointer without a release (the window lost the focus mid-press).
  void CancelAll();

 private:
  Vec2 FromWindowPoint(int x, int y) const;
  Vec2 FromTouch(float x, float y) const;
  int PointerOfFinger(SDL_FingerID finger, bool create);

  const DesktopWindow::Size& size_;
  bool mouseHeld_ = false;
  std::map<SDL_FingerID, int> fingers_;
};
