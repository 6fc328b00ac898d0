#pragma once
// One of the room's three cleaning tools (duster, brush, sponge), an interface
// element resting in its slot. Dragged over dirt of its own interaction layer
// and let go, it sends every piece found there fading, plays its cleaning
// animation on the spot and glides home; once its dirt is all gone it is used
// up and its slot shows the inactive image.
#include <array>
#include <string>

#include "game/content/ToolTable.h"
#include "game/content/ToolType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"
#include "platform/input/PointerHandlers.h"

class RectTransform;
class SceneObject;

class CleaningTool : public Behaviour,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // The tool of each slot, slot 1 first; no tools for a room that does not exist.
  static std::array<ToolType, ToolTable::kSlotCount> ReturnRoomTools(int room);

  ToolType toolType = ToolType::mop;
  bool bDrag = false;
  int ToolNo = 0;
  // Said when the player reaches for the tool once its dirt is all gone.
  std::string usedUpMessage;

  // Slot number of the tool in use, 0 while none is (also while one glides home).
  static inline int activeToolNo = 0;
  // A cleaning glide and animation is running, for any tool.
  static inline bool bCleaning = false;

  static constexpr float kDirtSearchRadius = 0.5f;

  void Start() override;
  void Update() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void StartMoveBack();
  TimedRoutine MoveBack();
  TimedRoutine CleanAndMoveBack(Vec3 cleaningPoint);

  bool usedUp() const { return bIskoriscen; }
  bool movingBack() const { return bMovingBack; }

 private:
  // Follows the finger at the drag-start offset.
  void MoveToPointer(Vec2 screenPx);
  // Back under the slot, unclipped, so the way home stays visible.
  void LeaveActiveToolParent();
  void SetSlotClipping(bool on);
  // One step of a glide: t grows by step and the tool moves that fraction of
  // the way that is left; false once t has reached 1.
  bool GlideStep(Vec3 target, float& t, float step);
  void ArriveHome();

  Vec3 StartPosition{};
  bool bIskoriscen = false;
  Ref<SceneObject> StartParent;
  Ref<SceneObject> ActiveToolParent;
  Ref<RectTransform> recTransform;
  float x = 0;
  float y = 0;
  Vec3 diffPos{};
  bool bMovingBack = false;
};
