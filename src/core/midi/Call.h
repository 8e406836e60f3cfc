#pragma once
#include <functional>
#include <type_traits>
#include <utility>

namespace vez3 {

// Calls a registered callback; an unset one does nothing and answers the
// default value (false, 0, empty).
template <typename R, typename... P, typename... A>
R Call(const std::function<R(P...)> &f, A &&...args) {
  if (f) return f(std::forward<A>(args)...);
  if constexpr (!std::is_void_v<R>) return R{};
}

} // namespace vez3
