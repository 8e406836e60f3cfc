/*
 * Keeps one slot per shipped picture, all generated from the list macro in the header, and sets up
 * where the program data file is read. A picture accessor finds its slot by file name on its first
 * call and then asks the slot, which loads the file when it holds no picture.
 */
#include "ui/controls/ShippedPictures.h"

#include "core/app/ShippedData.h"
#include "core/model/_x_BasicProgram.h"
#include "ui/app/BuiltInProgram.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"

#include <QTimer>
#include <iterator>
#include <vector>

namespace vez3 {
namespace ShippedPictures {
namespace {

constexpr Entry kTable[] = {
#define VEZ3_ENTRY(name, file) {#name, file},
    VEZ3_SHIPPED_PICTURES(VEZ3_ENTRY)
#undef VEZ3_ENTRY
};
constexpr int kCount = static_cast<int>(sizeof kTable / sizeof kTable[0]);

// Built on first use, so it does not depend on the start-up order of static objects. The vector
// must not grow or shrink afterwards: the accessors keep pointers to its elements.
std::vector<Slot> &Slots() {
  static std::vector<Slot> kept = [] {
    std::vector<Slot> v;
    v.reserve(kCount);
    for (const Entry &e : kTable) v.emplace_back(e.fileName);
    return v;
  }();
  return kept;
}

} // namespace

const QImage &Slot::Get() {
  if (picture_.isNull()) picture_ = LoadResourcePicture(fileName_);
  return picture_;
}

Slot *ByFileName(const QString &fileName) {
  for (auto &slot : Slots())
    if (slot.FileName() == fileName) return &slot;
  return nullptr;
}

const Entry *Table(int *count) {
  if (count) *count = kCount;
  return kTable;
}

void ResetAll() {
  for (auto &slot : Slots()) slot.Reset();
}

void PointDataFilesAtResourceFolder() {
  const std::string folder = ResourceFolder().toStdString();
  ShippedData::SetResourceFolder(folder);
  // An empty folder gives an empty path, not a bare file name; no separator is added between
  // folder and name.
  _x_BasicProgram::SetPath(folder.empty() ? std::string() : folder + _x_BasicProgram::kFileName);
  // Taken instead of the file when it is missing or damaged; the user is told
  // once the event loop runs, over the main window.
  _x_BasicProgram::SetBuiltIn(Bytes(std::begin(ui::kBuiltInBasicProgram), std::end(ui::kBuiltInBasicProgram)));
  _x_BasicProgram::SetProblemReport([](const std::string &problem) {
    // The text is copied into the lambda because the reference is no longer valid when the timer
    // fires.
    QTimer::singleShot(0, [text = QString::fromStdString(problem)] { MsgBox(text); });
  });
}

} // namespace ShippedPictures

const QCursor *MousePointer_Cross() { return nullptr; }

// The static keeps the slot, not the picture, so a picture emptied by ResetAll is loaded again.
// The lookup finds a slot because the table is made from the same list.
#define VEZ3_DEFINE_PICTURE(name, file)                                                            \
  namespace _x_##name {                                                                            \
  const QImage &name() {                                                                           \
    static ShippedPictures::Slot *slot = ShippedPictures::ByFileName(QStringLiteral(file));        \
    return slot->Get();                                                                            \
  }                                                                                                \
  }
VEZ3_SHIPPED_PICTURES(VEZ3_DEFINE_PICTURE)
#undef VEZ3_DEFINE_PICTURE

} // namespace vez3
