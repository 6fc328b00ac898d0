#pragma once
// A carousel over a scroll view that shows one element at a time. Sits on the
// scroll view's content (which also has a grid layout); the content's parent
// carries the scroll view and is the viewport. The player drags or flicks the
// elements; once the movement slows down the content snaps to the nearest
// element, the element in focus is enlarged and its neighbours shrink with
// their distance from the centre. Two arrow buttons step one element.
//
// Any touch on the screen holds the carousel where it is, except during the
// short lock after an arrow press.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class SceneObject;

class ScrollRectSnapController : public Behaviour {
 public:
  static constexpr float kSnapBelowSpeed = 100;
  static constexpr float kArrivedWithin = 1.0f;
  static constexpr float kArrowLockSeconds = 0.4f;

  // Content position along the list axis at which the content rests on each element.
  std::vector<float> snapPositions;
  float cellSizeX = 0;
  float cellSizeY = 0;
  float spacing = 0;
  Vec3 newLerpPosition;
  // Fraction of the remaining distance covered in each frame.
  float lerpingSpeed = 0.2f;
  float focusedElementScale = 1;
  float unfocusedElementsScale = 1;
  std::vector<Ref<SceneObject>> listOfCharacters;
  bool horizontalList = true;
  Ref<SceneObject> backwardButton;
  Ref<SceneObject> forwardButton;
  int currentCharacter = 0;

  void Awake() override;
  void Update() override;

  void BackwardButtonPressed();
  void ForwardButtonPressed();
  void SetButtonActive(SceneObject* button);
  void SetButtonInactive(SceneObject* button);
  TimedRoutine ButtonPressed();

 private:
  void SetUpLayout(GridLayoutGroup& grid, RectTransform& content);
  // The index of the snap position whose window holds the content, if any.
  int SnapIndexAtContent() const;
  int ElementOfSnap(int snapIndex) const;
  void SetCurrentCharacter();
  void SetLerpPositionToClosestSnapPoint();
  void FollowTouch();
  void DecideSnap();
  void ScaleFocusedElements();
  void MoveTowardsTarget();
  void UpdateArrows();
  void StepTo(int element);
  float ContentPosition() const;
  float ScaleAt(float distance) const;
  void SetElementScale(int element, float scale);
  int count() const { return static_cast<int>(listOfCharacters.size()); }

  float currentCharCheckTemp = 0;
  bool lerping = false;
  bool holdingRect = false;
  bool buttonPressed = false;
  Ref<ScrollRect> scrollRect;
};
