#pragma once
// The phone's back key. Keeps one stack of back actions, laid afresh at every
// scene load with the screen's base action; a press invokes the top action by
// name and then disables the key until a scene load or a re-arming.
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
  void HandleBackKey();
  static void PushBaseEntry(const std::string& sceneName, bool mapBaseEntry);
};
