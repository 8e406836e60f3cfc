#pragma once
// The test's JACK server stopped (SIGSTOP, as one held up by a busy machine
// or a debugger is), so that it takes no new client, and run again by the
// test; whatever happens to the test, it runs again after `limit` (a start
// that waits for it on the event loop is then caught by its gaps).
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

namespace vez3::sim {

class StoppedServer {
public:
  // The server's process from the fixture's pid file; "" or why it could not.
  std::string Find() {
    const QString name = qEnvironmentVariable("JACK_DEFAULT_SERVER");
    if (name.isEmpty()) return "run through ctest: the fixture starts JACK";
    QFile pidFile(qEnvironmentVariable("VEZ3_JACK_STATE") + "/jackd-" + name + ".pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return "no pid file " + pidFile.fileName().toStdString();
    server_ = static_cast<pid_t>(pidFile.readAll().trimmed().toLong());
    return server_ > 0 && ::kill(server_, 0) == 0 ? std::string() : "the JACK server does not run";
  }
  bool Stop(std::chrono::seconds limit) {
    if (::kill(server_, SIGSTOP) != 0) return false;
    runs_ = false;
    watchdog_ = std::thread([this, limit] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!resumed_.wait_for(lock, limit, [this] { return runs_; })) {
        runs_ = true;
        ::kill(server_, SIGCONT);
      }
    });
    return true;
  }
  void Resume() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!runs_) {
        runs_ = true;
        ::kill(server_, SIGCONT);
        resumed_.notify_all();
      }
    }
    if (watchdog_.joinable()) watchdog_.join();
  }
  ~StoppedServer() { Resume(); }

private:
  pid_t server_ = 0;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable resumed_;
  bool runs_ = true;
};

} // namespace vez3::sim
