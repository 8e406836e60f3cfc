#include "ui/editor/PRBK_cont.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "ui/files/FilesInstall.h"

namespace vez3::ui {

PRBK_cont::PRBK_cont(QWidget *parent) : ContentPanel(parent) {
  setAcceptDrops(true);
  BankPanelOpened();
}

void PRBK_cont::dragEnterEvent(QDragEnterEvent *e) {
  if (DroppedFile(e->mimeData(), *P3_FileTypes::P3_AllData()).isEmpty()) e->ignore();
  else e->acceptProposedAction();
}

void PRBK_cont::dropEvent(QDropEvent *e) {
  const QString path = DroppedFile(e->mimeData(), *P3_FileTypes::P3_AllData());
  if (path.isEmpty()) return;
  e->acceptProposedAction();
  File_Manager::Drop_File(path.toStdString(), static_cast<int>(e->dropAction()), "AllData", 0);
}

} // namespace vez3::ui
