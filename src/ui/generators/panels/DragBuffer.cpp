/*
 * Gives a panel access to the library's shared drag buffer. Each call that touches the buffer
 * tests PLIB first, so without a library it reads as empty and refuses additions.
 */
#include "ui/generators/panels/DragBuffer.h"

#include "core/library/Library_Class.h"
#include "ui/library/LibraryPictures.h"

namespace vez3::ui::DragBuffer {

using NewLibrary_Module::PLIB;

std::int64_t Capacity() { return Library_Class::kBufferSize; }

void Clear() {
  // Only the count is reset and the old entries stay in DRAG, which is why At checks the index
  // against DRAG_COUNT as well as the vector's size.
  if (PLIB) PLIB->DRAG_COUNT = 0;
}

bool Add(const P3_program &program) { return PLIB && PLIB->drag_Add_Program(program, false); }

void WhenSettled(std::function<void()> drop) {
  NewLibrary_Module::DragWhenSettled(std::move(drop), "nothing was kept");
}

std::int64_t Count() { return PLIB ? PLIB->DRAG_COUNT : 0; }

const P3_program *At(std::int64_t i) {
  if (!PLIB || i < 0 || i >= PLIB->DRAG_COUNT || i >= std::int64_t(PLIB->DRAG.size())) return nullptr;
  return &PLIB->DRAG[std::size_t(i)];
}

QImage Picture(int row, int width, int rowHeight) {
  return PLIB ? LibraryPictures::get_DragPicture(*PLIB, row, width, rowHeight) : QImage();
}

} // namespace vez3::ui::DragBuffer
