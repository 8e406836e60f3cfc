// Another program for the tests, in the role of a file manager:
// a small window on the test's X display whose press starts a drag of the
// files named on its command line (their URLs as "text/uri-list", their paths
// as text, copy proposed, as file managers offer them), so a drop reaches the
// editor through the X server's drag and drop (XDND) from another client.
//   x11_drag_source X Y FILE...
// The window asks for its top-left corner at X, Y and stays above other
// windows. On its standard output, one line each:
//   ready CX CY     shown, its middle at CX, CY on the screen
//   dragging        the press started the drag
//   dropped A       the drag ended with action A (0: refused, 1: copied ...)
// It stays until it is ended: the target reads the dropped data from it after
// the drop, as from a file manager.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

void Say(const QString &line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

class Source : public QWidget {
public:
  explicit Source(QStringList files) : files_(std::move(files)) {
    setWindowTitle(QStringLiteral("drag source"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(160, 100);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter g(this);
    g.fillRect(rect(), QColor(40, 90, 160));
    g.setPen(Qt::white);
    g.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1 file(s)").arg(files_.size()));
  }
  void showEvent(QShowEvent *) override { QTimer::singleShot(0, this, [this] { Ready(); }); }
  void moveEvent(QMoveEvent *) override { Ready(); }
  void mousePressEvent(QMouseEvent *e) override {
    if (e->button() != Qt::LeftButton || dragged_) return;
    dragged_ = true;
    auto *data = new QMimeData;
    QList<QUrl> urls;
    QString text;
    for (const QString &f : files_) {
      urls << QUrl::fromLocalFile(f);
      text += f + QLatin1Char('\n');
    }
    data->setUrls(urls);
    data->setText(text);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    Say(QStringLiteral("dragging"));
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    Say(QStringLiteral("dropped %1").arg(int(done)));
  }

private:
  // Said again whenever the window manager moves the window, so the last
  // line is where it stands.
  void Ready() {
    if (!isVisible()) return;
    const QPoint c = mapToGlobal(rect().center());
    Say(QStringLiteral("ready %1 %2").arg(c.x()).arg(c.y()));
  }

  QStringList files_;
  bool dragged_ = false;
};

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: x11_drag_source X Y FILE...\n");
    return 2;
  }
  Source source(args.mid(2));
  source.move(args[0].toInt(), args[1].toInt());
  source.show();
  return app.exec();
}
