#pragma once
// The handle of an asynchronous service call (a dependency check, a fetch):
// it finishes once, as completed (with a result), faulted or cancelled, and
// runs the continuations attached to it then. Copies share one state.
//
//   RemoteConfig::FetchAsync().ContinueWith([](const ServiceTask<>& t) { if (t.IsFaulted()) ... });
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/services/ServiceWorker.h"

template <class T = void>
class ServiceTask {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  using Continuation = std::function<void(const ServiceTask&)>;
  enum class Status { Running, RanToCompletion, Faulted, Canceled };

  ServiceTask() : state_(std::make_shared<State>()) {}

  Status status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  // Finished in any of the three ways.
  bool IsCompleted() const { return status() != Status::Running; }
  bool IsFaulted() const { return status() == Status::Faulted; }
  bool IsCanceled() const { return status() == Status::Canceled; }
  // The result of a task that ran to completion; the default value otherwise.
  Value Result() const {
    std::lock_guard lock(state_->mutex);
    return state_->result;
  }

  // Runs on the thread that finishes the task, or, when it has finished
  // already, as a worker job (never inside this call).
  void ContinueWith(Continuation continuation) const {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status == Status::Running) {
        state_->continuations.push_back(std::move(continuation));
        return;
      }
    }
    ServiceWorker::Run([task = *this, continuation = std::move(continuation)] { continuation(task); });
  }

  // --- The service's side; a task finishes once, later calls are ignored ---
  void Complete(Value result = {}) { Finish(Status::RanToCompletion, std::move(result)); }
  void Fault() { Finish(Status::Faulted, {}); }
  void Cancel() { Finish(Status::Canceled, {}); }

 private:
  struct State {
    std::mutex mutex;
    Status status = Status::Running;
    Value result{};
    std::vector<Continuation> continuations;
  };

  void Finish(Status status, Value result) {
    std::vector<Continuation> continuations;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status != Status::Running) return;
      state_->status = status;
      state_->result = std::move(result);
      continuations.swap(state_->continuations);
    }
    for (auto& continuation : continuations) continuation(*this);
  }

  std::shared_ptr<State> state_;
};
