// The program library's registrations with the rest of the editor: category
// names, the edit buffer's "add to library" and "copy", the copy and drag
// buffers of every program list, the snapshots of the menus and files.
#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/library/LibraryImports.h"
#include "core/transfer/SysexClass.h"
#include "core/transfer/Transmit_Support.h"

namespace vez3::Library_Module {

namespace {
using Int = std::int64_t;
// Looks the library up on every call, so the hooks below hold no pointer of their own. It gives
// null while PLIB is empty, and each hook that uses it must test for that before going further.
Library_Class *L() { return NewLibrary_Module::PLIB.get(); }
} // namespace

// Creates the library only when there is none, so a second call keeps its contents and just
// assigns the same hooks again. Reset undoes what is set here, so a hook added to one belongs in
// the other too.
void Install() {
  using NewLibrary_Module::PLIB;
  if (!PLIB) PLIB = std::make_unique<Library_Class>(true);

  Declaration_Module::services().CategoryLabel = [](Int c) -> std::string {
    if (c < 0 || c >= Library_Class::kNamedSlots) return {};
    // The library's own labels win; the default names stand in while no library exists.
    return L() ? L()->Cat_Label[static_cast<std::size_t>(c)] : NewLibrary_Module::Default_Category(c);
  };

  EditorViews &v = editorViews();
  v.AddToLibrary = [](const Bytes &record, Int category) {
    // A record of any other length is dropped before it reaches the library.
    if (!L() || record.size() != static_cast<std::size_t>(Library_Class::kItemSize)) return;
    if (!L()->AddItem(record, category)) return;
    // The current category moves only after AddItem has reported success, and before the refresh,
    // so that the window redraws with the category that received the record.
    L()->Current_Cat = category;
    Call(libraryServices().Refresh);
  };
  v.CopyToLibraryClipboard = [](const P3_program &p) {
    if (L()) L()->copy_Add_OneProgram(p, true);
  };

  ModPopServices &m = modPopServices();
  m.COPY_COUNT = [] { return L() ? L()->COPY_COUNT : Int(0); };
  m.CopyName = [](Int i) -> std::string {
    // The bound is COPY_COUNT and not the extent of COPY, because entries past the count can be
    // left over from an earlier copy.
    if (!L() || i < 0 || i >= L()->COPY_COUNT) return {};
    return L()->COPY[static_cast<std::size_t>(i)].Name();
  };
  m.copy_Add_OneProgram = [](const P3_program &p, bool emptyFirst) {
    if (L()) L()->copy_Add_OneProgram(p, emptyFirst);
  };
  m.copy_PasteToEdit = [] {
    if (L()) L()->copy_PasteToEdit();
  };
  m.copy_PasteToBank = [](Int bank, Int program) {
    if (L()) L()->copy_PasteToBank(bank, program);
  };
  m.get_Name = [](Int category, Int index) { return L() ? L()->get_Name(category, index) : std::string(); };
  m.set_Name = [](Int category, Int index, const std::string &typed) {
    if (!L()) return;
    // A typed name: characters outside printable ASCII become spaces.
    P3_program p;
    // getItem takes the index first and the category second, the reverse of get_Name and set_Name.
    // Both are plain integers, so the compiler does not notice a swap.
    p.SetData(L()->getItem(index, category));
    // Without a full record there is nothing to rename, and the library is left as it was.
    if (p.Size() != static_cast<std::size_t>(Library_Class::kItemSize)) return;
    p.SetNameTyped(typed);
    // The temporary program serves only to convert the typed text; the library receives the
    // finished name bytes, not the whole record.
    L()->set_Name(category, index, p.Name());
  };
  m.DISPLAY_CATS = [] { Call(libraryServices().Refresh); };
  m.AddSnapShot = [](const P3_program &p) { QSnapShots::AddSnapShot(p); };
  m.SnapPrg = [](Int i) { return QSnapShots::At(i); };

  NewLibrary_Module::LibraryBuffers &b = NewLibrary_Module::libraryBuffers();
  b.copy_Clear = [] {
    // Setting the count to zero is the whole of the clearing. The programs stay in COPY, so every
    // reader has to respect the count.
    if (L()) L()->COPY_COUNT = 0;
  };
  b.drag_Clear = [] {
    if (L()) L()->DRAG_COUNT = 0;
  };
  b.drag_Add_Program = [](const P3_program &p) {
    if (L()) L()->drag_Add_Program(p, false);
  };
  b.drag_Add_Slot = [](Int bank, Int program) {
    if (L()) L()->drag_Add_Slot(bank, program);
  };
  b.DRAG_COUNT = [] { return L() ? L()->DRAG_COUNT : Int(0); };
  b.drag_ToBankProgram = [](const std::string &text, Int bank, Int program) {
    if (L()) L()->drag_ToBankProgram(text, bank, program);
  };

  NewLibrary_Module::BankViews &bv = NewLibrary_Module::bankViews();
  // The pointer leads into the library's own copy buffer. The caller does not own it and must not
  // keep it past a change of the buffer or a Reset.
  bv.CopyProgram = [](Int k) -> const P3_program * {
    if (!L() || k < 0 || k >= L()->COPY_COUNT) return nullptr;
    return &L()->COPY[static_cast<std::size_t>(k)];
  };
  bv.LibraryItem = [](Int index, Int category) { return L() ? L()->getItem(index, category) : Bytes(); };

  FileServices &f = fileServices();
  f.SnapShots = [] {
    std::vector<Bytes> all;
    // Snapshots without a data block are left out, so positions in the result can differ from
    // snapshot indexes: with three snapshots and no block in the second, two records come back and
    // the third stands at index 1.
    for (Int i = 0; i < QSnapShots::SnapPrgCount; ++i)
      if (const P3_program *p = QSnapShots::At(i); p && p->HasBlock()) all.push_back(p->GetData());
    return all;
  };
  f.AddSnapShot = [](const P3_program &p) { QSnapShots::AddSnapShot(p); };

  Transmit_Support::loaderServices().copy_Add_ProgramsFromPstLoader =
      [](const std::vector<const P3_program *> &programs) {
        if (L()) L()->copy_Add_Programs(programs);
      };

  // System-exclusive files: the transfers' importer files each program dump;
  // the file counts as taken only when the library grew.
  SysexLibraryTarget &sx = sysexLibrary();
  sx.AddItem = [](const Bytes &record, Int category) {
    // Categories above 25 are filed under 0, so 25 stays 25 and 30 becomes 0. Unlike AddToLibrary,
    // this hook neither changes the current category nor refreshes the window.
    if (L()) L()->AddItem(record, category > 25 ? 0 : category);
  };
  sx.Current_Cat = [] { return L() ? L()->Current_Cat : Int(0); };
  LibraryImports::SysexReader() = [](const Bytes &data) {
    if (!L()) return false;
    // Adds up all slots, so growth shows whichever category the importer files a program in.
    const auto total = [] {
      Int n = 0;
      for (Int c = 0; c < Library_Class::kSlots; ++c) n += L()->getCatSize(c);
      return n;
    };
    // The count has to be taken before the import, as the comparison is the sole sign of success:
    // 40 before and 43 after gives true, 40 and 40 gives false.
    const Int before = total();
    SysexClass importer;
    importer.Load_To_PrgLibrary(data);
    return total() > before;
  };
}

// Takes back what Install registered. In tables shared with other owners, such as modPopServices,
// it clears single entries, so that hooks set elsewhere, Set_Rename for one, survive.
void Reset() {
  NewLibrary_Module::PLIB.reset();
  // This hook goes back to the default names instead of null, so category labels still work
  // without a library.
  Declaration_Module::services().CategoryLabel = [](Int c) { return NewLibrary_Module::Default_Category(c); };
  EditorViews &v = editorViews();
  v.AddToLibrary = nullptr;
  v.CopyToLibraryClipboard = nullptr;
  ModPopServices &m = modPopServices();
  m.COPY_COUNT = nullptr;
  m.CopyName = nullptr;
  m.copy_Add_OneProgram = nullptr;
  m.copy_PasteToEdit = nullptr;
  m.copy_PasteToBank = nullptr;
  m.get_Name = nullptr;
  m.set_Name = nullptr;
  m.DISPLAY_CATS = nullptr;
  m.AddSnapShot = nullptr;
  m.SnapPrg = nullptr;
  NewLibrary_Module::libraryBuffers() = NewLibrary_Module::LibraryBuffers{};
  NewLibrary_Module::bankViews().CopyProgram = nullptr;
  NewLibrary_Module::bankViews().LibraryItem = nullptr;
  fileServices().SnapShots = nullptr;
  fileServices().AddSnapShot = nullptr;
  Transmit_Support::loaderServices().copy_Add_ProgramsFromPstLoader = nullptr;
  sysexLibrary() = SysexLibraryTarget{};
  LibraryImports::SysexReader() = nullptr;
  libraryServices() = LibraryServices{};
  QSnapShots::Reset();
}

} // namespace vez3::Library_Module
