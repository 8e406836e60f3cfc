#pragma once
#include <QList>
#include <QString>
#include <vector>

#include "platform/toolkit/Dialogs.h"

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

// The local file of a drag when its first file (of one or several) is of the
// type, else empty.
QString DroppedFile(const QMimeData *mime, const FileType &type);
// The local file of a drag when its first file is a bank collection file, by
// its ending or by its layout, else empty: the lists that take programs tell
// the user what it is and where it loads.
QString DroppedCollection(const QMimeData *mime);

} // namespace vez3::ui
