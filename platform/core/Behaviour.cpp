/*
 * Forwards routines and delayed calls to the current engine, which keeps both; this class holds no
 * timing state of its own. Each request passes the behaviour itself along, so names are matched
 * per component. The overloads that start a routine all end in the one taking a name and a
 * routine, where the active check sits.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

RoutineHandle Behaviour::StartRoutine(const std::string& name, const Variant& arg) {
  // A component without a registered type has no routines to find by name, and gets the same error
  // line.
  const RoutineInfo* info = type() ? type()->FindRoutine(name) : nullptr;
  if (!info) {
    Log::Error("No routine '" + name + "' on " + DebugName());
    return {};
  }
  // The routine is made before the active check in the next overload, so on an inactive object it
  // is made and then discarded.
  return StartRoutine(name, info->make(*this, arg));
}

// Started under an empty name, so a stop by its function's name will not find it.
RoutineHandle Behaviour::StartRoutine(TimedRoutine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineHandle Behaviour::StartRoutine(const std::string& name, TimedRoutine routine) {
  // The whole parent chain counts here, while a disabled component on an active object may still
  // start routines.
  if (!object().activeInHierarchy()) {
    Log::Error("Routine '" + name + "' couldn't be started because " + object().Path() + " is inactive");
    return {};
  }
  return Engine::Current().routines().Start(*this, name, std::move(routine));
}

void Behaviour::StopRoutine(const std::string& name) { Engine::Current().routines().Stop(*this, name); }
void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }
bool Behaviour::IsRoutineRunning(const std::string& name) const {
  return Engine::Current().routines().IsRunning(*this, name);
}

void Behaviour::Invoke(const std::string& operation, float delay) {
  // The -1 stands where InvokeRepeating passes its interval.
  Engine::Current().invokes().Add(*this, operation, delay, -1);
}
void Behaviour::InvokeRepeating(const std::string& operation, float firstDelay, float interval) {
  Engine::Current().invokes().Add(*this, operation, firstDelay, interval);
}
void Behaviour::CancelInvoke(const std::string& operation) { Engine::Current().invokes().Cancel(*this, operation); }
void Behaviour::CancelInvoke() { Engine::Current().invokes().CancelAll(*this); }
bool Behaviour::IsInvoking(const std::string& operation) const {
  return Engine::Current().invokes().IsInvoking(*this, operation);
}
