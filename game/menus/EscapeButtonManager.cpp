#include "game/menus/EscapeButtonManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/menus/MapScene.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/input/Input.h"

TIDY_REGISTER_COMPONENT(EscapeButtonManager, t) {
  t.Field("bDisableEsc", &EscapeButtonManager::bDisableEsc);
  t.Operation("DisableEscape", &EscapeButtonManager::DisableEscape);
  t.Operation("DisableEscape1", &EscapeButtonManager::DisableEscape1);
}

namespace {
const StaticsRegistrar kEscapeButtonManagerStatics([] {
  Statics::Register("EscapeButtonManager.EscapeButonFunctionStack", EscapeButtonManager::EscapeButonFunctionStack);
  Statics::Register("EscapeButtonManager.instance", EscapeButtonManager::instance);
});

constexpr const char* kClosePopUp = "ClosePopUpMenuEsc";
constexpr const char* kRoomBase = "btnPauseClick";

// Adding and removing both build their text here, so the two compare equal. A popup entry reads
// like "ClosePopUpMenuEsc*PopUpRate".
std::string Entry(const std::string& functionName, const std::string& functionParam) {
  return functionParam.empty() ? functionName : functionName + "*" + functionParam;
}

std::string StackSize() { return std::to_string(EscapeButtonManager::EscapeButonFunctionStack.size()); }

void InvokeOn(SceneObject* receiver, const std::string& operation, const Variant& arg = {}) {
  if (receiver) receiver->SendMessage(operation, arg);
}
}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  Log::Info("AddEscapeButonFunction : ");
  EscapeButonFunctionStack.push_back(Entry(functionName, functionParam));
}

void EscapeButtonManager::RemoveEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  auto& stack = EscapeButonFunctionStack;
  const auto found = std::find(stack.rbegin(), stack.rend(), Entry(functionName, functionParam));
  // A reverse iterator's base() points one element further on, so next() comes first. With A, B, C
  // and a match on B, found.base() is C and next(found).base() is B.
  if (found != stack.rend()) stack.erase(std::next(found).base());
}

// Prefers a tagged object with the exact name, then the first tagged one, then an untagged one
// found by name. The result can be null, which InvokeOn accepts.
SceneObject* EscapeButtonManager::MainCameraObject() {
  const std::vector<SceneObject*> tagged = SceneObject::FindWithTag("MainCamera");
  for (SceneObject* o : tagged)
    if (o->name() == "Main Camera") return o;
  return tagged.empty() ? SceneObject::Find("Main Camera") : tagged.front();
}

void EscapeButtonManager::Awake() {
  // One manager per process: the stack is shared, and a second one would act on the same press.
  if (instance && instance.get() != this) {
    setEnabled(false);  // silent until it is gone at the end of the frame
    SceneObject::Destroy(&object());
    return;
  }
  instance = this;
}

void EscapeButtonManager::Start() {
  object().DontDestroyOnLoad();
  Log::Info("disable count.:::" + StackSize());
}

void EscapeButtonManager::OnSceneLoaded(const std::string& sceneName) {
  Log::Info("on level loaded: ");
  // Entries from the previous scene name popups and operations that may not exist in this one.
  EscapeButonFunctionStack.clear();
  bDisableEsc = false;
  PushBaseEntry(sceneName, true);
}

// Other scenes get no base entry, so their stack starts empty. The flag matters for "Map" alone.
void EscapeButtonManager::PushBaseEntry(const std::string& sceneName, bool mapBaseEntry) {
  if (sceneName == "Home")
    EscapeButonFunctionStack.push_back("HomeBackClick");
  else if (sceneName == "Map" && mapBaseEntry)
    EscapeButonFunctionStack.push_back("BackClick");
  else if (sceneName == "Room")
    EscapeButonFunctionStack.push_back(kRoomBase);
}

