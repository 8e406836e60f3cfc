#pragma once
#include <QImage>
#include <cstdint>
#include <functional>

namespace vez3 {
class P3_program;
}

// The genetics panel's side of the program library's drag buffer, which every
// program list shares: a drag empties it and appends copies of the dragged
// programs in row order; a drop reads them in that order. Without a library
// the buffer stays empty, so no drag starts.
namespace vez3::ui::DragBuffer {

// How many programs the buffer holds.
std::int64_t Capacity();
void Clear();
// False once the buffer is full (nothing more is put in) or without a library.
bool Add(const P3_program &program);
std::int64_t Count();
// Runs the drop once the buffer holds what was dragged from bank slots as the
// synthesizer holds it (at once when nothing came from a bank slot).
void WhenSettled(std::function<void()> drop);
// The entry i, or null outside 0 .. Count() - 1.
const P3_program *At(std::int64_t i);
// The picture under the pointer: the row where the drag starts, as wide as the panel.
QImage Picture(int row, int width, int rowHeight);

} // namespace vez3::ui::DragBuffer
