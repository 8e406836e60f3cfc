// The menu-bar model: single instances (ended with the application), dispatch from the panels through the
// window to the application, enabling, run-time captions and visibility, keys
// the toolkit could not fire, and the keys of windows without a bar.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"

using namespace vez3;

namespace {
const std::vector<MenuSpec> kTable = {
    {"", "FileMenu", "&File"},
    {"FileMenu", "FileOpen", "Open", "Cmd+O"},
    {"FileMenu", "FileShared", "Shared"},
    {"FileMenu", "Sub", "Banks"},
    {"Sub", "BankItem", "U1", "", 0},
    {"Sub", "BankItem", "U2", "", 1},
    {"FileMenu", "sep", "-"},
    {"FileMenu", "FileClose", "Close", "Cmd+W"},
    {"", "EditMenu", "&Edit"},
    {"EditMenu", "EditWrite", "Write", "Cmd+W"},
    {"EditMenu", "EditEnv", "Envelopes", "Option+E"},
};

QStringList Titles(QMenuBar *bar) {
  QStringList out;
  for (QAction *a : bar->actions()) out << a->text();
  return out;
}
} // namespace

class MenusTest : public QObject {
  Q_OBJECT
private slots:
  void singleInstanceAndFailedBuildKeepsNone() {
    MenuBarSlot slot;
    int builds = 0;
    auto bad = [&] {
      ++builds;
      return std::vector<MenuSpec>{{"", "M", "M"}, {"Missing", "X", "X"}};
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, SingleMenuBar(slot, bad));
    QVERIFY(!slot);
    auto good = [&] {
      ++builds;
      return kTable;
    };
    MenuBar &first = SingleMenuBar(slot, good);
    QCOMPARE(&SingleMenuBar(slot, good), &first);
    QCOMPARE(builds, 2);

    // The application's end takes the bar with its widgets, shown or not;
    // a later call builds anew.
    QMainWindow window;
    first.install(&window, nullptr);
    QPointer<QMenuBar> widget = first.bar();
    QVERIFY(widget && window.menuWidget() == widget);
    EndSingleMenuBars();
    QVERIFY(!slot);
    QVERIFY(!widget);
    SingleMenuBar(slot, good);
    QCOMPARE(builds, 3);
    slot.reset();
    QVERIFY(!slot);
  }

  void choicesGoToPanelsThenWindowThenApplication() {
    MenuBar bar(kTable);
    QMainWindow window;
    MenuHandlers own, panel;
    std::vector<QString> ran;
    bool panelTakes = false;
    panel.bind("FileShared", [&](int) {
      ran.push_back("panel");
      return panelTakes;
    });
    own.bind("fileshared", [&](int) {
      ran.push_back("window");
      return false;
    });
    AppMenuHandlers().bind("FILESHARED", [&](int) {
      ran.push_back("app");
      return true;
    });
    own.attachPanel(&panel);
    bar.install(&window, &own);
    QVERIFY(bar.trigger("FileShared"));
    QCOMPARE(ran, (std::vector<QString>{"panel", "window", "app"}));
    ran.clear();
    panelTakes = true;
    bar.item("FileShared")->trigger();
    QCOMPARE(ran, std::vector<QString>{"panel"});
    // A name only a panel binds enables its item; the panel gone, it is disabled.
    {
      MenuHandlers genetics;
      genetics.bind("FileOpen", [](int) { return true; });
      own.attachPanel(&genetics);
      QVERIFY(bar.item("FileOpen")->isEnabled());
    }
    QVERIFY(!bar.item("FileOpen")->isEnabled());
    QVERIFY(!bar.trigger("FileOpen"));
    // Array members pass their index.
    int index = -1;
    own.bind("BankItem", [&](int i) {
      index = i;
      return true;
    });
    bar.item("BankItem", 1)->trigger();
    QCOMPARE(index, 1);
    // Titles, submenus and separators stand enabled regardless.
    QVERIFY(bar.item("Sub")->isEnabled() && bar.item("FileMenu")->isEnabled());
    AppMenuHandlers().unbind("FileShared");
  }

  void keysTheToolkitCouldNotFireAreLeftOut() {
    MenuBar bar(kTable);
    // Option+E is an item's key: "&Edit" loses its access key, "&File" keeps its own.
    QCOMPARE(Titles(bar.bar()), (QStringList{"&File", "Edit"}));
    QCOMPARE(bar.entry("EditMenu")->caption, QStringLiteral("&Edit"));
    // Ctrl+W goes to the first item that carries it.
    QCOMPARE(bar.item("FileClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    QVERIFY(bar.item("EditWrite")->shortcut().isEmpty());
    QCOMPARE(bar.entry("EditWrite")->shortcut, QStringLiteral("Cmd+W"));
  }

  void runTimeChangesSurviveARebuild() {
    MenuBar bar(kTable);
    bar.setCaption("BankItem", -1, "Bank");
    bar.setCaption("BankItem", 1, "Bank U2");
    bar.setVisible("Sub", false);
    bar.setVisible("sep", false);
    QCOMPARE(bar.item("BankItem", 0)->text(), QStringLiteral("Bank"));
    QVERIFY(!bar.item("Sub")->isVisible() && !bar.item("sep")->isVisible());
    {
      QMainWindow window;
      bar.install(&window, nullptr);
    } // the window takes the widgets with it
    QCOMPARE(bar.item("BankItem", 1)->text(), QStringLiteral("Bank U2"));
    QVERIFY(!bar.item("Sub")->isVisible());
    bar.setVisible("Sub", true);
    QVERIFY(bar.item("Sub")->isVisible());
  }

  void anotherBarTakesTheOldOneDownWithoutDeletingIt() {
    MenuBar a(kTable), b(kTable);
    QMainWindow window;
    a.install(&window, nullptr);
    QMenuBar *widget = a.bar();
    b.install(&window, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(a.bar(), widget);
    a.install(&window, nullptr);
    QCOMPARE(window.menuWidget(), widget);
  }

  // A window without a bar gets none and keeps its size; the keys of the
  // main window's bar reach that bar's handlers while it is in front. A
  // window with its own bar keeps it and its own keys.
  void windowsWithoutABarTakeTheMainBarsKeys() {
    MenuHandlers mainHandlers;
    int opened = 0;
    mainHandlers.bind("FileOpen", [&](int) { return ++opened; });
    MenuBar mainBar(kTable);
    QMainWindow main;
    mainBar.install(&main, &mainHandlers);
    main.show();
    SetKeysOfWindowsWithoutABar([&] { return &mainBar; });

    Window plain;
    plain.setFixedSize(200, 100);
    plain.show();
    plain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plain));
    QVERIFY(!plain.menuWidget());
    QCOMPARE(plain.size(), QSize(200, 100));
    QCOMPARE(plain.content()->size(), QSize(200, 100));
    QTest::keyClick(plain.content(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(opened, 1);

    MenuHandlers ownHandlers;
    int ownOpened = 0;
    ownHandlers.bind("FileOpen", [&](int) { return ++ownOpened; });
    MenuBar ownBar(kTable);
    Window own;
    ownBar.install(&own, &ownHandlers);
    own.show();
    own.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&own));
    QCOMPARE(own.menuWidget(), ownBar.bar());
    QTest::keyClick(own.content(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(ownOpened, 1);
    QCOMPARE(opened, 1);
    SetKeysOfWindowsWithoutABar(nullptr);
  }
};

QTEST_MAIN(MenusTest)
#include "Menus_test.moc"
