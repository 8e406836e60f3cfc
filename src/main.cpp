#include "core/app/Version.h"
#include "platform/toolkit/Application.h"
#include "ui/app/Startup.h"

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  vez3::Application::setApplicationName(QStringLiteral("Vez 3 Editor"));
  vez3::Application::setApplicationVersion(QString::fromLatin1(vez3::VersionText()));
  vez3::ui::Startup();
  return app.exec();
}
