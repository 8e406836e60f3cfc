/*
 * Lets the user rename and recategorise a copy of a program before it goes into the library.
 * AddToLib loads the copy into ATL and fills the fields, SetCategory keeps categX and the label in
 * step, and PushButton2_Action writes both back into ATL and hands on its bytes. They go to the
 * function in AddToLibraryList if one is set, otherwise to PLIB. AddToWin reuses one window until
 * it closes, so AddToLib has to be called for each program.
 */
#include "ui/library/AddToWin.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/app/Hooks.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/Call.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/controls/NameField.h"
#include "ui/controls/ProgramRows.h"
#include "ui/library/LibraryPictures.h"

namespace vez3::ui {

namespace {
// Turns null by itself when the closed window is deleted, so AddToWin makes a new window instead
// of returning a dangling one.
QPointer<AddToWinWindow> instance;
bool DarkMode() { return QApplication::palette().color(QPalette::Window).lightness() < 128; }
} // namespace

// The slot is built on the first call, so the registration below, at namespace scope, finds it
// ready.
std::function<void(const Bytes &, std::int64_t)> &AddToLibraryList() {
  static std::function<void(const Bytes &, std::int64_t)> target;
  return target;
}
VEZ3_REGISTER_HOOK("AddToLibraryList", AddToLibraryList());

AddToWinWindow::AddToWinWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint);
  QWidget *c = content();
  const QFont system = MakeFont(QStringLiteral("System"), 12);
  head_ = new QLabel(QStringLiteral("Add To Librarian:"), c);
  head_->setGeometry(42, 8, 209, 20);
  head_->setFont(system);
  name_ = new QLineEdit(c);
  name_->setGeometry(42, 29, 209, 23);
  name_->setFont(system);
  catCaption_ = new QLabel(QStringLiteral("Program Category:"), c);
  catCaption_->setGeometry(40, 55, 111, 20);
  catCaption_->setFont(system);
  cat_ = new QLabel(QStringLiteral("Category"), c);
  cat_->setGeometry(163, 55, 108, 20);
  cat_->setFont(MakeFont(QStringLiteral("System"), 12, true));
  cat_->setStyleSheet(DarkMode() ? QStringLiteral("color: rgb(0,0,0);") : QStringLiteral("color: rgb(0,0,64);"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), c);
  cancel_->setGeometry(71, 83, 69, 22);
  cancel_->setFont(MakeFont(QStringLiteral("Arial"), 11));
  ok_ = new QPushButton(QStringLiteral("OK"), c);
  ok_->setGeometry(152, 83, 69, 22);
  ok_->setFont(MakeFont(QStringLiteral("Arial"), 11));
  ok_->setDefault(true);
  // A QLabel has no clicked signal, so presses on the two labels are caught in eventFilter.
  cat_->installEventFilter(this);
  catCaption_->installEventFilter(this);
  connect(cancel_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(ok_, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  connect(name_, &QLineEdit::returnPressed, this, [this] { PushButton2_Action(); });
  setFixedSize(291, 110);
}

// Returning true ends the press here. The mouse button is not checked, so a right click opens the
// category choice too.
bool AddToWinWindow::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == cat_ || watched == catCaption_) && event->type() == QEvent::MouseButtonPress) {
    PopCatAP();
    return true;
  }
  return Window::eventFilter(watched, event);
}

// ATL is reset first, so nothing of an earlier program remains. If the copy is not 4096 bytes
// long, the name is empty, the category is 0 and OK only closes the window.
void AddToWinWindow::AddToLib(const P3_program &program) {
  ATL = P3_program();
  ATL.SetData(program.HasBlock() ? program.GetData() : Bytes());
  head_->setText(QStringLiteral("Add To Librarian:"));
  categX = ATL.Size() == 4096 ? ATL.Cat() : 0;
  NameField::Show(*name_, ATL.Size() == 4096 ? ATL.Name() : std::string());
  SetCategory(categX);
  cat_->setVisible(true);
  Declaration_Module::CenterWithSize(this);
  show();
  raise();
  // The keyboard in the name field, its text chosen: typing replaces the
  // name and Return presses OK at once.
  name_->setFocus(Qt::OtherFocusReason);
  name_->selectAll();
}

void AddToWinWindow::SetCategory(std::int64_t category) {
  // Drops the -1 that pop_Category returns when nothing was chosen, and keeps the index into
  // Cat_Label in range.
  if (category < 0 || category > 25) return;
  categX = category;
  const Library_Class *lib = NewLibrary_Module::PLIB.get();
  cat_->setText(ProgramRows::CategoryText(lib ? lib->Cat_Label[static_cast<std::size_t>(category)]
                                               : NewLibrary_Module::Default_Category(category)));
}

void AddToWinWindow::PopCatAP() { SetCategory(LibraryPictures::pop_Category()); }

void AddToWinWindow::PushButton1_Action() { close(); }

bool AddToWinWindow::Event_KeyDown(const QString &key) {
  if (key.isEmpty() || key.at(0).unicode() != KeyCode::Esc) return false;
  PushButton1_Action();
  return true;
}

// The name and category must be in ATL before GetData, because the record filed is taken from it
// at that point. Without a registered target, Current_Cat and the refresh follow only if AddItem
// succeeds.
void AddToWinWindow::PushButton2_Action() {
  if (ATL.Size() == 4096) {
    NameField::Take(*name_, ATL);
    ATL.SetCat(categX);
    const Bytes record = ATL.GetData();
    if (AddToLibraryList()) {
      AddToLibraryList()(record, categX);
    } else if (Library_Class *lib = NewLibrary_Module::PLIB.get(); lib && lib->AddItem(record, categX)) {
      lib->Current_Cat = categX;
      Call(libraryServices().Refresh);
    }
  }
  close();
}

AddToWinWindow &AddToWin() {
  if (!instance) instance = new AddToWinWindow;
  return *instance;
}

// Null while no window is open; unlike AddToWin, it does not create one.
AddToWinWindow *AddToWinOpen() { return instance.data(); }

} // namespace vez3::ui
