// The content pack the build made: every sprite of the manifest placed on an
// atlas page, an index the game can read, the font and the credits.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/MemoryContentSource.h"
#include "platform/content/SpriteManifest.h"

namespace {
using nlohmann::json;

// A file that cannot be opened reads as an empty string, so the callers' own checks have to notice
// it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parsing without exceptions turns broken or absent text into a discarded value, which is neither
// an object nor an array. SetUp tests for that.
json ReadJson(const std::string& path) { return json::parse(ReadFile(path), nullptr, false); }

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string bytes = ReadFile(path);
  // The header holds an 8 byte signature, then a chunk's length and type, then the width at byte
  // 16 and the height at byte 20, so 24 bytes are needed. The size {0, 0} stands for anything else
  // and matches no real page.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // Reads four bytes with the highest first: 0, 0, 8, 0 gives 8 * 256 = 2048. The cast keeps bytes
  // above 127 from counting as negative.
  auto word = [&](int at) {
    int n = 0;
    for (int i = 0; i < 4; ++i) n = n * 256 + static_cast<unsigned char>(bytes[at + i]);
    return n;
  };
  return {word(16), word(20)};
}

class ContentPackTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef TIDY_CONTENT_PACK_DIR
    pack = TIDY_CONTENT_PACK_DIR;
#else
    // Skipping leaves SetUp at once and the test body is not run, so the empty pack path is never
    // used.
    GTEST_SKIP() << "configured with TIDY_CONTENT_PACK=OFF";
#endif
    manifest = ReadJson(TIDY_SOURCE_DIR "/content/sprites.json");
    atlas = ReadJson(pack + "/atlas.json");
    // A fatal failure in SetUp keeps the test body from running, so the tests can index both files
    // without checking them again.
    ASSERT_TRUE(manifest.is_object());
    ASSERT_TRUE(atlas.is_object()) << pack << "/atlas.json";
  }

  std::string pack;
  json manifest, atlas;
};

TEST_F(ContentPackTest, EverySpriteOfTheManifestSitsInsideItsPage) {
  EXPECT_EQ(atlas["alpha"], "straight");
  const int padding = atlas["padding"].get<int>();
  const json& pages = atlas["pages"];
  // The size is taken from each PNG itself, so an index that disagrees with its picture files is
  // caught.
  for (const json& page : pages)
    EXPECT_EQ(PngSize(pack + "/" + page["file"].get<std::string>()),
              std::make_pair(page["width"].get<int>(), page["height"].get<int>()))
        << page;

  const json& sprites = atlas["sprites"];
  // Equal counts, together with every manifest path being found below, mean the atlas holds no
  // sprite the manifest lacks.
  ASSERT_EQ(sprites.size(), manifest.size());
  for (const auto& [path, entry] : manifest.items()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(sprites.contains(path));
    const json& s = sprites[path];
    const int x = s["x"], y = s["y"], w = s["w"], h = s["h"], n = s["page"];
    // Both bounds are fatal checks because n indexes the pages just below.
    ASSERT_GE(n, 0);
    ASSERT_LT(n, int(pages.size()));
    // Held as doubles so that x / pw and the like are not cut down to whole numbers.
    const double pw = pages[n]["width"], ph = pages[n]["height"];
    // The stored place is that of the picture without its border, so a full border has to fit on
    // all four sides of it.
    EXPECT_GE(x, padding);
    EXPECT_GE(y, padding);
    EXPECT_LE(x + w + padding, pw);
    EXPECT_LE(y + h + padding, ph);
    EXPECT_DOUBLE_EQ(s["u0"].get<double>(), x / pw);
    EXPECT_DOUBLE_EQ(s["u1"].get<double>(), (x + w) / pw);
    // The index counts y from the page's top but v from its bottom, so the picture's lower edge, y
    // + h, gives the smaller v.
    EXPECT_DOUBLE_EQ(s["v0"].get<double>(), 1 - (y + h) / ph);  // bottom edge
    EXPECT_DOUBLE_EQ(s["v1"].get<double>(), 1 - y / ph);
    EXPECT_EQ(s["width"], entry["width"]);
    EXPECT_EQ(s["height"], entry["height"]);
    // A manifest entry without a pivot counts as centred, the same fallback the packer writes.
    EXPECT_EQ(s["pivot"], entry.value("pivot", json::array({0.5, 0.5})));
    // Drawn at its own aspect: the rasterised size rounds the drawn one.
    EXPECT_NEAR(double(w) / h, entry["width"].get<double>() / entry["height"].get<double>(), 2.0 / std::min(w, h));
  }

  // Pictures never overlap, padding included; sprites showing one picture share its place.
  for (auto a = sprites.begin(); a != sprites.end(); ++a)
    for (auto b = std::next(a); b != sprites.end(); ++b) {
      const json &p = *a, &q = *b;
      // Pictures on different pages cannot collide, and two entries with the same place and width
      // are taken as one shared picture.
      if (p["page"] != q["page"] || (p["x"] == q["x"] && p["y"] == q["y"] && p["w"] == q["w"])) continue;
      // Two pictures are apart if one ends before the other begins along either axis. Both borders
      // lie between them, hence twice the padding: with 2, a picture at x 2 and 10 wide needs its
      // neighbour at 16 or further.
      const bool apart = p["x"].get<int>() + p["w"].get<int>() + 2 * padding <= q["x"].get<int>() ||
                         q["x"].get<int>() + q["w"].get<int>() + 2 * padding <= p["x"].get<int>() ||
                         p["y"].get<int>() + p["h"].get<int>() + 2 * padding <= q["y"].get<int>() ||
                         q["y"].get<int>() + q["h"].get<int>() + 2 * padding <= p["y"].get<int>();
      EXPECT_TRUE(apart) << a.key() << " and " << b.key();
    }
}

