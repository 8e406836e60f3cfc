// A JACK client opened ahead on a helper thread, against a server of the
// test's own that takes the connection and answers nothing until it gives
// up (as a stopped or stuck server does): the caller is never held up, the
// opening counts as under way while the server holds it, and the client's
// Open() then takes the helper's answer: the reason it did not open.
#include "platform/midi/JackMidiClient.h"
#include "platform/midi/JackOpening.h"

#include <QElapsedTimer>
#include <QtTest>

#include <poll.h>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vez3;

namespace {

// Listens where libjack looks for the server named `name`, takes every
// connection and answers nothing until it gives up.
class SilentServer {
public:
  explicit SilentServer(const std::string &name)
      : path_("/dev/shm/jack_" + name + "_" + std::to_string(::getuid()) + "_0") {
    ::unlink(path_.c_str());
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    ok = listening_ >= 0 && ::bind(listening_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
         ::listen(listening_, 8) == 0;
  }
  ~SilentServer() { GiveUp(); }

  bool ok = false;

  // Whether a client's request has come (and waits for an answer).
  bool Asked() {
    for (pollfd p{listening_, POLLIN, 0}; listening_ >= 0 && ::poll(&p, 1, 0) == 1;)
      held_.push_back(::accept(listening_, nullptr, nullptr));
    for (int fd : held_) {
      pollfd p{fd, POLLIN, 0};
      char request[512];
      if (fd >= 0 && ::poll(&p, 1, 0) == 1 && ::read(fd, request, sizeof request) > 0) asked_ = true;
    }
    return asked_;
  }
  // Every client's open fails.
  void GiveUp() {
    for (int fd : held_)
      if (fd >= 0) ::close(fd);
    held_.clear();
    if (listening_ >= 0) ::close(listening_);
    listening_ = -1;
    ::unlink(path_.c_str());
  }

private:
  std::string path_;
  int listening_ = -1;
  std::vector<int> held_;
  bool asked_ = false;
};

} // namespace

class JackOpeningTest : public QObject {
  Q_OBJECT
private slots:
  void aServerThatHoldsTheClientHoldsUpTheHelperAlone() {
    const std::string server = "vez3silent" + std::to_string(::getpid());
    qputenv("JACK_DEFAULT_SERVER", QByteArray::fromStdString(server));
    SilentServer silent(server);
    QVERIFY(silent.ok);
    const std::string name = JackOpening::ClientName("Vez 3 Editor");

    QElapsedTimer begun;
    begun.start();
    JackOpening::Begin(name);
    QVERIFY2(begun.elapsed() < 1000, "the caller waited for the server");
    QTRY_VERIFY_WITH_TIMEOUT(silent.Asked(), 10000);
    QVERIFY(!JackOpening::Settled());

    silent.GiveUp();
    QTRY_VERIFY_WITH_TIMEOUT(JackOpening::Settled(), 10000);
    JackMidiClient client;
    std::string error;
    QVERIFY(!client.Open(name, error));
    QVERIFY(!error.empty());
    QVERIFY(!client.IsOpen());
    // Open took the helper's answer: nothing is left waiting.
    QVERIFY(!JackOpening::Take(name).taken);
  }
};

QTEST_MAIN(JackOpeningTest)
#include "JackOpening_test.moc"
