/*
 * Walks the render list in order and turns quads and text runs into four vertices each per quad or
 * glyph, grouped into batches. AddQuad and AddText work out corners, texture coordinates and
 * source, and Emit appends them to the last batch or opens a new one. Only the last batch is ever
 * extended, which is what keeps the drawing order. Placing text can make the glyph atlas start
 * over, so Build compares its generation before and after and may run the whole pass twice.
 */
#include "platform/render/gl/RenderBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/RichText.h"
#include "platform/render/list/RenderList.h"

namespace {
// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps the cast within a byte.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void RenderBatcher::Build(const RenderList& list, GlyphAtlas* glyphs, int pageCount) {
  const std::uint32_t generation = glyphs ? glyphs->generation() : 0;
  BuildOnce(list, glyphs, pageCount);
  // The glyph atlas started over while this frame's text was placed, so the
  // glyphs placed before that point are gone: place them all again.
  if (glyphs && glyphs->generation() != generation) BuildOnce(list, glyphs, pageCount);
}

void RenderBatcher::BuildOnce(const RenderList& list, GlyphAtlas* glyphs, int pageCount) {
  vertices_.clear();
  batches_.clear();
  for (const DrawCommand& command : list.commands()) {
    if (command.clip >= 0 && list.clips()[command.clip].empty()) continue;
    for (int i = command.first; i < command.first + command.count; ++i) {
      if (command.kind == DrawCommand::Kind::Quads) {
        AddQuad(list.quads()[i], pageCount);
      } else if (glyphs) {
        AddText(list.texts()[i], *glyphs);
      }
    }
  }
}

void RenderBatcher::AddQuad(const RenderQuad& quad, int pageCount) {
  // A quad without a loaded page passes -1 on, so it takes up no page slot and can join a batch
  // whose slots are full.
  const bool textured = quad.page >= 0 && quad.page < pageCount;
  Vec2 corners[4], uvs[4];
  for (int k = 0; k < 4; ++k) {
    corners[k] = quad.corners[k].position;
    uvs[k] = quad.corners[k].uv;
  }
  Emit(corners, uvs, quad.premultipliedColor, textured ? Source::Page : Source::Plain, textured ? quad.page : -1,
       quad.clip);
}

void RenderBatcher::AddText(const TextRun& run, GlyphAtlas& glyphs) {
  const Font& font = glyphs.font();
  stripped_ = RichText::Strip(run.text);
  font.Place(stripped_, placed_);
  if (placed_.empty() || run.fontSize <= 0) return;

  // Glyphs are drawn texel for texel at their rasterised size and on whole
  // pixels, which keeps them sharp; only text past the largest raster size is scaled.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(run.fontSize)), 1, GlyphAtlas::kMaxPixelSize);
  // At font size 512 the glyphs are rasterised at 256 and scaled by 2. Up to 256 the scale is
  // exactly 1, even when a fractional size was rounded for rasterising.
  const float scale = run.fontSize > GlyphAtlas::kMaxPixelSize ? run.fontSize / GlyphAtlas::kMaxPixelSize : 1.0f;
  const float size = run.fontSize;
  // The font's ascent to descent sits in the middle of the line box.
  const float baseline = std::round(run.position.y + (run.lineHeight - (font.ascent() - font.descent()) * size) * 0.5f -
                                    font.descent() * size);
  for (const Font::PlacedGlyph& p : placed_) {
    const GlyphAtlas::Glyph* g = glyphs.Find(p.glyph, pixelSize);
    if (!g || g->width == 0) continue;
    // The pen is rounded before the glyph's whole-pixel offset is added, so at scale 1 the edges
    // land on whole pixels.
    const float left = std::round(run.position.x + p.x * size) + static_cast<float>(g->left) * scale;
    const float top = baseline + static_cast<float>(g->top) * scale;
    const float right = left + static_cast<float>(g->width) * scale;
    const float bottom = top - static_cast<float>(g->height) * scale;
    // Corners run counter-clockwise from the bottom left. The glyph's top row is at v0, so the
    // bottom corners take v1.
    const Vec2 corners[4]{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const Vec2 uvs[4]{{g->u0, g->v1}, {g->u1, g->v1}, {g->u1, g->v0}, {g->u0, g->v0}};
    Emit(corners, uvs, run.premultipliedColor, Source::Glyphs, -1, run.clip);
  }
}

int RenderBatcher::SlotFor(const RenderBatch* batch, int page) {
  if (!batch) return -1;
  int free = -1;
  for (int slot = 0; slot < RenderBatch::kPageSlots; ++slot) {
    if (batch->pages[slot] == page) return slot;
    // A free slot is only remembered here, because a later slot may already hold the page.
    if (batch->pages[slot] < 0 && free < 0) free = slot;
  }
  return free;
}

void RenderBatcher::Emit(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color premultiplied, Source source, int page,
                         int clip) {
  RenderBatch* last = batches_.empty() ? nullptr : &batches_.back();
  // Glyphs and plain quads need no page slot, so 0 serves for them and never forces a new batch.
  // With pages 4, 7, 4, 9, 2 in a row under one clip, the first four quads get slots 0, 1, 0, 2,
  // and page 2 finds none left and opens a batch.
  int slot = page < 0 ? 0 : SlotFor(last, page);
  if (!last || last->clip != clip || last->quadCount >= kMaxQuadsPerBatch || slot < 0) {
    batches_.push_back({});
    last = &batches_.back();
    last->clip = clip;
    last->firstVertex = static_cast<int>(vertices_.size());
    slot = 0;
  }
  if (page >= 0) last->pages[slot] = page;
  ++last->quadCount;

  BatchVertex v{};
  v.color[0] = ToByte(premultiplied.r);
  v.color[1] = ToByte(premultiplied.g);
  v.color[2] = ToByte(premultiplied.b);
  v.color[3] = ToByte(premultiplied.a);
  // The order of Source picks the weight byte: Page 0, Glyphs 1, Plain 2. Reordering the enum
  // would change what the vertices sample.
  v.source[static_cast<int>(source)] = 255;
  v.source[3] = static_cast<std::uint8_t>(slot * 127);
  for (int k = 0; k < 4; ++k) {
    v.x = corners[k].x;
    v.y = corners[k].y;
    v.u = uvs[k].x;
    v.v = uvs[k].y;
    vertices_.push_back(v);
  }
}
