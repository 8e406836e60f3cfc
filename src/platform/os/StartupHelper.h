#pragma once

#include <system_error>
#include <thread>
#include <utility>

namespace vez3 {

// A piece of the start-up done on a thread of its own beside the main thread:
// started once, waited for where its result is needed, at exit at the latest.
class StartupHelper {
public:
  StartupHelper() = default;
  StartupHelper(const StartupHelper &) = delete;
  StartupHelper &operator=(const StartupHelper &) = delete;
  ~StartupHelper() { Wait(); }

  // Starts `work` unless a helper is running already; where no thread can be
  // made, nothing is done and what `work` readies is done where first needed.
  template <class Work> void Start(Work &&work) {
    if (thread_.joinable()) return;
    try {
      thread_ = std::thread(std::forward<Work>(work));
    } catch (const std::system_error &) {
    }
  }

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

private:
  std::thread thread_;
};

} // namespace vez3
