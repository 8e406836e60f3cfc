// The accessors of the shipped resources, the knob film cut from the blob, the
// list-cell colours and the double-click test.
#include "core/app/DoubleClick.h"
#include "core/app/ListCellColours.h"
#include "core/app/ShippedData.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "platform/os/PixelFiles.h"
#include "platform/toolkit/PictureFiles.h"
#include "ui/app/App.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <sys/stat.h>
#include <sys/time.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vez3;

namespace {
// Writes the bytes as a new file, replacing one of the same name. The file closes when f goes out
// of scope, so a caller can read it back at once. QVERIFY returns only from this helper: a failed
// open marks the test failed, but the caller runs on.
void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// An empty name gives the folder itself with its trailing slash, which
// decodedCopiesHoldTheShippedPicturesPixels() uses as a prefix.
QString Shipped(const char *name) { return qEnvironmentVariable("VEZ3_RESOURCE_DIR") + QLatin1Char('/') + QLatin1String(name); }
} // namespace

// Most functions here follow one pattern: point the accessors at a folder, call them, change the
// folder, then call again to see what is held and what is read anew. Pictures and data files are
// held separately and differ on a miss: a missing picture is looked for again, a missing data file
// stays empty until ShippedData::ResetAll(). Because this state is shared by the whole process,
// cleanup() puts it back between functions.
class ResourceAccessorsTest : public QObject {
  Q_OBJECT
private slots:
  // Stays first: Qt Test runs the slots in declaration order, and this one needs the film and logo
  // still null, before another function has called Load_Knob_PH().
  void logoMaskIsEmptyBeforeTheFilmIsCut();
  void pictureIsLoadedOnceAndSharedWithEveryCaller();
  void missingPictureIsAskedForAgain();
  void accessorsReadTheirOwnFileNames();
  void dataFileMissingAtFirstCallStaysEmpty();
  void dataFileBytesComeBackUnchanged();
  void cursorResourceHasNoCursor();
  void knobFilmFromABadBlobIsAnError_data();
  void knobFilmFromABadBlobIsAnError();
  void aMissingOrShortBlobIsNamedWithItsFolderAtStartUp();
  void decodedCopiesHoldTheShippedPicturesPixels();
  void aDecodedCopyCountsOnlyWhileWholeAndItsSourceUnchanged_data();
  void aDecodedCopyCountsOnlyWhileWholeAndItsSourceUnchanged();
  void doubleClick_data();
  void doubleClick();
  void thirdQuickClickStartsANewPair();
  void listCellTextColours_data();
  void listCellTextColours();
  void cellBackgroundOnlyInLightMode();
  void cleanup();
};

// Qt Test calls this after each function and each data row, also when a check has failed and
// returned early. Without it the next test would meet held pictures and a folder that
// QTemporaryDir has already deleted.
void ResourceAccessorsTest::cleanup() {
  SetResourceFolder(QString());
  ShippedPictures::ResetAll();
  ShippedData::ResetAll();
}

void ResourceAccessorsTest::logoMaskIsEmptyBeforeTheFilmIsCut() {
  QVERIFY(appMode_Module::VEZ3_Logo_mask.isNull());
  QVERIFY(Additions_Module::KnobFilmImage.isNull());
  // Load_Knob_PH() without an argument takes the blob from the data files, which are empty until
  // they have a folder, so this call has to come first.
  ShippedPictures::PointDataFilesAtResourceFolder();
  Load_Knob_PH();
  // 55 frames of 56 x 56 side by side: 55 * 56 = 3080.
  QCOMPARE(Additions_Module::KnobFilmImage.size(), QSize(3080, 56));
  QVERIFY(!appMode_Module::VEZ3_Logo_mask.isNull());
}

void ResourceAccessorsTest::pictureIsLoadedOnceAndSharedWithEveryCaller() {
  const QImage &a = _x_ParGBack::ParGBack();
  const QImage &b = _x_ParGBack::ParGBack();
  // Needed before the comparisons: a null picture is not held, so sameness would prove nothing
  // about loading once.
  QVERIFY(!a.isNull());
  // The addresses show one shared object, the cache keys that its pixels were not loaded again
  // between the calls.
  QCOMPARE(&a, &b);
  QCOMPARE(a.cacheKey(), b.cacheKey());
}

