#pragma once
// An interface group: its alpha multiplies every graphic below it, it can
// take its subtree out of input (blocksRaycasts false), and it can make every
// button below it non-interactable.
#include "platform/core/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

 protected:
  bool blocksRaycasts_ = true;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
};
