/*
 * Keeps a list of named calls with due times and makes those whose time has come. Add appends, the
 * cancel methods only set a flag, and RunDue erases flagged entries once its walk is over. This
 * keeps indices steady while a called operation adds or cancels calls.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace {
constexpr double kTimeSlack = 1e-6;
constexpr int kMaxCatchUpCalls = 8;  // a long hitch must not turn into a burst of calls
}  // namespace

void InvokeScheduler::Add(Behaviour& owner, std::string operation, float delay, float interval) {
  calls_.push_back({&owner, std::move(operation), Time::timeAsDouble() + std::max(0.0f, delay), interval});
}

void InvokeScheduler::Cancel(const Behaviour& owner, const std::string& operation) {
  for (auto& c : calls_)
    if (c.owner == &owner && c.operation == operation) c.cancelled = true;
}

void InvokeScheduler::CancelAll(const Behaviour& owner) {
  for (auto& c : calls_)
    if (c.owner == &owner) c.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Behaviour& owner, const std::string& operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == &owner && (operation.empty() || c.operation == operation);
  });
}

void InvokeScheduler::RunDue() {
  const double now = Time::timeAsDouble();
  // Calls added during the pass lie beyond count and wait for the next one.
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // With an interval of 0.1 s after a 2 s gap, eight calls run now; due stays behind, so later
    // passes work off the rest.
    for (int n = 0; n < kMaxCatchUpCalls; ++n) {
      // The vector may grow inside the call; index afresh each time.
      if (calls_[i].cancelled || now + kTimeSlack < calls_[i].due) break;
      Behaviour* owner = calls_[i].owner;
      // Copied, because the call may grow the vector and move its strings.
      std::string operation = calls_[i].operation;
      // Updated before the call, so IsInvoking inside a one-shot operation no longer counts it.
      if (calls_[i].interval < 0)
        calls_[i].cancelled = true;
      else
        calls_[i].due += std::max(calls_[i].interval, 1e-4f);
      owner->CallOperation(operation, {});
    }
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}
