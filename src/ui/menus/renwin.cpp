#include "ui/menus/renwin.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyText.h"
#include "ui/controls/NameField.h"
#include "ui/controls/SlotFollower.h"

namespace vez3::ui {

namespace DM = Declaration_Module;

namespace {

renwin *openDialog = nullptr;

QString CategoryName(std::int64_t category) {
  const auto &label = DM::services().CategoryLabel;
  return label ? QString::fromStdString(label(category)) : QString();
}

// The 20 name bytes a typed text becomes (one space for each character a
// program name cannot hold).
std::string TypedName(const std::string &typed) {
  P3_program scratch;
  scratch.SetData(Bytes(P3_program::kSize, 0));
  scratch.SetNameTyped(typed);
  return scratch.Name();
}

} // namespace

renwin::renwin() : Dialog(nullptr) {
  setWindowTitle(QStringLiteral("Rename "));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setModal(true);
  setFixedSize(291, 101);

  EText = new QLineEdit(this);
  EText->setGeometry(42, 14, 209, 23);
  EText->setFont(MakeFont(QStringLiteral("System"), 12));

  Categ1 = new QLabel(QStringLiteral("Program Category:"), this);
  Categ1->setGeometry(40, 40, 111, 20);
  Categ1->setFont(MakeFont(QStringLiteral("System"), 12));

  Categ = new QLabel(QStringLiteral("Category"), this);
  Categ->setGeometry(163, 40, 108, 20);
  Categ->setFont(MakeFont(QStringLiteral("System"), 12, true));
  Categ->installEventFilter(this);
  Categ_Open();

  PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
  PushButton1->setGeometry(71, 68, 69, 22);
  PushButton1->setFont(MakeFont(QStringLiteral("Arial"), 11));
  PushButton1->setAutoDefault(false);
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

  PushButton2 = new QPushButton(QStringLiteral("OK"), this);
  PushButton2->setGeometry(152, 68, 69, 22);
  PushButton2->setFont(MakeFont(QStringLiteral("Arial"), 11));
  PushButton2->setDefault(true);
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

  openDialog = this;
}

renwin::~renwin() {
  if (openDialog == this) openDialog = nullptr;
}

renwin *renwin::Open() { return openDialog; }

void renwin::ShowModal() {
  EText->setFocus();
  EText->selectAll();
  exec();
}

void renwin::Set_Rename(P3_program &program, std::int64_t bank, std::int64_t number, const std::string &target) {
  if (program.Size() != P3_program::kSize) return; // nothing there to rename
  // A bank program takes its new name only by way of the synthesizer.
  if (target == "BN" && !Module_MIDI::OutputOpenOrSay()) return;
  auto d = std::make_unique<renwin>();
  d->Typex = target;
  d->BankX = bank;
  d->ProgX = number;
  d->categX = program.Cat();
  NameField::Show(*d->EText, program.Name());
  d->Categ->setText(CategoryName(d->categX));
  d->Categ->setVisible(true);
  if (target == "BN") {
    // The dialog shows the synthesizer's program once its answer lands (a
    // slot the editor does not know is read now), and says while it waits.
    renwin *dialog = d.get();
    d->follower_ = new SlotFollower(d.get(), QRect(0, 0, 291, 14), bank, number,
                                    [dialog](const P3_program &p) { dialog->ShowSlotProgram(p); });
  }
  d->ShowModal();
}

void renwin::ShowSlotProgram(const P3_program &slot) {
  if (!EText->isModified()) {
    NameField::Show(*EText, slot.Name());
    if (EText->hasFocus()) EText->selectAll();
  }
  if (!categoryChosen_) {
    categX = slot.Cat();
    Categ->setText(CategoryName(categX));
  }
}

void renwin::Set_RenameLib(std::int64_t category, std::int64_t index, const std::string &target) {
  auto d = std::make_unique<renwin>();
  d->Typex = target;
  d->BankX = category;
  d->ProgX = index;
  d->categX = category;
  NameField::Show(*d->EText, Call(modPopServices().get_Name, category, index));
  // A library record keeps its category.
  d->Categ1->setVisible(false);
  d->Categ->setVisible(false);
  d->ShowModal();
}

void renwin::Set_RenamePhan(std::int64_t slot) {
  P3_program *program = Call(modPopServices().PhantomSlot, slot);
  if (!program || program->Size() != P3_program::kSize) return;
  auto d = std::make_unique<renwin>();
  d->Typex = "PHAN";
  d->ProgX = slot;
  d->categX = program->Cat();
  NameField::Show(*d->EText, program->Name());
  d->Categ1->setVisible(false);
  d->Categ->setVisible(false);
  d->ShowModal();
}

// OK: the typed text, untrimmed, becomes the name by the target code. A name
// the user did not edit keeps its bytes as they are.
void renwin::PushButton2_Action() {
  const std::string typed = EText->text().toUtf8().toStdString();
  const bool edited = NameField::Edited(*EText);
  ModPopServices &s = modPopServices();
  auto rename = [typed, edited](P3_program &p, bool withCategory, std::int64_t category) {
    if (edited) p.SetNameTyped(typed);
    if (withCategory) p.SetCat(category);
  };
  if (Typex == "BN") {
    // The output went away meanwhile: the dialog stays for Cancel.
    if (!Module_MIDI::OutputOpenOrSay()) return;
    // The name bytes change, and the category when one was chosen; the rest
    // is the synthesizer's program, held for until its answer to the right
    // click's reading lands.
    const bool withCategory = categoryChosen_;
    const DM::ProgramRef slot = DM::Slot(BankX, ProgX);
    // Nothing changed: nothing to send.
    if (slot && slot->Size() == P3_program::kSize && (edited || withCategory)) {
      const std::int64_t category = categX;
      const std::string notSent = edited && withCategory ? "the new name and category were not sent"
                                  : edited               ? "the new name was not sent"
                                                         : "the new category was not sent";
      SlotEdits::WriteChanged(
          BankX, ProgX, [rename, withCategory, category](P3_program &p) { rename(p, withCategory, category); },
          notSent);
    }
  } else if (Typex == "LL") {
    if (edited) Call(s.set_Name, BankX, ProgX, TypedName(typed));
    Call(s.DISPLAY_CATS);
  } else if (Typex == "SN") {
    if (P3_program *p = Call(s.SnapPrg, ProgX); p && p->Size() == P3_program::kSize) {
      rename(*p, true, categX);
      Call(s.SnapList, ProgX);
    }
  } else if (Typex == "ED") {
    if (DM::EVL_EDIT && DM::EVL_EDIT->Size() == P3_program::kSize) {
      rename(*DM::EVL_EDIT, true, categX);
      ZZZZZ::Send_Edit_Program(*DM::EVL_EDIT, true);
    }
  } else if (Typex == "PHAN") {
    // The typed name goes into the Phantom slot; its row is redrawn by the caller.
    if (P3_program *p = Call(s.PhantomSlot, ProgX); p && p->Size() == P3_program::kSize) rename(*p, false, categX);
  }
  close();
}

void renwin::PushButton1_Action() { close(); }

bool renwin::Categ_MouseDown() {
  const int category = DM::PopCatMenu("RN", 0, 0);
  if (category >= 0) SetCategory(category);
  return false;
}

// The label keeps the palette's text colour, so it stays readable in dark mode.
void renwin::Categ_Open() {}

void renwin::SetCategory(int category) {
  categX = category;
  categoryChosen_ = true;
  Categ->setText(CategoryName(category));
}

// Escape cancels, as the Cancel button and the close box do.
bool renwin::Event_KeyDown(const QString &key) {
  if (key.isEmpty() || key.at(0).unicode() != KeyCode::Esc) return false;
  PushButton1_Action();
  return true;
}

bool renwin::eventFilter(QObject *watched, QEvent *event) {
  if (watched == Categ && event->type() == QEvent::MouseButtonPress) {
    Categ_MouseDown();
    return true;
  }
  return Dialog::eventFilter(watched, event);
}

} // namespace vez3::ui
