// The filter and sequencer template windows: opened by name, their buttons and
// menus, Auto Send, resizing, the keys, and the stores across a quit.
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "core/files/FileServices.h"
#include "core/files/NewRejModule.h"
#include "core/files/Seq_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/menus/ModPop.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "core/params/MenuTree.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/FilesInstall.h"
#include "ui/templates/TemplateLibWin.h"
#include "support/Modal.h"
#include "support/GeneratedPrograms.h"
#include "support/ProgramImages.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace DM = Declaration_Module;
namespace fs = std::filesystem;

namespace {
// A program as the editor keeps one (a template file's templates are read as
// programs): its values within their ranges, the sequencer off, the other
// bytes differing with the seed.
Bytes Image(int seed) {
  Bytes b(4096);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 3 + std::size_t(seed)) & 0x3F);
  b = sim::ValuesInRange(b);
  for (int i = 0; i < 20; ++i) b[321 + i] = static_cast<std::uint8_t>('A' + (seed + i) % 26);
  b[341] = 2;
  b[357] = 0;
  return b;
}
std::shared_ptr<P3_program> Program(const Bytes &b) {
  auto p = std::make_shared<P3_program>();
  p->SetData(b);
  return p;
}
Bytes Store(const char *open, const char *close, int n, int seed) {
  Bytes out(open, open + 13);
  for (int i = 0; i < n; ++i) {
    const Bytes b = Image(seed + i);
    out.insert(out.end(), b.begin(), b.end());
  }
  out.insert(out.end(), close, close + 13);
  return out;
}
} // namespace

class TemplateWindowsTest : public QObject {
  Q_OBJECT
  fs::path dir;
  std::deque<QString> paths;
  QStringList shown;
  std::vector<std::string> keys;