void ResourceAccessorsTest::missingPictureIsAskedForAgain() {
  QTemporaryDir dir;
  SetResourceFolder(dir.path() + QLatin1Char('/'));
  // The miss must not be remembered, or the copy made next would never be seen.
  QVERIFY(_x_lockBut::lockBut().isNull());
  QVERIFY(QFile::copy(Shipped("lockBut.png"), dir.filePath(QStringLiteral("lockBut.png"))));
  QCOMPARE(_x_lockBut::lockBut().size(), QSize(24, 12));
  // Once held, it stays even when the file goes.
  QVERIFY(QFile::remove(dir.filePath(QStringLiteral("lockBut.png"))));
  QCOMPARE(_x_lockBut::lockBut().size(), QSize(24, 12));
}

void ResourceAccessorsTest::accessorsReadTheirOwnFileNames() {
  QCOMPARE(_x_appSplash::appSplash().size(), QImage(Shipped("vez3_splash.png")).size());
  // A null QImage has cache key 0, so this only asks that the picture was loaded.
  QCOMPARE(_x_IledR01::IledR01().cacheKey() != 0, true);
  // The accessor's name carries a digit more than its file: IledR01 reads IledR0.png. Equal cache
  // keys show that both ways lead to the same held picture, not to two loads of it.
  QCOMPARE(ShippedPictures::ByFileName(QStringLiteral("IledR0.png"))->Get().cacheKey(), _x_IledR01::IledR01().cacheKey());
  QCOMPARE(ShippedPictures::ByFileName(QStringLiteral("IledR2.png"))->Get().cacheKey(), _x_IledR21::IledR21().cacheKey());
  QCOMPARE(_x_key_Sd::key_Sd().size(), QSize(11, 63));
  ShippedPictures::PointDataFilesAtResourceFolder();
  // 4 banks of 128 programs of 4096 bytes are 2097152, and a 13-byte mark at each end makes
  // 2097178.
  QCOMPARE(_x_VEZ_3_factory::VEZ_3_factory().size(), std::size_t(2097178));
  QCOMPARE(_x_basicrez::basicrez().size(), std::size_t(1420429));
}

void ResourceAccessorsTest::dataFileMissingAtFirstCallStaysEmpty() {
  QTemporaryDir dir;
  ShippedData::SetResourceFolder(dir.path().toStdString());
  // This first call fixes the result: the empty string is held, so the file written next is not
  // read.
  QVERIFY(_x_basicrez::basicrez().empty());
  WriteFile(dir.filePath(QStringLiteral("basicrez.dat")), QByteArray("late"));
  QVERIFY(_x_basicrez::basicrez().empty());
  // No folder at all: empty too.
  ShippedData::ResetAll();
  QVERIFY(_x_VEZ_3_factory::VEZ_3_factory().empty());
}

void ResourceAccessorsTest::dataFileBytesComeBackUnchanged() {
  QTemporaryDir dir;
  QByteArray bytes;
  // Runs through all 256 byte values twice, as i = 256 gives 0 again. With the three bytes
  // appended below the file has 515, and it ends in a lone CR that a text-mode read could alter.
  for (int i = 0; i < 512; ++i) bytes.append(static_cast<char>(i & 0xFF)); // zeros, CR, LF, bytes above 127
  bytes.append("\r\n\r");
  WriteFile(dir.filePath(QStringLiteral("VEZ_3_factory.dat")), bytes);
  ShippedData::SetResourceFolder(dir.path().toStdString());
  const std::string &first = _x_VEZ_3_factory::VEZ_3_factory();
  // Built with an explicit length, because the very first byte is zero and a C string would end
  // there.
  QCOMPARE(QByteArray(first.data(), static_cast<qsizetype>(first.size())), bytes);
  QCOMPARE(&first, &_x_VEZ_3_factory::VEZ_3_factory());
}

