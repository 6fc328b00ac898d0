#pragma once
// Turns the frame's render list into vertices and batches for one shader
// that draws atlas sprites, glyphs and plain colours alike: each vertex says
// which of the bound textures (one of up to three atlas pages, the glyph
// atlas) it samples, so a run of sprites of a few pages, text and untextured
// quads under the same clip is one batch, and one draw call: a room's
// sprites alternate between pages. Batches keep the list's drawing order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/gl/Font.h"

class GlyphAtlas;
class RenderList;
struct RenderQuad;
struct TextRun;

struct BatchVertex {
  float x, y;  // screen pixels, y up
  float u, v;
  std::uint8_t color[4];   // premultiplied
  // Weights of a page, the glyph atlas and plain white (one of them 255),
  // then which of the batch's page slots: 0, 127 or 254.
  std::uint8_t source[4];
};

struct RenderBatch {
  static constexpr int kPageSlots = 3;
  int pages[kPageSlots] = {-1, -1, -1};  // the pages its slots sample, -1: none
  int clip = -1;  // index into the list's clips, -1 unclipped
  int firstVertex = 0;
  int quadCount = 0;  // four vertices each
};

class RenderBatcher {
 public:
  // A batch's indices must stay 16-bit for GL ES 2.
  static constexpr int kMaxQuadsPerBatch = 65536 / 4;

  // Pages at or past pageCount were not loaded; their quads draw in plain
  // colour. Without a glyph atlas text is left out.
  void Build(const RenderList& list, GlyphAtlas* glyphs, int pageCount);

  const std::vector<BatchVertex>& vertices() const { return vertices_; }
  const std::vector<RenderBatch>& batches() const { return batches_; }

 private:
  enum class Source { Page, Glyphs, Plain };
  void BuildOnce(const RenderList& list, GlyphAtlas* glyphs, int pageCount);
  void AddQuad(const RenderQuad& quad, int pageCount);
  void AddText(const TextRun& run, GlyphAtlas& glyphs);
  // The slot of `batch` that samples `page`, a free one, or -1 when the
  // batch's slots hold other pages (or there is no batch).
  static int SlotFor(const RenderBatch* batch, int page);
  // Starts a new batch unless the quad can join the last one.
  void Emit(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color premultiplied, Source source, int page, int clip);

  std::vector<BatchVertex> vertices_;
  std::vector<RenderBatch> batches_;
  std::string stripped_;
  std::vector<Font::PlacedGlyph> placed_;
};
