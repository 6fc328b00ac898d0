// How the frame's list becomes batches: what may share a draw call, what
// splits one, where glyphs land, and the draw calls of a busy room screen.
#include "platform/render/gl/RenderBatcher.h"

#include <cmath>

#include "bench/BenchRoom.h"
#include "platform/core/Random.h"
#include "platform/render/gl/FontMeasurer.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Mask.h"
#include "tests/platform/render/gl/TestFont.h"
#include "tests/platform/ui/UIScene.h"

namespace {
// The tests fill a render list, by hand with Quad and Run or from a scene through the fixture's
// Build(), and hand it to the batcher with the atlas and the number of loaded pages. They then
// read back batches() and vertices(), where each quad takes four vertices in drawing order, so
// vertex 4 * n starts quad n. A page of -1 means plain colour and a clip of -1 means unclipped;
// other clips are the indices AddClip returned. Both accessors are read through references, so
// each Build is checked before the next one.
RenderQuad Quad(Rect r, int page, int clip = -1, Color color = {1, 1, 1, 1}) {
  RenderQuad q;
  q.corners = {RenderVertex{{r.xMin, r.yMin}, {0, 0}}, RenderVertex{{r.xMax, r.yMin}, {1, 0}},
               RenderVertex{{r.xMax, r.yMax}, {1, 1}}, RenderVertex{{r.xMin, r.yMax}, {0, 1}}};
  q.premultipliedColor = color;
  q.page = page;
  q.clip = clip;
  return q;
}

class RenderBatcherTest : public UISceneTest {
 protected:
  // The font has to load first, because the atlas and the measurer are both built from it. It is
  // also declared before them, so it is destroyed after them.
  void SetUp() override {
    UISceneTest::SetUp();
    font = LoadTestFont();
    ASSERT_NE(font, nullptr);
    atlas = std::make_unique<GlyphAtlas>(*font);
    measurer = std::make_unique<FontMeasurer>(*font);
  }
  // Width and line height come from the same font and size as the glyphs, so a test can treat the
  // run as the box its glyphs must stay in. The width is measured on run.text because the
  // parameter has already been moved from.
  TextRun Run(std::string text, Vec2 position, float fontSize, int clip = -1) {
    TextRun run;
    run.text = std::move(text);
    run.position = position;
    run.fontSize = fontSize;
    run.lineHeight = measurer->LineHeight(fontSize);
    run.width = measurer->Width(run.text, fontSize);
    run.premultipliedColor = {0, 0, 0, 1};
    run.clip = clip;
    return run;
  }
  // The source bytes tell what a vertex draws: index 0 is 255 for a sprite, 1 for a glyph and 2
  // for plain colour, while 3 holds the page slot.
  static bool IsGlyph(const BatchVertex& v) { return v.source[1] == 255; }
  // The ink under a glyph quad's texture rectangle in the atlas as it is now.
  int InkUnder(const BatchVertex* quad) const {
    // Corner 0 has the smaller u and the larger v, corner 2 the opposite, because v falls as the
    // screen's y rises. Rows therefore run from corner 2 to corner 0 and columns from 0 to 2. The
    // size is read on each call, since the atlas may have grown.
    const int n = atlas->size();
    int ink = 0;
    for (int y = static_cast<int>(quad[2].v * n); y < static_cast<int>(quad[0].v * n); ++y)
      for (int x = static_cast<int>(quad[0].u * n); x < static_cast<int>(quad[2].u * n); ++x)
        ink += atlas->coverage()[y * n + x] > 0;
    return ink;
  }

