#include "platform/toolkit/Application.h"
#include "ui/app/Startup.h"

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  vez3::ui::Startup();
  return app.exec();
}
