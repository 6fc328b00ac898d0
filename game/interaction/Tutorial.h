#pragma once
// The first-visit tutorial: a pointing hand shows, in turn, cleaning with the
// first tool, tapping an item that changes its picture, dragging an item to
// its place and pressing the hint button, and waits after each for the player
// to do the same. The room's touch and hint handlers advance TutorialPhase;
// each run of TutorialProgress reads it once and plays the matching section.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class AnimationController;
class Button;
class CleaningTool;
class SceneObject;
class Text;

class Tutorial : public Behaviour {
 public:
  static inline bool bTutorial = false;
  static inline int TutorialPhase = 0;
  static inline Ref<Tutorial> Instance;

  // The pointing hand; its parent object is the tutorial overlay.
  Ref<AnimationController> animPointer;
  Ref<Button> btnHints;
  // The first tool's slot, holding "Tool01Mask" with the tool as its first child.
  Ref<SceneObject> F1Start;
  Ref<SceneObject> F1End;
  // Anchors whose first child is the item to tap and the item to drag.
  Ref<SceneObject> F2Start;
  Ref<SceneObject> F3Start;
  Ref<SceneObject> F3End;
  Ref<SceneObject> F4Start;
  Ref<CleaningTool> ct1;
  // One line a step, in the order the steps come (tool, tap, drag, hint),
  // shown in a box, the label's parent, while the step is asked for.
  Ref<Text> txtCaption;
  std::vector<std::string> captions;

  // Whether entering `room` starts the tutorial. Its anchors are room 1's
  // objects, so in any other room it could never end and would lock the room
  // (a store from before the tutorial was recorded, a room opened directly):
  // there it is not due, whatever the store says.
  static bool DueIn(int room);
  // The tutorial is on screen in this visit and has not yet been seen to its end.
  static bool Runs();

  void Start() override;
  // For a room entered after the tutorial was shown: the overlay goes and the
  // component stays idle.
  void DestroyTut();
  TimedRoutine TutorialProgress();

 private:
  TimedRoutine ToolSection();
  TimedRoutine TapSection();
  TimedRoutine DragSection();
  TimedRoutine HintSection();
  void Trigger(const char* trigger);
  void ResetTrigger(const char* trigger);
  SceneObject* Hand() const;
  // Shows the step's caption at the top or the bottom of its area, whichever
  // lies away from `points`, the places the step points at.
  void ShowCaption(int step, std::initializer_list<const SceneObject*> points);
  void HideCaption();
  // While the game waits for the player the hand pulses where it points.
  void SetWaiting(bool waiting);

  float lerpTime = 0;
  float showAgainTime = 0;
  Vec3 movedPos{};
};
