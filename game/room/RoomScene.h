#pragma once
// The controller of one room visit, on the main camera's object next to the
// countdown and the tutorial. It builds the room from the catalogue, counts
// the finished tasks and ends the level; it answers the hint, pause, options,
// more-apps and sound buttons and the outcome of the rewarded videos it asks for.
#include <array>
#include <string>
#include <vector>

#include "game/content/ToolTable.h"
#include "game/content/ToolType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"

class AnimationController;
class Button;
class CanvasGroup;
class Image;
class InputBlocker;
class MenuManager;
class ParticlesController;
class SceneObject;
class SpriteRenderer;
class Text;

class RoomScene : public Behaviour {
 public:
  static inline Ref<RoomScene> instance;
  static inline bool bTaskAnim = false;
  static inline bool bPause = true;
  static inline bool bMoreOptionsMenu = false;
  static inline int selectedRoom = 1;
  static inline std::array<int, ToolTable::kSlotCount> ToolActionsLeft{};

  // --- Scene references ---
  Ref<SceneObject> PopUpCrossPromotion;
  Ref<SceneObject> PopUpPause;
  Ref<SceneObject> PopUpLevelCompleted;
  Ref<SceneObject> PopUpLevelFailed;
  Ref<SceneObject> PopUpWatchVideoForTime;
  Ref<SceneObject> PopUpVideoNotAvailable;
  Ref<SceneObject> PopUpWIN;
  Ref<MenuManager> menuManager;
  Ref<Image> BtnMenuBG;
  Ref<AnimationController> animMoreOptionsMenu;
  Ref<InputBlocker> BlockAll;
  Ref<CanvasGroup> HintBg;
  Ref<Image> LevelBg;
  Ref<AnimationController> animTasks;
  Ref<Text> txtAllTasks;
  Ref<Text> txtCompletedTasks;
  Ref<Text> txtHintsLeft;
  Ref<Image> imgHintsLeft;
  SpriteRef imgHintsLeftOff;
  std::vector<SpriteRef> hintsLeft;
  Ref<Button> btnHintsLeft;
  Ref<ParticlesController> psController;
  Ref<SceneObject> videoAdText;

  bool bHintActivated = false;
  bool bVideoBonusHintActivated = false;
  int videoBonusHints = 0;
  // The pending rewarded-video request: "", "HintsButton" or "Time".
  std::string menuWatchVideoName;

  void Awake() override;
  void Start() override;

  // A finished task reports from where it was finished.
  void TaskCompleted(Vec3 itemPos);
  void OutOfTime();
  void btnHomeClick();
  void btnReplayClick();
  void btnNextLevelClick();

  TimedRoutine WaitStart();
  TimedRoutine End();

  // --- Hints ---
  void ShowHint();
  TimedRoutine FadeInHint();
  TimedRoutine FadeOutHint();
  TimedRoutine SetBtnHintActive();

  // --- Video bonuses, pause and options ---
  void btnWatchVideoTime();
  void btnTimeNoThanksClick();
  void FinishWatchingVideo();
  void FinishWatchingVideoError();
  void btnClosePopUpVideoNotAvailable();
  void btnPauseClick();
  void btnResumeGameClick();
  void btnMenuClick();
  void btnMoreAppsClick();
  void btnCloseMoreAppsClick();
  void ClickSound();

  TimedRoutine DelayPause();
  TimedRoutine SetBlockAll(float time, bool blockRays);
  TimedRoutine ErrorWatchVideoUnblock();
  TimedRoutine TimeNoThanks();
  TimedRoutine CloseHintError();
  TimedRoutine DelayErrorMessage();
  TimedRoutine AutoHideMoreOptionsMenu();

  const std::vector<Ref<SpriteRenderer>>& hintSprites() const { return HintSprites; }

 private:
  void CreateTools();
  void CreateItems();
  // Hides the hint overlay at once.
  void FadeOutHint2();
  void ShowRoomPicture(int room);
  void LeaveRoom(const std::string& scene, bool stopTimer);
  void ShowHintImages(float alpha);
  void BlockTouches(bool block);
  // The blocker raised now and lowered, transparent, after the room's
  // inactive time.
  void BlockForInactiveTime();
  void SetHintButtonLook(const SpriteRef& look);
  bool EndPopUpOpen() const;
  void ShowVideoNotAvailable();
  bool RoomBusy() const;

  int videoBonusTime = 0;
  std::vector<Ref<SpriteRenderer>> HintSprites;
  std::array<ToolType, ToolTable::kSlotCount> tools = ToolTable::NoTools();
};
