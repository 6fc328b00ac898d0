/*
 * Checks that one JSON file can hold many templates under "templates", each loaded by the file's
 * path plus its key. SetUp writes one such collection, and the tests load entries through the
 * store, build objects from them and compare the results or the gathered errors. One entry is
 * broken on purpose, and it must not disturb its siblings.
 */
#include "platform/content/ContentCheck.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class TemplateCollectionsTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Add("settings.json", json::object());
    Add("sprites.json", json::object());
    // Cup2_B's target names no existing object, so it loads but cannot be instantiated. Sink
    // writes its components as an object keyed by type, which changes those it gets from Cup2_A
    // instead of adding new ones.
    Add("Items/Room3.json",
        {{"templates",
          {{"Cup2_A", {{"components", {{{"type", "ContentProbe"}, {"label", "cup"}}}}, {"children", {{{"name", "Handle"}}}}}},
           {"Cup2_B", {{"name", "PlacedCup"}, {"components", {{{"type", "ContentProbe"}, {"target", "Saucer"}}}}}},
           {"Sink", {{"template", "Items/Room3/Cup2_A"}, {"components", {{"ContentProbe", {{"count", 2}}}}}}}}}});
  }
};

TEST_F(TemplateCollectionsTest, AnEntryIsATemplateNamedAfterItsKey) {
  auto cup = store->LoadTemplate("Items/Room3/Cup2_A");
  ASSERT_NE(cup, nullptr);
  SceneObject* a = cup->Instantiate();
  SceneObject* b = cup->Instantiate();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Cup2_A");
  EXPECT_NE(a->FindChild("Handle"), nullptr);
  EXPECT_EQ(a->GetComponent<ContentProbe>()->label, "cup");
  EXPECT_NE(b, a);
  EXPECT_EQ(store->LoadTemplate("Items/Room3/Cup2_A"), cup) << "read once";

  // Entries instance each other like template files do.
  SceneObject* sink = store->LoadTemplate("Items/Room3/Sink")->Instantiate();
  EXPECT_EQ(sink->name(), "Sink");
  EXPECT_EQ(sink->GetComponent<ContentProbe>()->count, 2);
  EXPECT_EQ(sink->GetComponent<ContentProbe>()->label, "cup");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TemplateCollectionsTest, AFileOfItsOwnComesBeforeTheCollection) {
  // Added before the first load of this name, since the store hands back a template it has already
  // read.
  Add("Items/Room3/Cup2_A.json", {{"name", "OwnCup"}});
  EXPECT_EQ(store->LoadTemplate("Items/Room3/Cup2_A")->Instantiate()->name(), "OwnCup");
}

TEST_F(TemplateCollectionsTest, MissingAndBrokenEntriesAreNamedInTheCollectionFile) {
  files.Add("Items/Room4.json", "{\"templates\": {");
  EXPECT_EQ(store->LoadTemplate("Items/Room3/Plate_A"), nullptr);
  EXPECT_EQ(store->LoadTemplate("Items/Room9/Cup"), nullptr);
  EXPECT_EQ(store->LoadTemplate("Items/Room3/Cup2_B")->Instantiate(), nullptr);
  EXPECT_EQ(store->LoadTemplate("Items/Room4/Cup"), nullptr);
  const auto errors = Errors();
  // One error per failed call, in call order.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "No template 'Items/Room3/Plate_A'");
  EXPECT_EQ(errors[1], "No template 'Items/Room9/Cup'");
  // The object goes by its "name", PlacedCup, not by its key Cup2_B.
  EXPECT_EQ(errors[2], "Items/Room3.json: PlacedCup: ContentProbe.target: no object at path 'Saucer'");
  EXPECT_TRUE(errors[3].starts_with("Items/Room4.json: invalid JSON")) << errors[3];
}

TEST_F(TemplateCollectionsTest, TheContentCheckOpensCollectionsInTemplateFolders) {
  Add("Items/Room1/Cup_A.json", {{"components", {{{"type", "ContentProbe"}, {"picture", "Items/Mug"}}}}});
  const auto problems = ContentCheck::Run(*store, {{"Items"}, {}, {}});
  // The sound entries of Room3, Cup2_A and Sink, add no lines.
  EXPECT_EQ(ContentProblem::Lines(problems),
            (std::vector<std::string>{"Items/Room1/Cup_A.json: Cup_A: ContentProbe.picture: no sprite 'Items/Mug'",
                                      "Items/Room3.json: PlacedCup: ContentProbe.target: no object at path 'Saucer'"}));
}
}  // namespace
