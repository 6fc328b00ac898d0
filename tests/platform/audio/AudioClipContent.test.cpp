/*
 * Loads a scene whose AudioSource names its clip by a key of sounds.json, and checks the resolved
 * clip or the logged error. Files are added before the load, and the error cases go on in one
 * test, with the log cleared between them.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class AudioClipContentTest : public ContentTest {
 protected:
  void AddSoundScene(const json& clip) {
    AddScene("Home", json::array({{{"name", "ButtonClick"},
                                   {"components", {{{"type", "AudioSource"}, {"clip", clip}, {"volume", 0.5}}}}}}));
  }
};

TEST_F(AudioClipContentTest, ClipFieldNamesASoundOfTheManifest) {
  Add("sounds.json", {{"Sounds/ButtonClick", {{"length", 0.12}}}});
  AddSoundScene("Sounds/ButtonClick");
  ASSERT_TRUE(engine->LoadSceneNow("Home"));
  auto* source = SceneObject::Find("ButtonClick")->GetComponent<AudioSource>();
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "Sounds/ButtonClick");
  EXPECT_FLOAT_EQ(source->clip()->length(), 0.12f);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

TEST_F(AudioClipContentTest, AnUnknownSoundOrOneWithoutLengthIsRefused) {
  const std::string field = "Scenes/Home.json: ButtonClick: AudioSource.clip: ";
  // No sounds.json has been added yet, so the missing file is reported rather than the missing
  // sound.
  AddSoundScene("Sounds/Click");
  EXPECT_FALSE(engine->LoadSceneNow("Home"));
  EXPECT_EQ(Errors().front(), field + "sounds.json: no such file");

  // Errors().front() is the oldest error, so the previous load's must go first.
  Log::Clear();
  // Click is listed but has only a file; Error has a length, so the manifest itself is usable.
  Add("sounds.json", {{"Sounds/Click", {{"file", "click.wav"}}}, {"Sounds/Error", {{"length", 0.3}}}});
  EXPECT_FALSE(engine->LoadSceneNow("Home"));
  EXPECT_EQ(Errors().front(), field + "sound 'Sounds/Click' has no length in sounds.json");

  Log::Clear();
  AddSoundScene("Sounds/Tap");
  EXPECT_FALSE(engine->LoadSceneNow("Home"));
  EXPECT_EQ(Errors().front(), field + "no sound 'Sounds/Tap'");
}
}  // namespace
