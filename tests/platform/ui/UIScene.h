/*
 * Gives interface tests a running engine and a fixed screen, so expected positions can be written
 * as plain pixel numbers. A test starts with MakeCanvas, since SetUp makes none, hangs rectangles
 * and images under it, then raycasts or calls Build to see what would be drawn. The builder and
 * its list belong to the fixture and are used again by each Build within a test.
 */
#pragma once
// A 1920 x 1080 screen with a root canvas, and short ways to put rectangles,
// images and labels on it and to build the frame's render list.
#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/list/RenderList.h"
#include "platform/render/list/RenderListBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

class UISceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1920, 1080);
  }
  // Puts the size back, so a test that resizes the screen does not pass its size on to the next
  // one.
  void TearDown() override {
    EngineTest::TearDown();
    Screen::SetSize(1920, 1080);
  }

  SceneObject* MakeCanvas(const std::string& name = "Canvas") {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<Canvas>();
    return o;
  }
  // A rectangle anchored at its parent's centre.
  static RectTransform* MakeRect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position = {}) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->setSizeDelta(size);
    r->setAnchoredPosition(position);
    return r;
  }
  // The RectTransform is added and sized before the Image joins it on the same object.
  static Image* MakeImage(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position = {}) {
    return MakeRect(name, parent, size, position)->object().AddComponent<Image>();
  }
  static SpriteRef MakeSprite(float width, float height, int page = 0) {
    auto s = std::make_shared<Sprite>();
    s->path = "Test/Sprite";
    s->width = width;
    s->height = height;
    s->page = page;
    return s;
  }

  // The reference is to the fixture's own list, so a later Build changes what an earlier result
  // shows.
  const RenderList& Build() {
    builder_.Build(list_);
    return list_;
  }

  RenderList list_;
  RenderListBuilder builder_;
};
