#pragma once
// The behaviour of every object built from a catalogue row. It takes the
// player's taps and drags on its object and carries out the row's action:
// carrying the object onto its end anchor (or an alternative), into the
// trash, turning it, changing it into its after-state form, or fading it out
// (also when a cleaning tool reaches dirt). Every finished action reports
// "TaskCompleted" with a world position to the main camera's object once.
#include <string>
#include <vector>

#include "game/content/ItemActionType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"
#include "platform/input/PointerHandlers.h"

class SceneObject;
class SpriteRenderer;

class Item : public Behaviour,
             public IPointerClickHandler,
             public IBeginDragHandler,
             public IDragHandler,
             public IEndDragHandler {
 public:
  // Some item's completion routine is running. One flag for all items: any
  // drag start or routine end clears it.
  static inline bool bCleaning = false;
  // The highest world y and lowest world x a dragged object may reach.
  static inline float TopBorder = 0;
  static inline float LeftBorder = 0;

  static constexpr float kDefaultSnapItemOffset = 1.13f;
  static constexpr float kTrashSearchRadius = 0.5f;
  // A dragged object is held this many screen pixels above the finger.
  static constexpr float kHeldAboveFingerPx = 100;
  static constexpr int kDraggedSortingOrder = 10;

  ItemActionType itemActionType = ItemActionType::rotate;
  float startRotation = 0;
  float endRotation = 0;
  float endScaleFactor = 1;
  Vec3 StartPosition{};
  Ref<SceneObject> EndPosition;
  float SnapItemOffset = kDefaultSnapItemOffset;
  std::string itemHolder;
  bool destroyWithItemHolder = false;
  std::string DepnedentItemsList;
  // Placed names, each followed by ";", of what has been put into this object.
  std::string ContainingItemsList;
  std::vector<Ref<SceneObject>> alternativeEndPositions;
  std::string alternativePrefabsName;
  std::string selectedAltPrefabName;
  // Said near a container tapped before what it holds is in ("Put the clothes in first").
  std::string notReadyMessage;

  void Start() override;
  void Update() override;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  // Highlights this object with the room's "GLOW", or releases it.
  void SetGlow();
  void ReleaseGlow();

  void Rotate();
  void ChangeSprite();
  void EraseSprite();
  // A cleaning tool reached this dirt.
  void FadeOut_CleaningTool();

  TimedRoutine SnapToPosition();
  TimedRoutine MoveBack();
  TimedRoutine CiscenjeJeUToku();
  TimedRoutine RotateSprite(float waitTime, float rotateTime);
  TimedRoutine FadeOutSprite(float waitTime, float fadeTime);

  bool taskCompleted() const { return bTaskCompleted; }
  bool dragging() const { return bDrag; }
  bool movingBack() const { return bMovingBack; }
  bool rotated() const { return bRotated; }
  Vec3 dragOffset() const { return diffPos; }

 private:
  bool AcceptsLanding(const SceneObject* anchor) const;
  void RefuseDrop();
  void ReportTaskCompleted(Vec3 position);
  // Records the landed object (or its placed form) in its holder, and puts it
  // inside when it goes with the holder.
  void PutIntoHolder(SceneObject& placed);

  bool bTaskCompleted = false;
  bool bDrag = false;
  Vec3 diffPos{};
  int sortingOrder = 0;
  bool bMovingBack = false;
  bool bRotated = false;
};
