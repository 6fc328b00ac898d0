#pragma once
#include <cstdint>

// What the player does with an object. hide and none have no behaviour; they
// keep their numbers because rows and statics store actions by value.
enum class ItemActionType : std::int32_t {
  rotate = 0,
  move = 1,
  moveAndChangeSprite = 2,
  dispose = 3,
  clean = 4,
  changeSprite = 5,
  eraseSprite = 6,
  hide = 7,
  none = 8,
};
