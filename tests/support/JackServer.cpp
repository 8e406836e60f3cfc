/*
 * Runs the server script as a child process and clears semaphore files from /dev/shm. JackServer
 * blocks until the script ends and turns its exit code and merged output into the returned pair.
 */
#include "support/JackServer.h"

#include <QDir>
#include <QProcess>
#include <unistd.h>

namespace vez3::sim {

std::pair<bool, QString> JackServer(const char *action, const QString &server, bool synchronous) {
  const QString script = qEnvironmentVariable("VEZ3_JACK_SERVER_SH"), state = qEnvironmentVariable("VEZ3_JACK_STATE");
  if (script.isEmpty() || state.isEmpty()) return {false, "run through ctest: it names the server script"};
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removed first, so a value inherited from the calling environment cannot make a synchronous
  // start asynchronous.
  env.remove("VEZ3_JACK_ASYNC");
  if (!synchronous) env.insert("VEZ3_JACK_ASYNC", "1");
  run.setProcessEnvironment(env);
  run.start("sh", {script, action, server, state});
  // Long enough for the script's own waits: 90 s for a free registry entry,
  // 30 s for the server to answer, 15 s for it to end.
  if (!run.waitForFinished(180000))
    return {false, QString("jack_server.sh %1 did not end within 180 s; it said: %2")
                       .arg(action, QString::fromLocal8Bit(run.readAll()))};
  return {run.exitCode() == 0, QString::fromLocal8Bit(run.readAll())};
}

void RemoveJackSemaphores(const QString &server) {
  // User 1000 and server "abc" give "jack_sem.1000_abc_"; the closing underscore keeps the files
  // of a server named "abcd" from matching.
  const QString prefix = QString("jack_sem.%1_%2_").arg(::getuid()).arg(server);
  QDir shm("/dev/shm");
  for (const QString &file : shm.entryList(QDir::Files | QDir::System | QDir::Hidden))
    if (file.startsWith(prefix)) shm.remove(file);
}

} // namespace vez3::sim
