// A message the start-up has for the user (here: the Phantom banks file cannot
// be read) belongs to the main window: it opens in front of it, centred on it,
// and the main window waits for it, as a real message box.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "core/midi/Transport.h"
#include "core/phantom/PhantomClass.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"

using namespace vez3;

class StartupMessageTest : public QObject {
  Q_OBJECT

  struct Seen {
    QString text;
    QWidget *parent = nullptr;
    QRect frame;
    bool active = false;
  };

private slots:
  void aDamagedStoreIsToldInFrontOfTheMainWindow() {
    const QString folder = DataFolder(true);
    const QString path = folder + QString::fromLatin1(PhantomClass::kFileName);
    QFile::remove(path + ".bad");
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a bank collection");
    damaged.close();
    MidiLayer::Install(std::make_unique<RecordingMidiSystem>());

    // Every message box of the start-up, seen once it is shown and active (or
    // after 5 s shown without becoming active), then closed.
    std::vector<Seen> seen;
    QTimer look;
    look.setInterval(20);
    int waited = 0;
    connect(&look, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      const bool active = QApplication::activeWindow() == box;
      if (!active && ++waited < 250) return;
      waited = 0;
      seen.push_back({box->text(), box->parentWidget(), box->frameGeometry(), active});
      box->accept();
    });
    look.start();

    ui::Startup();
    ui::EditXWindow &w = ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(seen.begin(), seen.end(),
                                         [](const Seen &s) { return s.text.contains("Phantom banks file"); }),
                             10000);
    for (const Seen &s : seen) {
      QVERIFY2(s.parent == &w, qPrintable(s.text));
      QVERIFY2(s.active, qPrintable(s.text));
      QVERIFY2((s.frame.center() - w.frameGeometry().center()).manhattanLength() <= 2,
               qPrintable(QStringLiteral("%1: box centred at %2,%3, window at %4,%5")
                              .arg(s.text)
                              .arg(s.frame.center().x())
                              .arg(s.frame.center().y())
                              .arg(w.frameGeometry().center().x())
                              .arg(w.frameGeometry().center().y())));
    }
    QVERIFY(QFile::exists(path + ".bad"));
  }

  void cleanupTestCase() { Transport::ResetAll(); }
};

QTEST_MAIN(StartupMessageTest)
#include "StartupMessage_test.moc"
