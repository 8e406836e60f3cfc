// Every drawn control in each of its states, painted with the shipped skin
// pictures onto one sheet. Each must show something; with VEZ3_CONTACT_SHEET
// set to a file name the sheet is also saved there to be looked at.
#include <QPainter>
#include <QTest>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/MorphScreenClass.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/Single_Class.h"
#include "ui/controls/ControlTestUtil.h"

using namespace vez3;

namespace {

// Lays shots out in labelled rows on a dark panel.
class Sheet {
public:
  // The canvas has a fixed size and the painter clips whatever falls outside it, so further rows
  // or wider ones need a larger image here.
  Sheet() : image_(1180, 880, QImage::Format_RGB32) { image_.fill(QColor(0x14, 0x16, 0x18)); }

  // Closes the row above by its tallest entry, then starts a new one; call it before the first Add
  // of a group. The first title is drawn at 12 and its controls start at 22. After a row of
  // 18-pixel buttons (rowHeight_ 32) the next title is at 84 and its controls at 94.
  void Row(const QString &title) {
    x_ = 16;
    y_ += rowHeight_ + (y_ > 0 ? 26 : 8);
    rowHeight_ = 0;
    QPainter p(&image_);
    p.setPen(QColor(0xD3, 0xD3, 0xD3));
    p.setFont(MakeFont(QStringLiteral("System"), 13, true));
    DrawText(p, title, 16, y_ + 4);
    y_ += 14;
  }

  // Adds one control's shot with a caption under it; false when it drew nothing.
  bool Add(QWidget &w, const QString &label) {
    // This shot includes the window background and is used only for the size and the blank check.
    // What lands on the sheet is rendered separately below.
    const QImage shot = w.grab().toImage();
    QPainter p(&image_);
    // Without the window background: the panel shows where a control draws nothing.
    w.render(&p, QPoint(x_, y_), QRegion(), QWidget::DrawChildren);
    p.setPen(QColor(0x8A, 0x8F, 0x96));
    p.setFont(MakeFont(QStringLiteral("System"), 10));
    DrawText(p, label, x_, y_ + shot.height() + 12);
    // The wider of control and label sets the step, so a long label under a 16-pixel scroll bar
    // does not run into its neighbour.
    x_ += std::max(shot.width(), TextWidth(p.font(), label)) + 18;
    // The extra 14 leaves room for the label under the control.
    rowHeight_ = std::max(rowHeight_, shot.height() + 14);
    return !Uniform(shot);
  }

  const QImage &image() const { return image_; }

private:
  // Compares everything with the top left pixel, so a control that fills its whole area with one
  // colour counts as blank too. The image must not be empty, as pixel (0, 0) is read first.
  static bool Uniform(const QImage &img) {
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != first) return false;
    return true;
  }

  QImage image_;
  // x_ is the left edge of the next control, y_ the top of the current row of controls, and
  // rowHeight_ the tallest entry so far, label included.
  int x_ = 16, y_ = 0, rowHeight_ = 0;
};

} // namespace

