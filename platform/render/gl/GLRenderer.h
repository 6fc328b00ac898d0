#pragma once
// Draws the frame's render list with GL ES 2 (WebGL in the browser): one
// shader, the atlas page on texture unit 0 and the glyph atlas on unit 1,
// one draw call per batch, clip rectangles as scissor boxes, premultiplied
// blending. Needs a current context for its whole life.
//
// Atlas pages are given as decoded (rows top first, straight alpha); sprite
// texture coordinates have v running up from the page's bottom row.
#include <cstdint>
#include <vector>

#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/RenderBatcher.h"

class GlyphAtlas;
class RenderList;

class GLRenderer {
 public:
  // Without a glyph atlas text is not drawn.
  explicit GLRenderer(GlyphAtlas* glyphs);
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // False when the shader did not build (the reason is logged); nothing is drawn then.
  bool ready() const { return program_ != 0; }
  // After a lost context came back: the shader, buffers and textures are made
  // anew in it (the old names died with the old context, so none is deleted)
  // and the glyph atlas goes up whole at the next Draw. Every page is empty
  // until it is given again.
  void ContextRestored();

  void SetPage(int index, Bitmap page);
  // A page uploaded elsewhere (premultiplied, rows bottom first, linear
  // filtering, clamped), whose texture is the renderer's from then on.
  void AdoptPage(int index, unsigned texture);
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // The list's screen pixels are mapped onto the whole framebuffer.
  void Draw(const RenderList& list, int framebufferWidth, int framebufferHeight);
  int drawCalls() const { return drawCalls_; }  // of the last Draw

  // What was drawn, rows top first, opaque.
  Bitmap ReadPixels(int width, int height) const;

 private:
  // The shader, the buffers, the white and the glyph textures.
  void CreateObjects();
  void UploadGlyphs();
  // Skips what is bound already: every GL call is a trip out of wasm in the browser.
  void BindTexture(int unit, unsigned texture);
  void PointAttributesAt(int firstVertex);

  GlyphAtlas* glyphs_;
  RenderBatcher batcher_;
  unsigned program_ = 0;
  int screenUniform_ = -1;
  unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
  unsigned whiteTexture_ = 0, glyphTexture_ = 0;
  std::uint32_t uploadedGlyphGeneration_ = 0;
  int uploadedGlyphSize_ = 0;
  std::vector<unsigned> pages_;  // 0 for a page never given
  static constexpr unsigned kNotKnown = ~0u;
  // The texture units the shader samples: the glyph atlas, and a batch's pages by slot.
  static constexpr int kGlyphUnit = 1;
  static constexpr int kPageUnits[RenderBatch::kPageSlots] = {0, 2, 3};
  static constexpr int kTextureUnits = RenderBatch::kPageSlots + 1;
  unsigned boundTextures_[kTextureUnits] = {};  // by unit, set to kNotKnown as each Draw begins
  int drawCalls_ = 0;
};
