#pragma once
#include <QImage>
#include <cstdint>

namespace vez3 {
class Library_Class;

// The pictures the program library makes for the lists: a record's row in
// the three view modes, the picture that follows a drag, and the category
// pop-up.
namespace LibraryPictures {
// Expanded (48), names and categories (32), names only (20): a new picture
// of width x height for record index of the category.
QImage f_ROW_BOX_exp(Library_Class &lib, bool selected, std::int64_t category, std::int64_t index, int width,
                     int height);
QImage f_ROW_BOX_ncat(Library_Class &lib, bool selected, std::int64_t category, std::int64_t index, int width,
                      int height);
QImage f_ROW_BOX_nn(Library_Class &lib, bool selected, std::int64_t category, std::int64_t index, int width,
                    int height);
// The row picture for a row height: 48 expanded, 20 names only, other names and categories.
QImage RowPicture(Library_Class &lib, bool selected, std::int64_t category, std::int64_t index, int width,
                  int height);
// One dragged program: its row as the lists draw it; several: a 48-pixel strip
// naming the first and the last. Null while the drag buffer is empty.
QImage get_DragPicture(const Library_Class &lib, std::int64_t row, int width, int height);
// The 26 category names at the mouse; the chosen one, or -1.
std::int64_t pop_Category();
} // namespace LibraryPictures
} // namespace vez3
