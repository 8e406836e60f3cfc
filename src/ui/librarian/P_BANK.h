#pragma once
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"
#include "ui/library/LibraryHosts.h"

class QLabel;
class QLineEdit;

namespace vez3 {
class QvmBut;
class LedCheckClassLb;
class ArrowButton;
} // namespace vez3

namespace vez3::ui {

class ListBox_Prog_Class;
class ListBox_ProgLib_Class;
class CatBox_Class;

// "Program Bank Manager": the current bank beside the program library's
// categories. One instance, made and shown by its accessor on first use;
// closing it only hides it until the application quits.
class P_BANKWindow : public Window, public LibListHost, public CatBoxHost {
  Q_OBJECT
public:
  // The content area of the design, and its smallest size.
  static constexpr int kWidth = 1025, kHeight = 760;
  static constexpr int kMinWidth = 400, kMinHeight = 200;
  static constexpr int kCatBoxes = 30;  // boxes made; 0-25 shown
  static constexpr int kCategories = 26;

  // One control of the design, in order of creation (its tab position is
  // its place in this list, from 1).
  struct Design {
    const char *name;
    int index; // element of a control set, else -1
    QRect rect;
  };
  // The 58 controls as designed (before the opening moves them).
  static const std::vector<Design> &DesignTable();

  P_BANKWindow();
  ~P_BANKWindow() override;

  // The category whose name the name field edits.
  std::int64_t CatToChange = 0;

  // ---- controls ----
  ListBox_ProgLib_Class &LibGrid() const { return *libGrid_; }
  ListBox_Prog_Class &PrgGrid() const { return *prgGrid_; }
  QvmBut &ButB(int index) const { return *butB_.at(static_cast<std::size_t>(index)); }
  QvmBut &but_Bank_LOAD() const { return *bankLoad_; }
  QvmBut &but_Bank_SAVE() const { return *bankSave_; }
  QvmBut &but_Bank_REC() const { return *bankRec_; }
  QvmBut &but_Bank_TRAN() const { return *bankTran_; }
  QvmBut &but_Lib_LOAD() const { return *libLoad_; }
  QvmBut &but_Lib_AddCur() const { return *libAddCur_; }
  QvmBut &but_Lib_NEW() const { return *libNew_; }
  QvmBut &PushEdL() const { return *pushEdL_; }
  QvmBut &PushEdB() const { return *pushEdB_; }
  QvmBut &but_Lib_SAVE() const { return *libSave_; }
  QvmBut &but_Lib_IMPORT() const { return *libImport_; }
  LedCheckClassLb &AutoBLD() const { return *autoBLD_; }
  LedCheckClassLb &AutoLAA() const { return *autoLAA_; }
  ArrowButton &but_ARROW_toLib() const { return *arrowToLib_; }
  ArrowButton &but_ARROW_toBank() const { return *arrowToBank_; }
  QLabel &CurCLab() const { return *curCLab_; }
  CatBox_Class &CatBox(int index) const { return *catBox_.at(static_cast<std::size_t>(index)); }
  QLabel &NotifyT() const { return *notifyT_; }
  QLineEdit &CatText() const { return *catText_; }
  // Every control in order of creation.
  const std::vector<QWidget *> &Controls() const { return controls_; }

  // ---- control handlers ----
  void ButB_OpenMe(QvmBut &b);
  void ButB_Changed(QvmBut &b);
  void but_Bank_LOAD_Changed();
  void but_Bank_SAVE_Changed();
  void but_Bank_REC_Changed();
  void but_Bank_TRAN_Changed();
  void PushEdB_Changed();
  bool PrgGrid_isAUTO();
  void PrgGrid_MouseEnter() { CatText_Hide(); }
  void NotifyT_MouseEnter() { CatText_Hide(); }
  bool CatText_KeyDown(const QString &key);
  void but_Lib_LOAD_Changed();
  void but_Lib_SAVE_Changed();
  void but_Lib_IMPORT_Changed();
  void but_Lib_NEW_Changed();
  void but_Lib_AddCur_Changed();
  void PushEdL_Changed();
  void AutoLAA_Clicked();
  void but_ARROW_toLib_Action();
  void but_ARROW_toBank_Action();
  void LibGrid_MouseEnter() { CatText_Hide(); }

  // ---- the library list's questions ----
  bool isAUTO() override;
  int getParentHeight() override;
  int getParentLeft() override;
  int getParentTop() override;
  void ChangeCategory() override;
  std::int64_t getCurProgram() override;
  void OpenMe() override {}

  // ---- the category boxes' questions ----
  QString CatBox_GetCaption(CatBox_Class &box) override;
  QString CatBox_getNumOfItems(CatBox_Class &box) override;
  QColor CatBox_getBackColor(CatBox_Class &box) override;
  std::int64_t CatBox_getCurCat(CatBox_Class &box) override;
  void CatBox_MouseEnterCnt(CatBox_Class &) override {}
  void CatBox_MouseDown_Name(CatBox_Class &box) override;
  void CatBox_MouseDown_NUM(CatBox_Class &box) override;
  void CatBox_PopUp_Name(CatBox_Class &box, int x, int y) override;
  void CatBox_PopUp_Num(CatBox_Class &, int, int) override {}
  void CatBox_Notify(CatBox_Class &box, const QString &text) override;
  void CatBox_DropObject(CatBox_Class &box, const QString &text, int action) override;
  // The pop-up's eight places for category k (empty places give no entry).
  std::vector<std::string> CatBox_PopUpItems(std::int64_t k) const;

