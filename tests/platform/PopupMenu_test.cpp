/*
 * Checks how a tree of menu nodes becomes a QMenu, and what the calls that pop up a menu give back
 * for a choice or a dismissal. Those calls return only when the menu has closed, so each test
 * queues its keys with PressInPopup first and then opens the menu, whose event loop delivers them.
 * The last test follows a choice further, into the edit buffer.
 */
#include "core/midi/ModuleNew.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vez3;

namespace {

// Presses keys in the pop-up once it is open.
void PressInPopup(QList<Qt::Key> keys) {
    // A zero timer fires at the next turn of an event loop, here the menu's own. The keys are
    // captured by value, since this function has returned by then.
    QTimer::singleShot(0, [keys] {
        for (Qt::Key key : keys) {
            // Asked again for each key, because opening a submenu makes that the active pop-up.
            QWidget *popup = QApplication::activePopupWidget();
            QVERIFY(popup != nullptr);
            QTest::keyClick(popup, key);
        }
    });
}

} // namespace

// QtTest runs each private slot as a test, in the order declared; initTestCase comes once before
// them, so what it installs is there for all.
class PopupMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallPopupMenu(); }

    void buildsItemsSeparatorsAndSubmenusInOrder() {
        MenuNode root = MenuNode::Submenu({});
        root.children = {MenuNode::Item("Up + Down", 2), MenuNode::Separator(),
                         MenuNode::Submenu("Steps", {MenuNode::Item("1", 1), MenuNode::Item("2", 2)}),
                         MenuNode::Item("Rock & Roll", 9)};
        // The caller owns the built menu.
        std::unique_ptr<QMenu> menu(BuildPopupMenu(root));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QString("Up + Down"));
        QCOMPARE(actions[0]->data().toInt(), 2);
        QVERIFY(actions[1]->isSeparator());
        QVERIFY(actions[2]->menu() != nullptr);
        QCOMPARE(actions[2]->text(), QString("Steps"));
        // The entry that opens a submenu carries no value, so it cannot pass for a choice.
        QVERIFY(!actions[2]->data().isValid());
        QCOMPARE(actions[2]->menu()->actions().size(), 2);
        QCOMPARE(actions[2]->menu()->actions()[1]->data().toInt(), 2);
        QCOMPARE(actions[3]->text(), QString("Rock && Roll"));   // shown with its ampersand
    }

    void listMenuReturnsTheChosenIndex() {
        PressInPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        // The result is the position in the list as given: "Second" is only the second stop of the
        // Down key, yet its index is 3.
        QCOMPARE(Program_Module::PopMenu({"First", "-", "", "Second"}, 100, 100), 3);
        PressInPopup({Qt::Key_Down, Qt::Key_Return});
        QCOMPARE(Program_Module::PopMenu({"First", "-", "", "Second"}, 100, 100), 0);
    }

    void dismissedMenuReturnsMinusOne() {
        PressInPopup({Qt::Key_Escape});
        // -1 cannot be confused with the first entry, whose index is 0.
        QCOMPARE(Program_Module::PopMenu({"First", "Second"}, 100, 100), -1);
        PressInPopup({Qt::Key_Escape});
        QCOMPARE(Zaz_2_Module::Menu_Sources(0, 0), -1);
    }

    void submenuItemReturnsItsValue() {
        // "Off", then into OSCILLATORS, fourth item "Noise".
        PressInPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Return});
        // Right opens the submenu on its first item, so three more Downs reach the fourth.
        QCOMPARE(Zaz_2_Module::Menu_Sources(0, 0), 4);
    }

    void labelReleaseOpensItsValueMenu() {
        // The parameter sender's menu kind pops up the label's menu on screen,
        // and the choice goes into the edit buffer.
        Zaz_2_Module::Load_P12_Parameters();
        Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
        // The buffer starts as zeros, so the 1 found at byte 57 below can only come from the menu.
        Declaration_Module::EVL_EDIT->SetData(Bytes(4096, 0));
        PressInPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});   // FILTER SELECT "Ladder"
        ModuleNew::SendParamChange(99, 57, 26, 57, 2, true);
        QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(57)), 1);
        // Escape must leave the byte as the first choice set it, neither cleared nor overwritten
        // with -1.
        PressInPopup({Qt::Key_Escape});
        ModuleNew::SendParamChange(99, 57, 26, 57, 2, true);
        QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(57)), 1);
        // EVL_EDIT is static and would outlast this test.
        Declaration_Module::Reset();
    }
};

QTEST_MAIN(PopupMenuTest)
#include "PopupMenu_test.moc"
