#pragma once
// Delayed and repeating calls of an operation by name, on game time.
#include <string>
#include <vector>

class Behaviour;

class InvokeScheduler {
 public:
  // interval < 0: call once.
  void Add(Behaviour& owner, std::string operation, float delay, float interval);
  void Cancel(const Behaviour& owner, const std::string& operation);
  void CancelAll(const Behaviour& owner);
  bool IsInvoking(const Behaviour& owner, const std::string& operation) const;
  void RunDue();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Behaviour* owner;
    std::string operation;
    double due;
    float interval;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
};
