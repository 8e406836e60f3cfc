// The files the generator writes into the resource folder: every picture at the
// size its drawing code needs, the picture blob, the initial program and the
// factory store.
#include "core/params/Catalogue.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtTest>
#include <cmath>

using namespace vez3;

namespace {

QString Folder() { return qEnvironmentVariable("VEZ3_RESOURCE_DIR") + QLatin1Char('/'); }

QByteArray ReadAll(const QString &name) {
  QFile f(Folder() + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Checks a 4096-byte program image against the catalogue: every byte with a
// definition lies in Min..Max, the four 16-bit values joined from their bytes.
QString OutOfRange(const QByteArray &image) {
  if (Zaz_2_Module::ParV.empty()) Zaz_2_Module::Load_P12_Parameters();
  const auto byte = [&image](int o) { return static_cast<int>(static_cast<uint8_t>(image[o])); };
  for (int o = 0; o < 4096; ++o) {
    if (o == 6 || o == 7 || o == 8 || o == 53) continue; // high bytes, checked with their low byte
    const ParamDef *def = Zaz_2_Module::Par(o);
    if (!def) return QStringLiteral("no definition at %1").arg(o);
    int v = byte(o);
    if (o >= 3 && o <= 5) v += 256 * byte(o + 3);
    if (o == 52) v += 256 * byte(53);
    if (v < def->Min || v > def->Max)
      return QStringLiteral("offset %1 (%2) holds %3, range %4..%5")
          .arg(o).arg(QString::fromStdString(def->Caption)).arg(v).arg(def->Min).arg(def->Max);
  }
  return {};
}

} // namespace

class ShippedFilesTest : public QObject {
  Q_OBJECT
private slots:
  void everyPictureHasTheSizeItsUsersNeed_data();
  void everyPictureHasTheSizeItsUsersNeed();
  void inventoryIs54PngAnd20Bmp();
  void panelBackgroundTilesWithoutSeams();
  void whiteKeysLeaveTheBlackKeysFree();
  void blobHoldsTheFilmItsMaskAndTheLogo();
  void filmFramesTurnEvenlyFromMinimumToMaximum();
  void zeroMarkLeavesTheCaptionAboveFree();
  void initialProgramIsInRangeAndQuiet();
  void factoryStoreHoldsFourWholeBanksOfValidPrograms();
};

void ShippedFilesTest::everyPictureHasTheSizeItsUsersNeed_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("exact");
  auto row = [](const char *f, int w, int h, bool exact) { QTest::newRow(f) << QString::fromLatin1(f) << w << h << exact; };
  // Fixed by the code that draws them.
  row("Ledvez3_off.png", 21, 19, true);
  row("Ledvez3_on.png", 21, 19, true);
  row("LED_Rect0.png", 20, 12, true);
  row("LED_Rect1.png", 20, 12, true);
  row("LabelBoxL.png", 40, 18, true);
  row("LabelBoxR.png", 14, 18, true);
  row("Arrowleft.png", 28, 31, true);
  row("Arrowright.png", 28, 31, true);
  row("Left_Hor.png", 16, 16, true);
  row("right_Hor.png", 16, 16, true);
  row("Top_Ver.png", 16, 16, true);
  row("Bottom_Ver.png", 16, 16, true);
  row("Thumb_Hor.bmp", 42, 16, true);
  row("Thumb_Ver.bmp", 16, 42, true);
  row("EnvNew.png", 216, 71, true);
  row("EnvBkNew.png", 200, 58, true);
  row("m_wood_L.bmp", 22, 740, true);
  row("m_wood_R.bmp", 22, 740, true);
  row("Scroll_Slv_HL.png", 36, 18, true);
  row("Scroll_Slv_HR.png", 36, 18, true);
  row("Scroll_Slv_VT.png", 36, 18, true);
  row("Scroll_Slv_VB.png", 36, 18, true);
  row("lockBut.png", 24, 12, true);
  row("key_Su.bmp", 11, 63, true);
  row("key_Sd.bmp", 11, 63, true);
  row("LED_Ch0.bmp", 20, 12, true);
  row("LED_Ch1.bmp", 20, 12, true);
  row("SeqKeyImg.bmp", 27, 120, true);
  for (const char *k : {"key_Cu.png", "key_Cd.png", "key_Du.png", "key_Dd.png", "key_Eu.png", "key_Ed.png",
                        "key_Fu.png", "key_Fd.png", "key_Gu.png", "key_Gd.png", "key_Au.png", "key_Ad.png",
                        "key_Bu.png", "key_Bd.png"})
    row(k, 18, 96, true);
  for (const char *o : {"octindi_1.png", "octindi_2.png", "octindi_3.png", "octindi_4.png", "octindi_5.png"})
    row(o, 82, 76, true); // the rotary selector's control size
  // At least as large as the regions read from them.
  row("vez3_splash.png", 512, 422, false);
  row("LabelVez2.bmp", 239, 18, false);
  row("ParGBack.bmp", 960, 630, false);
  row("ButtSlvL.png", 200, 15, false);
  row("ButtSlvR.png", 10, 15, true);
  row("ButtSlvL18.png", 200, 18, false);
  row("ButtSlvR18.png", 10, 18, true);
  row("msButtSlvL.png", 198, 16, false);
  row("msButtSlvR.png", 10, 16, true);
  row("msButtSlvL18.png", 198, 18, false);
  row("msButtSlvR18.png", 10, 18, true);
  row("Plistrow.bmp", 208, 45, false);
  row("MoLCD.bmp", 240, 62, false);
  row("MoLCD_sm.bmp", 240, 22, false);
  row("indi_p3_blank.bmp", 86, 80, false);
  row("indi_p3_zero.bmp", 86, 80, false);
  row("indi_p3_shapes.bmp", 86, 80, false);
  row("cutoffwheel.bmp", 94, 90, false);
  row("morphpic.png", 607, 170, false);
  row("SendPh_up.png", 10, 10, false);
  row("SliderVBlue.bmp", 18, 90, false);
  row("ThumbBlue.bmp", 6, 6, false);
  row("IledR0.png", 8, 8, false);
  row("Scroll_Slv_H.png", 8, 8, false);
  row("Scroll_Slv_V.png", 8, 8, false);
}

void ShippedFilesTest::everyPictureHasTheSizeItsUsersNeed() {
  QFETCH(QString, file);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, exact);
  QImage img(Folder() + file);
  QVERIFY2(!img.isNull(), qPrintable(file));
  if (exact) {
    QCOMPARE(img.size(), QSize(width, height));
  } else {
    QVERIFY2(img.width() >= width && img.height() >= height, qPrintable(file));
  }
  // Limits of the places that draw them whole.
  if (file == QLatin1String("SendPh_up.png")) QVERIFY(img.width() <= 51 && img.height() <= 18);
  if (file.startsWith(QLatin1String("indi_p3_"))) QVERIFY(img.height() <= 80);
  // The high-resolution variant is exactly twice the size.
  const int dot = file.lastIndexOf(QLatin1Char('.'));
  QImage twice(Folder() + file.left(dot) + QStringLiteral("@2x") + file.mid(dot));
  QCOMPARE(twice.size(), img.size() * 2);
  // BMP pictures stay opaque.
  if (file.endsWith(QLatin1String(".bmp"))) {
    QCOMPARE(QImageReader(Folder() + file).format(), QByteArray("bmp"));
    QVERIFY(!img.hasAlphaChannel());
  }
}

