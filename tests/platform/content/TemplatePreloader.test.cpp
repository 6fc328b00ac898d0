/*
 * Preloads whole folders step by step, then deletes the source files to prove that later loads are
 * served from memory.
 */
#include "platform/content/TemplatePreloader.h"

#include "platform/content/Template.h"

#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

TEST_F(ContentTest, PreloadedTemplatesNeedTheirFilesNoMoreAndABrokenOneIsReportedWhereUsed) {
  const json probe = {{"components", {{{"type", "ContentProbe"}, {"label", "cup"}}}}};
  Add("Items/Room3.json", {{"templates", {{"Cup_A", probe}, {"Cup_B", probe}}}});
  Add("Prefabs/Lamp.json", probe);
  Add("Prefabs/Broken.json", {{"components", {{{"type", "NoSuchComponent"}}}}});
  Add("Prefabs/notes.txt", "not a template");

  TemplatePreloader preloader(*store, {"Items", "Prefabs", "Missing"});
  // Bounds the loop, so a preloader that never reports being finished fails the test instead of
  // hanging it.
  int steps = 0;
  while (preloader.LoadNext()) ASSERT_LT(++steps, 100);
  EXPECT_FALSE(preloader.LoadNext());
  // The missing folder, the text file and the broken template all pass without an error at this
  // stage.
  EXPECT_TRUE(Errors().empty());

  for (const char* file : {"Items/Room3.json", "Prefabs/Lamp.json", "Prefabs/Broken.json"}) files.Remove(file);
  for (const char* path : {"Items/Room3/Cup_A", "Items/Room3/Cup_B", "Prefabs/Lamp"}) {
    SCOPED_TRACE(path);
    const auto loaded = store->LoadTemplate(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Instantiate()->GetComponent<ContentProbe>()->label, "cup");
  }
  EXPECT_TRUE(Errors().empty());
  // The broken template reports its error here, at the point of use, although its file is already
  // gone.
  EXPECT_EQ(store->LoadTemplate("Prefabs/Broken"), nullptr);
  EXPECT_FALSE(Errors().empty());
}
}  // namespace
