#pragma once
#include <QList>
#include <QString>
#include <cstddef>
#include <vector>

#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/DropTarget.h"

class QMimeData;

namespace vez3 {
struct FileType;
}

namespace vez3::ui {

// The dialog filters of the editor's file types.
QList<FileTypeFilter> DialogTypes(const std::vector<const FileType *> &types);

// Makes the data files work in the running editor: the data folder and the
// executable's path handed to the core, the file types built, the open and
// save dialogs registered, the main window's file commands and the save of a
// received program filled, and the bank stores' saves given to the quit.
// Once; called by the start-up before the main window is built.
void InstallFiles();
bool FilesInstalled();
// Forgets the installation (tests).
void UninstallFiles();

// The bank panel is built: the factory store, then the user store, are read
// into the bank store, once per run (only once the files are installed).
void BankPanelOpened();

// The local file of a drag: its first file (of one or several), else empty.
QString DroppedPath(const QMimeData *mime);
// The same when that file is of the type, else empty.
QString DroppedFile(const QMimeData *mime, const FileType &type);
// How a view answers a drag of files, from a look at its first file (its
// kind by its name, its size, and the bytes that tell a bank collection):
// a file of `type` that the look finds nothing against is taken (the reading
// at the drop decides the rest); one of that type that cannot be read or
// holds fewer than `least` bytes, the fewest the view's readers take, is
// told (the view's drop handler says why, in its readers' words). A view
// that takes programs (`collections`) tells a bank collection file, by its
// ending or whatever its name by its layout, of what it is and where it
// loads. Anything else is refused. `type` none: the view takes no file.
DropTarget::Answer FileAnswer(const QMimeData *mime, const FileType *type, std::size_t least, bool collections);

} // namespace vez3::ui
