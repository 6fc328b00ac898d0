/*
 * Builds a fixed scene from index formulas alone, so each call gives the same positions, layers
 * and texts and timings can be compared. Objects go into the running engine and nothing is
 * returned; the sorting layers are set first, since the sprites name them.
 */
#pragma once
// The room-sized scene the drawing benchmarks measure: 500 sprites over three
// sorting layers, some parented under interface anchors, and a canvas with
// 50 text labels (and the panels they sit on) under a mask and a group.
// Needs a running engine.
#include <memory>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

inline void BuildBenchRoom() {
  Layers::SetSortingLayers({"Background", "Default", "Items", "HINT"});
  // One sprite is shared by all 500 renderers; only its size and page are set, and no image is
  // loaded.
  auto sprite = std::make_shared<Sprite>();
  sprite->width = 120;
  sprite->height = 90;
  sprite->page = 0;

  SceneObject::Create("Main Camera")->AddComponent<Camera>();
  SceneObject* room = SceneObject::Create("Room");
  const char* layers[] = {"Background", "Items", "HINT"};
  for (int group = 0; group < 10; ++group) {
    SceneObject* anchor = SceneObject::Create("Anchor" + std::to_string(group), room);
    anchor->setLocalPosition({group - 5.0f, 0.3f * group, 0});
    for (int i = 0; i < 50; ++i) {
      SceneObject* item = SceneObject::Create("Item" + std::to_string(i), anchor);
      item->setLocalPosition({0.1f * i, 0.05f * i, (i % 3) * 0.1f});
      item->setLocalRotation(static_cast<float>(i * 7 % 30));
      auto* r = item->AddComponent<SpriteRenderer>();
      r->setSprite(sprite);
      // Shifting by group mixes the layers: items 0, 1, 2 of group 0 go to Background, Items,
      // HINT, those of group 1 to Items, HINT, Background.
      r->setSortingLayerName(layers[(group + i) % 3]);
      r->setSortingOrder(i % 4);
    }
  }

  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* list = SceneObject::Create("List", canvas);
  list->AddComponent<RectTransform>()->setSizeDelta({900, 900});
  list->AddComponent<Mask>();
  list->AddComponent<CanvasGroup>()->setAlpha(0.9f);
  for (int i = 0; i < 50; ++i) {
    SceneObject* row = SceneObject::Create("Row" + std::to_string(i), list);
    auto* rect = row->AddComponent<RectTransform>();
    rect->setSizeDelta({400, 40});
    // Two columns at x -210 and 210; i / 2 drops the remainder, so rows 6 and 7 share y 322 (430 -
    // 3 * 36).
    rect->setAnchoredPosition({(i % 2) * 420.0f - 210, 430.0f - (i / 2) * 36.0f});
    SceneObject* label = SceneObject::Create("Label", row);
    label->AddComponent<RectTransform>()->setSizeDelta({380, 36});
    auto* text = label->AddComponent<Text>();
    // Every fifth label is long: 10 long texts and 40 short ones.
    text->setText(i % 5 == 0 ? "Tidy the whole room before the time runs out" : "Room " + std::to_string(i));
    text->setFontSize(28);
    text->setAlignment(Alignment::MiddleLeft);
  }
}
