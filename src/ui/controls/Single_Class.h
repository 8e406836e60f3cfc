#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"
#include "ui/params/QvmVirCont.h"

namespace vez3 {

// A one-parameter value strip: a small canvas that shows and edits one
// program parameter outside the parameter panels through its own parameter
// control (XarV). The control sends every change through the parameter
// sender; afterwards the strip shows the value that the catalogue's object of
// the same parameter holds and tells its holder with Changed.
class Single_Class : public Canvas {
  Q_OBJECT
public:
  explicit Single_Class(QWidget *parent = nullptr);
  ~Single_Class() override;

  // Empty until InitializeMe.
  std::unique_ptr<ui::QvmVirCont> XarV;

  EventHook<void()> Changed;

  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

  // Sets the shown value (index unused); sends it when send is true.
  virtual void Par_SetValue(std::int64_t index, std::int64_t value, bool send);
  virtual void InitializeMe(std::int64_t index, std::int64_t group, const QString &caption, std::int64_t left,
                            std::int64_t top, std::int64_t width, std::int64_t height, std::int64_t min,
                            std::int64_t max, std::int64_t type, std::int64_t param, std::int64_t nrpn);
  virtual void reDraw(bool erase);
  // Shows the edit buffer's byte of the parameter; sends nothing, raises nothing.
  virtual void JustSetValue();

private:
  // Copies the catalogue object's value into the strip's control and repaints.
  void Mirror();
  // The catalogue object's value, or the control's own without a catalogue.
  int CatalogueValue() const;
};

} // namespace vez3
