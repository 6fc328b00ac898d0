/*
 * Plays whole starts of the program and checks the two prompts that open by themselves on the home
 * screen, one asking for stars and one about privacy. The start count and the answers live in the
 * store file, so a restart carries them over and a new phone forgets them. Each test taps real
 * popup buttons and reads the outcome from the popups, the star images, the preferences and the
 * pages opened.
 */
#include <string>
#include <vector>

#include "game/menus/Rate.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "tests/game/menus/ScreenFixture.h"

namespace {
constexpr const char* kStars = "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";
constexpr const char* kStorePage = "https://tidyrush.example.org/store/apps/details?id=com.tidyrush.game";
constexpr const char* kPolicyPage = "https://tidyrush.example.org/privacy";

class PromptsTest : public ScreenTest {
 protected:
  // The rate prompt on the home screen of a start that has reached the sixth.
  void StartAtTheSixthStart() {
    NewPhone();
    Boot(PhoneOptions());
    CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
    // Written after Boot, which opens the store, and before the splash scene, which adds one to
    // the count: 5 becomes 6.
    Preferences::SetInt("appStartedNumber", 5);
    Load("Splash");
    Seconds(kToHome);
    ASSERT_TRUE(IsOpen("PopUpRate"));
  }
  static std::string Star(int n) {
    const std::string number = std::to_string(n);
    return std::string(kStars) + "StarBG" + number + "/Star" + number;
  }
  std::vector<int> LitStars() {
    std::vector<int> lit;
    for (int n = 1; n <= 5; ++n)
      if (Get<Image>("Canvas/PopUps/" + Star(n))->enabled()) lit.push_back(n);
    return lit;
  }
  void TapStar(int n) { ASSERT_TRUE(Tap(std::string(kStars) + "StarBG" + std::to_string(n))); }
};

TEST_F(PromptsTest, TheRatePromptOpensAtTheSixthStartAndNeverAgainOnceDeclined) {
  StartGame();
  std::vector<int> promptedAt;
  // Twelve starts are needed. The count returns to 0 at start 6, so it reaches six again at start
  // 12, and only the saved refusal keeps the prompt shut there.
  for (int start = 1; start <= 12; ++start) {
    if (start > 1) Restart(Privacy::Answered);
    if (!IsOpen("PopUpRate")) continue;
    promptedAt.push_back(start);
    EXPECT_EQ(Preferences::GetInt("appStartedNumber", -1), 0) << "the count starts again";
    ASSERT_TRUE(Tap("PopUpRate/AnimationHolder/Body/Buttons/BtnNoThanks"));
    Seconds(0.5);
    EXPECT_FALSE(IsOpen("PopUpRate"));
    EXPECT_EQ(Preferences::GetInt("alreadyRated", 0), 1);
  }
  EXPECT_EQ(promptedAt, std::vector<int>{6});
}

TEST_F(PromptsTest, ThreeStarsLightAndCloseFourOrFiveAlsoOpenTheStorePage) {
  struct Case {
    int stars;
    std::vector<std::string> pages;
  };
  for (const Case& c : {Case{3, {}}, Case{4, {kStorePage}}, Case{5, {kStorePage}}}) {
    StartAtTheSixthStart();
    EXPECT_TRUE(LitStars().empty());
    TapStar(c.stars);
    std::vector<int> expected;
    for (int n = 1; n <= c.stars; ++n) expected.push_back(n);
    EXPECT_EQ(LitStars(), expected) << c.stars << " stars";
    EXPECT_EQ(openedUrls(), c.pages) << "at once, " << c.stars << " stars";
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_EQ(Preferences::GetInt("alreadyRated", 0), 1);

    TapStar(1);  // a second choice is ignored
    EXPECT_EQ(LitStars(), expected);
    EXPECT_EQ(openedUrls(), c.pages);

    // The taps above also take frames, so this wait stops a little short of the close at 0.5 s.
    Seconds(0.45);
    EXPECT_TRUE(IsOpen("PopUpRate")) << c.stars << " stars";
    Seconds(0.4);  // the close starts at 0.5 s and its animation ends
    EXPECT_FALSE(IsOpen("PopUpRate")) << c.stars << " stars";
  }
}

TEST_F(PromptsTest, ThePrivacyPromptComesBackAtEveryStartUntilOneOfItsButtonsIsUsed) {
  struct Case {
    const char* answer;  // the button used, or "" to leave with the back key
    bool staysOpen;
    std::vector<std::string> pages;
  };
  for (const Case& c : {Case{"", false, {}}, Case{"BtnAccept", false, {}}, Case{"BtnPolicy", true, {kPolicyPage}}}) {
    NewPhone();
    StartGame(Privacy::Unanswered);
    // The splash screen uses about one of StartGame's 1.5 seconds, so the home screen has run for
    // only about half a second here.
    EXPECT_FALSE(IsOpen("PopUpPrivacyPolicy")) << "not before a second";
    Seconds(0.9);  // opened at one second, its opening animation over
    ASSERT_TRUE(IsOpen("PopUpPrivacyPolicy"));
    if (*c.answer)
      ASSERT_TRUE(Tap(std::string("PopUpPrivacyPolicy/AnimationHolder/Body/Buttons/") + c.answer));
    else
      Back();
    Seconds(0.5);
    EXPECT_EQ(IsOpen("PopUpPrivacyPolicy"), c.staysOpen) << c.answer;
    EXPECT_EQ(openedUrls(), c.pages) << c.answer;

    const bool answered = *c.answer;
    // The default privacy argument writes no answer, so the next start sees just what this case's
    // button saved.
    Restart();
    Seconds(1.0);
    EXPECT_EQ(IsOpen("PopUpPrivacyPolicy"), !answered) << "next start, after " << (answered ? c.answer : "back");
  }
}
}  // namespace
