#pragma once
// A callable for registry entries made once at start-up: a small, trivially
// copyable functor (a lambda holding member or function pointers) and one
// plain function that calls it. std::function brings type information and
// copy and destroy code for every lambda, which was a sixth of the web
// build's code; this brings only the call.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature>
class PlainFunction;

template <class R, class... Args>
class PlainFunction<R(Args...)> {
 public:
  PlainFunction() = default;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, PlainFunction>>>
  PlainFunction(F f) : call_(&Call<F>) {
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "a registry callable holds pointers only");
    static_assert(sizeof(F) <= kCapacity && alignof(F) <= alignof(std::max_align_t));
    ::new (static_cast<void*>(storage_)) F(f);
  }

  R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  // Room for a getter and a setter member function pointer.
  static constexpr std::size_t kCapacity = 2 * sizeof(void (PlainFunction::*)());

  template <class F>
  static R Call(const void* f, Args... args) {
    return (*std::launder(static_cast<const F*>(f)))(std::forward<Args>(args)...);
  }

  alignas(std::max_align_t) unsigned char storage_[kCapacity] = {};
  R (*call_)(const void*, Args...) = nullptr;
};
