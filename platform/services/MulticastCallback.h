#pragma once
// A list of handlers invoked together, in subscription order (the SDKs'
// events, the analytics readiness announcement). Handlers added while it is
// being invoked wait for the next invocation.
#include <functional>
#include <mutex>
#include <vector>

template <class... Args>
class MulticastCallback {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  MulticastCallback& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  void Invoke(Args... args) const {
    std::vector<Handler> current;
    {
      std::lock_guard lock(mutex_);
      current = handlers_;
    }
    for (const auto& handler : current) handler(args...);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};