TEST_F(ContentPackTest, TheGameReadsThePacksSpriteManifestWithItsAtlasPlaces) {
  // The pack's own sprites.json is the only thing in this source, so what is read cannot come from
  // the manifest in the content folder.
  MemoryContentSource source;
  source.Add(SpriteManifest::kFile, ReadFile(pack + "/sprites.json"));
  const SpriteManifest sprites = SpriteManifest::Read(source);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(sprites.problems().empty()) << sprites.problems().front().message;
  // Walks atlas.json and looks each path up in what was read from sprites.json, so the two files
  // have to agree with each other.
  for (const auto& [path, entry] : atlas["sprites"].items()) {
    SCOPED_TRACE(path);
    SpriteRef sprite = sprites.Find(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->page, entry["page"].get<int>());
    // Compared as floats, since the doubles in the file lose digits when narrowed.
    EXPECT_FLOAT_EQ(sprite->u0, entry["u0"].get<float>());
    EXPECT_FLOAT_EQ(sprite->v0, entry["v0"].get<float>());
    EXPECT_FLOAT_EQ(sprite->u1, entry["u1"].get<float>());
    EXPECT_FLOAT_EQ(sprite->v1, entry["v1"].get<float>());
    EXPECT_FLOAT_EQ(sprite->width, entry["width"].get<float>());
    EXPECT_FLOAT_EQ(sprite->pivot.x, entry["pivot"][0].get<float>());
  }
}

TEST_F(ContentPackTest, ShipsTheFontAndCreditsTheIconSetAndTheFont) {
  const std::string font = ReadFile(pack + "/Quicksand-Bold.ttf");
  ASSERT_GT(font.size(), 4u);
  // The length is given because the literal begins with a zero byte and would otherwise end there.
  EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4));  // a TrueType font
  const std::string credits = ReadFile(pack + "/CREDITS.txt");
  // Each phrase is searched for on its own, so a failure names the one that is absent and their
  // order is free.
  for (const char* needle : {"Fluent Emoji Flat, by Microsoft Corporation", "Copyright (c) Microsoft Corporation",
                             "Permission is hereby granted", "Font: Quicksand Bold",
                             "SIL Open Font License, version 1.1", "PREAMBLE", "DISCLAIMER"})
    EXPECT_NE(credits.find(needle), std::string::npos) << needle;
}
}  // namespace