  // ---- menu ----
  MenuHandlers &menuHandlers() { return handlers_; }
  MenuBar &MenuBank() const { return *menuBar_; }
  void AddMenuHandlers();

  // ---- window events ----
  bool Event_CancelClose(bool quitting) override;
  void Event_Close() override;
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Deactivate() override;
  void Event_Resized() override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Activate() override;

  // ---- menu handlers: File ----
  bool _File_LoadAll_Action();
  bool _File_SaveAll_Action();
  bool _File_LoadSysexFile_Action();
  bool _File_SaveAllBanksasSysexFile_Action();
  bool _File_LoadFactoryPresets_Action();
  bool _File_ProgramBanks_Action();
  bool _File_PhantomProgramBanks_Action();
  bool _File_Quit_Action();
  // ---- Bank ----
  bool _Bank_Copy_Action();
  bool _Bank_Paste_Action();
  bool _Bank_Rename_Action();
  bool _Bank_Initialize_Action();
  bool _Bank_EditProgramFromBank_Action();
  bool _Bank_NewBank_Action();
  bool _Bank_LoadUserBank_Action();
  bool _Bank_SaveUserBank_Action();
  bool _Bank_Search_Action();
  // ---- Librarian ----
  bool _Librarian_Copy_Action();
  bool _Librarian_Paste_Action();
  bool _Librarian_Cut_Action();
  bool _Librarian_Delete_Action();
  bool _Librarian_EditProgramFromLib_Action();
  bool _Librarian_Rename_Action();
  bool _Librarian_New_Action();
  bool _Librarian_ClearCategory_Action();
  bool _Librarian_LoadFile_Action();
  bool _Librarian_Save_Action();
  bool _Librarian_LoadSingleProgram_Action();
  bool _Librarian_LoadFromUserBank_Action();
  bool _Librarian_AddTopOffspring_Action();
  // ---- MIDI, generators, options, view, help ----
  bool _MIDI_MidiSetup_Action();
  bool _MIDI_GlobalSettings_Action();
  bool _MIDI_ReceiveUserBank_Action();
  bool _MIDI_TransmitUserBank_Action();
  bool _Generator_Genetics_Action();
  bool _Generator_Morpher_Action();
  bool _Options_Piano_Action();
  bool _Options_XYPad_Action();
  bool _ViewExpanded_Action();
  bool _ViewNameOnly_Action();
  bool _ViewNamesandCategory_Action();
  bool _Help_About_Action();
  bool _Help_HelpOnLine_Action();
  bool _Help_OSUpdate_Action();

  // ---- methods ----
  void DISPLAY_BANK() override;
  void CopyFromTopToLib();
  void Add_FromBankToLib();
  // The new-bank question's answer acted on: true when the bank may be cleared.
  bool Bank_Warning();
  void ShowMe();
  void ResizeMe();
  void CatText_Hide();
  void CatText_Show();
  void DISPLAY_CATS();
  void RenameCategory(const std::string &name, std::int64_t category);

  // The tooltip of a bank command button after DISPLAY_BANK.
  static std::string BankTooltip(const std::string &button, std::int64_t bank);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateControls();
  void CreateControls0();
  void CreateControls1();
  void CreateControls2();
  template <class T> T *Make(const char *name, int index = -1);
  QvmBut *Button(const char *name, int index = -1);
  CatBox_Class *Box(int index);
  // The selected library program to the edit buffer; the main window in front.
  void EditFromLib(bool mainView);
  // Runs a handler that opens a modal window; a second one asked for while
  // it is open is ignored. True (handled).
  template <class F> bool Modal(F &&f) {
    if (busy_) return true;
    busy_ = true;
    struct Done {
      bool &b;
      ~Done() { b = false; }
    } done{busy_};
    f();
    return true;
  }

  MenuHandlers handlers_;
  MenuBar *menuBar_ = nullptr;
  std::size_t designAt_ = 0;
  std::vector<QWidget *> controls_;
  bool busy_ = false;

  ListBox_ProgLib_Class *libGrid_ = nullptr;
  ListBox_Prog_Class *prgGrid_ = nullptr;
  std::array<QvmBut *, 8> butB_{};
  QvmBut *bankLoad_ = nullptr, *bankSave_ = nullptr, *bankRec_ = nullptr, *bankTran_ = nullptr;
  QvmBut *libLoad_ = nullptr, *libAddCur_ = nullptr, *libNew_ = nullptr, *pushEdL_ = nullptr;
  QvmBut *pushEdB_ = nullptr, *libSave_ = nullptr, *libImport_ = nullptr;
  LedCheckClassLb *autoBLD_ = nullptr, *autoLAA_ = nullptr;
  ArrowButton *arrowToLib_ = nullptr, *arrowToBank_ = nullptr;
  QLabel *curCLab_ = nullptr;
  std::array<CatBox_Class *, kCatBoxes> catBox_{};
  QColor background_{0x0F, 0x0F, 0x0F};
  QLabel *notifyT_ = nullptr;
  QLineEdit *catText_ = nullptr;
};

// The librarian window: made (and shown) on first use, then the same one,
// shown or hidden as it stands.
P_BANKWindow &P_BANK();
// The window, or null when it was never made.
P_BANKWindow *P_BANKOpen();
// Makes the window reachable: command 501 ("P_BANK"), the bank refreshes and
// view modes while it exists, the program model's additions to the library.
void InstallLibrarian();
// The window destroyed (tests; the application closes it at quit).
void DestroyLibrarian();

} // namespace vez3::ui
