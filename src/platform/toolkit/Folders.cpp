/*
 * Resolves the folders for settings, data and resources, and stamps open files. The data folder is
 * built on the preferences folder, and settings share it. The resource search runs anew on each
 * call, so a changed override counts from the next one.
 */
#include "platform/toolkit/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include "core/app/App.h"

namespace vez3 {

namespace {
QString WithSlash(QString s) {
  if (!s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
  return s;
}
QString &ResourceOverride() {
  static QString folder;
  return folder;
}
} // namespace

QString PreferencesFolder() {
  const std::string folder = App::PreferencesFolder();
  if (folder.empty()) return WithSlash(QDir::homePath() + QStringLiteral("/.config"));
  // Passed on unchanged: it must already end in a slash, since DataFolder appends its name
  // directly.
  return QString::fromStdString(folder);
}

QString DataFolder(bool create) {
  const QString folder = PreferencesFolder() + QStringLiteral("Brennicolde/");
  if (create) QDir().mkpath(folder);
  return folder;
}

QString SettingsFolder(bool create) { return DataFolder(create); }

QString ResourceFolder() {
  if (!ResourceOverride().isEmpty()) return WithSlash(ResourceOverride());
  const QString env = qEnvironmentVariable("VEZ3_RESOURCE_DIR");
  if (!env.isEmpty()) return WithSlash(env);
  // applicationDirPath needs the application object; before one exists the search starts from the
  // current folder.
  const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  const QStringList candidates = {exe + QStringLiteral("/resources"), exe + QStringLiteral("/../resources"),
                                  exe + QStringLiteral("/../share/vez3-editor/resources")};
  for (const QString &c : candidates)
    if (QFileInfo(c).isDir()) return WithSlash(QDir(c).absolutePath());
  // None of them exists: the caller still gets a path, so loading from it can fail.
  return WithSlash(candidates.first());
}

void SetResourceFolder(const QString &folder) { ResourceOverride() = folder; }

std::string OpenFileStamp(std::FILE *file) {
  struct stat st {};
  // Asks the open descriptor, not a path, so a file renamed or replaced meanwhile still gives its
  // own stamp.
  if (file == nullptr || fstat(fileno(file), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

} // namespace vez3
