#pragma once
#include <functional>
#include <type_traits>
#include <utility>

namespace vez3 {

// An event that a control raises to the window holding it
// (the holder binds `Control_Event` handlers such as BUT_list_Changed).
// Raising an event that nobody handles returns the default answer of its
// type: false, 0, an empty text.
template <class Signature> class EventHook;

template <class R, class... Args> class EventHook<R(Args...)> {
public:
  EventHook() = default;
  template <class F> EventHook &operator=(F &&handler) {
    handler_ = std::forward<F>(handler);
    return *this;
  }
  bool bound() const { return static_cast<bool>(handler_); }
  void unbind() { handler_ = nullptr; }
  R raise(Args... args) const {
    if (handler_) return handler_(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }
  R operator()(Args... args) const { return raise(std::forward<Args>(args)...); }

private:
  std::function<R(Args...)> handler_;
};

} // namespace vez3
