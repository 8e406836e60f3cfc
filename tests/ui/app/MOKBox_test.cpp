#include "core/model/Declaration_Module.h"
#include "ui/app/MOKBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vez3;

namespace {

// Acts on the question window once it is shown.
void WhenShown(std::function<void(MesQ *)> act) {
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<MesQ *>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        act(box);
    });
}

// A key as a user's reaches the box: to the widget that has the focus.
void KeyToFocus(MesQ *box, Qt::Key key) {
    QApplication::setActiveWindow(box);
    if (!QTest::qWaitForWindowActive(box)) QFAIL("the box did not become the active window");
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : box, key);
}

} // namespace

class MOKBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Declaration_Module::OKSelect = -7; }

    void returnPressesOK() {
        WhenShown([](MesQ *box) {
            QCOMPARE(box->windowTitle(), QString("Brennicolde"));
            QCOMPARE(box->Label->text(), QString("Sort programs into corresponding library categories?"));
            KeyToFocus(box, Qt::Key_Return);
        });
        QCOMPARE(ZZZZZ::MOKBox("Sort programs into corresponding library categories?", true, true, true), 1);
        QCOMPARE(Declaration_Module::OKSelect, 1);
    }

    void eachButtonGivesItsAnswer_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("OK") << 1;
        QTest::newRow("NO") << 2;
    }
    void eachButtonGivesItsAnswer() {
        QFETCH(int, button);
        WhenShown([button](MesQ *box) { QTest::mouseClick(box->cmdOK[static_cast<std::size_t>(button)], Qt::LeftButton); });
        QCOMPARE(ZZZZZ::MOKBox("Would you like to save changes to the library?", true, true, true), button);
        QCOMPARE(Declaration_Module::OKSelect, button);
    }

    void buttonsShownAndPlaced() {
        WhenShown([](MesQ *box) {
            QVERIFY(box->cmdOK[0]->isVisible());
            QVERIFY(box->cmdOK[1]->isVisible());
            QVERIFY(!box->cmdOK[2]->isVisible());
            QCOMPARE(box->cmdOK[0]->text(), QString("&Cancel"));
            QCOMPARE(box->cmdOK[1]->text(), QString("&OK"));
            QCOMPARE(box->cmdOK[2]->text(), QString("&NO"));
            QCOMPARE(box->cmdOK[0]->geometry(), QRect(43, 59, 75, 20));
            QCOMPARE(box->cmdOK[2]->geometry(), QRect(130, 59, 75, 20));
            QCOMPARE(box->cmdOK[1]->geometry(), QRect(217, 59, 75, 20));
            QCOMPARE(box->size(), QSize(327, 88));
            QTest::mouseClick(box->cmdOK[0], Qt::LeftButton);
        });
        QCOMPARE(ZZZZZ::MOKBox("Data not received or received incomplete - request again?", true, true, false), 0);
    }

    // Escape answers Cancel where Cancel is offered (the receive's retry
    // question); without it Escape does nothing, and closing the window
    // never ends a question.
    void escapeAnswersCancelWhereShownAndCloseNever() {
        WhenShown([](MesQ *box) {
            box->close();
            QVERIFY(box->isVisible());
            KeyToFocus(box, Qt::Key_Escape);
        });
        QCOMPARE(ZZZZZ::MOKBox("Data not received or received incomplete - request again?", true, true, false), 0);
        QCOMPARE(Declaration_Module::OKSelect, 0);

        WhenShown([](MesQ *box) {
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QVERIFY(box->isVisible());
            QTest::mouseClick(box->cmdOK[2], Qt::LeftButton);
        });
        QCOMPARE(ZZZZZ::MOKBox("q", false, true, true), 2);
    }

    // The Phantom's Replace and Save Current Collection questions: the same
    // window reading Yes, No and Cancel, the answers as OK, NO and Cancel.
    void yesNoCancelQuestionReadsYesNoCancel() {
        WhenShown([](MesQ *box) {
            QCOMPARE(box->cmdOK[1]->text(), QString("&Yes"));
            QCOMPARE(box->cmdOK[2]->text(), QString("&No"));
            QCOMPARE(box->cmdOK[0]->text(), QString("&Cancel"));
            QVERIFY(box->cmdOK[0]->isVisible() && box->cmdOK[1]->isVisible() && box->cmdOK[2]->isVisible());
            QTest::mouseClick(box->cmdOK[2], Qt::LeftButton);
        });
        QCOMPARE(ZZZZZ::YesNoCancelBox("Replace Warm Pad?"), 2);
        WhenShown([](MesQ *box) {
            QCOMPARE(box->cmdOK[1]->text(), QString("&OK")); // a later question reads as before
            QTest::mouseClick(box->cmdOK[1], Qt::LeftButton);
        });
        QCOMPARE(ZZZZZ::MOKBox("q", true, true, true), 1);
    }

    void answererStandsInForTheWindow() {
        ZZZZZ::SetMOKBoxAnswerer([](const std::string &, bool, bool, bool) { return 2; });
        QCOMPARE(ZZZZZ::MOKBox("q", true, true, true), 2);
        QCOMPARE(Declaration_Module::OKSelect, 2);
        ZZZZZ::SetMOKBoxAnswerer(nullptr);
    }

    // The last test: it ends every event loop, as a quit signal does, and no
    // question can wait after it. A question ended so is cancelled, never
    // answered by what an earlier one left ("No" would go on to replace what
    // the question was about).
    void aQuestionEndedWithoutAnAnswerIsCancelled() {
        Declaration_Module::OKSelect = 2;
        WhenShown([](MesQ *) { QCoreApplication::exit(0); });
        QCOMPARE(ZZZZZ::YesNoCancelBox("Save Current Collection?"), 0);
        QCOMPARE(Declaration_Module::OKSelect, 0);
    }
};

QTEST_MAIN(MOKBoxTest)
#include "MOKBox_test.moc"
