#pragma once
// The one entry point for opening and closing a screen's popups; sits on the
// scene's "Canvas" object. Records the popup opened last (items ignore touches
// while one is recorded), and outside the room keeps the back-key stack in
// step. On the home screen it also decides whether the rate prompt opens.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class SceneObject;

class MenuManager : public Behaviour {
 public:
  // Name of the popup opened last, "" when none is recorded as open.
  static inline std::string activeMenu = "";
  // The rate-prompt check runs at the first home screen of the process only.
  static inline bool bStartInterstitalShown = false;
  // The player is told once per run when progress cannot be saved.
  static inline bool bSavingRefusedShown = false;
  static constexpr const char* kSavingRefusedText = "Progress cannot be saved on this device right now";

  static constexpr int kRatePromptAfterStarts = 5;
  static constexpr float kPopUpOpenSoundDelay = 0.05f;
  static constexpr float kPopUpCloseSoundDelay = 0.4f;

  std::vector<Ref<SceneObject>> disabledObjects;

  // The manager of the running scene: the one on the object named "Canvas".
  static MenuManager* OfScene();
  // Content names objects by path from the scene's top, inactive ones included
  // (popups wait hidden); the operations bound in content take such a path.
  static SceneObject* FindInScene(const std::string& path);

  void Start() override;

  void ShowPopUpMenu(const Ref<SceneObject>& menu);
  void ClosePopUpMenu(const Ref<SceneObject>& menu);
  void ClosePopUpMenuEsc(std::string menuName);

  void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
  void ShowPopUpMessageTitleText(std::string messageTitleText);
  void ShowPopUpMessageCustomMessageText(std::string messageText);
  void ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText);
  void ShowPopUpDialogTitleText(std::string dialogTitleText);
  void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);

  void ShowMessage(std::string message);
  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);
  void EnableObject(const Ref<SceneObject>& object);
  void DisableObject(const Ref<SceneObject>& object);

  // Runs on the home screen's controller, so it ends with the home screen.
  TimedRoutine PrivayPolicyPopup();
  void PlayButtonClicked();

  // What content binds to buttons: the same operations, the object given by path.
  void ShowPopUpMenuAt(std::string path);
  void ClosePopUpMenuAt(std::string path);
  void EnableObjectAt(std::string path);
  void DisableObjectAt(std::string path);

 private:
  void SetMessageText(const std::string& path, const std::string& text);
  void CheckRatePrompt();
  void TellIfSavingRefused();

  Ref<SceneObject> ratePopUp;
};