  fs::path Data(const char *name) const { return dir / "prefs" / "Brennicolde" / name; }

private slots:
  void initTestCase() {
    dir = fs::temp_directory_path() / ("vez3-templates-ui-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(dir);
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown << kind + ": " + text;
      DialogAnswer a;
      if ((kind == "open" || kind == "save") && !paths.empty()) {
        a.path = paths.front();
        paths.pop_front();
      }
      return a;
    });
    ui::InstallFiles();
    NewRejModule::SetPreferencesFolder((dir / "prefs").string());
    DM::EVL_EDIT = Program(Image(500));
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) DM::P3_PROG[b][p] = Program(Image(b * 128 + p));
    ui::editXServices().isShortcut = [this](const std::string &key, bool flag) {
      keys.push_back(key + (flag ? "+" : "-"));
      return false;
    };
    InstallTemplateWindows();
    // A store of two filter templates waits in the data folder; the sequencer
    // store is 99 bytes that are no store.
    QVERIFY(NewRejModule::Save_PREFER("Vez3fltlib.ini", Store(VOD_FileL_Module::kFltOpen, VOD_FileL_Module::kFltClose, 2, 40)));
    QVERIFY(NewRejModule::Save_PREFER("Vez3seqlib.ini", Bytes(99, 'x')));
  }
  void cleanupTestCase() {
    Flt_Lib_Win::Destroy();
    Seq_Lib_Win::Destroy();
    SetDialogAnswerer(nullptr);
    ui::UninstallFiles();
    ui::ResetEditXServices();
    ResetFileServices();
    Seq_Module::Reset();
    DM::Reset();
    fs::remove_all(dir);
  }
  void init() {
    shown.clear();
    paths.clear();
  }

  void menuItemsOpenTheWindowsWithTheirStores() {
    QVERIFY(!Flt_Lib_Win::Exists());
    QVERIFY(Windows::ShowWindow("Flt_Lib_Win"));
    QVERIFY(Windows::ShowWindow("Seq_Lib_Win"));
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(f.windowTitle(), QStringLiteral("Filter Templates"));
    QCOMPARE(s.windowTitle(), QStringLiteral("Step Sequencer Templates"));
    for (TemplateLibWindow *w : {&f, &s}) {
      QCOMPARE(w->content()->size(), QSize(414, 314));
      QCOMPARE(w->ButLoad()->Caption, QStringLiteral("LOAD FROM..."));
      QCOMPARE(w->ButLoad()->toolTip(), QStringLiteral("Load to Templates"));
      QCOMPARE(w->ButSave()->toolTip(), QStringLiteral("Save Templates"));
      QCOMPARE(w->ButSend()->Caption, QStringLiteral("SEND"));
      QCOMPARE(w->ButSend()->Style, QvmBut::kSkinned18);
      QCOMPARE(w->ButEdit()->Menu_Item, (std::vector<QString>{QString(), "Copy", "Paste", "-", "Delete", "-", "Clear All"}));
      QCOMPARE(w->Grid()->geometry(), QRect(6, 32, 321, 276));
      QCOMPARE(w->ButSend()->geometry(), QRect(339, 290, 63, 18));
    }
    QCOMPARE(f.ButAdd()->toolTip(), QStringLiteral("Add current Filter Settings"));
    QCOMPARE(s.ButAdd()->toolTip(), QStringLiteral("Add current Sequence"));
    QCOMPARE(f.ButAdd()->x(), 86);
    QCOMPARE(s.ButSave()->x(), 243);
    QCOMPARE(f.CheckAuto()->pos(), QPoint(332, 3));
    QCOMPARE(s.CheckAuto()->pos(), QPoint(328, 4));
    QCOMPARE(s.ButLoad()->Menu_Item.size(), std::size_t(13));
    QCOMPARE(s.ButLoad()->Menu_Item[12], QStringLiteral("Active Sequencers only from All Banks"));
    QCOMPARE(f.ButLoad()->Menu_Item[3], QStringLiteral("From User Bank1"));
    QCOMPARE(f.ButLoad()->Menu_Item[10], QStringLiteral("From Factory Bank4"));
    // The filter store's two templates; the sequencer store adds nothing, and
    // whatever its length it is told and kept aside as it was, never written
    // over.
    QCOMPARE(Seq_Module::FLT_COL_count, 2);
    QVERIFY(f.Grid()->isVisible());
    QCOMPARE(f.Grid()->Rows, 2);
    QCOMPARE(Seq_Module::SEQ_COL_count, 0);
    QVERIFY(!s.Grid()->isVisible());
    QCOMPARE(&Flt_Lib_Win::Flt_Lib_Win(), &f);
    const QString store = QString::fromStdString(Data("Vez3seqlib.ini").string());
    QTRY_COMPARE(shown, QStringList{QStringLiteral("message: The sequencer template store \"%1\" could not be used: it "
                                                   "does not begin with \"Vez3SeqTempl>\". It was kept as "
                                                   "\"%1.bad\", and the list starts empty.")
                                        .arg(store)});
    QCOMPARE(sim::Read(store + ".bad"), QByteArray(99, 'x'));
    shown.clear();
  }

  void buttonsAndMenusChangeTheLibrary() {
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    f.ButAdd()->Changed();
    QCOMPARE(Seq_Module::FLT_COL_count, 3);
    QCOMPARE(Seq_Module::FLT_COL[2].Block(), DM::EVL_EDIT->Block());
    f.ButLoad_PopMenu(9); // the fourth factory bank: bank 7
    QCOMPARE(Seq_Module::FLT_COL_count, 102);
    QCOMPARE(Seq_Module::FLT_COL[3].Block(), DM::P3_PROG[7][0]->Block());
    QCOMPARE(f.Grid()->Rows, 102);
    f.ButLoad_PopMenu(1); // the separator
    QCOMPARE(Seq_Module::FLT_COL_count, 102);
    f.Grid()->Row = 1;
    f.ButEdit_PopMenu(0); // Copy
    f.ButEdit_PopMenu(1); // Paste
    QCOMPARE(Seq_Module::FLT_COL_count, 103);
    QCOMPARE(Seq_Module::FLT_COL[102].Block(), Image(41));
    f.ButEdit_PopMenu(3); // Delete row 1
    QCOMPARE(Seq_Module::FLT_COL_count, 102);
    QCOMPARE(Seq_Module::FLT_COL[1].Block(), DM::EVL_EDIT->Block());
    // Save to a file, clear all, load it back from the file.
    const QString file = QString::fromStdString((dir / "saved.vez3flt").string());
    paths.push_back(file);
    f.ButSave()->Changed();
    QCOMPARE(fs::file_size(file.toStdString()), std::uintmax_t(26 + 102 * 4096));
    f.ButEdit_PopMenu(5);
    QCOMPARE(Seq_Module::FLT_COL_count, 0);
    QVERIFY(!f.Grid()->isVisible());
    shown.clear();
    f.ButSave()->Changed();
    QVERIFY2(shown.isEmpty(), "an empty library opens no dialog");
    paths.push_back(file);
    f.ButLoad_PopMenu(0);
    QCOMPARE(Seq_Module::FLT_COL_count, 102);
    QVERIFY(f.Grid()->isVisible());
    // "Active Sequencers only from All Banks".
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    DM::P3_PROG[3][7]->SetByte(357, 1);
    s.ButLoad_PopMenu(11);
    QCOMPARE(Seq_Module::SEQ_COL_count, 1);
    QCOMPARE(s.Grid_GetCaption(0, 0), QStringLiteral("1"));
    QCOMPARE(s.Grid_GetCaption(0, 4), QString::fromStdString(DM::P3_PROG[3][7]->Seq_DESCRIPTION()));
  }

  // "From File..." refuses a template file that is not whole as the editor
  // writes it (the saved file above loads back whole), with a message naming
  // the file and what is wrong where, the list as it was. The choice is made
  // in the LOAD FROM... button's own menu.
  void fromFileRefusesWhatIsNotWhole() {
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    using VOD_FileL_Module::kFltClose, VOD_FileL_Module::kFltOpen, VOD_FileL_Module::kSeqClose,
        VOD_FileL_Module::kSeqOpen;
    const Bytes flt = Store(kFltOpen, kFltClose, 2, 70), seq = Store(kSeqOpen, kSeqClose, 2, 70);
    auto cat = [](Bytes a, const Bytes &b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    Bytes inside = flt;
    inside.insert(inside.begin() + 13 + 4096 + 321, 0x20);
    const struct {
      const char *what;
      bool filter;
      Bytes content;
      QString why;
    } cases[] = {
        {"a line end after it", true, cat(flt, Bytes{0x0A}), "it holds 1 byte after \"<Vez3FltTempl\", where a "
                                                             "template file ends."},
        {"a sequencer file with bytes after it", false, cat(seq, Bytes(5, 0)),
         "it holds 5 bytes after \"<Vez3SeqTempl\", where a template file ends."},
        {"bytes before it", true, cat(Bytes(3, 0x20), flt),
         "it holds 3 bytes before \"Vez3FltTempl>\", where a template file begins."},
        {"a byte more inside", true, inside,
         "between \"Vez3FltTempl>\" and \"<Vez3FltTempl\" it holds 8193 bytes, 1 more than 2 whole 4096-byte "
         "templates."},
        {"a sequencer file for the filter window", true, seq, "it does not begin with \"Vez3FltTempl>\"."},
    };
    const QString file = QString::fromStdString((dir / "damaged.vez3flt").string());
    const auto fltCount = Seq_Module::FLT_COL_count, seqCount = Seq_Module::SEQ_COL_count;
    InstallPopupMenu(); // the editor's own pop-up menus and messages, as the main window installs them
    const auto quiet = DM::services().ShowMessage;
    DM::services().ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
    for (const auto &c : cases) {
      std::ofstream(file.toStdString(), std::ios::binary)
          .write(reinterpret_cast<const char *>(c.content.data()), std::streamsize(c.content.size()));
      TemplateLibWindow &w = c.filter ? f : s;
      shown.clear();
      paths.push_back(file);
      sim::ChooseInPopup(QStringLiteral("From File..."));
      QTest::mouseClick(w.ButLoad(), Qt::LeftButton);
      QTRY_VERIFY2(shown.size() == 2, qPrintable(c.what + (": " + shown.join(" | "))));
      QCOMPARE(shown[1], "message: The file \"" + file + "\" was not loaded: " + c.why);
      QCOMPARE(Seq_Module::FLT_COL_count, fltCount);
      QCOMPARE(Seq_Module::SEQ_COL_count, seqCount);
    }
    DM::SetMenuPresenter(nullptr);
    DM::services().ShowMessage = quiet;
  }

  // What SAVE writes, From File takes back whole and without a word, in each
  // window: templates whose names came from the synthesizer (bytes outside
  // text, a 00h before the name or inside it, blanks after it) or are named
  // like the template files' markers, every other byte drawn at random. The
  // same file cut inside its last template gives its whole templates, and
  // says what was left out.
  void fromFileTakesBackWhatSaveWrote() {
    InstallPopupMenu();
    const auto quiet = DM::services().ShowMessage;
    DM::services().ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
    constexpr std::uint32_t kSeed = 2;
    std::mt19937 rng(kSeed);
    for (TemplateLibWindow *w : {&Flt_Lib_Win::Flt_Lib_Win(), &Seq_Lib_Win::Seq_Lib_Win()}) {
      const bool seq = w == &Seq_Lib_Win::Seq_Lib_Win();
      const auto &col = seq ? Seq_Module::SEQ_COL : Seq_Module::FLT_COL;
      const auto &count = seq ? Seq_Module::SEQ_COL_count : Seq_Module::FLT_COL_count;
      std::vector<Bytes> templates;
      for (int i = 0; i < 6; ++i)
        templates.push_back(sim::ValuesInRange(sim::RandomProgram(rng, i, i < 4 ? sim::kFileMarkers[6 + i] : nullptr), i));
      templates[5][321 + 2] = 0; // a 00h inside the name, blanks after it
      std::fill(templates[5].begin() + 321 + 3, templates[5].begin() + 341, ' ');
      std::vector<Bytes> before;
      for (std::int64_t i = 0; i < count; ++i) before.push_back(col[std::size_t(i)].Block());
      w->ButEdit_PopMenu(5); // Clear All
      for (const Bytes &t : templates) w->Grid()->Add(t);
      w->Grid()->setVisible();
      const QString file = QString::fromStdString((dir / (seq ? "received.vez3sq" : "received.vez3flt")).string());
      shown.clear();
      paths.push_back(file);
      w->ButSave()->Changed();
      w->ButEdit_PopMenu(5);
      paths.push_back(file);
      sim::ChooseInPopup(QStringLiteral("From File..."));
      QTest::mouseClick(w->ButLoad(), Qt::LeftButton);
      QTRY_COMPARE(count, std::int64_t(templates.size()));
      for (std::size_t i = 0; i < templates.size(); ++i)
        QVERIFY2(col[i].Block() == templates[i],
                 qPrintable(QStringLiteral("seed %1: template %2").arg(kSeed).arg(i + 1)));
      QTest::qWait(20);
      QCOMPARE(shown.filter(QRegularExpression("^message: ")), QStringList());
      // Cut 100 bytes into its last template.
      QFile::resize(file, 13 + 5 * 4096 + 100);
      w->ButEdit_PopMenu(5);
      shown.clear();
      paths.push_back(file);
      sim::ChooseInPopup(QStringLiteral("From File..."));
      QTest::mouseClick(w->ButLoad(), Qt::LeftButton);
      QTRY_COMPARE(shown.size(), 2);
      QCOMPARE(shown[1], QStringLiteral("message: The file \"%1\" was loaded, but it ends without \"%2\": the 100 "
                                        "bytes after its 5 whole templates were left out.")
                             .arg(file, seq ? "<Vez3SeqTempl" : "<Vez3FltTempl"));
      QCOMPARE(count, std::int64_t(5));
      QVERIFY(col[4].Block() == templates[4]);
      // The list as it was.
      w->ButEdit_PopMenu(5);
      for (const Bytes &t : before) w->Grid()->Add(t);
      w->Grid()->setVisible();
    }
    DM::SetMenuPresenter(nullptr);
    DM::services().ShowMessage = quiet;
  }

  void autoSendAppliesEachSelection() {
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    QVERIFY(s.ButSend()->isVisible());
    QTest::mouseClick(s.CheckAuto(), Qt::LeftButton);
    QVERIFY(s.AutoSend);
    QVERIFY(!s.ButSend()->isVisible());
    DM::EVL_EDIT->SetByte(357, 0);
    DM::EVL_EDIT->SetByte(347, 1);
    DM::MIDIOutXBuffer.clear();
    QTest::mouseClick(s.Grid(), Qt::LeftButton, {}, QPoint(50, 20));
    QCOMPARE(s.Grid()->Row, 0);
    QCOMPARE(DM::EVL_EDIT->Byte(357), 1);
    QCOMPARE(DM::EVL_EDIT->Byte(347), 0);
    QCOMPARE(DM::EVL_EDIT->Byte(4000), DM::P3_PROG[3][7]->Byte(4000));
    QVERIFY(!DM::MIDIOutXBuffer.empty());
    QTest::mouseClick(s.CheckAuto(), Qt::LeftButton);
    QVERIFY(!s.AutoSend);
    QVERIFY(s.ButSend()->isVisible());
    // The filter window's SEND pastes the filter group of the template.
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    f.Grid()->Row = 4;
    f.ButSend()->Changed();
    QCOMPARE(DM::EVL_EDIT->Byte(55), Seq_Module::FLT_COL[4].Byte(55));
  }

  void resizingKeepsWholeRowsAndSendAtTheBottom() {
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    const int extra = f.height() - f.content()->height();
    f.resize(800, 100 + extra);
    QTRY_COMPARE(f.content()->height(), 100);
    QCOMPARE(f.Grid()->geometry(), QRect(6, 32, 321, 46));
    QCOMPARE(f.ButSend()->y(), 60);
    f.resize(414, 314 + extra);
    QTRY_COMPARE(f.Grid()->height(), 276);
    QCOMPARE(f.ButSend()->y(), 290);
    QCOMPARE(f.minimumHeight(), 100 + extra);
  }

  void keysPlayNotes() {
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    keys.clear();
    QVERIFY(f.Event_KeyDown(QStringLiteral("z")));
    QCOMPARE(keys, std::vector<std::string>{"z+"});
  }

  void closeHidesAndTheQuitWritesTheStores() {
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    const auto before = fs::file_size(Data("Vez3fltlib.ini"));
    f.close();
    QVERIFY(!f.isVisible());
    QVERIFY(Flt_Lib_Win::Exists());
    QCOMPARE(fs::file_size(Data("Vez3fltlib.ini")), before);
    QVERIFY(Windows::ShowWindow("Flt_Lib_Win"));
    QVERIFY(f.isVisible());
    QCOMPARE(Seq_Module::FLT_COL_count, 102);
    s.ButEdit_PopMenu(5);
    Application::SetQuitting(true);
    f.close();
    s.close();
    Application::SetQuitting(false);
    QCOMPARE(fs::file_size(Data("Vez3fltlib.ini")), std::uintmax_t(26 + 102 * 4096));
    // An empty library writes its two markers, beside the store kept aside.
    QCOMPARE(fs::file_size(Data("Vez3seqlib.ini")), std::uintmax_t(26));
    QCOMPARE(sim::Read(QString::fromStdString(Data("Vez3seqlib.ini.bad").string())), QByteArray(99, 'x'));
  }

  void bankLoadsSayHowManyProgramsWereRead() {
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    const auto count = Seq_Module::SEQ_COL_count;
    const auto missing = DM::P3_PROG[0][5];
    DM::P3_PROG[0][5].reset();
    s.ButLoad_PopMenu(2);
    DM::P3_PROG[0][5] = missing;
    QCOMPARE(Seq_Module::SEQ_COL_count, count + 98);
    QCOMPARE(shown, QStringList{"message: 98 programs were read from User Bank 1 (programs 1 to 99 of its 128; "
                                "programs 100 to 128 are not taken)."});
    f.ButLoad_PopMenu(9);
    QCOMPARE(shown.last(), QStringLiteral("message: 99 programs were read from Factory Bank 4 (programs 1 to 99 of "
                                          "its 128; programs 100 to 128 are not taken)."));
  }

  // A template file whose templates have a category above 25 (a few bytes of
  // them with bit 7 set, 149 among them, none a value with a range): the
  // templates are taken as they stand, every byte as in the file, and the
  // user is told, in the words every reader of program records uses.
  void aTemplateFileWithCategoriesAboveTwentyFiveIsTakenAndSaysSo() {
    struct Case {
      TemplateLibWindow *window;
      const char *open, *close;
      std::vector<int> categories;
      QString told;
    };
    const std::vector<Case> cases = {
        {&Flt_Lib_Win::Flt_Lib_Win(), VOD_FileL_Module::kFltOpen, VOD_FileL_Module::kFltClose, {149, 21, 200},
         "2 of its 3 templates do not read as programs (the first, template 1: its category byte is 149, above 25)."},
        {&Seq_Lib_Win::Seq_Lib_Win(), VOD_FileL_Module::kSeqOpen, VOD_FileL_Module::kSeqClose, {26},
         "1 of its 1 templates does not read as a program (template 1: its category byte is 26, above 25)."},
    };
    // The file routines' messages in a message box, as the main window has them.
    DM::services().ShowMessage = [](const std::string &t) { MsgBox(QString::fromStdString(t)); };
    for (const Case &c : cases) {
      const bool seq = c.window == &Seq_Lib_Win::Seq_Lib_Win();
      Bytes file(c.open, c.open + 13);
      std::vector<Bytes> images;
      for (std::size_t k = 0; k < c.categories.size(); ++k) {
        Bytes b = Image(int(700 + k));
        b[1000] |= 0x80;
        b[2000] |= 0x80;
        b[341] = std::uint8_t(c.categories[k]);
        file.insert(file.end(), b.begin(), b.end());
        images.push_back(b);
      }
      file.insert(file.end(), c.close, c.close + 13);
      const fs::path path = dir / (seq ? "high.vez3sq" : "high.vez3flt");
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
      const auto before = seq ? Seq_Module::SEQ_COL_count : Seq_Module::FLT_COL_count;
      shown.clear();
      paths.push_back(QString::fromStdString(path.string()));
      c.window->ButLoad_PopMenu(0); // "From File..."
      QCOMPARE(shown.filter(QRegularExpression("^message: ")),
               QStringList{"message: The file \"" + QString::fromStdString(path.string()) + "\" was loaded, but " +
                           c.told + " They are kept as they are."});
      const auto &col = seq ? Seq_Module::SEQ_COL : Seq_Module::FLT_COL;
      QCOMPARE((seq ? Seq_Module::SEQ_COL_count : Seq_Module::FLT_COL_count), before + std::int64_t(images.size()));
      for (std::size_t k = 0; k < images.size(); ++k) QVERIFY(col[std::size_t(before) + k].Block() == images[k]);
    }
    DM::services().ShowMessage = nullptr;
  }
};

QTEST_MAIN(TemplateWindowsTest)
#include "TemplateWindows_test.moc"
