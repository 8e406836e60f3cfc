// The main editor window: layout, views, timers, keys, side panels, top strip
// and every menu handler by name, with the MIDI output and the other parts of
// the program recorded.
#include <QApplication>
#include "core/midi/ports/Module_MIDI.h"
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <set>
#include <QTest>

#include "core/editor/ContentViews.h"
#include "core/editor/MainLayout.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/GroupCopy.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/Catalogue.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/KeyState.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/GlbWarning.h"
#include "core/menus/ModPop.h"
#include "support/Modal.h"
#include <QCheckBox>
#include <QPushButton>
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/menus/MenuBars.h"
#include "core/editor/ViewLayout.h"
#include "ui/params/QvmVirCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;

namespace {
const Bytes kEditRequest{0xF0, 0x01, 0x31, 0x06, 0xF7};
const Bytes kGlobalRequest{0xF0, 0x01, 0x31, 0x0E, 0xF7};

QRect Geo(QWidget &w) { return w.geometry(); }
} // namespace

class EditXTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;                // messages handed to the MIDI output
  std::vector<std::string> calls;        // other parts of the program reached
  std::vector<QString> boxes;            // message boxes and questions shown
  int answer = 1;                        // the answer to questions
  int warnings = 0; // global-settings warnings answered
  EditXWindow *w = nullptr;

  // The global-settings warning that opens next, answered with its box
  // ticked or not, then OK.
  void AnswerWarning(bool tick) {
    sim::AnswerModal<GlbWarningDialog>([this, tick](GlbWarningDialog &d) {
      ++warnings;
      if (tick) d.CheckBox1->setChecked(true);
      d.PushButton1->click();
    });
  }

  void Record(const std::string &s) { calls.push_back(s); }

  void SetContentSize(int width, int height) {
    w->resize(width, height + w->menuBar()->sizeHint().height());
    QCoreApplication::processEvents();
    QCOMPARE(w->content()->size(), QSize(width, height));
  }

  void Activate() {
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
  }

  bool Trigger(const char *name, int index = -1) { return w->MenuEdit().trigger(QString::fromLatin1(name), index); }

  void InstallRecorders() {
    auto &s = editXServices();
    auto rec = [this](std::string what) { return [this, what] { Record(what); }; };
    s.ProgramListMenu = [this](int code, std::int64_t bank, std::int64_t prog) {
      Record("ProgramListMenu " + std::to_string(code) + " " + std::to_string(bank) + " " + std::to_string(prog));
    };
    s.Set_Rename = [this](P3_program &p, std::int64_t, std::int64_t, const std::string &target) {
      Record(std::string("Set_Rename ") + (&p == Declaration_Module::EVL_EDIT.get() ? "edit " : "other ") + target);
    };
    s.Write_Bank = [this](int bank) { Record("Write_Bank " + std::to_string(bank)); };
    s.Write_Banks_USER = rec("Write_Banks_USER");
    s.ReceiveShowMe = [this](int type) { Record("ReceiveShowMe " + std::to_string(type)); };
    s.App_Load_ALL_UserData = rec("App_Load_ALL_UserData");
    s.App_Save_ALL_UserData = rec("App_Save_ALL_UserData");
    s.Load_Single_Bank_As = [this](int bank, const std::string &name) {
      Record("Load_Single_Bank_As " + std::to_string(bank) + " '" + name + "'");
      return true;
    };
    s.Save_Single_Bank_As = [this](int bank, const std::string &name) {
      Record("Save_Single_Bank_As " + std::to_string(bank) + " '" + name + "'");
      return true;
    };
    s.F_LOAD = [this](int kind, const std::string &name, int sub, int) {
      Record("F_LOAD " + std::to_string(kind) + " '" + name + "' " + std::to_string(sub));
    };
    s.F_SAVE = [this](int kind, const std::string &name) { Record("F_SAVE " + std::to_string(kind) + " '" + name + "'"); };
    for (const char *name : {"BankPreview", "ProgSearch", "Seq_Lib_Win", "Flt_Lib_Win", "PatchMaker", "PrefWin"})
      Windows::registry()[name] = [this, name](bool) { Record(std::string("ShowWindow ") + name); };
    s.SeqGP_ShowMe = [this](int pos) { Record("SeqGP_ShowMe " + std::to_string(pos)); };
    s.ShowAbout = rec("ShowAbout");
    s.QuitApp = [this] {
      Record("QuitApp");
      return true; // the user answers No
    };
    auto &m = midiServices();
    m.Output = [this](const Bytes &b) {
      out.push_back(b);
      return true;
    };
    m.EditorsListMenu = [this](const std::string &name) {
      Record("EditorsListMenu " + name);
      if (name == "Banks") PF::OrganizeEdit(ContentViews::kBank);
      if (name == "Global") PF::OrganizeEdit(ContentViews::kGlobal);
    };
    m.AccessPRO = [this](int code) { Record("AccessPRO " + std::to_string(code)); };
    m.ShowMidiSetup = rec("ShowMidiSetup");
    Declaration_Module::services().ShowMessage = [this](const std::string &t) { boxes.push_back(QString::fromStdString(t)); };
    editorViews().ShowWriteDialog = rec("ShowWriteDialog");
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->INITIALIZE();
    QCOMPARE(Declaration_Module::EVL_EDIT->Size(), P3_program::kSize);
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes.push_back(kind + ": " + text);
      return DialogAnswer{answer, QString()};
    });
    Module_MIDI::OutputOpen() = [] { return true; }; // the recording output stands for an open port
    w = &EditX();
    // The commands that follow the bank panel, typed in the moment after the
    // start: the panel is made after the window's first paint; until then
    // they are the edit buffer's.
    QVERIFY(!w->BankPanelMade());
    ResetEditXServices();
    w->ConnectServices();
    InstallRecorders();
    for (const char *item : {"EditCopyProgram", "EditPasteProgram", "EditRenameProgram"}) Trigger(item);
    QCOMPARE(calls, (std::vector<std::string>{"ProgramListMenu 2 0 0", "ProgramListMenu 3 0 0",
                                              "Set_Rename edit ED"}));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }

  void init() {
    Transport::ResetAll();
    Declarations::BuildHeader();
    ResetEditXServices();
    w->ConnectServices();
    InstallRecorders();
    // The opening's splash and its edit-buffer request are not under test here.
    w->TimerIntr().setMode(Timer::Off);
    w->TimerREB().setMode(Timer::Off);
    w->menuBar()->setVisible(true);
    SetContentSize(1024, 670);
    w->EdP().ArrangeMe(0);
    PF::GlbNoShow = true; // the global-settings warning only where a test answers it
    Declaration_Module::EditTop = 0;
    Declaration_Module::SEQ_COPY.reset();
    Extra_FunctionsModule::Reset();
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 0;
    out.clear();
    calls.clear();
    boxes.clear();
    answer = 1;
    warnings = 0;
  }

  // ---------------------------------------------------------------- layout

  void opensAtTheDesignSizeWithTheVoiceEditorShown() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Brennicolde"));
    QCOMPARE(PF::Display_Type, ContentViews::kVoice);
    QCOMPARE(Geo(w->WoodL()), QRect(0, 0, 22, 670));
    QCOMPARE(Geo(w->WoodR()), QRect(1002, 0, 22, 670));
    QCOMPARE(Geo(w->DSPL()), QRect(22, 0, 980, 100));
    QCOMPARE(Geo(w->EdP()), QRect(22, 100, 980, 570));
    QVERIFY(w->EdP().isVisible());
    for (QWidget *hidden : {static_cast<QWidget *>(&w->PRBK()), static_cast<QWidget *>(&w->SndMut()),
                            static_cast<QWidget *>(&w->Morpher()), static_cast<QWidget *>(&w->GlbC())})
      QVERIFY(!hidden->isVisible());
    // The program display shows the edit buffer, with its slot label.
    QCOMPARE(Geo(w->DSPL().OLED()), QRect(60, 10, 240, 62));
    QCOMPARE(w->DSPL().OLED().CurSndN, QStringLiteral("U1 P 01"));
    QCOMPARE(w->DSPL().OLED().CurSndT, QString::fromStdString(Declaration_Module::EVL_EDIT->Name()).trimmed());
    QCOMPARE(w->DSPL().BUTB().Caption, QStringLiteral("BANKS"));
    QCOMPARE(w->DSPL().BUTM().CommandFlag, 1061);
    QCOMPARE(w->DSPL().BUTG().CommandFlag, 106);
    QCOMPARE(w->DSPL().ParamBar().BUT(3).Caption, QStringLiteral("MODULATION"));
  }

  void resizingPlacesOnlyTheVisiblePanelAndClampsTinyHeights() {
    PF::OrganizeEdit(ContentViews::kBank);
    const QRect voiceAway = Geo(w->EdP());
    SetContentSize(380, 400);
    QCOMPARE(Geo(w->DSPL()), QRect(22, 0, 336, 100));
    // Smaller than the view needs: laid out at its least size, scrolled.
    QCOMPARE(Geo(w->PRBK()), QRect(QPoint(22, 100), w->PRBK().LeastSize()));
    QCOMPARE(w->PRBK().LeastSize(), QSize(950, 26 + 345));
    QCOMPARE(Geo(w->EdP()), voiceAway);
    QCOMPARE(voiceAway.top(), ContentViews::kHiddenTop);
    // The next view takes the new content rectangle.
    PF::OrganizeEdit(ContentViews::kGlobal);
    QCOMPARE(Geo(w->GlbC()), QRect(QPoint(22, 100), w->GlbC().LeastSize()));
    SetContentSize(1024, 670);
    QCOMPARE(Geo(w->GlbC()), QRect(22, 100, 980, 570));
    // A window lower than the strip: the content height stays 0.
    PF::OrganizeEdit(ContentViews::kVoice);
    SetContentSize(500, 64);
    QCOMPARE(Geo(w->EdP()), QRect(22, 100, 456, 0));
    // An open splash or About panel goes away at any layout pass.
    w->IntroPanel().show();
    SetContentSize(600, 500);
    QVERIFY(!w->IntroPanel().isVisible());
    // Hiding the menu bar (full screen) gives the content area its height
    // without resizing the window: the panels follow it all the same.
    PF::OrganizeEdit(ContentViews::kVoice);
    for (bool bar : {false, true}) {
      w->menuBar()->setVisible(bar);
      QTRY_COMPARE(w->content()->height(), 500 + (bar ? 0 : w->menuBar()->sizeHint().height()));
      const int h = w->content()->height();
      QCOMPARE(Geo(w->WoodL()), QRect(0, 0, 22, h));
      QCOMPARE(Geo(w->WoodR()), QRect(578, 0, 22, h));
      QCOMPARE(Geo(w->EdP()), QRect(22, 100, 556, h - 100));
    }
  }

  // At the main window's default size every control of every view lies whole
  // inside the content area, between the side panels and above the foot;
  // only the bank lists, a strip paged by its own bar, may run past it (the
  // voice editor's panels are such a strip too).
  void everyViewShowsEveryControlWholeAtTheDefaultSize() {
    SetContentSize(MainLayout::kDefaultWidth, MainLayout::kDefaultHeight);
    const int wood = w->WoodL().width();
    const QRect area(wood, 0, w->content()->width() - 2 * wood, w->content()->height());
    QStringList cut;
    for (QWidget *panel : {static_cast<QWidget *>(&w->PRBK()), static_cast<QWidget *>(&w->SndMut()),
                           static_cast<QWidget *>(&w->Morpher()), static_cast<QWidget *>(&w->GlbC())}) {
      const int type = panel == &w->PRBK()      ? ContentViews::kBank
                       : panel == &w->SndMut()  ? ContentViews::kGenetics
                       : panel == &w->Morpher() ? ContentViews::kMorpher
                                                : ContentViews::kGlobal;
      PF::OrganizeEdit(type);
      QVERIFY(panel->isVisible());
      for (QWidget *c : panel->findChildren<QWidget *>()) {
        bool paged = false;
        for (QWidget *a = c; a && a != panel; a = a->parentWidget()) paged = paged || qobject_cast<BankLista_cont *>(a);
        if (paged || !c->isVisibleTo(panel) || c->size().isEmpty()) continue;
        const QRect r(c->mapTo(w->content(), QPoint(0, 0)), c->size());
        if (!area.contains(r))
          cut << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                     .arg(QString::fromLatin1(panel->metaObject()->className()),
                          QString::fromLatin1(c->metaObject()->className()))
                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
  }

  // On a screen 1024 pixels wide the views that need more room than the
  // content area scroll in it: a bar along its foot and, where the view is
  // too high as well, one along its right edge; with them every control of
  // every view can be brought whole into sight, under the strip and between
  // the side panels, which stay in front. A view that fits shows no bar.
  void onANarrowScreenTheContentAreaScrollsToEveryControl() {
    SetContentSize(1024, 670);
    QScrollBar &barX = w->ContentScrollX(), &barY = w->ContentScrollY();
    const int wood = w->WoodL().width();
    struct View {
      int type;
      QWidget *panel;
      bool scrollsX, scrollsY;
    } views[] = {{ContentViews::kBank, &w->PRBK(), false, false},
                 {ContentViews::kGenetics, &w->SndMut(), true, true},
                 {ContentViews::kMorpher, &w->Morpher(), true, true},
                 {ContentViews::kGlobal, &w->GlbC(), false, false}};
    for (const View &v : views) {
      PF::OrganizeEdit(v.type);
      const QString name = QString::fromLatin1(v.panel->metaObject()->className());
      QCOMPARE(barX.isVisible(), v.scrollsX);
      QCOMPARE(barY.isVisible(), v.scrollsY);
      const QRect area(wood, 100, w->content()->width() - 2 * wood - (v.scrollsY ? barY.width() : 0),
                       w->content()->height() - 100 - (v.scrollsX ? barX.height() : 0));
      if (v.scrollsX) QCOMPARE(barX.geometry(), QRect(area.left(), area.bottom() + 1, area.width(), barX.height()));
      if (v.scrollsY) QCOMPARE(barY.geometry(), QRect(area.right() + 1, area.top(), barY.width(), area.height()));
      QStringList unreachable;
      for (QWidget *c : v.panel->findChildren<QWidget *>()) {
        bool paged = false;
        for (QWidget *a = c; a && a != v.panel; a = a->parentWidget()) paged = paged || qobject_cast<BankLista_cont *>(a);
        if (paged || !c->isVisibleTo(v.panel) || c->size().isEmpty()) continue;
        // Controls, not the frames that hold them and follow the view's height.
        bool holds = false;
        for (QWidget *k : c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
          holds = holds || (k->isVisibleTo(v.panel) && !k->size().isEmpty());
        if (holds) continue;
        // The bars as the user moves them to bring the control into sight.
        const QRect inPanel(c->mapTo(v.panel, QPoint(0, 0)), c->size());
        barX.setValue(std::clamp(inPanel.right() + 1 - area.width(), 0, inPanel.left()));
        barY.setValue(std::clamp(inPanel.bottom() + 1 - area.height(), 0, inPanel.top()));
        const QRect r(c->mapTo(w->content(), QPoint(0, 0)), c->size());
        if (!area.contains(r))
          unreachable << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                             .arg(name, QString::fromLatin1(c->metaObject()->className()))
                             .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
      }
      QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("; "))));
      if (v.scrollsX || v.scrollsY) {
        // Scrolled to its far corner, the view passes under the strip and
        // the left side panel, which stay in front; the bars stay in sight.
        barX.setValue(barX.maximum());
        barY.setValue(barY.maximum());
        QVERIFY(v.panel->x() < wood || v.panel->y() < 100);
        for (QPoint p : {QPoint(wood + 5, 95), QPoint(5, 300)}) {
          QWidget *at = w->content()->childAt(p);
          QVERIFY(at && at != v.panel && !v.panel->isAncestorOf(at));
        }
        for (QScrollBar *bar : {&barX, &barY})
          if (bar->isVisible()) QCOMPARE(w->content()->childAt(bar->geometry().center()), static_cast<QWidget *>(bar));
      }
    }
    // Another view, or room enough, and the bars go; the view opens at its corner.
    PF::OrganizeEdit(ContentViews::kMorpher);
    QVERIFY(barX.isVisible());
    barX.setValue(50);
    SetContentSize(MainLayout::kDefaultWidth, MainLayout::kDefaultHeight);
    QVERIFY(!barX.isVisible() && !barY.isVisible());
    QCOMPARE(Geo(w->Morpher()).topLeft(), QPoint(wood, 100));
    SetContentSize(1024, 670);
    barX.setValue(50);
    PF::OrganizeEdit(ContentViews::kGenetics);
    QCOMPARE(barX.value(), 0);
    QCOMPARE(Geo(w->SndMut()).topLeft(), QPoint(wood, 100));
    PF::OrganizeEdit(ContentViews::kVoice);
    QVERIFY(!barX.isVisible() && !barY.isVisible());
  }

  // Right of the modulation 17 - 32 panel's eight columns the strip goes on
  // as a panel face, as it does right of the modulation 1 - 16 panel, and
  // below the panels the area stays black as in every view.
  void theModulation17To32ViewLeavesNoBlackBand() {
    SetContentSize(MainLayout::kDefaultWidth, MainLayout::kDefaultHeight);
    for (int view : {4, 5}) {
      w->EdP().ArrangeMe(view);
      Group_Class *mods = w->EdP().ParGroupA(view == 4 ? 13 : 14);
      QCOMPARE(mods->x(), 4);
      const QImage shot = w->EdP().grab().toImage();
      const int x = mods->x() + mods->width() + 40;
      QVERIFY(x < shot.width());
      for (int y : {mods->y() + 60, mods->y() + 250, mods->y() + mods->height() - 60})
        QVERIFY2((shot.pixel(x, y) & 0xFFFFFF) != 0x0A0A0A, qPrintable(QStringLiteral("view %1 y %2").arg(view).arg(y)));
      QCOMPARE(shot.pixel(x, mods->y() + mods->height() + 10) & 0xFFFFFF, 0x0A0A0Au);
    }
  }

  // ---------------------------------------------------------------- views

  void switchingViewsHidesTheOthersAndRunsTheirSteps() {
    PF::GlbNoShow = false;
    // BANKS of the top strip.
    QTest::mouseClick(&w->DSPL().BUTB(), Qt::LeftButton);
    QCOMPARE(PF::Display_Type, ContentViews::kBank);
    QVERIFY(w->PRBK().isVisible() && w->PRBK().Visible);
    QVERIFY(!w->EdP().isVisible());
    for (int i = 1; i <= 16; ++i) QCOMPARE(w->EdP().ParGroupA(i)->x(), ContentViews::kHiddenGroupLeft);
    QVERIFY(out.empty());
    // GLOBALS: one request of the global settings per entry.
    QTest::mouseClick(&w->DSPL().BUTG(), Qt::LeftButton);
    QCOMPARE(out, std::vector<Bytes>{kGlobalRequest});
    QVERIFY(!w->PRBK().Visible);
    QCOMPARE(w->PRBK().y(), ContentViews::kHiddenTop);
    PF::OrganizeEdit(ContentViews::kGlobal);
    QCOMPARE(out.size(), std::size_t(1));
    QCOMPARE(warnings, 0);
    // Leaving the global view warns until the box is ticked.
    AnswerWarning(true);
    PF::OrganizeEdit(ContentViews::kBank);
    QCOMPARE(warnings, 1);
    QCOMPARE(w->GlbC().y(), ContentViews::kHiddenGlobalTop);
    PF::OrganizeEdit(ContentViews::kGlobal);
    PF::OrganizeEdit(ContentViews::kMorpher);
    QCOMPARE(warnings, 1);
    // No view 5: everything hidden, and asking again does nothing.
    PF::OrganizeEdit(5);
    QCOMPARE(PF::Display_Type, 5);
    for (QWidget *p : {static_cast<QWidget *>(&w->EdP()), static_cast<QWidget *>(&w->PRBK()),
                       static_cast<QWidget *>(&w->SndMut()), static_cast<QWidget *>(&w->Morpher()),
                       static_cast<QWidget *>(&w->GlbC())})
      QVERIFY(!p->isVisible());
  }

  void generatorSettingsLoadOnceAndSaveOnEveryLeave() {
    int loads = 0, saves = 0, pads = 0;
    GeneratorPanel &gen = w->SndMut();
    gen.Loaded = false;
    gen.Pref_Loaded = false;
    gen.File_Load_Instance = [&](int kind) {
      ++loads;
      return kind == ContentViews::kGeneticsSettings;
    };
    gen.File_Save_Instance = [&](int kind) { saves += kind == ContentViews::kGeneticsSettings; };
    gen.LoadPad = [&](const std::array<std::uint8_t, 100> &) { ++pads; };
    PF::OrganizeEdit(ContentViews::kBank);
    QCOMPARE(saves, 0); // not shown yet: nothing written
    PF::OrganizeEdit(ContentViews::kGenetics);
    QVERIFY(gen.Loaded && gen.Pref_Loaded);
    // 1024 x 670: laid out at its least size, 1115 wide, and scrolled.
    QCOMPARE(Geo(gen), QRect(QPoint(22, 100), gen.LeastSize()));
    QCOMPARE(gen.LeastSize().width(), 1115);
    PF::OrganizeEdit(ContentViews::kBank);
    PF::OrganizeEdit(ContentViews::kVoice);
    QCOMPARE(saves, 2); // every switch once loaded, also when another view is left
    PF::OrganizeEdit(ContentViews::kGenetics);
    QCOMPARE(loads, 1); // the pad's presets do not grow with every visit
    QCOMPARE(pads, 1);
    gen.File_Load_Instance = nullptr;
    gen.File_Save_Instance = nullptr;
    gen.LoadPad = nullptr;
  }

  // ---------------------------------------------------------------- tab bar

  void tabsAndScrollerArrangeTheVoiceEditor() {
    ParBar &bar = w->DSPL().ParamBar();
    PF::OrganizeEdit(ContentViews::kBank);
    QTest::mouseClick(&bar.BUT(1), Qt::LeftButton); // ENVELOPES from the bank view
    QCOMPARE(PF::Display_Type, ContentViews::kVoice);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 1);
    QCOMPARE(bar.HorScr().Value, std::int64_t(1));
    // MODULATION shows modulations 1-16 first, then alternates.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
      QTest::mouseClick(&bar.BUT(3), Qt::LeftButton);
      shown.push_back(int(Zaz_2_Module::DispIndex));
    }
    QCOMPARE(shown, (std::vector<int>{4, 5, 4}));
    QCOMPARE(bar.HorScr().Value, std::int64_t(4));
    // The scroller from the global view switches to the voice editor first.
    PF::OrganizeEdit(ContentViews::kGlobal);
    bar.HorScr().SetPosition(3);
    QCOMPARE(PF::Display_Type, ContentViews::kVoice);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 3);
    bar.HorScr().SetPosition(9);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 7);
    // SEQUENCER opens its window and leaves the view alone.
    QTest::mouseClick(&bar.BUT(4), Qt::LeftButton);
    QCOMPARE(calls, std::vector<std::string>{"SeqGP_ShowMe 0"});
    QCOMPARE(int(Zaz_2_Module::DispIndex), 7);
    // The scroller stretches to the bar's right edge, unless the room is too small.
    QCOMPARE(bar.HorScr().width(), bar.width() - ParBar::kScrollerLeft);
    SetContentSize(380 + 44 + 100, 300); // bar 480 wide: room 1
    const int before = bar.HorScr().width();
    QCOMPARE(bar.width(), 480);
    QCOMPARE(bar.HorScr().width(), before);
  }

  // ---------------------------------------------------------------- side panels

  void rightPanelBarAtItsBreakpointsPagesTheVoiceEditor() {
    struct Case {
      int height;
      bool shown;
      int length;
    } cases[] = {{639, true, 520}, {640, false, 0}, {160, true, 41}, {159, false, 0}};
    for (const Case &c : cases) {
      SetContentSize(800, c.height);
      QCOMPARE(w->WoodR().LS().isVisibleTo(&w->WoodR()), c.shown);
      QCOMPARE(Declaration_Module::EditResize, c.shown);
      if (c.shown) QCOMPARE(w->WoodR().LS().height(), c.length);
      QVERIFY(!w->WoodL().LS().isVisibleTo(&w->WoodL()));
    }
    SetContentSize(800, 500);
    w->EdP().ArrangeMe(2);
    w->WoodR().LS().SetPosition(1);
    QCOMPARE(Declaration_Module::EditTop, std::int64_t(MainLayout::LowerOffset(500)));
    QCOMPARE(int(Zaz_2_Module::DispIndex), 2);
    w->WoodR().LS().SetPosition(1); // the same position: nothing more
    // A resize while paged resets the offset and keeps the view.
    PF::OrganizeEdit(ContentViews::kBank);
    SetContentSize(820, 500);
    QCOMPARE(Declaration_Module::EditTop, std::int64_t(0));
    QCOMPARE(w->WoodR().LS().Value, std::int64_t(0));
    QCOMPARE(PF::Display_Type, ContentViews::kBank);
    QVERIFY(w->PRBK().isVisible());
  }

  // ---------------------------------------------------------------- timers and MIDI

  void activationRequestsTheEditBufferExceptTheFirst() {
    w->Blocked = true;
    Activate();
    QVERIFY(!w->Blocked);
    QTest::qWait(150);
    QVERIFY(out.empty());
    Activate();
    QVERIFY(w->TimerREB().running());
    QTest::qWait(150);
    QCOMPARE(out, std::vector<Bytes>{kEditRequest});
  }

  void watchdogReportsRequestsThatGotNoAnswer() {
    struct Case {
      void (*request)();
      void (*second)();
      int boxes;
      bool writeDialog;
    } cases[] = {
        {&Add_MIDI_Module::req_DUMP_toCOPY, nullptr, 1, false},
        {&Add_MIDI_Module::req_DUMP_toCOPY, &Add_MIDI_Module::req_DUMP_toSAVE, 2, false},
        {&Add_MIDI_Module::req_DUMP_toWRITE, nullptr, 1, true},
    };
    for (const Case &c : cases) {
      boxes.clear();
      calls.clear();
      c.request();
      if (c.second) c.second();
      QVERIFY(w->TimerED().running());
      // A whole dump over a 31250-baud cable (about 1.5 s) arrives in time.
      QVERIFY(w->TimerED().Period() >= 2000);
      QCOMPARE(out.back(), kEditRequest);
      w->TimerED().setMode(Timer::Off);
      w->TimerED_Action();
      QCOMPARE(boxes, std::vector<QString>(std::size_t(c.boxes), QStringLiteral("Check connection.")));
      QCOMPARE(calls == std::vector<std::string>{"ShowWriteDialog"}, c.writeDialog);
      QVERIFY(!Add_MIDI_Module::WRITE_ADD_toCOPY && !Add_MIDI_Module::WRITE_ADD_toSAVE &&
              !Add_MIDI_Module::WRITE_ADD_toWRITE);
    }
    // A reply arrived in time: the watchdog finds nothing to report.
    boxes.clear();
    w->TimerED_Action();
    QVERIFY(boxes.empty());
  }

  void onLineIndicatorShowsWhetherTheSynthesizerAnsweredWithinTheSecond() {
    QCOMPARE(OnLineClass::Text(), QStringLiteral("OFF-LINE"));
    VOD_MIDI_Module::Dump_Request(6, 0, 0);
    QVERIFY(w->DSPL().TimerONLINE().running());
    on_line_module::ON_LINE = true; // the answer
    QTest::qWait(1100);
    QVERIFY(!w->DSPL().TimerONLINE().running());
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));
    VOD_MIDI_Module::Dump_Request(14, 0, 0);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("OFF-LINE"));
    QVERIFY(w->DSPL().TimerONLINE().running());
    w->DSPL().TimerONLINE().setMode(Timer::Off);
  }

  void aReceivedEditBufferIsShownInTheDisplay() {
    P3_program received;
    received.INITIALIZE();
    received.SetNameA("Deep Space Pad");
    Program_Module::Cur_SBn = 5;
    Program_Module::Cur_SPr = 41;
    VOD_MIDI_Module::MIDIExclRec(ZZZZZ::Format_P3_program_Edit(received));
    QCOMPARE(w->DSPL().OLED().CurSndT, QStringLiteral("Deep Space Pad"));
    QCOMPARE(w->DSPL().OLED().CurSndN, QStringLiteral("F6 P 42"));
    QVERIFY(on_line_module::ON_LINE);
  }

  void turningAKnobOfTheHostedVoiceEditorSendsItsParameter() {
    Transport::Connect();
    w->EdP().ArrangeMe(0);
    Group_Class *filter = w->EdP().ParGroupA(4);
    QVERIFY(filter && filter->isVisible);
    QvmVirCont *knob = ParCont(54); // RESONANCE
    const int x = knob->Left + knob->Width / 2, y = knob->Top + 30;
    const int before = Declaration_Module::EVL_EDIT->Byte(54);
    QTest::mousePress(filter, Qt::LeftButton, {}, QPoint(x, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y - 10), filter->mapToGlobal(QPointF(x, y - 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(filter, &move);
    QTest::mouseRelease(filter, Qt::LeftButton, {}, QPoint(x, y - 10));
    const int after = Declaration_Module::EVL_EDIT->Byte(54);
    QVERIFY(after != before);
    Bytes sent;
    for (const Bytes &b : out) sent.insert(sent.end(), b.begin(), b.end());
    QVERIFY(sent.size() >= 12);
    const Bytes tail(sent.end() - 12, sent.end());
    QCOMPARE(tail[1], std::uint8_t(99));
    QCOMPARE(tail[2] * 128 + tail[5], 54);
    QCOMPARE(tail[8] * 128 + tail[11], after);
  }

  // ---------------------------------------------------------------- keys

  void keysGoToTheNotePlayerExceptHomeAndEsc() {
    std::vector<std::string> offered;
    editXServices().isShortcut = [&](const std::string &key, bool) {
      offered.push_back(key);
      return false;
    };
    QVERIFY(!w->Event_KeyDown(QString(QChar(KeyCode::Home))));
    QVERIFY(!w->Event_KeyDown(QString(QChar(KeyCode::Esc))));
    QVERIFY(w->menuBar()->isVisible());
    QVERIFY(w->Event_KeyDown(QStringLiteral("z")));
    QVERIFY(w->Event_KeyDown(QStringLiteral("#"))); // plays nothing, still consumed
    QCOMPARE(offered, (std::vector<std::string>{"z", "#"}));
    // Full screen: the menu bar hides; Esc leaves it and shows the bar again.
    QVERIFY(Trigger("DisplayFullScreen"));
    QVERIFY(w->isFullScreen() && !w->menuBar()->isVisible());
    QVERIFY(!w->Event_KeyDown(QString(QChar(KeyCode::Esc))));
    QVERIFY(!w->isFullScreen() && w->menuBar()->isVisible());
    // Only the full-screen state turns over: a maximized window comes back maximized.
    w->setWindowState(Qt::WindowMaximized);
    for (int i = 0; i < 2; ++i) QVERIFY(Trigger("DisplayFullScreen"));
    QVERIFY(w->isMaximized() && !w->isFullScreen() && w->menuBar()->isVisible());
    QVERIFY(Trigger("DisplayFullScreen"));
    QVERIFY(!w->Event_KeyDown(QString(QChar(KeyCode::Esc))));
    QVERIFY(w->isMaximized() && !w->isFullScreen());
    w->setWindowState(Qt::WindowNoState);
  }

  void releasePollEndsReleasedNotesAndStopsWhenNoKeyIsDown() {
    std::set<int> held{6, 1};
    std::vector<int> ended;
    editXServices().NoteKeyHeld = [&](int code) { return held.count(code) > 0; };
    editXServices().PlayNoteOff = [&](int code) {
      ended.push_back(code);
      held.erase(code);
    };
    KeyState &keys = KeyState::Get();
    keys.Clear();
    keys.press(52, QStringLiteral("z")); // code 6
    keys.press(39, QStringLiteral("s")); // code 1
    keys.press(65, QStringLiteral(" "));
    w->TimerNote().setMode(Timer::Multiple);
    w->TimerNote_Action();
    QVERIFY(ended.empty());
    keys.release(52);
    w->TimerNote_Action();
    QCOMPARE(ended, std::vector<int>{6});
    keys.release(39);
    w->TimerNote_Action();
    QCOMPARE(ended, (std::vector<int>{6, 1}));
    QVERIFY(w->TimerNote().running()); // the space bar is still held
    keys.release(65);
    w->TimerNote_Action();
    QVERIFY(!w->TimerNote().running());
  }

  // ---------------------------------------------------------------- program display

  void programDisplayTextsScaleAndRename() {
    OLEDClass &oled = w->DSPL().OLED();
    oled.setLCD(QStringLiteral("  Warm Bass          "), QStringLiteral("Bass"), QStringLiteral("U2 P 07"));
    QCOMPARE(oled.CurSndT, QStringLiteral("Warm Bass"));
    oled.setProg(QStringLiteral("Warm Bass   "));
    QCOMPARE(oled.CurSndT, QStringLiteral("Warm Bass   "));
    oled.ScaleMe(1.5f);
    QCOMPARE(Geo(oled), QRect(90, 15, 360, 93));
    oled.ScaleMe(1.0f);
    QCOMPARE(Geo(oled), QRect(60, 10, 240, 62));
    // Pressing on the display and releasing anywhere renames the edit buffer.
    QVERIFY(oled.Event_MouseDown(5, 5));
    oled.Event_MouseUp(-50, 400);
    QCOMPARE(calls, std::vector<std::string>{"Set_Rename edit ED"});
  }

  // ---------------------------------------------------------------- menu

  void everyMenuHandlerReachesItsCommand() {
    struct Case {
      const char *item;
      int index;
      std::string call; // empty: the call is checked in another test
    } cases[] = {
        {"EditInitializeProgram", -1, "ProgramListMenu 8 0 0"},
        {"ProgramSaveSingleProgram", -1, "ProgramListMenu 12 0 0"},
        {"ProgramLoadSingleProgram", -1, "ProgramListMenu 15 0 0"},
        {"MIDIReceiveCurrentProgram", -1, "EditorsListMenu Receive"},
        {"MIDITransmitCurrentProgram", -1, "EditorsListMenu Send"},
        {"SnapShotAddSnapshot", -1, "AccessPRO 800"},
        {"OptionsMorpher", -1, "AccessPRO 505"},
        {"OptionsProgramGenetics", -1, "AccessPRO 503"},
        {"FileZav308BankManagerLibrarian", -1, "AccessPRO 501"},
        {"FilePhantomBanks", -1, "AccessPRO 508"},
        {"SnapShotViewSnapShots", -1, "AccessPRO 506"},
        {"FileProgramBankNames", -1, "ShowWindow BankPreview"},
        {"EditSearch", -1, "ShowWindow ProgSearch"},
        {"FileSequencerTemplates", -1, "ShowWindow Seq_Lib_Win"},
        {"FileFilterTemplates", -1, "ShowWindow Flt_Lib_Win"},
        {"SoundGeneratorsPatchMaker", -1, "ShowWindow PatchMaker"},
        {"FilePreferences", -1, "ShowWindow PrefWin"},
        {"OptionsVPiano", -1, "EditorsListMenu Piano"},
        {"OptionsXYPad", -1, "EditorsListMenu Pad"},
        {"meuMIDISet", -1, "ShowMidiSetup"},
        {"AppleAbout", -1, "ShowAbout"},
        {"ParametersSequencer", -1, "SeqGP_ShowMe 0"},
        {"ReceiveBankProgramBankU1", -1, "ReceiveShowMe 1"},
        {"ReceiveBankProgramBankU4", -1, "ReceiveShowMe 4"},
        {"ReceiveBankProgramBankF1", -1, "ReceiveShowMe 5"},
        {"ReceiveBankProgramBankF4", -1, "ReceiveShowMe 8"},
        {"ReceiveBankAllBanks", -1, "ReceiveShowMe 10"},
        {"TransmitBankProgramBankU2", -1, "Write_Bank 1"},
        {"TransmitBankAllBanks", -1, "Write_Banks_USER"},
        {"FileLoadAllVez3Data", -1, "App_Load_ALL_UserData"},
        {"FileSaveAllVez3Data", -1, "App_Save_ALL_UserData"},
        {"FileLoadSysexFile", -1, "F_LOAD 15 '' 98"},
        {"FileSaveAllDataasSysexfile", -1, "F_SAVE 15 ''"},
        {"LoadProgramBankTo", 6, "Load_Single_Bank_As 6 ''"},
        {"SaveProgramBankFrom", 4, "Save_Single_Bank_As 4 'Vez 3 Bank 5'"},
        {"SaveProgramBankFrom", 0, "Save_Single_Bank_As 0 'Vez 3 Bank 1'"},
        {"mueMainSet", -1, "EditorsListMenu Global"},
        {"FileQuit", -1, "QuitApp"},
    };
    // These handlers leave the choice to an application handler of the same name.
    const std::set<std::string> kDeclined{"MIDIReceiveCurrentProgram", "MIDITransmitCurrentProgram",
                                          "SnapShotAddSnapshot",       "OptionsMorpher",
                                          "OptionsProgramGenetics",    "SnapShotViewSnapShots",
                                          "OptionsVPiano",             "meuMIDISet",
                                          "ReceiveBankAllBanks",       "TransmitBankAllBanks",
                                          "mueMainSet",                "FileQuit"};
    for (const Case &c : cases) {
      calls.clear();
      QCOMPARE(Trigger(c.item, c.index), !kDeclined.count(c.item));
      QCOMPARE(calls, std::vector<std::string>{c.call});
    }
    QVERIFY(w->isVisible()); // the quit question was answered No
    // A menu bar built from another table reaches the same handlers.
    w->InstallMenuEdit({{QString(), "EditMenu", "Edit", QString()}, {"EditMenu", "EditCopyArp", "Copy Arp", QString()}});
    QVERIFY(w->MenuEdit().item("EditCopyArp")->isEnabled());
    QVERIFY(Trigger("editcopyarp"));
    QVERIFY(Extra_FunctionsModule::Copy_OK_GRP[15]);
    w->InstallMenuEdit(ui::MenuEdit());
    // Titles, submenus and separators run nothing; the help page has no address.
    calls.clear();
    for (const char *name : {"FileMenu", "MIDIReceiveBank", "FileLoadProgramBankTo", "HelpHelpOnLine"}) Trigger(name);
    QVERIFY(calls.empty());
  }

  void viewItemsArrangeTheVoiceEditor() {
    struct Case {
      const char *item;
      int view;
    } cases[] = {{"ParametersEnvelopes", 1}, {"ParametersEffect", 2}, {"ParametersLFO", 3},
                 {"ParametersMods1732", 5}, {"ParametersOscillators", 0}, {"ParametersMods116", 4},
                 {"ParametersMods116", 5}};
    PF::OrganizeEdit(ContentViews::kBank);
    for (const Case &c : cases) {
      QVERIFY(Trigger(c.item));
      QCOMPARE(PF::Display_Type, ContentViews::kVoice);
      QCOMPARE(int(Zaz_2_Module::DispIndex), c.view);
    }
    QVERIFY(!Trigger("FileProgramBanks")); // handled, and left to the application all the same
    QCOMPARE(PF::Display_Type, ContentViews::kBank);
  }

  void programCommandsFollowTheBankPanel() {
    // Bank panel hidden: the edit buffer.
    QVERIFY(Trigger("EditCopyProgram"));
    Trigger("EditPasteProgram");
    Trigger("EditRenameProgram");
    QCOMPARE(calls, (std::vector<std::string>{"ProgramListMenu 2 0 0", "ProgramListMenu 3 0 0",
                                              "Set_Rename edit ED"}));
    // Bank panel shown: the current bank program; factory banks are not renamed.
    PF::OrganizeEdit(ContentViews::kBank);
    calls.clear();
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 17;
    for (const char *item : {"EditCopyProgram", "EditPasteProgram", "EditRenameProgram"}) Trigger(item);
    Program_Module::Cur_SBn = 4;
    Trigger("EditRenameProgram");
    QCOMPARE(calls, (std::vector<std::string>{"ProgramListMenu 1 2 17", "ProgramListMenu 4 2 17",
                                              "ProgramListMenu 9 2 17"}));
    QVERIFY(Trigger("EditWriteProgram"));
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toWRITE);
    w->TimerED().setMode(Timer::Off);
    Add_MIDI_Module::Reset();
  }

  void factoryBanksAskBeforeTheyAreReplaced() {
    answer = 0;
    QVERIFY(Trigger("TransmitBankProgramBankF7"));
    QCOMPARE(boxes, std::vector<QString>{"yesno: This will replace Factory Bank 7. Are you sure?"});
    QVERIFY(calls.empty());
    answer = 1;
    Trigger("TransmitBankProgramBankF7");
    QCOMPARE(calls, std::vector<std::string>{"Write_Bank 6"});
    boxes.clear();
    Trigger("TransmitBankProgramBankU1");
    QVERIFY(boxes.empty());
  }

  void arpeggiatorAndSequencerCopyAndPaste() {
    P3_program &edit = *Declaration_Module::EVL_EDIT;
    const Bytes original = edit.GetData();
    // Paste before any copy does nothing (and says it did not handle the choice).
    QVERIFY(!Trigger("EditPasteSequencer"));
    QVERIFY(Trigger("EditPasteArp"));
    QVERIFY(out.empty());
    QCOMPARE(edit.GetData(), original);
    // Sequencer: bytes 357 on come back, the voice keeps its new values.
    Trigger("EditCopySequencer");
    edit.SetByte(200, std::uint8_t(edit.Byte(200) ^ 1));
    edit.SetByte(500, std::uint8_t(edit.Byte(500) ^ 1));
    Trigger("EditPasteSequencer");
    QCOMPARE(edit.Byte(500), original[500]);
    QVERIFY(edit.Byte(200) != original[200]);
    QVERIFY(!out.empty()); // sent as an edit-buffer dump
    QCOMPARE(out.front()[3], std::uint8_t(0x03));
    // Arpeggiator: the group copied last comes back.
    const std::vector<int> arp = PasteOffsets(15);
    QVERIFY(!arp.empty());
    Trigger("EditCopyArp");
    const std::uint8_t before = edit.Byte(arp.front());
    edit.SetByte(arp.front(), std::uint8_t(before ^ 1));
    out.clear();
    Trigger("EditPasteArp");
    QCOMPARE(edit.Byte(arp.front()), before);
    QVERIFY(!out.empty());
  }

  // Short messages from the synthesizer in place of dumps: one box, which
  // waits for nobody. Ten of them leave a single box open, and a parameter
  // change received while it is open is applied at once.
  void shortDumpsOpenOneBoxThatHoldsNoInputUp() {
    auto openBoxes = [] {
      int n = 0;
      for (QWidget *t : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(t) && t->isVisible()) ++n;
      return n;
    };
    bool held = false; // a box that waits would stop the feed below until the watchdog closes it
    QTimer watchdog;
    connect(&watchdog, &QTimer::timeout, [&] {
      if (QWidget *modal = QApplication::activeModalWidget()) {
        held = true;
        modal->close();
      }
    });
    watchdog.start(1000);
    for (std::uint8_t n = 0; n < 10; ++n) MIDI_Module::SysexFilter({0xF0, 0x01, 0x31, 0x02, 0x00, 0x00, n, 0xF7});
    QVERIFY(!held);
    QCOMPARE(openBoxes(), 1);
    auto *box = qobject_cast<QMessageBox *>(OpenNoticeBox());
    QVERIFY(box);
    QCOMPARE(box->text(), QString(Program_Module::kShortDump) + "8) F0 1 31 2 0 0 0 F7");
    QVERIFY(!box->isModal());

    auto &edit = *Declaration_Module::EVL_EDIT;
    edit.SetByte(P3_program::kSeqOn, 0);
    MIDI_Module::SysexFilter({0xB0, 0x63, 0x02, 0xB0, 0x62, 0x65, 0xB0, 0x06, 0x00, 0xB0, 0x26, 0x01});
    QCOMPARE(edit.Byte(P3_program::kSeqOn), 1);
    QVERIFY(box->isVisible());

    // Once the box is closed, the next short message opens one again.
    box->close();
    QTRY_VERIFY(!OpenNoticeBox());
    MIDI_Module::SysexFilter({0xF0, 0x01, 0x31, 0x03, 0x01, 0xF7});
    QCOMPARE(openBoxes(), 1);
    OpenNoticeBox()->close();
    QTRY_VERIFY(!OpenNoticeBox());
    edit.SetByte(P3_program::kSeqOn, 0);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(EditXTest)
#include "EditX_test.moc"
