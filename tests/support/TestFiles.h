#pragma once
// Whole files for the widget tests: read (empty when missing) and written.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

namespace vez3::sim {

inline QByteArray Read(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

} // namespace vez3::sim
