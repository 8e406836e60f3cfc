#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

namespace vez3::ui {

class CatBox_Class;

// What the library list asks of the window that holds it (the librarian
// window implements it). The list works without a host: every question then
// answers false or 0 and every notice is dropped.
class LibListHost {
public:
  virtual ~LibListHost() = default;
  // The "Auto Audition" switch.
  virtual bool isAUTO() = 0;
  // The window's height, and its left and top on the screen.
  virtual int getParentHeight() = 0;
  virtual int getParentLeft() = 0;
  virtual int getParentTop() = 0;
  // The library's current category or its records changed: show it again.
  virtual void ChangeCategory() = 0;
  // The selected row of the window's bank list, -1 when none.
  virtual std::int64_t getCurProgram() = 0;
  // The list opened (nothing to answer).
  virtual void OpenMe() = 0;
  // A library file loaded: the window's bank list and menus again.
  virtual void DISPLAY_BANK() = 0;
};

// What a category box asks of and reports to its window. The box stands for
// the category of its index (box.Index()).
class CatBoxHost {
public:
  virtual ~CatBoxHost() = default;
  // Asked on every draw.
  virtual QString CatBox_GetCaption(CatBox_Class &box) = 0;
  virtual QString CatBox_getNumOfItems(CatBox_Class &box) = 0;
  virtual QColor CatBox_getBackColor(CatBox_Class &box) = 0;
  virtual std::int64_t CatBox_getCurCat(CatBox_Class &box) = 0;
  // Mouse: a plain click in the name field, then on the box; a contextual
  // click in the name field, then on the box (positions in the box).
  virtual void CatBox_MouseEnterCnt(CatBox_Class &box) = 0;
  virtual void CatBox_MouseDown_Name(CatBox_Class &box) = 0;
  virtual void CatBox_MouseDown_NUM(CatBox_Class &box) = 0;
  virtual void CatBox_PopUp_Name(CatBox_Class &box, int x, int y) = 0;
  virtual void CatBox_PopUp_Num(CatBox_Class &box, int x, int y) = 0;
  // "Drag to " on drag enter, "" on drag and mouse exit.
  virtual void CatBox_Notify(CatBox_Class &box, const QString &text) = 0;
  // A drop of one of our drags ("Obj_Program", "Obj_Library", ...).
  virtual void CatBox_DropObject(CatBox_Class &box, const QString &text, int action) = 0;
};

} // namespace vez3::ui
