// The editor's menu keys against the simulated Vez 3 through the private JACK
// server: Ctrl+R brings its edit buffer, Ctrl+T and Ctrl+I change it, a rename
// of the edit buffer or of a user-bank slot changes it there at once, and
// Ctrl+W and Ctrl+S ask for its edit buffer.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/editor/ContentViews.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/editor/EditX.h"
#include "ui/editor/OLEDClass.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/files/FilesInstall.h"
#include "ui/menus/renwin.h"
#include "ui/transfer/WriteProgContainer.h"
#include "ui/transfer/writesnd.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <cstring>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace PF = vez3::ui::P3_FunctionsModule;

namespace {

std::string NameOf(const sim::Program &p) { return std::string(p.begin() + 321, p.begin() + 341); }

} // namespace

class MenusTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  sim::SimVez3Client *synth = nullptr;
  ui::EditXWindow *w = nullptr;
  QStringList dialogs; // "kind: text" of every dialog and box

  void key(Qt::Key k) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->content(), k, Qt::ControlModifier);
  }
  // Ctrl+N, the rename dialog answered with `text` once it is up.
  void renameTo(const QString &text) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTimer::singleShot(0, [text] {
      ui::renwin *d = ui::renwin::Open();
      QVERIFY(d);
      d->EText->setText(text);
      QTest::mouseClick(d->PushButton2, Qt::LeftButton);
    });
    QTest::keyClick(w->content(), Qt::Key_N, Qt::ControlModifier);
  }
  sim::Program synthEdit() { return rig.SynthEdit(); }

private slots:
  void initTestCase() {
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      dialogs << kind + ": " + text;
      return DialogAnswer{}; // every dialog cancelled
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    ui::InstallFiles(); // the save dialog of a program, as the editor wires it
    synth = &rig.Synth();
  }

  void init() {
    Add_MIDI_Module::Reset();
    PF::OrganizeEdit(ContentViews::kVoice);
  }

  void receiveTransmitAndInitializeChangeTheSynthesizer() {
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().EditBuffer = sim::SimVez3::Named(71, "Menu Keys");
    }
    key(Qt::Key_R);
    QTRY_COMPARE_WITH_TIMEOUT(w->DSPL().OLED().CurSndT, QStringLiteral("Menu Keys"), 5000);
    QCOMPARE(DM::EVL_EDIT->GetData(), rig.SynthEditBytes());

    DM::EVL_EDIT->SetByte(139, 5); // the editor's own change, sent as a whole by Ctrl+T
    key(Qt::Key_T);
    QTRY_COMPARE_WITH_TIMEOUT(int(synthEdit()[139]), 5, 5000);

    key(Qt::Key_I);
    QTRY_VERIFY_WITH_TIMEOUT(rig.SynthEditBytes() == DM::EVL_EDIT->GetData(), 5000);
    QCOMPARE(NameOf(synthEdit()), DM::EVL_EDIT->Name());
  }

  void renamesChangeTheSynthesizerAtOnce() {
    renameTo(QStringLiteral("Renamed Edit"));
    QTRY_COMPARE_WITH_TIMEOUT(NameOf(synthEdit()), std::string("Renamed Edit        "), 5000);

    // With the bank panel in front, the current user-bank slot is renamed and written.
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().Banks[1][5] = sim::SimVez3::Named(15, "Slot Before");
    }
    DM::P3_PROG[1][5] = std::make_shared<P3_program>();
    DM::P3_PROG[1][5]->SetData(rig.SynthEditBytes());
    PF::OrganizeEdit(ContentViews::kBank);
    Program_Module::Cur_SBn = 1;
    Program_Module::Cur_SPr = 5;
    renameTo(QStringLiteral("Slot Renamed"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          std::lock_guard<std::mutex> lock(synth->Mutex());
          return NameOf(synth->Synth().Banks[1][5]) == "Slot Renamed        ";
        }(),
        5000);
    Program_Module::Cur_SBn = Program_Module::Cur_SPr = 0;
  }

  // Ctrl+W and Ctrl+S ask for the synthesizer's edit buffer once; its answer
  // opens the Write Program dialog (cancelled) and the save dialog with its name.
  void writeAndSaveAskForTheEditBuffer() {
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().EditBuffer = sim::SimVez3::Named(72, "Asked For");
    }
    QString written;
    sim::AnswerModal<ui::writesnd>([&written](ui::writesnd &d) {
      written = d.WriteProg->sper->text();
      QTest::mouseClick(d.scl, Qt::LeftButton);
    });
    // The edit-buffer requests the editor sends, counted as they leave it.
    int sent = 0;
    const auto output = midiServices().Output;
    midiServices().Output = [output, &sent](const Bytes &m) {
      sent += m == Bytes{0xF0, 0x01, 0x31, 0x06, 0xF7};
      return output(m);
    };
    const auto restore = qScopeGuard([output] { midiServices().Output = output; });
    struct Key {
      Qt::Key key;
      std::function<bool()> answered; // the synthesizer's answer opened what it opens
    };
    const std::vector<Key> keys = {
        {Qt::Key_W, [&written] { return written == QStringLiteral("Asked For"); }},
        {Qt::Key_S, [this] { return dialogs.contains(QStringLiteral("save: Save Vez 3 Program")); }},
    };
    for (const Key &k : keys) {
      // The window in front first (the dialog closed leaves it behind): its
      // activation asks for the edit buffer too, once its timer runs out;
      // that request has gone out before the key is pressed.
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
      QTRY_VERIFY_WITH_TIMEOUT(w->TimerREB().mode() == Timer::Off, 5000);
      sent = 0;
      QTest::keyClick(w->content(), k.key, Qt::ControlModifier);
      QTRY_VERIFY_WITH_TIMEOUT(k.answered(), 5000);
      QCOMPARE(sent, 1);
    }
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(MenusTest)
#include "Menus_test.moc"