void ResourceAccessorsTest::cursorResourceHasNoCursor() {
  QVERIFY(MousePointer_Cross() == nullptr);
  // Asked twice so that a first call which stored something would show.
  QVERIFY(MousePointer_Cross() == nullptr);
}

void ResourceAccessorsTest::knobFilmFromABadBlobIsAnError_data() {
  QTest::addColumn<QByteArray>("blob");
  QFile f(Shipped("basicrez.dat"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  QTest::newRow("empty") << QByteArray();
  // Keeps only the first 100 bytes of the logo's range.
  QTest::newRow("cut before the logo") << good.left(BasicRez::kLogoOffset + 100);
  QByteArray broken = good;
  // Puts 64 bytes in place of 64, so the blob keeps its size and every offset. Only decoding the
  // mask can fail, not a check of the length.
  broken.replace(BasicRez::kMaskOffset, 64, QByteArray(64, 'x'));
  QTest::newRow("mask not a picture") << broken;
}

void ResourceAccessorsTest::knobFilmFromABadBlobIsAnError() {
  QFETCH(QByteArray, blob);
  // This overload takes the blob itself, so no folder is needed. The exception reaches the caller
  // here; at start-up it arrives at the exception reporter instead, as the next test shows.
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, Load_Knob_PH(blob.toStdString()));
}

// The start-up step that cuts the knob film tells which file it wanted and
// where it looked: missing, then cut short.
void ResourceAccessorsTest::aMissingOrShortBlobIsNamedWithItsFolderAtStartUp() {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  SetResourceFolder(folder);
  QStringList errors;
  Application::SetExceptionReporter([&errors](const std::string &what) { errors << QString::fromStdString(what); });
  ShippedPictures::PointDataFilesAtResourceFolder();
  App::StartMeUp();
  // Comparing the whole list also proves that exactly one error was reported.
  QCOMPARE(errors, QStringList{"The picture file \"basicrez.dat\" was not found in \"" + folder +
                               "\". The knobs and the logo cannot be drawn."});

  QFile f(Shipped("basicrez.dat"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Enough to be found but holding only 100 bytes of the film, so the second message differs from
  // the first.
  WriteFile(dir.filePath(QStringLiteral("basicrez.dat")), f.read(BasicRez::kFilmOffset + 100));
  // The first start left basicrez.dat held as empty. Without this reset the second start would not
  // read the new file.
  ShippedData::ResetAll();
  errors.clear();
  ShippedPictures::PointDataFilesAtResourceFolder();
  App::StartMeUp();
  // Taken off before the comparison, which returns at once on failure and would leave a reporter
  // that refers to a destroyed list.
  Application::SetExceptionReporter(nullptr);
  QCOMPARE(errors, QStringList{"The picture file \"" + folder + "basicrez.dat\" is too short for the knob film."});
}

// The generator keeps every shipped picture and the blob's film and logo
// decoded; what a start maps is what decoding the files gives.
void ResourceAccessorsTest::decodedCopiesHoldTheShippedPicturesPixels() {
  const QString folder = Shipped("");
  int count = 0;
  const auto *table = ShippedPictures::Table(&count);
  for (int i = 0; i < count; ++i) {
    const QString name = QString::fromLatin1(table[i].fileName);
    const QImage mapped = DecodedPicture(folder, name, folder + name);
    // Checked first, since two null images would compare equal.
    QVERIFY2(!mapped.isNull(), qPrintable(name));
    QCOMPARE(mapped, QImage(folder + name));
  }
  ShippedPictures::PointDataFilesAtResourceFolder();
  Load_Knob_PH();
  // These copies share the pixels and keep them when the next Load_Knob_PH() replaces the globals.
  const QImage film = Additions_Module::KnobFilmImage, logo = appMode_Module::VEZ3_Logo_mask;
  QCOMPARE(film, DecodedPicture(folder, QLatin1String(BasicRez::kDecodedFilm), folder + "basicrez.dat"));
  QFile blob(Shipped("basicrez.dat"));
  QVERIFY(blob.open(QIODevice::ReadOnly));
  // Given only the bytes, this call has no folder to find a decoded copy in, so the film and logo
  // come from decoding the blob.
  Load_Knob_PH(blob.readAll().toStdString());
  QCOMPARE(film, Additions_Module::KnobFilmImage);
  QCOMPARE(logo, appMode_Module::VEZ3_Logo_mask);
}

void ResourceAccessorsTest::aDecodedCopyCountsOnlyWhileWholeAndItsSourceUnchanged_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<bool>("mapped");
  QTest::newRow("as written") << "none" << true;
  QTest::newRow("source touched since") << "touch" << false;
  QTest::newRow("source replaced by a larger file") << "grow" << false;
  QTest::newRow("source gone") << "remove" << false;
  QTest::newRow("copy cut short") << "cut" << false;
  QTest::newRow("copy of another kind") << "foreign" << false;
}

// The order matters: the decoded copy is written while the source is whole, and only then is one
// of the two damaged. Each branch closes its file before DecodedPicture() looks at it.
void ResourceAccessorsTest::aDecodedCopyCountsOnlyWhileWholeAndItsSourceUnchanged() {
  QFETCH(QString, damage);
  QFETCH(bool, mapped);
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/'), source = folder + "lockBut.png";
  const QString copy = QString::fromStdString(PixelFiles::PathFor(folder.toStdString(), "lockBut.png"));
  QVERIFY(QFile::copy(Shipped("lockBut.png"), source));
  const QImage decoded(source);
  QVERIFY(WriteDecodedPicture(folder, "lockBut.png", source, decoded));
  if (damage == "touch") {
    // Access and modification time, both in 2033. The size and the bytes stay the same, so the
    // time alone has to give the change away.
    const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
    QCOMPARE(utimes(source.toLocal8Bit().constData(), later), 0);
  } else if (damage == "grow") {
    QFile f(source);
    QVERIFY(f.open(QIODevice::Append));
    f.write("x");
  } else if (damage == "remove") {
    QVERIFY(QFile::remove(source));
  } else if (damage == "cut") {
    QVERIFY(QFile::resize(copy, QFileInfo(copy).size() - 1));
  } else if (damage == "foreign") {
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // ReadWrite does not truncate: the copy keeps its length and only its first 8 bytes change.
    // The length is passed because the text contains zeros.
    f.write("PNG\0\0\0\0\0", 8);
  }
  const QImage got = DecodedPicture(folder, "lockBut.png", source);
  QCOMPARE(!got.isNull(), mapped);
  // The picture the editor loads is the file's own whichever way it came.
  SetResourceFolder(folder);
  // A copy that no longer counts falls back to decoding the source. With the source gone the
  // result is null, although the decoded copy is still there.
  QCOMPARE(LoadResourcePicture("lockBut.png"), damage == "remove" ? QImage() : QImage(source));
  if (!mapped) return;
  QCOMPARE(got, decoded);
  // Drawing into a mapped picture draws into a copy of its own.
  QImage drawn = got;
  // Painting detaches drawn from got. Mapping the copy again afterwards shows that the red square
  // did not reach the file.
  QPainter(&drawn).fillRect(0, 0, 4, 4, Qt::red);
  QCOMPARE(DecodedPicture(folder, "lockBut.png", source), decoded);
}

// Both limits are exclusive: fewer than 30 ticks, and fewer than 2 pixels on each axis in either
// direction.
void ResourceAccessorsTest::doubleClick_data() {
  QTest::addColumn<int>("dt");
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("dy");
  QTest::addColumn<bool>("expected");
  QTest::newRow("29 ticks, 1 pixel off") << 29 << 1 << -1 << true;
  QTest::newRow("same place, no time") << 0 << 0 << 0 << true;
  QTest::newRow("30 ticks") << 30 << 0 << 0 << false;
  QTest::newRow("2 pixels in x") << 5 << 2 << 0 << false;
  QTest::newRow("2 pixels in y") << 5 << 0 << -2 << false;
}

void ResourceAccessorsTest::doubleClick() {
  QFETCH(int, dt);
  QFETCH(int, dx);
  QFETCH(int, dy);
  QFETCH(bool, expected);
  std::int64_t now = 100000;
  // The clock is passed in and reads now by reference, so the test moves time without waiting. In
  // the first row the second click falls at 100029 on (51, 59).
  DoubleClickMemory app([&now] { return now; });
  QVERIFY(!app.is_DoubleClick(50, 60));
  now += dt;
  QCOMPARE(app.is_DoubleClick(50 + dx, 60 + dy), expected);
}

void ResourceAccessorsTest::thirdQuickClickStartsANewPair() {
  std::int64_t now = 5000;
  DoubleClickMemory app([&now] { return now; });
  // The first click after start is not a double click, even at (0, 0).
  QVERIFY(!app.is_DoubleClick(0, 0));
  now += 5;
  QVERIFY(app.is_DoubleClick(0, 0));
  // A recognised pair wipes the memory. The third click at tick 5010 is then 100 pixels and 5010
  // ticks away from what is remembered, so it counts as a first click, and the fourth pairs with
  // it.
  QCOMPARE(app.DB_X, -100);
  QCOMPARE(app.m_Ticks, std::int64_t(0));
  now += 5;
  QVERIFY(!app.is_DoubleClick(0, 0));
  now += 5;
  QVERIFY(app.is_DoubleClick(0, 0));
}

// In dark mode the selection makes no difference to column 0; in light mode a selected row gets 0.
// The two lists differ only in column 0 of an unselected light row.
void ResourceAccessorsTest::listCellTextColours_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<uint>("kid");
  QTest::addColumn<uint>("top");
  // Passed in as the current colour; getting it back means the function leaves that cell alone.
  // The colours are unsigned because Qt Test requires the type of the column.
  const uint kept = 0x123456; // what the list box set
  // Row 2 is the selected row in every case.
  QTest::newRow("dark col 0") << true << 1 << 0 << 0xB58B0Fu << 0xB58B0Fu;
  QTest::newRow("dark col 3") << true << 1 << 3 << 0x6098D7u << 0x6098D7u;
  QTest::newRow("dark selected col 0") << true << 2 << 0 << 0xB58B0Fu << 0xB58B0Fu;
  QTest::newRow("dark col 1 kept") << true << 1 << 1 << kept << kept;
  QTest::newRow("dark col 4 kept") << true << 2 << 4 << kept << kept;
  QTest::newRow("light selected col 0") << false << 2 << 0 << 0u << 0u;
  QTest::newRow("light selected col 5") << false << 2 << 5 << 0u << 0u;
  QTest::newRow("light col 0") << false << 1 << 0 << 0x8BBEF1u << 0xFCD381u;
  QTest::newRow("light col 1") << false << 1 << 1 << 0xFFFFFFu << 0xFFFFFFu;
  QTest::newRow("light col 2") << false << 1 << 2 << 0x6098D7u << 0x6098D7u;
  QTest::newRow("light col 3 kept") << false << 1 << 3 << kept << kept;
  QTest::newRow("light col 4 kept") << false << 1 << 4 << kept << kept;
}

void ResourceAccessorsTest::listCellTextColours() {
  QFETCH(bool, dark);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(uint, kid);
  QFETCH(uint, top);
  QCOMPARE(uint(Additions_Module::Kid_CellTextColour(dark, row, 2, column, 0x123456)), kid);
  QCOMPARE(uint(Additions_Module::Top_CellTextColour(dark, row, 2, column, 0x123456)), top);
}

void ResourceAccessorsTest::cellBackgroundOnlyInLightMode() {
  // The 0 is a colour to set, not a missing value; dark mode returns an empty optional instead.
  QCOMPARE(Additions_Module::Lib_CellBackColour(false), std::optional<std::uint32_t>(0));
  QVERIFY(!Additions_Module::Lib_CellBackColour(true).has_value());
  QCOMPARE(ModelSelect::back_edit_color(), std::uint32_t(0x0A0A0A));
}

QTEST_MAIN(ResourceAccessorsTest)
#include "ResourceAccessors_test.moc"
