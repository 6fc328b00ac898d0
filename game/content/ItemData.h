#pragma once
// One catalogue row: one object of a room and the task it stands for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/ItemActionType.h"
#include "game/content/ToolType.h"
#include "platform/core/Vec.h"

struct ItemData {
  // END_ROT value meaning "no end angle given": the object ends at START_ROT.
  static constexpr float kNoEndRotation = -999;

  ItemActionType ACTION = ItemActionType::rotate;
  Vec2 SCALE{45, 45};
  float END_SCALE_FACTOR = 1;
  std::string END_POS_ANCHOR;
  std::string START_POS_ANCHORS;  // ";"-separated, one is picked at random
  std::int32_t START_ROT = 0;
  float END_ROT = kNoEndRotation;
  ToolType TOOL = ToolType::none;
  std::string ITEM_HOLDER;
  bool DESTROY_WITH_I_H = false;
  std::string ITEMS_LIST;       // placed names, ";"-separated
  std::string END_POS_ANCHOR2;  // ";"-separated alternatives to END_POS_ANCHOR
  std::string PREFAB2;          // one template per END_POS_ANCHOR2 entry

  // The angle the object, its placed form and its hint image end at. 0 is a
  // real angle here, so only the exact marker falls back to START_ROT.
  float EndAngle() const {
    return END_ROT == kNoEndRotation ? static_cast<float>(START_ROT) : END_ROT;
  }

  // The entries of a ";"-separated list of the row (anchors, templates,
  // contents); `dropEmpty` leaves out empty entries.
  static std::vector<std::string> SplitList(std::string_view text, bool dropEmpty) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (true) {
      const std::size_t end = text.find(';', begin);
      const std::string_view part = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
      if (!dropEmpty || !part.empty()) parts.emplace_back(part);
      if (end == std::string_view::npos) return parts;
      begin = end + 1;
    }
  }

  bool operator==(const ItemData&) const = default;
};
