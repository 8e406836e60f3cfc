#pragma once
// A real file dialog answered as the user answers it, from the event loop
// that runs while the dialog is open.
#include <QString>
#include <QStringList>

namespace vez3::sim {

// Once the open or save dialog of that title is up (waited for 5 s at most),
// types the path into its file name field and presses Return; a dialog of
// another title is cancelled. The title of every dialog seen goes into
// `titles`, which must outlive the dialog.
void ChooseInFileDialog(const QString &title, const QString &path, QStringList &titles, int triesLeft = 250);

} // namespace vez3::sim
