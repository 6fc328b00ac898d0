#pragma once
// The phone's back key. Keeps one stack of back actions, laid afresh at every
// scene load with the screen's base action. A press goes to the popup on top
// when it has a back button (Menu::AnswerBackKey); otherwise it drops the
// entries of popups already closed and invokes the top action by name. Only
// the leaving confirmations ("HomeBackClick", "BackClick") disable the key,
// until their answer, a scene load or a re-arming; nothing reaches a screen
// held under an advert.
//
// Entries: an operation name, optionally "*" and one text parameter.
// "ClosePopUpMenuEsc" entries go to the object named "Canvas", all others to
// the main camera's object.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class SceneObject;

class EscapeButtonManager : public Behaviour {
 public:
  // Top of the stack = back(). A vector so the dump shows the whole stack.
  static inline std::vector<std::string> EscapeButonFunctionStack;
  static inline Ref<EscapeButtonManager> instance;

  bool bDisableEsc = false;

  static void AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");
  // Takes out the topmost entry that AddEscapeButonFunction made of these,
  // wherever it is in the stack; nothing when there is none.
  static void RemoveEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");
  // The object back actions other than popup closes are invoked on.
  static SceneObject* MainCameraObject();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSceneLoaded(const std::string& sceneName) override;

  void DisableEscape();
  void DisableEscape1();

 private:
  bool BackKeyConsidered() const;
  static bool IsLeftover(const std::string& entry);
  static bool TopPopUpAnswers();
  void HandleBackKey();
  static void PushBaseEntry(const std::string& sceneName, bool mapBaseEntry);
};
