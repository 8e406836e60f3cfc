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
//   finished F      the target's answer once it has handled the drop
//                   (XdndFinished: F 1 when it took the drop, 0 when not)
// It stays until it is ended: the target reads the dropped data from it after
// the drop, as from a file manager.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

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

// Says the target's answer to a drop, which a drag of the toolkit does not
// report itself: the XdndFinished message the target sends the source.
class FinishedWatch : public QAbstractNativeEventFilter {
public:
  FinishedWatch() {
    if (xcb_connection_t *c = xcb_connect(nullptr, nullptr); c && !xcb_connection_has_error(c)) {
      const char *name = "XdndFinished";
      if (xcb_intern_atom_reply_t *r =
              xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr)) {
        finished_ = r->atom;
        std::free(r);
      }
      xcb_disconnect(c);
    }
  }
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t" || finished_ == XCB_NONE) return false;
    const auto *e = static_cast<const xcb_generic_event_t *>(message);
    if ((e->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto *m = static_cast<const xcb_client_message_event_t *>(message);
    if (m->type == finished_) Say(QStringLiteral("finished %1").arg(m->data.data32[1] & 1));
    return false;
  }

private:
  xcb_atom_t finished_ = XCB_NONE;
};

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  FinishedWatch watch;
  app.installNativeEventFilter(&watch);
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
