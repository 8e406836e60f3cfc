#include "platform/toolkit/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
  QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (xdg.isEmpty() || !QDir::isAbsolutePath(xdg)) xdg = QDir::homePath() + QStringLiteral("/.config");
  return WithSlash(xdg);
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