  std::unique_ptr<Font> font;
  std::unique_ptr<GlyphAtlas> atlas;
  std::unique_ptr<FontMeasurer> measurer;
  RenderBatcher batcher;
};

// Batch 0 takes pages 0, 1 and 2 with the text and the plain quad, page 3 opens batch 1, and the
// change of clip opens batch 2. Reusing page 0 after page 1 must not take another slot, or page 2
// would already split the batch.
TEST_F(RenderBatcherTest, SpritesOfUpToThreePagesTextAndPlainQuadsShareABatchUntilAFourthPageOrTheClip) {
  RenderList list;
  list.AddQuad(Quad({0, 0, 10, 10}, 0));
  list.AddText(Run("Hi", {0, 20}, 20));
  list.AddQuad(Quad({0, 0, 10, 10}, -1));
  list.AddQuad(Quad({0, 0, 10, 10}, 1));                      // another page: the next slot
  list.AddQuad(Quad({0, 0, 10, 10}, 0));                      // back to the first page's slot
  list.AddQuad(Quad({0, 0, 10, 10}, 2));
  list.AddQuad(Quad({0, 0, 10, 10}, 3));                      // a fourth page: a new batch
  const int clip = list.AddClip({0, 0, 50, 50});
  list.AddQuad(Quad({0, 0, 10, 10}, 1, clip));                // clipped
  list.AddText(Run("Hi", {0, 20}, 20, clip));
  const int hidden = list.AddClip({10, 10, 10, 60});          // no area: nothing drawn
  list.AddQuad(Quad({0, 0, 10, 10}, 1, hidden));
  list.AddQuad(Quad({0, 0, 10, 10}, 7, clip));                // a page never loaded: plain colour

  // Four loaded pages make 0 to 3 valid, so page 7 is the one drawn as plain colour.
  batcher.Build(list, atlas.get(), 4);
  const auto& b = batcher.batches();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(std::vector<int>(std::begin(b[0].pages), std::end(b[0].pages)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(b[0].quadCount, 7);  // quad, "H", "i", plain, three quads
  EXPECT_EQ(b[1].pages[0], 3);
  EXPECT_EQ(b[1].clip, -1);
  EXPECT_EQ(b[2].pages[0], 1);
  // The quad of page 7 takes no slot, so the second slot stays empty at -1.
  EXPECT_EQ(b[2].pages[1], -1);
  EXPECT_EQ(b[2].clip, clip);
  EXPECT_EQ(b[2].quadCount, 4) << "the hidden quad is left out; the unloaded page joins as plain colour";
  EXPECT_EQ(batcher.vertices().back().source[2], 255);
  // Batches lie end to end in the vertex list: with 7 quads in the first and 1 in the second, the
  // second starts 28 vertices after the first and the third 4 after that.
  for (std::size_t i = 1; i < b.size(); ++i)
    EXPECT_EQ(b[i].firstVertex, b[i - 1].firstVertex + b[i - 1].quadCount * 4);

  const auto& v = batcher.vertices();
  // Quad 0 is the sprite, quad 1 the "H", quad 2 the "i" and quad 3 the plain one, hence vertices
  // 0, 4 and 12.
  EXPECT_EQ(v[0].source[0], 255);
  EXPECT_TRUE(IsGlyph(v[4]));
  EXPECT_EQ(v[12].source[2], 255);
  // Each sprite's vertices name the slot of its page.
  const int slots[] = {v[16].source[3], v[20].source[3], v[24].source[3], v[28].source[3]};
  // A slot is stored in steps of 127: pages 1, 0 and 2 sit in slots 1, 0 and 2 of the first batch,
  // giving 127, 0 and 254. Page 3 starts again at slot 0 in the next batch.
  EXPECT_EQ(std::vector<int>(std::begin(slots), std::end(slots)), (std::vector<int>{127, 0, 254, 0}));
}

TEST_F(RenderBatcherTest, GlyphsSitOnWholePixelsInsideTheLineBoxOneTexelPerPixel) {
  // The same label on a phone with three times the pixels is rasterised at three times the size.
  for (float size : {24.0f, 72.0f}) {
    RenderList list;
    // The position is fractional on purpose of the check: without rounding, the corners would land
    // between pixels and the texels would blur.
    const TextRun run = Run("Tidy Rush", {100.3f, 200.6f}, size);
    list.AddText(run);
    batcher.Build(list, atlas.get(), 0);
    const auto& v = batcher.vertices();
    // "Tidy Rush" has nine characters, but the space draws nothing, which leaves eight quads.
    ASSERT_EQ(v.size(), 8u * 4) << "one quad per visible glyph";
    for (std::size_t q = 0; q < v.size(); q += 4) {
      const BatchVertex* c = &v[q];
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(c[k].x, std::round(c[k].x));
        EXPECT_EQ(c[k].y, std::round(c[k].y));
        EXPECT_GE(c[k].y, run.position.y - 1);
        EXPECT_LE(c[k].y, run.position.y + run.lineHeight + 1);
        EXPECT_GE(c[k].x, run.position.x - 2);
        EXPECT_LE(c[k].x, run.position.x + run.width + 2);
      }
      // Texture extent times atlas size gives texels, which must equal the quad's extent in
      // pixels; any other ratio would scale the glyph.
      EXPECT_NEAR((c[0].v - c[2].v) * atlas->size(), c[2].y - c[0].y, 1e-3) << size;
      EXPECT_NEAR((c[2].u - c[0].u) * atlas->size(), c[2].x - c[0].x, 1e-3) << size;
      EXPECT_GT(InkUnder(c), 0);
    }
    // Capitals reach about the ascent of the font.
    EXPECT_NEAR(v[2].y - v[0].y, size * 0.73f, size * 0.08f) << "height of the T";
  }
}

TEST_F(RenderBatcherTest, TextStillPointsAtItsGlyphsWhenTheAtlasStartsOverMidFrame) {
  RenderList list;
  // Six sizes, 60 to 120 in steps of 12, of 26 letters each ask for 156 different glyphs in one
  // frame.
  for (int size = 60; size <= 120; size += 12) list.AddText(Run("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, 0}, size));
  const std::uint32_t before = atlas->generation();
  batcher.Build(list, atlas.get(), 0);
  // Without a new generation during the build, the ink check below would prove nothing about
  // coordinates written before the atlas changed.
  ASSERT_NE(atlas->generation(), before) << "the frame's glyphs should not fit the first texture";
  const auto& v = batcher.vertices();
  ASSERT_EQ(v.size(), 6u * 26 * 4);
  // Ink is looked up in the atlas as it stands after the build, so a quad that kept coordinates
  // from an earlier generation could point at empty texels.
  for (std::size_t q = 0; q < v.size(); q += 4) ASSERT_GT(InkUnder(&v[q]), 0) << "glyph " << q / 4;
}

TEST_F(RenderBatcherTest, ARoomScreenOfFiveHundredSpritesAndFiftyLabelsTakesAtMostEightDrawCalls) {
  // A fixed seed puts the items in the same places on every run, so the batch count is repeatable.
  Random::Seed(7);
  auto sprite = [&](int page) { return MakeSprite(80, 80, page); };
  SceneObject* background = SceneObject::Create("Background");
  auto* bg = background->AddComponent<SpriteRenderer>();
  bg->setSprite(MakeSprite(1920, 1080, 0));
  bg->setSortingOrder(-10);
  for (int i = 0; i < 500; ++i) {
    SceneObject* item = SceneObject::Create("Item" + std::to_string(i));
    item->setLocalPosition({Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, 5.0f), 0});
    auto* r = item->AddComponent<SpriteRenderer>();
    r->setSprite(sprite(1));
    r->setSortingOrder(i % 5);
  }
  SceneObject* canvas = MakeCanvas();
  // Order 100 puts the canvas above the items, whose orders run from 0 to 4, and the background
  // lies below them at -10. Pages therefore arrive as 0, 1, 2, which fit one batch's three slots
  // and leave the mask's clip as the reason to split.
  canvas->GetComponent<Canvas>()->setSortingOrder(100);
  MakeImage("TopBar", canvas, {1920, 120}, {0, 480})->setSprite(sprite(2));
  // A scrolling strip of counters clipped by a mask, then labels over the room.
  Image* strip = MakeImage("Strip", canvas, {1600, 160}, {0, -440});
  strip->setSprite(sprite(2));
  strip->object().AddComponent<Mask>();
  for (int i = 0; i < 50; ++i) {
    SceneObject* parent = i < 10 ? &strip->object() : canvas;
    // The first ten icons form a row inside the masked strip. The other forty form four rows on
    // the canvas, at y 240 for i = 10 down to 60 for i = 49.
    const Vec2 at{-800.0f + 150.0f * static_cast<float>(i % 10), i < 10 ? 0.0f : 300.0f - 60.0f * static_cast<float>(i / 10)};
    MakeImage("Icon" + std::to_string(i), parent, {60, 60}, at)->setSprite(sprite(2));
    Text* label = MakeRect("Count" + std::to_string(i), parent, {200, 50}, at + Vec2{90, 0})->object().AddComponent<Text>();
    label->setText(std::to_string(i * 7) + "/50");
    label->setFontSize(36);
  }
  // The measurer is set before Build() so that the texts are laid out with the widths of the font
  // that draws them.
  TextMeasurer::Use(measurer.get());
  const RenderList& list = Build();
  ASSERT_EQ(list.texts().size(), 50u);
  ASSERT_GE(list.quads().size(), 500u + 50u);

  batcher.Build(list, atlas.get(), 3);
  EXPECT_LE(batcher.batches().size(), 8u);
}

TEST_F(RenderBatcherTest, TheBenchmarkRoomTakesAtMostEightDrawCalls) {
  // Screen size and measurer are set before the room is built and laid out, so both steps work
  // with the same values.
  Screen::SetSize(2532, 1170, 3);
  TextMeasurer::Use(measurer.get());
  BuildBenchRoom();
  const RenderList& list = Build();
  ASSERT_EQ(list.quads().size(), 500u);
  ASSERT_GE(list.texts().size(), 50u);
  batcher.Build(list, atlas.get(), 1);
  EXPECT_LE(batcher.batches().size(), 8u);
}
}  // namespace
