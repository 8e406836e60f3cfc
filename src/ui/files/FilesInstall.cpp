/*
 * Connects the core's file operations to the running editor and judges files dragged onto it.
 * InstallFiles fills several callback tables with functions that forward to the core or open
 * dialogs, and UninstallFiles empties them again; the `installed` flag makes the first a one-time
 * step and keeps BankPanelOpened from reading stores before it. The drag helpers are separate from
 * that flag: DroppedFile and FileAnswer both start from the path that DroppedPath extracts.
 */
#include "ui/files/FilesInstall.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "core/files/DropLook.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/menus/ModPop.h"
#include "core/model/EditorViews.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/PstLoader.h"

namespace vez3::ui {

namespace {
bool installed = false;

QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

QList<FileTypeFilter> DialogTypes(const std::vector<const FileType *> &types) {
  QList<FileTypeFilter> out;
  for (const FileType *t : types) {
    // Null entries are dropped, so the result can be shorter than the input.
    if (!t) continue;
    FileTypeFilter f;
    f.name = Q(t->name);
    for (const auto &e : t->Extensions()) f.extensions << Q(e);
    out << f;
  }
  return out;
}

void InstallFiles() {
  if (installed) return;
  // Set before the work begins, so a nested call returns at once instead of installing twice.
  installed = true;
  NewRejModule::SetPreferencesFolder(ToStd(PreferencesFolder()));
  // Qt can give the executable's path only once an application object exists; without one this
  // step is skipped and the rest still installs.
  if (QCoreApplication::instance())
    NewRejModule::SetExecutablePath(ToStd(QCoreApplication::applicationFilePath()));
  P3_FileTypes::_Initialize();

  FileServices &f = fileServices();
  f.FileStamp = OpenFileStamp;
  // The third argument is ignored here, while the save dialog below passes its name on.
  f.OpenDialog = [](const std::string &title, const std::vector<const FileType *> &types, const std::string &) {
    return ToStd(OpenFileDialog(Q(title), DialogTypes(types)));
  };
  f.SaveDialog = [](const std::string &title, const std::vector<const FileType *> &types,
                    const std::string &name) { return ToStd(SaveFileDialog(Q(title), DialogTypes(types), Q(name))); };
  // Adds the two bank loading callbacks to the same table that `f` refers to.
  InstallPstLoader();

  EditXServices &s = editXServices();
  s.App_Load_ALL_UserData = [] { File_Manager::App_Load_ALL_UserData(); };
  s.App_Save_ALL_UserData = [] { File_Manager::App_Save_ALL_UserData(); };
  s.Load_Single_Bank_As = [](int bank, const std::string &name) {
    return File_Manager::Load_Single_Bank_As(bank, name);
  };
  s.Save_Single_Bank_As = [](int bank, const std::string &name) {
    return File_Manager::Save_Single_Bank_As(bank, name);
  };
  s.F_LOAD = [](int kind, const std::string &name, int subKind, int unused) {
    Files_Module::F_LOAD(kind, name, subKind, unused);
  };
  s.F_SAVE = [](int kind, const std::string &name) {
    // Kind 15 goes with sub-kind 98 and every other kind with 0. The bank loader's "Load Sysex
    // File" uses the same pair of 15 and 98.
    Files_Module::F_SAVE(kind, name, kind == 15 ? 98 : 0, std::string());
  };
  editorViews().SaveSingleProgramAs = [](const Bytes &dump, const std::string &name) {
    File_Manager::Save_Single_Program_As(dump, name);
  };
  // "Load Single Program", its key and the bank rows' "Load Program".
  modPopServices().Load_RAM_Program_As = [](const std::string &name, std::int64_t, std::int64_t) {
    // The two numbers that the caller supplies are dropped and zeros are passed in their place.
    File_Manager::Load_RAM_Program_As(name, 0, 0);
  };

  // The application's start and quit: the file types, and the two stores
  // written after the library (the quit names a store that failed).
  App::Hooks &h = App::hooks();
  h.P3_FileTypes_Initialize = [] { P3_FileTypes::_Initialize(); };
  Miscellenous::SaveOrLeave(h.PreSave_User, [](std::string *left) { return VOD_FileL_Module::PreSave_User(left); });
  Miscellenous::SaveOrLeave(h.PreSave_Factory,
                            [](std::string *left) { return VOD_FileL_Module::PreSave_Factory(left); });
}

bool FilesInstalled() { return installed; }

// Clearing the flag lets a later InstallFiles run in full again. The folder and path given to the
// core, the built file types and the look remembered in FileAnswer are not undone here.
void UninstallFiles() {
  installed = false;
  ResetFileServices();
  EditXServices &s = editXServices();
  s.App_Load_ALL_UserData = nullptr;
  s.App_Save_ALL_UserData = nullptr;
  s.Load_Single_Bank_As = nullptr;
  s.Save_Single_Bank_As = nullptr;
  s.F_LOAD = nullptr;
  s.F_SAVE = nullptr;
  editorViews().SaveSingleProgramAs = nullptr;
  modPopServices().Load_RAM_Program_As = nullptr;
  App::Hooks &h = App::hooks();
  h.P3_FileTypes_Initialize = nullptr;
  // Only the save function is taken out of each of these two hooks; the hook object itself stays.
  h.PreSave_User.save = nullptr;
  h.PreSave_Factory.save = nullptr;
}

// The panel is built inside the main window's construction, before the
// window can show anything: what the user must be told is shown once the
// event loop runs.
void BankPanelOpened() {
  if (!installed) return;
  // The text is captured as its own QString, because the strings of this loop are gone by the time
  // the timer fires.
  for (const std::string &text : VOD_FileL_Module::LoadBankStores())
    QTimer::singleShot(0, [message = Q(text)] { MsgBox(message); });
}

// Only the first of several files dropped at once is looked at.
QString DroppedPath(const QMimeData *mime) {
  if (!mime || !mime->hasUrls()) return {};
  const QList<QUrl> urls = mime->urls();
  if (urls.isEmpty()) return {};
  const QUrl &url = urls.first();
  // A URL that is not a local file, such as a web address, gives an empty path, which FileAnswer
  // refuses.
  return url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : QString();
}

QString DroppedFile(const QMimeData *mime, const FileType &type) {
  const QString path = DroppedPath(mime);
  return !path.isEmpty() && type.Matches(ToStd(path)) ? path : QString();
}

// Works in two stages: name checks first, then a look into the file. For a file of the type, a
// Plain look gives Take and any other result gives Tell. A file that is only named like a
// collection gives Tell whatever the look finds. A file with neither name gives Tell only when its
// contents show a collection.
DropTarget::Answer FileAnswer(const QMimeData *mime, const FileType *type, std::size_t least, bool collections) {
  using Answer = DropTarget::Answer;
  const QString path = DroppedPath(mime);
  if (path.isEmpty()) return Answer::Refuse;
  const std::string file = ToStd(path);
  const bool ofType = type && type->Matches(file);
  const bool namedCollection = collections && P3_FileTypes::BankCollection()->Matches(file);
  // Without `collections` a file of another type can only be refused, so it is turned away before
  // its contents are looked at.
  if (!ofType && !collections) return Answer::Refuse;
  // A drag asks at every move: the file is looked at once while it stays as
  // it was.
  struct Look {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    std::size_t least = 0;
    bool collections = false;
    DropLook::Seen seen = DropLook::Seen::Unreadable;
  };
  // One remembered look serves all callers. It starts with an empty path, which can't equal the
  // non-empty path tested here, so the first call always looks.
  static Look look;
  const QFileInfo info(path);
  // Size and modification time reveal a file that changed under the same name. `least` and
  // `collections` belong to the key as well, since two views can ask about the same file with
  // different values and the look depends on both.
  if (look.path != path || look.size != info.size() || look.modified != info.lastModified() || look.least != least ||
      look.collections != collections)
    look = {path, info.size(), info.lastModified(), least, collections, DropLook::At(file, least, collections)};
  if (!ofType && !namedCollection) return look.seen == DropLook::Seen::Collection ? Answer::Tell : Answer::Refuse;
  return look.seen == DropLook::Seen::Plain && ofType ? Answer::Take : Answer::Tell;
}

} // namespace vez3::ui
