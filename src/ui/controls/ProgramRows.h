#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

class QMimeData;
class QPainter;
class QWidget;

namespace vez3 {

class P3_program;

// One program drawn as a row in the look of the synthesizer's display, in
// three sizes, and the pictures that follow the mouse when a program is
// dragged. A row is painted at the painter's origin over W x H pixels; a bank
// of -1 (a library record) draws no slot label.
namespace ProgramRows {

// The full row for 48-pixel rows: slot label, name, category, the "ARP" and
// "UNI" markers and the tempo, the markers placed from the right edge less inset.
void ROW_DRAW_exp(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number, QPainter &g, int W,
                  int H, int inset);
// Slot label, name and category, for 32-pixel rows.
void ROW_DRAW_ncat(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number, QPainter &g, int W,
                   int H);
// Slot label and name on one line, for 20-pixel rows.
void ROW_DRAW_nn(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number, QPainter &g, int W,
                 int H);

// The list views' choice by row height: 48 the full row (inset 24), 20 the
// single line, any other height the row with category.
void PaintListRow(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number, QPainter &g, int W,
                  int H);

// A new picture of width x height with the row painted unselected: the single
// line for height 20, the row with category for 32, else the full row (inset 0).
QImage Drag_Program(const P3_program &program, std::int64_t bank, std::int64_t number, int width, int height);
// The same painting into the painter's device; its width is the device's.
void Drag_Program_G(const P3_program &program, QPainter &g, std::int64_t bank, std::int64_t number, int width,
                    int height);

// A category name as shown anywhere: the library keeps its names as UTF-8,
// from the field where the user types them to the file and back.
QString CategoryText(const std::string &name);
// A program's name bytes as shown anywhere (P3_program::NameText): the
// synthesizer's own bytes, each as its Latin-1 letter.
QString NameText(const std::string &nameBytes);

} // namespace ProgramRows

// Drags between our own lists: "Obj_Bank", "Obj_Program" or "Obj_Library"
// under a private type, marked with this run's own token so that a drop is
// accepted only from our own application.
namespace ObjectDrag {

inline constexpr const char *kBank = "Obj_Bank";
inline constexpr const char *kProgram = "Obj_Program";
inline constexpr const char *kLibrary = "Obj_Library";

// New data carrying the text; the caller (or the drag) owns it.
QMimeData *MakeData(const QString &text);
// The carried text, or an empty text for data that did not come from this run.
QString TextOf(const QMimeData *data);

// Runs a drag from source with the data and the picture under the pointer.
// Tests replace it (the toolkit's drag runs a nested event loop).
using Starter = void (*)(QWidget *source, QMimeData *data, const QImage &picture);
void Start(QWidget *source, QMimeData *data, const QImage &picture);
void SetStarter(Starter starter);

} // namespace ObjectDrag
} // namespace vez3
