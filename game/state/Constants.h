#pragma once
#include "platform/core/Behaviour.h"

class Constants : public Behaviour {
 public:
  // The store key under which the privacy prompt remembers its answer.
  static constexpr const char* isPrivacyPolicyClicked = "IsrivacyPolicyClicked";
};
