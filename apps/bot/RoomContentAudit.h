#pragma once
// The whole content checked the way the game will meet it: first the
// engine's check of every scene and template, then each room as a player
// finds it, built headless on the screens we play on:
//
// - every catalogue row's template, its placed or after-state form and its
//   alternatives' forms exist and show a sprite;
// - every start, end and alternative anchor exists under the room's anchors
//   and under their hint twins, both at the same place;
// - every end place lies inside the drag border (a carried object stops there);
// - every object a finger touches (not the dirt, which the tools find) has a
//   touch area of at least 44 x 44 points on a landscape phone, and so has
//   each tool;
// - no start anchor lies off the screen or under the interface around the
//   room, and some part of every object a finger touches is uncovered, on a
//   phone and on a 4:3 tablet;
// - every sound the sound manager plays is there.
//
// Each problem names the file, the object and the field.
#include <set>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

struct HeadlessOptions;

class RoomContentAudit {
 public:
  static constexpr float kMinTouchPoints = 44;

  // Every problem of the content folder named in `options`.
  static std::vector<ContentProblem> Run(const HeadlessOptions& options);
  // The templates a room visit can create: the tools, and each row's object
  // with its placed form and its alternatives' forms.
  static std::set<std::string> RoomTemplates();
};
