#include "platform/toolkit/Dialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

namespace vez3 {

namespace {
DialogAnswerer &Answerer() {
  static DialogAnswerer a;
  return a;
}
const QString kTitle = QStringLiteral("Vez 3 Editor");
} // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { Answerer() = std::move(answerer); }

void MsgBox(const QString &text, QWidget *parent) {
  if (Answerer()) {
    Answerer()(QStringLiteral("message"), text);
    return;
  }
  QMessageBox::information(parent, kTitle, text);
}

namespace {
QPointer<QMessageBox> &Notice() {
  static QPointer<QMessageBox> box;
  return box;
}
} // namespace

void NoticeBox(const QString &text) {
  if (Notice()) return;
  auto *box = new QMessageBox(QMessageBox::Information, kTitle, text, QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  Notice() = box;
  box->show();
}

QWidget *OpenNoticeBox() { return Notice().data(); }

bool YesNoBox(const QString &text, QWidget *parent) {
  if (Answerer()) return Answerer()(QStringLiteral("yesno"), text).button == 1;
  return QMessageBox::question(parent, kTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

QString DialogFilter(const QList<FileTypeFilter> &types) {
  auto patterns = [](const FileTypeFilter &t) {
    QStringList p;
    for (const QString &e : t.extensions) p << QStringLiteral("*") + e;
    return p.join(QLatin1Char(' '));
  };
  QStringList entries;
  if (types.size() > 1) {
    QStringList names, all;
    for (const auto &t : types) {
      names << t.name;
      all << patterns(t);
    }
    entries << names.join(QStringLiteral(", ")) + QStringLiteral(" (") + all.join(QLatin1Char(' ')) +
                   QStringLiteral(")");
  }
  for (const auto &t : types) entries << t.name + QStringLiteral(" (") + patterns(t) + QStringLiteral(")");
  return entries.join(QStringLiteral(";;"));
}

QString OpenFileDialog(const QString &title, const QList<FileTypeFilter> &types, QWidget *parent) {
  if (Answerer()) return Answerer()(QStringLiteral("open"), title).path;
  return QFileDialog::getOpenFileName(parent, title, QString(), DialogFilter(types));
}

QString SaveFileDialog(const QString &title, const QList<FileTypeFilter> &types, const QString &suggestedName,
                       QWidget *parent) {
  QString path = Answerer() ? Answerer()(QStringLiteral("save"), title).path
                            : QFileDialog::getSaveFileName(parent, title, suggestedName, DialogFilter(types));
  if (path.isEmpty()) return path;
  if (QFileInfo(path).suffix().isEmpty() && !types.isEmpty() && !types.first().extensions.isEmpty())
    path += types.first().extensions.first();
  return path;
}

void SetClipboardText(const QString &text) {
  if (auto *cb = QGuiApplication::clipboard()) cb->setText(text);
}

QString ClipboardText() {
  auto *cb = QGuiApplication::clipboard();
  return cb ? cb->text() : QString();
}

bool OpenWebPage(const QString &address) {
  if (Answerer()) return Answerer()(QStringLiteral("web"), address).button == 1;
  return QDesktopServices::openUrl(QUrl(address));
}

} // namespace vez3
