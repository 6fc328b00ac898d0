#pragma once
// The controller of one room visit, on the main camera's object next to the
// countdown and the tutorial. It builds the room from the catalogue, counts
// the finished tasks and ends the level.
#include <array>
#include <string>
#include <vector>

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
  static inline std::array<int, 3> ToolActionsLeft{0, 0, 0};

  // --- Scene references ---
  Ref<SceneObject> PopUpCrossPromotion;
  Ref<SceneObject> PopUpPause;
  Ref<SceneObject> PopUpLevelCompleted;
  Ref<SceneObject> PopUpLevelFailed;
  Ref<SceneObject> PopUpWatchVideoForTime;
  Ref<SceneObject> PopUpVideoNotAvailable;
  Ref<SceneObject> PopUpWIN;
  Ref<MenuManager> menuManager;
  SpriteRef SoundOn;
  SpriteRef SoundOff;
  Ref<Image> BtnSoundIcon;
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

  const std::vector<Ref<SpriteRenderer>>& hintSprites() const { return HintSprites; }
  const std::array<ToolType, 3>& roomTools() const { return tools; }

 private:
  void CreateTools();
  void CreateItems();
  // Hides the hint overlay at once.
  void FadeOutHint2();
  void ShowRoomPicture(int room);
  void LeaveRoom(const std::string& scene, bool stopTimer);

  int videoBonusTime = 0;
  std::vector<Ref<SpriteRenderer>> HintSprites;
  std::array<ToolType, 3> tools{ToolType::none, ToolType::none, ToolType::none};
};
