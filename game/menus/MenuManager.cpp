/*
 * Opens and closes popups through the Menu on each one's root object, and carries out the scene
 * loads, message texts and object switches that content asks for by name. Opening and closing keep
 * three things together: the Menu's animation, the name in activeMenu and, outside "Room", a
 * "ClosePopUpMenuEsc" entry on EscapeButtonManager's stack. That entry leads a back press into the
 * same close a button uses. Start empties activeMenu first, since the static name outlives its
 * scene, and only then may open the home screen's own popups.
 */
#include "game/menus/MenuManager.h"

#include "game/audio/SoundManager.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/menus/HomeScene.h"
#include "game/menus/Menu.h"
#include "game/menus/Rate.h"
#include "game/state/CPlayerPrefs.h"
#include "game/state/GlobalVariables.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/SceneContent.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(MenuManager, t) {
  t.Field("disabledObjects", &MenuManager::disabledObjects);
  t.Operation("ShowPopUpMenu", &MenuManager::ShowPopUpMenuAt);
  t.Operation("ClosePopUpMenu", &MenuManager::ClosePopUpMenuAt);
  t.Operation("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc);
  t.Operation("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText);
  t.Operation("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText);
  t.Operation("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText);
  t.Operation("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText);
  t.Operation("ShowMessage", &MenuManager::ShowMessage);
  t.Operation("LoadScene", &MenuManager::LoadScene);
  t.Operation("LoadSceneAsync", &MenuManager::LoadSceneAsync);
  t.Operation("EnableObject", &MenuManager::EnableObjectAt);
  t.Operation("DisableObject", &MenuManager::DisableObjectAt);
  t.Routine("PrivayPolicyPopup", &MenuManager::PrivayPolicyPopup);
  t.Operation("PlayButtonClicked", &MenuManager::PlayButtonClicked);
}

namespace {
const StaticsRegistrar kMenuManagerStatics([] {
  Statics::Register("MenuManager.activeMenu", MenuManager::activeMenu);
  Statics::Register("MenuManager.bStartInterstitalShown", MenuManager::bStartInterstitalShown);
  Statics::Register("MenuManager.bSavingRefusedShown", MenuManager::bSavingRefusedShown);
});

constexpr const char* kBackKeyClose = "ClosePopUpMenuEsc";
constexpr const char* kMessageTitlePath = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageTextPath = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kMessagePopUpPath = "PopUps/PopUpMessage";

bool InRoom() { return Engine::Current().sceneName() == "Room"; }

void PlayPopUpSound(float delay) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUp(delay);
}
}  // namespace

MenuManager* MenuManager::OfScene() {
  SceneObject* canvas = SceneObject::Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

// Matches the first path segment against the scene's roots and hands the rest to FindChild:
// "Canvas/PopUps/PopUpRate" looks for "PopUps/PopUpRate" under "Canvas". A root with the right
// name but without the child does not end the search, as another root may share the name. Null
// when nothing matches.
SceneObject* MenuManager::FindInScene(const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string top = path.substr(0, slash);
  for (const auto& root : Engine::Current().roots()) {
    if (root->name() != top || root->isBeingDestroyed()) continue;
    if (slash == std::string::npos) return root.get();
    if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void MenuManager::Start() {
  activeMenu = "";
  const bool home = Engine::Current().sceneName() == "Home";
  if (home) ratePopUp = object().FindChild("PopUps/PopUpRate");
  for (const auto& disabled : disabledObjects)
    if (SceneObject* o = disabled.get()) o->SetActive(false);
  if (home && !bStartInterstitalShown) {
    bStartInterstitalShown = true;
    CheckRatePrompt();
  }
  // Comes after the rate check, so if both popups open, activeMenu names the message and the rate
  // prompt's back-key entry lies beneath the message's.
  if (home) TellIfSavingRefused();
}

// The store was left untouched (damaged and impossible to keep aside,
// read-only, in use by another copy, refused by the browser): a player who
// goes on playing is to know that this run's progress will not last.
void MenuManager::TellIfSavingRefused() {
  // The flag is set only once a refusal has been seen, so a refusal that begins later is still
  // told at the next home screen.
  if (bSavingRefusedShown || !Preferences::StorageRefused()) return;
  bSavingRefusedShown = true;
  ShowPopUpMessage("", kSavingRefusedText);
}

void MenuManager::CheckRatePrompt() {
  Rate::alreadyRated = Preferences::HasKey("alreadyRated") ? Preferences::GetInt("alreadyRated") : 0;
  if (Rate::alreadyRated != 0) return;
  Rate::appStartedNumber = Preferences::GetInt("appStartedNumber", 0);
  Log::Info("appStartedNumber " + std::to_string(Rate::appStartedNumber));
  // With the limit at 5, a stored count of 5 returns here, while 6 goes on to open the prompt.
  if (Rate::appStartedNumber <= kRatePromptAfterStarts) return;
  // The count is reset and saved before the prompt opens, so it starts over whatever the player
  // answers.
  Rate::appStartedNumber = 0;
  Preferences::SetInt("appStartedNumber", 0);
  Preferences::Save();
  ShowPopUpMenu(ratePopUp);
}

void MenuManager::ShowPopUpMenu(const Ref<SceneObject>& menu) {
  SceneObject* popUp = menu.get();
  if (!popUp) return;
  // The popup waits hidden, so it is made active before OpenMenu triggers its animation.
  popUp->SetActive(true);
  Menu* popUpMenu = popUp->GetComponent<Menu>();
  // An object without a Menu is still switched on, but it is neither recorded nor given a back-key
  // entry.
  if (!popUpMenu) return;
  popUpMenu->OpenMenu();
  activeMenu = popUp->name();
  PlayPopUpSound(kPopUpOpenSoundDelay);
  // In the room no entry is pushed: a back press finds the popup through activeMenu and presses
  // its back button, and the stack keeps its "btnPauseClick" base.
  if (InRoom()) return;
  EscapeButtonManager::AddEscapeButonFunction(kBackKeyClose, popUp->name());
}

void MenuManager::ClosePopUpMenu(const Ref<SceneObject>& menu) {
  SceneObject* popUp = menu.get();
  Menu* popUpMenu = popUp ? popUp->GetComponent<Menu>() : nullptr;
  if (!popUpMenu) return;
  // Only starts the closing animation. The object stays active until the animation ends in
  // Menu::MenuClosed, while the record and the back-key entry are dropped at once.
  popUpMenu->CloseMenu();
  // With B opened over A, closing A leaves B recorded; closing B empties the record.
  if (activeMenu == popUp->name()) activeMenu = "";
  PlayPopUpSound(kPopUpCloseSoundDelay);
  if (InRoom()) return;
  // This popup's own entry only: popups do not always close in nested order
  // (the rate prompt closes after a star and again on "no thanks"), and
  // taking the entry below would leave the screen without its back action.
  EscapeButtonManager::RemoveEscapeButonFunction(kBackKeyClose, popUp->name());
}

// HandleBackKey leaves the entry on the stack when it invokes this; ClosePopUpMenu then removes it
// by the popup's name.
void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
  if (SceneObject* popUp = SceneObject::Find(menuName)) ClosePopUpMenu(popUp);
}

// The path is relative to this manager's own object. A missing label or Text is passed over, and
// the popup can still open.
void MenuManager::SetMessageText(const std::string& path, const std::string& text) {
  SceneObject* label = object().FindChild(path);
  if (Text* t = label ? label->GetComponent<Text>() : nullptr) t->setText(text);
}

void MenuManager::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
  SetMessageText(kMessageTitlePath, messageTitleText);
  SetMessageText(kMessageTextPath, messageText);
  ShowPopUpMenu(object().FindChild(kMessagePopUpPath));
}

// Sets the heading without opening anything. Content that gives title and message separately has
// to call this first, because the message operation opens the popup with whatever heading was set
// last.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) {
  SetMessageText(kMessageTitlePath, messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
  SetMessageText(kMessageTextPath, messageText);
  ShowPopUpMenu(object().FindChild(kMessagePopUpPath));
}

// Dialogs have no popup of their own: they use the message popup, so a dialog's texts replace
// those of a message.
void MenuManager::ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText) {
  ShowPopUpMessage(std::move(dialogTitleText), std::move(dialogMessageText));
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
  ShowPopUpMessageTitleText(std::move(dialogTitleText));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
  ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) { Log::Info(message); }

void MenuManager::LoadScene(std::string levelName) {
  if (levelName.empty()) {
    Log::Error("Can't load scene: Level name to set");
    return;
  }
  // A load that fails would leave no scene at all, so the scene's file is read first.
  if (!ResourceStore::IsSafePath(levelName)) {
    Log::Error("Can't load scene: no scene named '" + levelName + "'");
    return;
  }
  std::vector<ContentProblem> problems;
  // The document is read only to learn whether it can be, and its content is dropped. With no
  // current store this check is skipped and the load goes ahead.
  if (ResourceStore::HasCurrent() &&
      !ResourceStore::Current().ReadDocument(SceneContent::FileOf(levelName), problems)) {
    // A failed read may report no problem, so the list is tested before its first element is used.
    Log::Error("Can't load scene: " + (problems.empty() ? "no scene named '" + levelName + "'" : problems.front().message));
    return;
  }
  Engine::Current().LoadScene(levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) { LoadScene(std::move(levelName)); }

void MenuManager::EnableObject(const Ref<SceneObject>& target) {
  if (SceneObject* o = target.get(); o && !o->activeSelf()) o->SetActive(true);
}

void MenuManager::DisableObject(const Ref<SceneObject>& target) {
  if (SceneObject* o = target.get(); o && o->activeSelf()) o->SetActive(false);
}

// In these four, a path that matches nothing becomes a null reference, which the operation behind
// it ignores.
void MenuManager::ShowPopUpMenuAt(std::string path) { ShowPopUpMenu(FindInScene(path)); }
void MenuManager::ClosePopUpMenuAt(std::string path) { ClosePopUpMenu(FindInScene(path)); }
void MenuManager::EnableObjectAt(std::string path) { EnableObject(FindInScene(path)); }
void MenuManager::DisableObjectAt(std::string path) { DisableObject(FindInScene(path)); }

TimedRoutine MenuManager::PrivayPolicyPopup() {
  // The stored answer is read after the wait, so one given during that second keeps the popup
  // closed.
  co_await WaitForSeconds(1.0f);
  if (CPlayerPrefs::GetBool("IsrivacyPolicyClicked", false)) co_return;
  if (HomeScene* home = HomeScene::instance.get()) ShowPopUpMenu(home->privacyPolicy);
}

void MenuManager::PlayButtonClicked() {
  GlobalVariables::firstTimeMainScene = true;
}