void ShippedFilesTest::inventoryIs54PngAnd20Bmp() {
  int count = 0;
  const auto *table = ShippedPictures::Table(&count);
  QCOMPARE(count, 74);
  int png = 0, bmp = 0;
  for (int i = 0; i < count; ++i) {
    const QString f = QString::fromLatin1(table[i].fileName);
    QVERIFY2(QFile::exists(Folder() + f), qPrintable(f));
    (f.endsWith(QLatin1String(".png")) ? png : bmp)++;
  }
  QCOMPARE(png, 54);
  QCOMPARE(bmp, 20);
}

void ShippedFilesTest::panelBackgroundTilesWithoutSeams() {
  // The global panel repeats the top-left 100 x 100; windows repeat the whole
  // picture every 960 x 630. Both coverings must give the same seamless surface.
  const QImage pic = QImage(Folder() + QStringLiteral("ParGBack.bmp")).convertToFormat(QImage::Format_RGB32);
  QImage byTile(1920, 1260, QImage::Format_RGB32), byWhole(1920, 1260, QImage::Format_RGB32);
  {
    QPainter g(&byTile);
    for (int x = 0; x < 1920; x += 100)
      for (int y = 0; y < 1260; y += 100) g.drawImage(QPoint(x, y), pic, QRect(0, 0, 100, 100));
    QPainter h(&byWhole);
    for (int x = 0; x < 1920; x += 960)
      for (int y = 0; y < 1260; y += 630) h.drawImage(x, y, pic, 0, 0, 960, 630);
  }
  QCOMPARE(byTile, byWhole);
}

void ShippedFilesTest::whiteKeysLeaveTheBlackKeysFree() {
  // Black keys lie at 11, 32, 65, 84 and 104 of the octave, 11 wide and 63 high;
  // a white key is drawn after the black key on its left.
  const struct { const char *file; int x0; } keys[] = {{"key_Cu.png", 0}, {"key_Du.png", 18}, {"key_Eu.png", 36},
                                                      {"key_Fu.png", 54}, {"key_Gu.png", 72}, {"key_Au.png", 90},
                                                      {"key_Bu.png", 108}, {"key_Dd.png", 18}};
  const int blacks[] = {11, 32, 65, 84, 104};
  for (const auto &k : keys) {
    const QImage img = QImage(Folder() + QLatin1String(k.file)).convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 18; ++x) {
      const int abs = k.x0 + x;
      bool underBlack = false;
      for (int b : blacks) underBlack |= abs >= b && abs < b + 11;
      if (underBlack) QVERIFY2(qAlpha(img.pixel(x, 30)) == 0, k.file);
      QVERIFY2(qAlpha(img.pixel(x, 80)) == 255, k.file);
    }
  }
}

