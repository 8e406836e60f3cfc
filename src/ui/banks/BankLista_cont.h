#pragma once
#include <array>
#include <cstdint>

#include "platform/toolkit/DropTarget.h"
#include "platform/toolkit/Surface.h"

class QPainter;
class QString;

namespace vez3 {
class List_Box_Class;
}

namespace vez3::ui {

// The strip of the eight bank lists of the bank panel: list i shows the 128
// programs of bank i (0-3 the user banks, 4-7 the factory banks) side by side,
// 240 pixels apart, under painted headers. A click auditions a program, the
// category zone and a contextual click open their menus, and dragging one
// row onto another exchanges the two slots.
class BankLista_cont : public Canvas {
  Q_OBJECT
public:
  static constexpr int kLists = 8;
  static constexpr int kListTop = 20;
  static constexpr int kListWidth = 230;
  static constexpr int kListStep = 240;
  static constexpr int kWidth = 2609;

  explicit BankLista_cont(QWidget *parent = nullptr);

  // The list of bank i (0-7), or null.
  List_Box_Class *PBGrid(int index) const;
  // Completes a drag exchange of two bank slots.
  void Bank_Drag_End();

  // The list handlers; the list is given by its index.
  std::int64_t PBGrid_get_BankNo(int index, std::int64_t row) const;
  std::int64_t PBGrid_get_ProgNo(int index, std::int64_t row) const;
  void PBGrid_ACTION(int index, std::int64_t bank, std::int64_t program);
  void PBGrid_Pop_Cat(int index, std::int64_t bank, std::int64_t program);
  void PBGrid_Pop_Menu(int index, std::int64_t bank, std::int64_t program);
  bool PBGrid_DragRow(int index, std::int64_t row);
  // A drop on a list: a bank slot dragged there is exchanged, an all-banks
  // file goes to the bank loader.
  void PBGrid_DropObject(const DropTarget::Drag &drag);

  void Event_Activate() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resized() override;
  bool Event_KeyDown(const QString &key) override;

private:
  std::array<List_Box_Class *, kLists> lists_{};
};

// An all-banks file (".vez3") dragged over the bank panel or its lists: how
// they answer it, and its drop, handed to the bank loader. The loader only
// shows the file's banks, so the drop is answered as a copy.
DropTarget::Answer AllDataAnswer(const DropTarget::Drag &drag);
void DropAllDataFile(const DropTarget::Drag &drag);

// Paints one row of a program list from the bank store: the row form that the
// row height selects, a black cell for an empty slot.
void PaintProgramRow(QPainter &g, std::int64_t bank, std::int64_t program, bool selected, int width, int height);

} // namespace vez3::ui