bool EscapeButtonManager::BackKeyConsidered() const {
  const std::string& scene = Engine::Current().sceneName();
  if (scene == "Map") return MapScene::instance && !MapScene::instance->temp;
  return scene == "Home" || scene == "Room";
}

void EscapeButtonManager::Update() {
  // What holds the game covers it (an advert card answers the key itself):
  // a press must not reach the screen underneath.
  if (Engine::Current().isHeld()) return;
  if (BackKeyConsidered() && !bDisableEsc && Input::backKeyDown()) HandleBackKey();
}

bool EscapeButtonManager::IsLeftover(const std::string& entry) {
  // A popup closed by its own button can leave its entry behind; acting on
  // it would spend the press on nothing.
  if (entry.rfind(std::string(kClosePopUp) + "*", 0) == 0)
    return !SceneObject::Find(entry.substr(std::string(kClosePopUp).size() + 1));
  return false;
}

bool EscapeButtonManager::TopPopUpAnswers() {
  if (MenuManager::activeMenu.empty()) return false;
  SceneObject* popUp = SceneObject::Find(MenuManager::activeMenu);
  Menu* menu = popUp ? popUp->GetComponent<Menu>() : nullptr;
  return menu && menu->AnswerBackKey();
}

void EscapeButtonManager::HandleBackKey() {
  auto& stack = EscapeButonFunctionStack;
  Log::Info("disable esc.:::");
  Log::Info("disable count.:::" + StackSize());
  if (!stack.empty()) Log::Info(StackSize() + "    " + stack.back());
  Log::Info("disable ifff.:::");
  Log::Info("disable count.:::" + StackSize());
  // The popup the player sees answers with its close or resume button.
  if (TopPopUpAnswers()) return;
  while (!stack.empty() && IsLeftover(stack.back())) stack.pop_back();
  if (stack.empty()) return;

  const std::string entry = stack.back();
  // Only the two leaving confirmations disable the key: their "No" arms it
  // again and "Yes" leaves the screen. Everything else leaves it armed, so a
  // refused press (the room's start, the tutorial) never makes it go dead.
  if (entry == "HomeBackClick" || entry == "BackClick") bDisableEsc = true;
  const std::size_t star = entry.find('*');
  if (star != std::string::npos) {
    const std::string operation = entry.substr(0, star);
    const std::string parameter = entry.substr(star + 1);
    Log::Info(operation);
    if (operation == kClosePopUp) {
      // The popup's close pops the entry.
      InvokeOn(SceneObject::Find("Canvas"), operation, parameter);
      return;
    }
    const std::size_t index = stack.size() - 1;
    InvokeOn(MainCameraObject(), operation, parameter);
    // Remove this entry, not whatever the action may have pushed over it.
    if (index < stack.size() && stack[index] == entry) stack.erase(stack.begin() + static_cast<long>(index));
    return;
  }
  if (stack.size() == 1 && entry == kRoomBase) {
    InvokeOn(MainCameraObject(), entry);
    return;
  }
  stack.pop_back();
  InvokeOn(MainCameraObject(), entry);
}

// Leaves the key armed: the stack is laid afresh with the scene's base entry, and on the map temp
// is cleared so that BackKeyConsidered lets presses through again.
void EscapeButtonManager::DisableEscape() {
  EscapeButonFunctionStack.clear();
  bDisableEsc = false;
  const std::string& scene = Engine::Current().sceneName();
  PushBaseEntry(scene, true);
  bDisableEsc = false;
  if (scene == "Map" && MapScene::instance) MapScene::instance->temp = false;
}

// Differs from DisableEscape in two ways: the map's base entry is left out once _isBack is set,
// and temp stays as it is.
void EscapeButtonManager::DisableEscape1() {
  EscapeButonFunctionStack.clear();
  bDisableEsc = false;
  const std::string& scene = Engine::Current().sceneName();
  PushBaseEntry(scene, !(MapScene::instance && MapScene::instance->_isBack));
  bDisableEsc = false;
}