void ShippedFilesTest::blobHoldsTheFilmItsMaskAndTheLogo() {
  const QByteArray blob = ReadAll(QStringLiteral("basicrez.dat"));
  QCOMPARE(blob.size(), 1420429);
  using namespace BasicRez;
  const QImage film = QImage::fromData(blob.mid(kFilmOffset, kFilmLength));
  const QImage mask = QImage::fromData(blob.mid(kMaskOffset, kMaskLength));
  const QImage logo = QImage::fromData(blob.mid(kLogoOffset, kLogoLength));
  QVERIFY(film.width() >= kFrames * kFrameSize && film.height() >= kFrameSize);
  QCOMPARE(mask.size(), film.size());
  QVERIFY(!logo.isNull() && logo.width() <= 300 && logo.height() <= 46);
  // The logo shows somewhere and leaves the rest clear.
  int dark = 0;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) dark += qGray(logo.pixel(x, y)) < 128;
  QVERIFY(dark > 500 && dark < logo.width() * logo.height() / 2);
}

void ShippedFilesTest::filmFramesTurnEvenlyFromMinimumToMaximum() {
  Load_Knob_PH(ReadAll(QStringLiteral("basicrez.dat")).toStdString());
  const QImage &film = Additions_Module::KnobFilmImage;
  QCOMPARE(film.size(), QSize(3080, 56));
  QVERIFY(film.hasAlphaChannel());
  // Outside the knob is transparent, its middle opaque.
  QCOMPARE(qAlpha(film.pixel(1, 54)), 0);
  QCOMPARE(qAlpha(film.pixel(28, 20)), 255);
  // The pointer is the white stroke on the cap: its direction from the centre
  // goes from -135 degrees at frame 0 to +135 at frame 54, 5 degrees a frame.
  for (int k = 0; k < 55; ++k) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 4; y < 37; ++y)
      for (int x = 11; x < 45; ++x) {
        const QRgb c = film.pixel(56 * k + x, y);
        const double dx = x + 0.5 - 28, dy = y + 0.5 - 20;
        if (qAlpha(c) == 255 && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200 && dx * dx + dy * dy < 13.5 * 13.5) {
          sx += dx;
          sy += dy;
          ++n;
        }
      }
    QVERIFY2(n > 8, qPrintable(QStringLiteral("frame %1 has no pointer").arg(k)));
    const double angle = std::atan2(sx, -sy) * 180.0 / M_PI;
    QVERIFY2(std::abs(angle - (-135.0 + 5.0 * k)) < 3.0,
             qPrintable(QStringLiteral("frame %1 points at %2").arg(k).arg(angle)));
  }
}

// The pitch knobs' zero-mark picture starts 22 pixels above the knob, under the
// caption of the knob above: its top rows are the same plain ground as the
// blank indicator's.
void ShippedFilesTest::zeroMarkLeavesTheCaptionAboveFree() {
  const QImage zero = QImage(Folder() + QStringLiteral("indi_p3_zero.bmp")).convertToFormat(QImage::Format_RGB32);
  const QImage blank = QImage(Folder() + QStringLiteral("indi_p3_blank.bmp")).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(zero.size(), blank.size());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < zero.width(); ++x)
      QVERIFY2(zero.pixel(x, y) == blank.pixel(x, y), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

void ShippedFilesTest::initialProgramIsInRangeAndQuiet() {
  const QByteArray image = ReadAll(QStringLiteral("Basic Program.vez3p"));
  QCOMPARE(image.size(), 4096);
  const QString bad = OutOfRange(image);
  QVERIFY2(bad.isEmpty(), qPrintable(bad));
  QCOMPARE(image.mid(321, 20), QByteArray("Basic Program       "));
  QCOMPARE(int(image[347]), 0); // arpeggiator off
  QCOMPARE(int(image[357]), 0); // sequencer off
  QCOMPARE(image.mid(431, 4), QByteArray("\x01\x00\x00\x00", 4)); // scene A is the one active scene
}

void ShippedFilesTest::factoryStoreHoldsFourWholeBanksOfValidPrograms() {
  const QByteArray store = ReadAll(QStringLiteral("VEZ_3_factory.dat"));
  QCOMPARE(store.size(), 2097178);
  QVERIFY(store.startsWith("Vez 3   Data>"));
  QVERIFY(store.endsWith("<Vez 3   Data"));
  const QByteArray data = store.mid(13, store.size() - 26);
  QCOMPARE(data.size(), 4 * 128 * 4096);
  QSet<QByteArray> names;
  for (int i = 0; i < 512; ++i) {
    const QByteArray program = data.mid(i * 4096, 4096);
    const QString bad = OutOfRange(program);
    QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("program %1: %2").arg(i).arg(bad)));
    // Our own programs say so by name, so nobody takes them for the synthesizer's sounds.
    QVERIFY(program.mid(321, 20).startsWith("Init "));
    QCOMPARE(program.mid(431, 4), QByteArray("\x01\x00\x00\x00", 4));
    names.insert(program.mid(321, 20));
  }
  QCOMPARE(names.size(), 512);
}

QTEST_MAIN(ShippedFilesTest)
#include "ShippedFiles_test.moc"