// Puts each control into a state by setting its fields, without mouse events, and hands it to
// Sheet::Add, which copies its look onto the sheet and reports whether anything was visible.
// Controls are short-lived locals, since only their pixels are kept. Labels of blank ones are
// collected and judged at the very end, so one run names them all and the sheet is complete by
// then.
class ControlsSheetTest : public QObject {
  Q_OBJECT

private slots:
  void everyControlInEveryStateShowsItself() {
    Sheet sheet;
    QStringList blank;
    // Notes the label instead of failing at once, so a blank control does not hide the ones after
    // it.
    auto add = [&](QWidget &w, const QString &label) {
      if (!sheet.Add(w, label)) blank << label;
    };

    sheet.Row(QStringLiteral("Push buttons"));
    const struct {
      QString caption;
      std::int64_t style;
      int w, h;
    } skinned[] = {{QStringLiteral("GLOBALS"), QvmBut::kSkinned15, 90, 15},
                   {QStringLiteral("Save"), QvmBut::kSkinned18, 110, 18},
                   {QStringLiteral("Send to Library"), QvmBut::kSkinned18, 150, 18}};
    for (const auto &s : skinned)
      for (bool down : {false, true}) {
        QvmBut b;
        b.resize(s.w, s.h);
        b.SetMe(s.caption, 9999, s.style);
        b.Down = down;
        add(b, QStringLiteral("%1 %2").arg(s.style).arg(down ? "pressed" : "up"));
      }
    for (const auto &[down, value, label] :
         {std::tuple{false, false, "77 off"}, {false, true, "77 on"}, {true, true, "77 pressed"}}) {
      QvmBut b;
      b.resize(96, 20);
      b.SetMe(QStringLiteral("DRAW MODE"), 9999, QvmBut::kFlatTab);
      b.Down = down;
      b.Value = value;
      add(b, QString::fromLatin1(label));
    }

    sheet.Row(QStringLiteral("Bevelled and picture buttons"));
    for (const auto &[down, value, label] :
         {std::tuple{false, false, "0 off"}, {false, true, "0 on"}, {true, false, "0 pressed"}}) {
      // SetMe is not called for these, so the style stays at its default and each colour, offset
      // and alignment has to be given by hand.
      QvmBut b;
      b.resize(90, 22);
      b.BackColor = QColor(0x2A, 0x2D, 0x33);
      b.BackColorDn = QColor(0x1A, 0x1C, 0x20);
      b.BackColorOn = QColor(0x2D, 0x5E, 0x86);
      b.ForeColor = QColor(0xC8, 0xCC, 0xD2);
      b.ForeColorOn = QColor(0xFF, 0xFF, 0xFF);
      b.UpFrame = QColor(0x5A, 0x60, 0x6A);
      b.DnFrame = QColor(0x0C, 0x0D, 0x0F);
      b.Caption = QStringLiteral("Init");
      b.FontSize = 12;
      b.topOffset = 4;
      b.Justific = 1;
      b.Down = down;
      b.Value = value;
      add(b, QString::fromLatin1(label));
    }
    {
      QvmBut b;
      b.resize(40, 40);
      b.Style = QvmBut::kPicture;
      // The picture is 36 x 36 in a 40 x 40 button and of a single colour, so the entry passes
      // only if something around the picture looks different.
      b.BackG = SamplePicture();
      add(b, QStringLiteral("9 picture"));
    }

    sheet.Row(QStringLiteral("Scroll bars"));
    // Both ends and the middle, where a wrongly placed thumb is easiest to see.
    for (std::int64_t v : {0, 50, 100}) {
      LscrollClass b;
      b.resize(16, 160);
      b.Value = v;
      add(b, QStringLiteral("v %1").arg(v));
    }
    {
      // Holds all five horizontal bars as one entry. It is declared before them so that it is
      // destroyed after them: a parent deletes the children it still has, and these live on the
      // stack.
      QWidget column;
      column.resize(300, 160);
      column.setStyleSheet(QStringLiteral("background:#141618"));
      // The move has to come after setParent, which puts the widget back at (0, 0) of its new
      // parent.
      auto place = [&](DrawnScrollBar &b, int y, std::int64_t max, std::int64_t v) {
        b.setParent(&column);
        b.Orient = 1;
        b.Max = max;
        b.Value = v;
        b.move(0, y);
      };
      LscrollClass morph;
      morph.resize(280, 16);
      place(morph, 4, 100, 50);
      // Only this bar gets a caption source; the one below it shows the look without.
      morph.GetCaption = [] { return QStringLiteral("50"); };
      LscrollClass plain;
      plain.resize(280, 16);
      place(plain, 30, 100, 0);
      HorScrollClass tabs[3];
      const std::int64_t positions[] = {0, 3, 7};
      for (int i = 0; i < 3; ++i) {
        tabs[i].resize(301, 15);
        // Tops at 62, 88 and 114. The last bar ends at 129, inside the column's 160.
        place(tabs[i], 62 + 26 * i, 7, positions[i]);
      }
      add(column, QStringLiteral("horizontal: caption, plain; section bar at 0, 3, 7"));
    }

    sheet.Row(QStringLiteral("Arrow buttons and LED boxes"));
    // Facing, pressed, width and height. Both sizes are shown, and facing 2 is the button without
    // an arrow.
    for (const auto &[facing, down, w, h] :
         {std::tuple{1, false, 34, 141}, {0, false, 34, 141}, {1, true, 34, 141}, {1, false, 28, 84}, {2, false, 28, 84}}) {
      ArrowButton a;
      a.resize(w, h);
      a.Facing = facing;
      a.Arbdowm = down;
      add(a, QStringLiteral("%1%2").arg(facing == 0 ? "left" : facing == 1 ? "right" : "none").arg(down ? " down" : ""));
    }
    for (bool on : {false, true}) {
      LedCheckClassLb lb;
      lb.resize(130, 16);
      lb.Caption = on ? QStringLiteral("Auto Send") : QStringLiteral("Overwrite");
      lb.SetValue(on);
      add(lb, on ? QStringLiteral("Lb on") : QStringLiteral("Lb off"));
    }
    {
      LedCheckClassLb own;
      own.resize(130, 16);
      own.Caption = QStringLiteral("RECV.");
      own.hasOwnColor = true;
      // The same colour as the sheet's panel, so the box blends into it and the rest of the
      // control stands out.
      own.meColor = QColor(0x14, 0x16, 0x18);
      own.SetValue(true);
      add(own, QStringLiteral("Lb own colour"));
    }
    for (bool on : {false, true}) {
      LedCheckClass led;
      led.resize(30, 12);
      led.SetValue(on);
      add(led, on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    for (bool on : {false, true}) {
      msCheckClass ms;
      ms.resize(20, 20);
      ms.SetValue(on);
      add(ms, on ? QStringLiteral("ms on") : QStringLiteral("ms off"));
    }

    sheet.Row(QStringLiteral("Value strips"));
    // The data folder is set before the knob pictures are loaded, and both steps come before the
    // first strip is built.
    ShippedPictures::PointDataFilesAtResourceFolder();
    Load_Knob_PH();
    // Each value lies inside its own min and max, for example 120 in 30 to 250 for BPM, so a strip
    // is shown at a setting it can really hold.
    const struct {
      const char *caption;
      int index, group, w, h, min, max, type, list, value;
    } strips[] = {{"Voice Volume", 63, 15, 68, 68, 0, 127, 3, 0, 100},
                  {"BPM", 298, 15, 70, 65, 30, 250, 3, 6, 120},
                  {"Arpeggiator", 347, 15, 65, 48, 0, 1, 101, 12, 1},
                  {"Sequencer", 357, 15, 65, 48, 0, 1, 101, 12, 0},
                  {"PARAPHONIC", 64, 17, 120, 20, 0, 1, 1, 0, 1},
                  {"CLOCK DIVIDE", 351, 17, 86, 38, 0, 7, 0, 5, 3},
                  {"SWING", 302, 17, 70, 65, 0, 25, 3, 225, 12},
                  {"SHAPE", 11, 1, 78, 20, 0, 69, 0, 767, 5}};
    for (const auto &d : strips) {
      Single_Class s;
      // Eight pixels taller than the height passed to InitializeMe, which leaves a margin below
      // the strip.
      s.resize(d.w, d.h + 8);
      s.InitializeMe(d.index, d.group, QString::fromLatin1(d.caption), 0, 20, d.w, d.h, d.min, d.max, d.type, d.list,
                     d.index);
      s.Par_SetValue(0, d.value, false);
      add(s, QString::fromLatin1(d.caption));
    }

    sheet.Row(QStringLiteral("Picture canvas"));
    {
      MorphScreenClass m;
      m.setBounds(0, 0, 607, 130);
      QPainter &g = m.PPP.Graphics();
      g.fillRect(0, 0, 607, 130, QColor(0x0A, 0x0A, 0x0A));
      g.setRenderHint(QPainter::Antialiasing);
      g.setPen(QPen(QColor(0x4F, 0xA3, 0xE0), 2));
      // A hundred joined segments, each 6 right and 1 up: the first runs from (3, 120) to (9,
      // 119), the next starts there, and the last ends at (603, 20), still inside 607 x 130.
      for (int i = 0; i < 100; ++i) g.drawLine(6 * i + 3, 120 - i, 6 * i + 9, 119 - i);
      // Drawing is finished before add() grabs the widget, so the painter is no longer at work on
      // the picture when it is shown.
      m.PPP.EndDrawing();
      add(m, QStringLiteral("MorphScreenClass 607 x 130"));
    }

    const QByteArray out = qgetenv("VEZ3_CONTACT_SHEET");
    // Saved before the blank check, so a failing run still leaves a sheet to look at. A file that
    // cannot be written fails the test as well.
    if (!out.isEmpty()) QVERIFY(sheet.image().save(QString::fromLocal8Bit(out)));
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
  }

private:
  // Smaller than the button that shows it, so the area around the picture stays visible.
  static QImage SamplePicture() {
    QImage pic(36, 36, QImage::Format_RGB32);
    pic.fill(QColor(0x2D, 0x5E, 0x86));
    return pic;
  }
};

// Pictures, fonts and widgets all need the application object, so it must exist before the test
// runs.
int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  ControlsSheetTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "ControlsSheet_test.moc"
