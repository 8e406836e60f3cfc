#pragma once
#include <string>

#include "core/params/GlobalTable.h"

namespace vez3 {

// Kinds of the global controls.
namespace MainKind {
inline constexpr int Selector = 0; // the value's text in a frame; a click opens the value menu
inline constexpr int Switch = 1;   // an LED toggled by a click
inline constexpr int Knob = 3;     // turned by dragging or the wheel
inline constexpr int Slider = 4;   // vertical slider: set up, but takes no drag
} // namespace MainKind

// One global setting's control without its picture: the value it shows, the
// text of that value, and what its mouse and wheel gestures ask for. The
// gestures follow the rules of the program's parameter objects
// (VirContRules); every change leaves through SendGlobalChange. The drawing
// class derives from it and repaints in Paint().
class VirMainCont : public MainDef {
public:
  VirMainCont() = default;
  virtual ~VirMainCont() = default;
  VirMainCont(const VirMainCont &) = delete;
  VirMainCont &operator=(const VirMainCont &) = delete;

  float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0; // the rectangle as set up
  int ParentLeft = 0, ParentTop = 0; // added where the background is cut
  int xValue = 0;        // shown value, within Min..Max once set
  std::string xCaption;  // text of the shown value
  int chValue = 0;       // value last asked for by a gesture
  int bValue = 0;        // xValue when a knob was pressed
  int X_onMouseDown = 0, Y_onMouseDown = 0;
  bool DragOn = false;
  bool DownOn = false;
  int KnobIndex = 0;     // film frame 0-54
  int Range = 0;         // knob: Max - Min; slider: (Max - Min) / 61
  int ThumbPosition = 0, SliderZone = 0, THUMBSize = 0;
  bool NoCap = false;

  // Sets the control up; a size of 0 or less leaves it unset. Paints nothing.
  void InitializeMe(int xIndex, int Group, std::string Caption, int Left, int Top, int Width,
                    int Height, int Min, int Max, int CntType, int NRPN);
  // A position without a control.
  void Reserved(int xIndex, int Group, std::string Caption, int Min, int Max);
  // Back to the rectangle as set up, with a new picture.
  void ScaleMe();

  // ---- value ----
  // Shows v held to the range with the text of v itself, and sends it when asked.
  void setValue(int v, bool send);
  // The value held to the range; when it differs: stored with its text, repainted.
  void ValueChanged(int v, const std::string &text);
  // The same without the comparison and without painting.
  void ValueChanging(int v, const std::string &text);
  void MoveSlider(int v);
  int GetValueK(int v) const;
  int GetValueV(int y) const;
  // A new caption; the panel redraws the control, nothing is sent.
  void SetCaption(const std::string &caption);

  // ---- gestures, in control coordinates ----
  // True when the drag and the release of this press should follow.
  bool MouseDown(int x, int y);
  void MouseDrag(int x, int y);
  void MouseUp(int x, int y);
  // One step per event whatever the size of delta; answers false.
  bool MouseWheel(int delta);
  void MouseEnter() {}
  void MouseExit() {}
  int KnobImg_Turn(int x, int y, int c) const;

  // The one path of a changed global value: call type 99 asks the value menu
  // first (nothing happens when it is dismissed); the panel shows the value;
  // then, unless data is being shown (GONOT), the setting is protected or
  // send is false, NRPN number goes out with the value, and a new MIDI
  // channel setting moves the editor's channel after it.
  void SendGlobalChange(int callType, int index, int nrpn, int value, bool send);

protected:
  // chValue held to the range, sent when it differs from the shown value.
  void Send_Change();
  // Repaints the picture (face, then caption) when visible; nothing here.
  virtual void Paint() {}
  // Repaints the face only; nothing here.
  virtual void PaintCnt() {}
  // The rectangle changed: a new picture of Width x Height; nothing here.
  virtual void NewPicture() {}
};

} // namespace vez3
