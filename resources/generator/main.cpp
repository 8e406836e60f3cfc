// Draws every picture the editor ships and makes its data files, into the folder
// given as the first argument. A second argument names the C++ source file that
// gets the editor's built-in copy of the initial program. The output is the same
// on every run.
#include "Blob.h"
#include "Canvas.h"
#include "Decoded.h"
#include "Pictures.h"
#include "Programs.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <exception>

namespace {
// The initial program as a C++ array, built into the editor for when its file
// is missing or damaged.
QByteArray BuiltInSource(const QByteArray &image) {
  QByteArray out("// Made by vez3-resgen: the built-in copy of the initial program.\n"
                 "#include \"ui/app/BuiltInProgram.h\"\n\n"
                 "namespace vez3::ui {\n"
                 "const unsigned char kBuiltInBasicProgram[kBuiltInBasicProgramSize] = {");
  for (int i = 0; i < image.size(); ++i) {
    if (i % 24 == 0) out.append("\n   ");
    out.append(' ').append(QByteArray::number(static_cast<unsigned char>(image[i]))).append(',');
  }
  out.append("\n};\n} // namespace vez3::ui\n");
  return out;
}

bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
} // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: vez3-resgen OUTPUT_FOLDER [BUILT_IN_PROGRAM.cpp]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "vez3-resgen: cannot create %s\n", argv[1]);
    return 1;
  }
  try {
    resgen::LoadFonts();
    QStringList written;
    for (const auto &pic : resgen::AllPictures()) {
      if (!resgen::WritePicture(dir, pic, written)) {
        std::fprintf(stderr, "vez3-resgen: cannot write %s\n", qPrintable(pic.stem));
        return 1;
      }
    }
    const struct {
      const char *name;
      QByteArray bytes;
    } files[] = {{"basicrez.dat", resgen::MakeBlob()},
                 {"Basic Program.vez3p", resgen::BasicProgramImage()},
                 {"VEZ_3_factory.dat", resgen::FactoryStore()}};
    for (const auto &f : files) {
      if (!WriteBytes(dir + QLatin1Char('/') + QLatin1String(f.name), f.bytes)) {
        std::fprintf(stderr, "vez3-resgen: cannot write %s\n", f.name);
        return 1;
      }
    }
    const int decoded = resgen::WriteDecodedCopies(dir, written);
    if (argc == 3 && !WriteBytes(QString::fromLocal8Bit(argv[2]), BuiltInSource(resgen::BasicProgramImage()))) {
      std::fprintf(stderr, "vez3-resgen: cannot write %s\n", argv[2]);
      return 1;
    }
    std::printf("vez3-resgen: %lld pictures, 3 data files and %d decoded copies in %s\n",
                static_cast<long long>(written.size()), decoded, argv[1]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "vez3-resgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
