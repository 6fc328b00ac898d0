/*
 * Holds the parts of a component that need its object, its registered type or the engine: names
 * for log lines, the enabled switch and operations called by name.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// Without a registered type the name comes from typeid, whose text depends on the compiler.
std::string Component::TypeName() const { return type_ ? type_->name() : typeid(*this).name(); }

std::string Component::DebugName() const { return object_->Path() + " (" + TypeName() + ")"; }

void Component::setEnabled(bool enabled) {
  // Setting the same value again must not reach the engine's refresh.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->engine_.Refresh(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

// Both failures return false, but only a refused argument is logged; an unknown name stays silent,
// leaving that report to the caller.
bool Component::CallOperation(const std::string& name, const Variant& arg) {
  if (!type_) return false;
  if (const OperationInfo* op = type_->FindOperation(name)) {
    if (op->call(*this, arg)) return true;
    Log::Error("'" + name + "' on " + DebugName() + " cannot take the argument " + arg.ToString());
    return false;
  }
  return false;
}
