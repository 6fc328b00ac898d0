#pragma once
// Base of everything that lives in the scene (objects and components): it owns
// the lifetime token that weak references watch, so a reference to something
// that has been removed reads as empty instead of dangling.
#include <memory>
#include <string>

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Made when first asked for: most objects are never referred to, and a
  // room's entry makes and removes thousands of them.
  std::weak_ptr<char> LifetimeToken() const {
    if (!lifetime_ && !ended_) lifetime_ = std::make_shared<char>(0);
    return lifetime_;
  }
  // How logs, dumps and error messages name this thing.
  virtual std::string DebugName() const = 0;

 protected:
  // Called by the owner just before the memory goes, so references empty first.
  void EndLifetime() {
    lifetime_.reset();
    ended_ = true;
  }

 private:
  mutable std::shared_ptr<char> lifetime_;
  bool ended_ = false;
};
