// How parameter objects draw each control kind into their own picture.
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/SkinPictures.h"
#include "ui/params/QvmVirCont.h"

#include <QDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace vez3;
using namespace vez3::ui;

namespace {

const QRgb kGroupBack = qRgb(50, 60, 70);

// A film whose frame k is one flat colour, so a pixel tells which frame was drawn.
QRgb FrameColour(int k) { return qRgb(4 * k, 200, 100); }
QImage TestFilm() {
  QImage film(56 * 55, 56, QImage::Format_ARGB32_Premultiplied);
  for (int k = 0; k < 55; ++k)
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 56; ++x) film.setPixel(56 * k + x, y, FrameColour(k));
  return film;
}

QImage Res(const char *name) { return SkinPictures::Get(QString::fromLatin1(name)); }

std::unique_ptr<QvmVirCont> Make(int offset, int group, int kind, int min, int max, int value,
                                 int width, int height, const char *caption = "CAP") {
  auto c = std::make_unique<QvmVirCont>();
  c->InitializeMe(offset, group, caption, 0, 16, width, height, min, max, kind, 0, offset);
  c->setValue(value, false);
  return c;
}

bool Bright(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }
// The lowest row holding caption-white pixels, -1 for none.
int LowestBrightRow(const QImage &img, int fromRow = 0) {
  for (int y = img.height() - 1; y >= fromRow; --y)
    for (int x = 0; x < img.width(); ++x)
      if (Bright(img.pixel(x, y))) return y;
  return -1;
}
// Text drawn on a baseline ends on the pixel row above it.
int TextLine(int baseline) { return baseline - 1; }
bool RowsBright(const QImage &img, int from, int to) {
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (Bright(img.pixel(x, y))) return true;
  return false;
}
QImage Region(const QImage &img, int x, int y, int w, int h) { return img.copy(x, y, w, h); }

} // namespace

class QvmVirContTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    Declaration_Module::Reset();
    SkinPictures::Clear();
    SetResourceFolder(QString());
    ParamPictures::SetGroupPictures([](int) {
      QImage back(960, 630, QImage::Format_ARGB32_Premultiplied);
      back.fill(kGroupBack);
      return back;
    });
    ParamPictures::SetKnobFilm([] { return TestFilm(); });
  }
  void cleanup() {
    ParamPictures::SetGroupPictures({});
    ParamPictures::SetKnobFilm({});
    SetResourceFolder(QString());
    SkinPictures::Clear();
  }

  void ledsLightAtTheirValues() {
    const QImage on = Res("Ledvez3_on.png"), off = Res("Ledvez3_off.png");
    QVERIFY(!on.isNull() && !off.isNull());
    QCOMPARE(qAlpha(on.pixel(10, 9)), 255);
    QCOMPARE(qAlpha(off.pixel(10, 9)), 255);
    QVERIFY(on.pixel(10, 9) != off.pixel(10, 9));
    const QRgb well = qRgb(10, 10, 10);

    struct Case { int kind, max, value; QRgb centre; };
    const Case cases[] = {
        {CntKind::LedH, 1, 0, off.pixel(10, 9)}, {CntKind::LedH, 1, 1, on.pixel(10, 9)},
        {CntKind::LedH, 3, 3, on.pixel(10, 9)},  {CntKind::LedH, 3, 2, on.pixel(10, 9)},
        {CntKind::LedH, 3, 1, well},
    };
    for (const Case &c : cases) {
      auto led = Make(1, 5, c.kind, 0, c.max, c.value, 100, 24);
      QCOMPARE(led->ImageX.pixel(10, 10), c.centre); // the picture sits at (0, 1)
      QCOMPARE(led->ImageX.pixel(22, 21), well);     // the well reaches (22, 21)
      QCOMPARE(led->ImageX.pixel(23, 10), kGroupBack);
    }

    // The LED with its caption below stands centred in the control.
    auto v = Make(1, 5, CntKind::LedV, 0, 3, 3, 60, 40);
    QCOMPARE(v->ImageX.pixel(19 + 10, 9), well); // x0 = 19
    v->setValue(1, false);
    QCOMPARE(v->ImageX.pixel(19 + 10, 9), on.pixel(10, 9));
    QCOMPARE(LowestBrightRow(v->ImageX), TextLine(36)); // caption on Height - 4

    // Without a caption the LED still shows; no caption text beside it.
    auto bare = Make(1, 5, CntKind::LedH, 0, 1, 1, 100, 24);
    QVERIFY(RowsBright(bare->ImageX.copy(30, 0, 70, 24), 0, 23));
    bare->NoCap = true;
    bare->setValue(1, false);
    QVERIFY(!RowsBright(bare->ImageX.copy(30, 0, 70, 24), 0, 23));
  }

  void knobFrameAndTextPositions() {
    auto k = Make(10, 5, CntKind::Knob, 0, 127, 127, 80, 80);
    QCOMPARE(k->ImageX.pixel(15, 0), FrameColour(54));
    QCOMPARE(k->ImageX.pixel(70, 55), FrameColour(54));
    QCOMPARE(k->ImageX.pixel(14, 0), kGroupBack);
    QCOMPARE(k->ImageX.pixel(71, 0), kGroupBack);
    k->setValue(64, false);
    QCOMPARE(k->ImageX.pixel(15, 0), FrameColour(27));

    auto narrow = Make(10, 5, CntKind::Knob, 0, 127, 0, 50, 80);
    QCOMPARE(narrow->ImageX.pixel(0, 0), FrameColour(0));

    // Value text on 48 and caption on 61; the cutoff knob on 66 and 81.
    ParamPictures::SetKnobFilm({});
    auto plain = Make(10, 5, CntKind::Knob, 0, 127, 64, 80, 80);
    QVERIFY(RowsBright(plain->ImageX, 40, 48));
    QCOMPARE(LowestBrightRow(plain->ImageX), TextLine(61));
    auto cutoff = Make(QvmVirCont::kCutoffOffset, 4, CntKind::Knob, 0, 127, 64, 80, 100);
    QCOMPARE(LowestBrightRow(cutoff->ImageX), TextLine(81));
    QCOMPARE(LowestBrightRow(cutoff->ImageX.copy(0, 0, 80, 70)), TextLine(66));
    QVERIFY(!RowsBright(cutoff->ImageX, 0, 55));
  }

  void rotaryShowsFixedFramesPerPosition() {
    auto r = Make(10, 5, CntKind::Rotary, 0, 9, 2, 82, 90);
    QCOMPARE(r->KnobIndex, 27);
    QCOMPARE(r->ImageX.pixel(18, 26), FrameColour(27));
    QCOMPARE(r->ImageX.pixel(73, 81), FrameColour(27));
    QCOMPARE(r->ImageX.pixel(17, 85), kGroupBack);
    const QImage second = Region(r->ImageX, 0, 0, 82, 26);
    r->setValue(4, false);
    QCOMPARE(r->KnobIndex, 40);
    QVERIFY(Region(r->ImageX, 0, 0, 82, 26) != second); // another position picture
    // A value without a position keeps the last frame and draws no position picture.
    r->setValue(7, false);
    QCOMPARE(r->ImageX.pixel(18, 26), FrameColour(40));
    QCOMPARE(r->ImageX.pixel(5, 5), kGroupBack);
  }

  void switchPairLightsOneButton() {
    auto s = Make(10, 5, CntKind::ABM, 0, 2, 0, 100, 40);
    const QImage none = s->ImageX.copy();
    s->setValue(1, false);
    const QImage left = s->ImageX.copy();
    s->setValue(2, false);
    const QImage right = s->ImageX.copy();
    QVERIFY(Region(left, 20, 0, 20, 11) != Region(none, 20, 0, 20, 11));
    QCOMPARE(Region(left, 64, 0, 20, 11), Region(none, 64, 0, 20, 11));
    QVERIFY(Region(right, 64, 0, 20, 11) != Region(none, 64, 0, 20, 11));
    QCOMPARE(Region(right, 20, 0, 20, 11), Region(none, 20, 0, 20, 11));
    // The button labels stand below on line 28, the caption is not drawn
    // (read on "A + B": the bar of "A  |  B" reaches below the line).
    QCOMPARE(LowestBrightRow(Region(none, 0, 0, 60, 40)), TextLine(28));
    QVERIFY(RowsBright(none, 18, 27));
    // Without a caption the labels go too; the buttons stay.
    s->NoCap = true;
    s->setValue(1, false);
    QVERIFY(!RowsBright(s->ImageX, 12, 39));
    QCOMPARE(Region(s->ImageX, 20, 0, 20, 11), Region(left, 20, 0, 20, 11));
  }

  void valueBoxesCutTheirFrame() {
    const QImage label = Res("LabelVez2.bmp");
    QVERIFY(label.width() >= 239);
    auto box = Make(10, 5, CntKind::Label, 0, 127, 3, 120, 40);
    QCOMPARE(box->ImageX.pixel(116, 1), label.pixel(116, 1));
    QCOMPARE(box->ImageX.pixel(117, 1), label.pixel(236, 1));
    QCOMPARE(box->ImageX.pixel(119, 16), label.pixel(238, 16));
    QCOMPARE(box->ImageX.pixel(5, 30), kGroupBack); // below the box
    QCOMPARE(LowestBrightRow(box->ImageX), TextLine(34));

    // The value text is the light blue of the value boxes (its hue, since the
    // thin glyphs blend with the box), on line 12.
    auto blue = [](const QImage &img, int x0, int x1, int y0, int y1) {
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const QRgb p = img.pixel(x, y);
          const double b = qBlue(p);
          if (b >= 150 && std::abs(qRed(p) / b - 187.0 / 244) < 0.05 &&
              std::abs(qGreen(p) / b - 204.0 / 244) < 0.05)
            return true;
        }
      return false;
    };
    QVERIFY(blue(box->ImageX, 0, 119, 3, 12));
    QVERIFY(!blue(box->ImageX, 0, 119, 12, 39)); // the white caption is not blue

    auto split = Make(10, 5, CntKind::Split, 0, 127, 100, 120, 18);
    QVERIFY(blue(split->ImageX, 0, 39, 4, 13));
    QCOMPARE(split->ImageX.pixel(30, 1), Res("LabelBoxR.png").pixel(4, 1));
  }

  void hiddenControlsShowThePanelBackground() {
    const QImage back = Res("ParGBack.bmp");
    QVERIFY(!back.isNull());
    auto c = std::make_unique<QvmVirCont>();
    c->InitializeMe(10, 5, "CAP", 100, 66, 60, 40, 0, 127, CntKind::Knob, 0, 10);
    c->setValue(0, false);

    QImage host(400, 300, QImage::Format_ARGB32_Premultiplied);
    host.fill(Qt::blue);
    {
      QPainter g(&host);
      c->GetImage(g);
    }
    QCOMPARE(host.pixel(100, 50), kGroupBack);
    QCOMPARE(host.pixel(105, 50), FrameColour(0));
    {
      QPainter g(&host);
      c->setVisible(false, g);
    }
    QCOMPARE(host.pixel(100, 50), back.pixel(100, 50));
    QCOMPARE(host.pixel(159, 89), back.pixel(159, 89));
    QCOMPARE(host.pixel(99, 50), qRgb(0, 0, 255));
    QImage again(400, 300, QImage::Format_ARGB32_Premultiplied);
    again.fill(Qt::blue);
    {
      QPainter g(&again);
      c->GetImage(g);
    }
    QCOMPARE(again.pixel(100, 50), qRgb(0, 0, 255));

    // Sequencer settings hide under their own flat colour.
    auto seq = Make(380, ParGroup::SeqSettings, CntKind::Label, 0, 3, 1, 50, 30);
    QCOMPARE(seq->ImageX.pixel(1, 25), qRgb(20, 22, 24));
    seq->setVisible(false);
    QCOMPARE(seq->ImageX.pixel(10, 5), qRgb(20, 22, 24));
  }

  void missingPicturesDrawWithoutThem() {
    SetResourceFolder(QDir::tempPath() + QStringLiteral("/no-such-vez3-resources"));
    SkinPictures::Clear();
    ParamPictures::SetGroupPictures({});
    ParamPictures::SetKnobFilm({});
    for (int kind : {CntKind::Label, CntKind::LedH, CntKind::LedV, CntKind::Knob, CntKind::Rotary,
                     CntKind::ABM, CntKind::Split, CntKind::Slider, CntKind::Toggle}) {
      auto c = Make(10, 5, kind, 0, 4, 2, 90, 90);
      QCOMPARE(c->ImageX.pixel(89, 0), qRgb(20, 22, 24));
    }
    // Objects without a control or a size paint nothing and keep no picture.
    QvmVirCont none;
    none.Reserved(321, 100, "Name Char 1", 20, 127);
    none.setValue(65, false);
    QVERIFY(none.ImageX.isNull());
  }

  // One panel holding every kind, for looking at (saved when VEZ3_SHOT_DIR is set).
  void panelOfEveryKind() {
    ParamPictures::SetGroupPictures({});
    ParamPictures::SetKnobFilm({}); // the film of the resource blob
    ShippedPictures::PointDataFilesAtResourceFolder();
    Load_Knob_PH();
    Zaz_2_Module::Load_P12_Parameters();
    BuildParObjects();
    QImage panel(560, 250, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::black);
    {
      QPainter g(&panel);
      DrawPicture(g, Res("ParGBack.bmp"), 0, 0, 560, 250, 0, 0, 560, 250);
    }
    std::vector<std::unique_ptr<QvmVirCont>> controls;
    auto add = [&](int offset, int kind, int l, int t, int w, int h, int max, int v, const char *cap) {
      auto c = std::make_unique<QvmVirCont>();
      c->InitializeMe(offset, 5, cap, l, t + 16, w, h, 0, max, kind, 0, offset);
      c->setValue(v, false);
      controls.push_back(std::move(c));
    };
    add(10, CntKind::Knob, 10, 10, 80, 70, 127, 90, "RESONANCE");
    add(11, CntKind::Knob, 95, 10, 80, 70, 127, 0, "DRIVE");
    add(QvmVirCont::kCutoffOffset, CntKind::Knob, 180, 10, 100, 100, 255, 200, "CUTOFF");
    add(12, CntKind::Rotary, 290, 10, 82, 95, 4, 2, "OCTAVE");
    add(13, CntKind::Label, 380, 10, 150, 40, 20, 7, "MODE");
    add(14, CntKind::LedH, 380, 60, 120, 24, 1, 1, "SYNC");
    add(15, CntKind::LedH, 380, 90, 120, 24, 1, 0, "KEY TRACK");
    add(16, CntKind::LedV, 10, 130, 70, 40, 1, 1, "ON");
    add(17, CntKind::ABM, 90, 130, 110, 34, 2, 1, "");
    add(18, CntKind::Split, 210, 130, 120, 18, 127, 64, "AMOUNT");
    auto hidden = std::make_unique<QvmVirCont>();
    hidden->InitializeMe(19, 5, "HIDDEN", 340, 146, 80, 70, 0, 127, CntKind::Knob, 0, 19);
    {
      QPainter g(&panel);
      for (auto &c : controls) c->GetImage(g);
      hidden->setVisible(false, g);
      // The catalogue's own filter knob, drawn through the live objects.
      QvmVirCont *cutoff = ParCont(52);
      QVERIFY(cutoff != nullptr);
      cutoff->setValue(128, false);
      QVERIFY(!cutoff->ImageX.isNull());
    }
    const QString dir = qEnvironmentVariable("VEZ3_SHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(panel.save(dir + QStringLiteral("/parameter-kinds.png")));
    Zaz_2_Module::ResetParObjects();
  }
};

QTEST_MAIN(QvmVirContTest)
#include "QvmVirCont_test.moc"
