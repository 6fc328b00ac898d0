#pragma once
// Two values for the whole run, kept by a component of the first scene that
// survives every scene load.
#include <string>

#include "platform/core/Behaviour.h"

class GlobalVariables : public Behaviour {
 public:
  static inline std::string applicationID;
  static inline bool firstTimeMainScene = false;

  void Awake() override;
};
