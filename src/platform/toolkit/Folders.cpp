#include "platform/toolkit/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
  const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  const QStringList candidates = {exe + QStringLiteral("/resources"), exe + QStringLiteral("/../resources"),
                                  exe + QStringLiteral("/../share/vez3-editor/resources")};
  for (const QString &c : candidates)
    if (QFileInfo(c).isDir()) return WithSlash(QDir(c).absolutePath());
  return WithSlash(candidates.first());
}

void SetResourceFolder(const QString &folder) { ResourceOverride() = folder; }

} // namespace vez3
