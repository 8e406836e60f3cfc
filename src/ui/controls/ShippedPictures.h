/*
 * Turns one macro list of pictures into everything that must agree on it: a table of names, a set
 * of slots that load and keep the images, and one accessor function per picture. Code that knows
 * its picture when it is compiled calls the accessor; code that has only a file name goes through
 * ByFileName. Both ways end at the same slot, so they share one loaded image. ResetAll empties the
 * slots without removing them, and the next request reads the files again, from whatever folder
 * the loader then uses.
 */
#pragma once
#include <QImage>
#include <QString>

class QCursor;

namespace vez3 {

// The pictures that ship in the resource folder, one accessor per picture named
// after the resource (`_x_ParGBack::ParGBack()` ...). An accessor loads its file
// on the first call and keeps the picture for the rest of the run; every caller
// gets the same picture object. While the file gives no picture the accessor
// returns a null image and asks the loader again at the next call.
namespace ShippedPictures {

// One kept picture, loaded by file name from the resource folder.
class Slot {
public:
  // Stores the name only and reads no file, so building the whole set of slots is cheap. The name
  // is converted one byte to one character, which suits the plain ASCII file names in the list.
  explicit Slot(const char *fileName) : fileName_(QString::fromLatin1(fileName)) {}
  // The reference is to the slot's own member, not to a copy. It stays valid as long as the slot
  // does, but what it shows can change: after Reset it is a null image until the next Get. A
  // caller that needs the pixels beyond that should take a QImage copy, which shares the data and
  // keeps it alive.
  const QImage &Get();
  const QString &FileName() const { return fileName_; }
  // Drops the image but keeps the file name, so the slot stays usable and its address stays the
  // same. Accessors that have already stored a pointer to the slot therefore work on after a
  // reset.
  void Reset() { picture_ = QImage(); }

private:
  QString fileName_;
  // A null image stands both for "not loaded yet" and for "the last load failed"; there is no
  // separate flag. That is why a failed load is tried again at each Get.
  QImage picture_;
};

// The slot of a resource by its file name ("ParGBack.bmp"), or nullptr.
Slot *ByFileName(const QString &fileName);
// The 74 resources: name and file name, in the order of the list below.
struct Entry {
  // The identifier from the list as text. It can differ from the file name by more than the
  // extension: IledR01 belongs to "IledR0.png" and appSplash to "vez3_splash.png", so one cannot
  // be derived from the other.
  const char *resource;
  // The key that ByFileName compares, extension included and case-sensitive: "Thumb_Hor.bmp" finds
  // a slot, while "thumb_hor.bmp" or "Thumb_Hor" gives nullptr.
  const char *fileName;
};
// Returns the first element of a constant array that lives for the whole run, so the caller frees
// nothing. The number of entries is written to count; nullptr may be passed when it is not wanted.
const Entry *Table(int *count);
// Empties every slot (tests that change the resource folder).
void ResetAll();
// Points the data-file accessors (initial program, blob, factory store) at the
// platform's resource folder. The start-up calls it before the edit buffer is made.
void PointDataFilesAtResourceFolder();

} // namespace ShippedPictures

// The cursor resource: it carries no image, so the result is always null and a
// control given it keeps the standard pointer.
const QCursor *MousePointer_Cross();

// The single list to edit when a picture is added, renamed or removed; X is a macro applied to
// each pair. For X(ParGBack, "ParGBack.bmp") the table gets the entry {"ParGBack",
// "ParGBack.bmp"}, and the function _x_ParGBack::ParGBack() is both declared and defined. The
// first argument must therefore be a valid C++ identifier and must not occur twice. File names
// should be unique too, since a lookup stops at the first match. Each line but the last needs its
// closing backslash, or the list ends there.
#define VEZ3_SHIPPED_PICTURES(X)                                                                   \
  X(appSplash, "vez3_splash.png")                                                                  \
  X(IledR01, "IledR0.png")                                                                         \
  X(IledR11, "IledR1.png")                                                                         \
  X(IledR21, "IledR2.png")                                                                         \
  X(Ledvez3_off, "Ledvez3_off.png")                                                                \
  X(Ledvez3_on, "Ledvez3_on.png")                                                                  \
  X(LabelVez2, "LabelVez2.bmp")                                                                    \
  X(LED_Rect0, "LED_Rect0.png")                                                                    \
  X(LED_Rect1, "LED_Rect1.png")                                                                    \
  X(LabelBoxL, "LabelBoxL.png")                                                                    \
  X(LabelBoxR, "LabelBoxR.png")                                                                    \
  X(octindi_1, "octindi_1.png")                                                                    \
  X(octindi_2, "octindi_2.png")                                                                    \
  X(octindi_3, "octindi_3.png")                                                                    \
  X(octindi_4, "octindi_4.png")                                                                    \
  X(octindi_5, "octindi_5.png")                                                                    \
  X(ParGBack, "ParGBack.bmp")                                                                      \
  X(LED_Ch0, "LED_Ch0.bmp")                                                                        \
  X(LED_Ch1, "LED_Ch1.bmp")                                                                        \
  X(ButtSlvL, "ButtSlvL.png")                                                                      \
  X(ButtSlvR, "ButtSlvR.png")                                                                      \
  X(ButtSlvL18, "ButtSlvL18.png")                                                                  \
  X(ButtSlvR18, "ButtSlvR18.png")                                                                  \
  X(msButtSlvL, "msButtSlvL.png")                                                                  \
  X(msButtSlvR, "msButtSlvR.png")                                                                  \
  X(msButtSlvL18, "msButtSlvL18.png")                                                              \
  X(msButtSlvR18, "msButtSlvR18.png")                                                              \
  X(Arrowleft, "Arrowleft.png")                                                                    \
  X(Arrowright, "Arrowright.png")                                                                  \
  X(Left_Hor, "Left_Hor.png")                                                                      \
  X(right_Hor, "right_Hor.png")                                                                    \
  X(Thumb_Hor, "Thumb_Hor.bmp")                                                                    \
  X(Thumb_Ver, "Thumb_Ver.bmp")                                                                    \
  X(Top_Ver, "Top_Ver.png")                                                                        \
  X(Bottom_Ver, "Bottom_Ver.png")                                                                  \
  X(Plistrow, "Plistrow.bmp")                                                                      \
  X(MoLCD, "MoLCD.bmp")                                                                            \
  X(MoLCD_sm, "MoLCD_sm.bmp")                                                                      \
  X(indi_p3_blank, "indi_p3_blank.bmp")                                                            \
  X(indi_p3_zero, "indi_p3_zero.bmp")                                                              \
  X(indi_p3_shapes, "indi_p3_shapes.bmp")                                                          \
  X(cutoffwheel, "cutoffwheel.bmp")                                                                \
  X(EnvNew, "EnvNew.png")                                                                          \
  X(EnvBkNew, "EnvBkNew.png")                                                                      \
  X(m_wood_L, "m_wood_L.bmp")                                                                      \
  X(m_wood_R, "m_wood_R.bmp")                                                                      \
  X(SendPh_up, "SendPh_up.png")                                                                    \
  X(Scroll_Slv_H, "Scroll_Slv_H.png")                                                              \
  X(Scroll_Slv_HL, "Scroll_Slv_HL.png")                                                            \
  X(Scroll_Slv_HR, "Scroll_Slv_HR.png")                                                            \
  X(Scroll_Slv_V, "Scroll_Slv_V.png")                                                              \
  X(Scroll_Slv_VB, "Scroll_Slv_VB.png")                                                            \
  X(Scroll_Slv_VT, "Scroll_Slv_VT.png")                                                            \
  X(SeqKeyImg, "SeqKeyImg.bmp")                                                                    \
  X(morphpic, "morphpic.png")                                                                      \
  X(lockBut, "lockBut.png")                                                                        \
  X(key_Ad, "key_Ad.png")                                                                          \
  X(key_Au, "key_Au.png")                                                                          \
  X(key_Bd, "key_Bd.png")                                                                          \
  X(key_Bu, "key_Bu.png")                                                                          \
  X(key_Cd, "key_Cd.png")                                                                          \
  X(key_Cu, "key_Cu.png")                                                                          \
  X(key_Dd, "key_Dd.png")                                                                          \
  X(key_Du, "key_Du.png")                                                                          \
  X(key_Ed, "key_Ed.png")                                                                          \
  X(key_Eu, "key_Eu.png")                                                                          \
  X(key_Fd, "key_Fd.png")                                                                          \
  X(key_Fu, "key_Fu.png")                                                                          \
  X(key_Gd, "key_Gd.png")                                                                          \
  X(key_Gu, "key_Gu.png")                                                                          \
  X(key_Sd, "key_Sd.bmp")                                                                          \
  X(key_Su, "key_Su.bmp")                                                                          \
  X(SliderVBlue, "SliderVBlue.bmp")                                                                \
  X(ThumbBlue, "ThumbBlue.bmp")

// One namespace per resource, holding its accessor: `_x_ParGBack::ParGBack()`.
#define VEZ3_DECLARE_PICTURE(name, file)                                                           \
  namespace _x_##name {                                                                            \
  const QImage &name();                                                                            \
  }
// Expands to one declaration per entry, all inside vez3. The source file defines the functions
// from the same list, so a new entry needs no hand-written declaration, but everything that
// includes this header is rebuilt when the list changes.
VEZ3_SHIPPED_PICTURES(VEZ3_DECLARE_PICTURE)
#undef VEZ3_DECLARE_PICTURE

} // namespace vez3
