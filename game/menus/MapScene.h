#pragma once
// The room map's controller, on the main camera's object: one button per room
// (rooms above the highest unlocked one are shown locked), the sound switch,
// more games and the back confirmation that returns to the home screen. The
// carousel around the room buttons only scrolls and scales them.
#include "game/menus/MenuScreen.h"
#include "platform/core/Ref.h"

class MapScene : public MenuScreen {
 public:
  static inline Ref<MapScene> instance;

  static constexpr float kPlayDelaySeconds = 0.3f;
  static constexpr float kBackDelaySeconds = 0.8f;

  // The on-screen back button opened the confirmation: the back key waits for "No".
  bool temp = false;
  bool _isBack = false;

  void Awake() override;
  void Start() override;

  void btnPlayClick(int roomNo);
  void btnBackClick();
  void BackClick();
  void btnBackNo();
  void btnBackYes();

 private:
  // False when the content lacks the room's button.
  static bool ShowRoomButton(int room);
};
