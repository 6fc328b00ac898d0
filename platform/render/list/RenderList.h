#pragma once
// What to draw this frame, flat and in drawing order: textured quads and text
// runs, each with an optional clip rectangle, all in screen pixels (y up,
// (0, 0) at the bottom left). Consecutive items that can share a draw call
// (same kind, atlas page and clip) are grouped into commands as they are added,
// so a renderer walks `commands()` and issues one draw per command.
//
// Colours here are premultiplied by their alpha (rgb already multiplied by
// a, and a already multiplied by every interface group above the item).
// Texture coordinates follow the sprite's: (u0, v0) at the picture's bottom
// left, (u1, v1) at its top right.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/list/Rect.h"

class SceneObject;

constexpr Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

struct RenderVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
};

struct RenderQuad {
  // Bottom-left, bottom-right, top-right, top-left of the picture (after the
  // object's rotation they need not be axis-aligned). A fill may repeat the
  // last corner to draw a triangle.
  std::array<RenderVertex, 4> corners;
  Color premultipliedColor;
  int page = -1;  // atlas page; -1 draws the plain colour
  int clip = -1;  // index into clips(), -1 when unclipped
  const SceneObject* source = nullptr;  // for dumps and tests; never dereference after the frame
};

// One laid-out line of a text label. The renderer places glyphs from the
// left of the box; `width` is the measured width it was laid out with.
struct TextRun {
  std::string text;     // rich-text tags pass through as written
  std::string font;     // resource path, empty for the default font
  Vec2 position;        // bottom-left of the line box, screen pixels
  float width = 0;      // screen pixels
  float lineHeight = 0;
  float fontSize = 0;   // screen pixels
  Color premultipliedColor;
  int clip = -1;
  const SceneObject* source = nullptr;
};

struct DrawCommand {
  enum class Kind { Quads, Text };
  Kind kind = Kind::Quads;
  int page = -1;  // quads only
  int clip = -1;
  int first = 0;  // index into quads() or texts()
  int count = 0;
};

class RenderList {
 public:
  void Clear();

  // Returns the index to put in items' `clip`; asking again for the clip just
  // added returns the same index.
  int AddClip(const Rect& screenRect);
  void AddQuad(const RenderQuad& quad);
  void AddText(TextRun run);

  const std::vector<RenderQuad>& quads() const { return quads_; }
  const std::vector<TextRun>& texts() const { return texts_; }
  const std::vector<Rect>& clips() const { return clips_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }

  Vec2 screenSize;
  Color clearColor{0, 0, 0, 1};

 private:
  void Extend(DrawCommand::Kind kind, int page, int clip, int index);

  std::vector<RenderQuad> quads_;
  std::vector<TextRun> texts_;
  std::vector<Rect> clips_;
  std::vector<DrawCommand> commands_;
};
