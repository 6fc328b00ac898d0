#pragma once
// The base of the game's components: lifecycle (from Component) plus timed
// routines, delayed and repeating calls by name.
//
// Routines stop when the object leaves the active hierarchy or is destroyed,
// not when the component is disabled. Starting one on an inactive object is
// refused with an error line.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TimedRoutine.h"

class Behaviour : public Component {
 public:
  // --- Timed routines ---
  // By the name it was registered under, with an optional argument.
  RoutineHandle StartRoutine(const std::string& name, const Variant& arg = {});
  // By reference: `StartRoutine(Fade())`; stopped through the handle or StopAllRoutines.
  RoutineHandle StartRoutine(TimedRoutine routine);
  // By reference, but stoppable by name as well.
  RoutineHandle StartRoutine(const std::string& name, TimedRoutine routine);
  void StopRoutine(const std::string& name);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(const std::string& name) const;

  // --- Calls by name on game time ---
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float firstDelay, float interval);
  void CancelInvoke(const std::string& operation);
  void CancelInvoke();
  bool IsInvoking(const std::string& operation = "") const;
};
