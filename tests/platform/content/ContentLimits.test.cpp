// Content too deep or too large is refused with a line naming the file and
// the object, never a crash or an exhausted memory. The files are written as
// text: building such JSON as values would itself recurse.
#include <chrono>
#include <string>

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentParser.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
// A scene of one object with `levels` objects nested under it, each named "N".
std::string NestedScene(int levels) {
  std::string text = "{\"objects\":[{\"name\":\"Top\"";
  for (int i = 0; i < levels; ++i) text += ",\"children\":[{\"name\":\"N\"";
  for (int i = 0; i < levels; ++i) text += "}]";
  return text + "}]}";
}

std::string Chained(int i) { return "Popups/T" + std::to_string(i); }

class ContentLimitsTest : public ContentTest {
 protected:
  // Templates T0..T<count-1>, each instancing the next `fanOut` times; the last one is bare.
  void AddChain(int count, int fanOut) {
    for (int i = 0; i < count; ++i) {
      std::string text = "{\"name\":\"T" + std::to_string(i) + "\"";
      if (i + 1 < count) {
        text += ",\"children\":[";
        for (int k = 0; k < fanOut; ++k)
          text += (k ? "," : "") + std::string("{\"template\":\"") + Chained(i + 1) + "\",\"name\":\"C" +
                  std::to_string(k) + "\"}";
        text += "]";
      }
      files.Add(Chained(i) + ".json", text + "}");
    }
  }
  void AddSceneInstancing(const std::string& templatePath) {
    files.Add("Scenes/Bad.json", "{\"objects\":[{\"name\":\"Top\",\"children\":[{\"template\":\"" + templatePath +
                                     "\",\"name\":\"Start\"}]}]}");
  }
  std::string FirstError() const {
    const auto errors = Errors();
    return errors.empty() ? "" : errors.front();
  }
};

std::string Path(int levels) {
  std::string path = "Top";
  for (int i = 0; i < levels; ++i) path += "/N";
  return path;
}

TEST_F(ContentLimitsTest, ObjectsNestedPastTheLimitAreRefusedAtTheFirstObjectTooDeep) {
  files.Add("Scenes/Deepest.json", NestedScene(ContentParser::kMaxDepth - 1));
  EXPECT_TRUE(engine->LoadSceneNow("Deepest")) << FirstError();

  files.Add("Scenes/Bad.json", NestedScene(ContentParser::kMaxDepth));
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  EXPECT_EQ(FirstError(),
            "Scenes/Bad.json: " + Path(ContentParser::kMaxDepth) + ": objects nested more than 64 levels deep");

  // Far deeper than any walk of the tree could take: refused as it is read.
  Log::Clear();
  files.Add("Scenes/Bad.json", NestedScene(11000));
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  EXPECT_TRUE(FirstError().starts_with("Scenes/Bad.json: invalid JSON at line 1, column ")) << FirstError();
  EXPECT_TRUE(FirstError().ends_with(": nested deeper than 256 levels")) << FirstError();
}

TEST_F(ContentLimitsTest, TemplatesNestedInsideEachOtherPastTheLimitAreRefused) {
  AddChain(ContentParser::kMaxTemplateDepth, 1);
  AddSceneInstancing(Chained(0));
  EXPECT_TRUE(engine->LoadSceneNow("Bad")) << FirstError();

  for (const int count : {ContentParser::kMaxTemplateDepth + 1, 3400}) {
    SCOPED_TRACE(count);
    TearDown();
    SetUp();
    AddChain(count, 1);
    AddSceneInstancing(Chained(0));
    EXPECT_FALSE(engine->LoadSceneNow("Bad"));
    // Found where the chain's 17th template is instanced.
    EXPECT_EQ(FirstError(), "Popups/T15.json: T15/C0: template: templates nested more than 16 deep");
  }
}

TEST_F(ContentLimitsTest, ATemplateNestedDeepInsideAnotherObjectCountsItsOwnLevels) {
  // 40 levels of its own under 30 of the scene's: 70 in all.
  std::string deep = "{\"name\":\"Deep\"";
  for (int i = 0; i < 39; ++i) deep += ",\"children\":[{\"name\":\"N\"";
  for (int i = 0; i < 39; ++i) deep += "}]";
  files.Add("Popups/Deep.json", deep + "}");
  std::string scene = "{\"objects\":[{\"name\":\"Top\"";
  for (int i = 0; i < 29; ++i) scene += ",\"children\":[{\"name\":\"N\"";
  scene += ",\"children\":[{\"template\":\"Popups/Deep\"}]";
  for (int i = 0; i < 29; ++i) scene += "}]";
  files.Add("Scenes/Bad.json", scene + "}]}");
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  EXPECT_EQ(FirstError(), "Scenes/Bad.json: " + Path(29) + "/Deep: template: objects nested more than 64 levels deep");
}

TEST_F(ContentLimitsTest, ATemplateThatWouldMakeTooManyObjectsIsRefusedBeforeItIsCopied) {
  // Nine levels, each instancing the next ten times: a billion objects.
  AddChain(9, 10);
  AddSceneInstancing(Chained(0));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // T3 would hold 11,111 objects ten times over.
  EXPECT_EQ(FirstError(), "Popups/T3.json: T3/C1: template: makes more than 20000 objects");

  // The same fault in the content check, once however many times it was met.
  Log::Clear();
  std::vector<std::string> lines = ContentProblem::Lines(ContentCheck::Run(*store, {}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Popups/T3.json: T3/C1: template: makes more than 20000 objects"), 1)
      << ::testing::PrintToString(lines);
}
}  // namespace
