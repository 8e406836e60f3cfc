#pragma once
#include <QPointer>
#include <QTableWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/library/LibraryImports.h"
#include "core/model/Bytes.h"
#include "platform/toolkit/DropTarget.h"
#include "platform/toolkit/ListGestures.h"

namespace vez3 {
class Library_Class;
struct FileType;
}

namespace vez3::ui {

class LibListHost;

// The librarian window's library list: row i is record i of the library's
// current category; rows hold no text and are painted from the library's row
// pictures in the shared view mode. Several rows can be selected; a send icon
// on each row (hidden with "Auto Audition") sends the record, a double click
// renames it, a contextual click opens the menu; rows drag out as
// "Obj_Library"; programs of other lists and library files drop in.
class ListBox_ProgLib_Class : public QTableWidget {
  Q_OBJECT
public:
  using Int = std::int64_t;
  explicit ListBox_ProgLib_Class(QWidget *parent = nullptr);
  ~ListBox_ProgLib_Class() override;

  void setHost(LibListHost *host) { host_ = host; }
  LibListHost *host() const { return host_; }

  // True from the start of a drag of the list's own rows until it ends.
  bool Dragging = false;
  // Shut while the librarian window is not active: the list ignores the
  // mouse then, and takes drops.
  ListGestures::MouseGate &Mouse() const { return *mouse_; }
  // The target category of the window's move arrow.
  Int Cur_MoveTo = 0;

  // ---- toolkit events ----
  virtual void Event_Open();
  virtual void Event_Change();
  virtual bool Event_CellClick(Int row, Int column, double x, double y);
  virtual bool Event_DragRow(Int row);
  // A drop: our drag's text, or a file's path; false when a file was not
  // taken.
  virtual bool Event_DropObject(const QString &text, const QString &path, int action);

  // ---- display ----
  void fun_DisplayCat(Int category);
  void setHeight();
  std::string fun_getCatSizeString(Int category) const;
  void Select_CurCat(Int category);
  // The selected rows, ascending; the first of them (-1 when none).
  std::vector<Int> get_Selected() const;
  Int ListIndex() const;
  bool Assert() const;
  bool notAsserted(Int row) const;
  // Whether (x, y) in a cell of this width and row height is on the send icon.
  static bool OnSendIcon(double x, double y, int width, int rowHeight);

  // ---- sends and names ----
  void Change_LibSelection(Int row);
  void send_LibSelection(Int row);
  void SEND(Int row);
  void RenameItem();
  void PopUp(int x, int y);
  // The menu's eleven texts for the selection (empty when no menu shows).
  std::vector<std::string> PopUpTexts() const;
  void RunPopUpCommand(int index);

  // ---- commands ----
  void fun_Add_Program(const Bytes &record, Int category);
  void fun_Add_FromDragToLib(Int category);
  void fun_Add_ProgramsFromBankToLIB(const std::vector<Int> &programs, Int bank, Int category);
  bool fun_Add_BankToLib();
  void fun_Add_FromCopyToLib(Int category);
  void fun_CopyProgramsFromLib();
  void fun_MoveFromCurCatToOtherCat(Int target);
  void fun_DeleteSelected();
  void fun_DeleteCurrentCat();
  void fun_Delete_All();
  void fun_New_Library();
  void fun_WriteProgramsFromLib();

  // ---- imports ----
  // A file that gives nothing says why in a message naming it (path); the
  // user's Cancel of a question says nothing.
  bool Load_LibraryPrg_As(const std::string &unused);
  bool Load_LibraryPrg_Import_As(const std::string &unused);
  bool Import_Data(const Bytes &data, const std::string &path);
  bool Load_Program_Single_to_Lib(const Bytes &data, const std::string &path);
  bool Load_LibraryPrgSysex_File(const Bytes &data, const std::string &path);
  // A dropped file: true when it was taken. Its program dumps are filed once
  // the drop has been answered, after the question how to file them.
  bool Drop_File_toLib(const std::string &path, int action, const std::string &unused, int unused2);

protected:
  bool event(QEvent *e) override;
  bool viewportEvent(QEvent *e) override;
  void startDrag(Qt::DropActions supportedActions) override;

private:
  Library_Class *Lib() const;
  void ChangeCategory();
  bool isAUTO() const;
  // After an import: shows what was taken, or says why nothing was.
  bool Took(const LibraryImports::Outcome &outcome, const std::string &path);
  // The file chosen in the "Load"/"Import" dialog, when one was chosen and
  // is large enough to be tried (otherwise the user has been told, or cancelled).
  bool Chosen(const std::vector<const FileType *> &types, Bytes &data, std::string &path);
  bool opened_ = false;
  LibListHost *host_ = nullptr;
  ListGestures::MouseGate *mouse_;
  // What the list takes dropped (our programs, library files) and the drop
  // taken: on its rows, and below them in the room it may grow into, down to
  // the window's foot (the list of an empty category is hidden).
  static DropTarget::Answer TakesDrop(const DropTarget::Drag &drag);
  // The fewest bytes of a file the list takes: one program.
  static constexpr std::size_t kDropLeast = 4096;
  void DropTaken(const DropTarget::Drag &drag);
  void PlaceRoom();
  QPointer<QWidget> room_;
  int roomHeight_ = 0;
};

} // namespace vez3::ui
