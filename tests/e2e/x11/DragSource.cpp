// Another program for the tests, in the role of a file manager:
// a small window on the test's X display whose press starts a drag of the
// files named on its command line (their URLs as "text/uri-list", their paths
// as text, copy, move and link offered, copy proposed, as file managers offer
// them), so a drop reaches the editor through the X server's drag and drop
// (XDND) from another client.
//   x11_drag_source X Y [--move] [--end-at-drop] [--withhold] FILE...
//   --move          move proposed instead, as a file manager proposes it for
//                   a file on the same disk
//   --end-at-drop   the program ends as soon as the drop has gone out, before
//                   the target can read anything more from it
//   --withhold      the drag offers files but hands none over when asked, as
//                   a program too busy to answer in time
// The window asks for its top-left corner at X, Y and stays above other
// windows. On its standard output, one line each:
//   ready CX CY     shown, its middle at CX, CY on the screen
//   dragging        the press started the drag
//   status T A      the target's answer while the pointer is over it
//                   (XdndStatus: T 1 when it would take the drop, 0 when
//                   not; A the action it answers: copy, move, link, none),
//                   said whenever it changes
//   dropped A       the drag ended with action A (0: refused, 1: copied,
//                   2: moved ...), as the toolkit's drag call reports it
//   finished F A    the target's answer once it has handled the drop
//                   (XdndFinished: F 1 when it took the drop, 0 when not; A
//                   the action it says it did)
// Without --end-at-drop it stays until it is ended: the target reads the
// dropped data from it after the drop, as from a file manager.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Files offered that are never handed over.
class Withheld : public QMimeData {
public:
  QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
  bool hasFormat(const QString &type) const override { return formats().contains(type); }

protected:
  QVariant retrieveData(const QString &, QMetaType) const override { return {}; }
};

void Say(const QString &line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

class Source : public QWidget {
public:
  Source(QStringList files, bool move, bool endAtDrop, bool withhold)
      : files_(std::move(files)), move_(move), endAtDrop_(endAtDrop), withhold_(withhold) {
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
    QMimeData *data = withhold_ ? new Withheld : new QMimeData;
    QList<QUrl> urls;
    QString text;
    for (const QString &f : files_) {
      urls << QUrl::fromLocalFile(f);
      text += f + QLatin1Char('\n');
    }
    if (!withhold_) {
      data->setUrls(urls);
      data->setText(text);
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    Say(QStringLiteral("dragging"));
    const Qt::DropAction done =
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, move_ ? Qt::MoveAction : Qt::CopyAction);
    Say(QStringLiteral("dropped %1").arg(int(done)));
    // Gone at once, the drop sent: no answer to a request for the data, no
    // drag left to finish.
    if (endAtDrop_) {
      if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) xcb_flush(x11->connection());
      _exit(0);
    }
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
  bool move_ = false, endAtDrop_ = false, withhold_ = false;
  bool dragged_ = false;
};

// Says the target's answers, which a drag of the toolkit does not report
// itself: the XdndStatus messages while the pointer is over it and the
// XdndFinished message once it has handled the drop.
class AnswerWatch : public QAbstractNativeEventFilter {
public:
  AnswerWatch() {
    if (xcb_connection_t *c = xcb_connect(nullptr, nullptr); c && !xcb_connection_has_error(c)) {
      for (const char *name : {"XdndStatus", "XdndFinished", "XdndActionCopy", "XdndActionMove", "XdndActionLink"})
        atoms_.push_back(Intern(c, name));
      xcb_disconnect(c);
    }
  }
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t" || atoms_.size() != 5) return false;
    const auto *e = static_cast<const xcb_generic_event_t *>(message);
    if ((e->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto *m = static_cast<const xcb_client_message_event_t *>(message);
    if (m->type == atoms_[0]) {
      const QString status =
          QStringLiteral("status %1 %2").arg(m->data.data32[1] & 1).arg(Action(m->data.data32[4]));
      if (status != lastStatus_) Say(lastStatus_ = status);
    } else if (m->type == atoms_[1]) {
      Say(QStringLiteral("finished %1 %2").arg(m->data.data32[1] & 1).arg(Action(m->data.data32[2])));
    }
    return false;
  }

private:
  static xcb_atom_t Intern(xcb_connection_t *c, const char *name) {
    xcb_atom_t atom = XCB_NONE;
    if (xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr)) {
      atom = r->atom;
      std::free(r);
    }
    return atom;
  }
  QString Action(xcb_atom_t atom) const {
    if (atom == XCB_NONE) return QStringLiteral("none");
    if (atom == atoms_[2]) return QStringLiteral("copy");
    if (atom == atoms_[3]) return QStringLiteral("move");
    if (atom == atoms_[4]) return QStringLiteral("link");
    return QStringLiteral("other");
  }
  std::vector<xcb_atom_t> atoms_;
  QString lastStatus_;
};

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  AnswerWatch watch;
  app.installNativeEventFilter(&watch);
  const QStringList args = app.arguments().mid(1);
  QStringList files = args.mid(2);
  const bool move = files.removeAll(QStringLiteral("--move")) > 0;
  const bool endAtDrop = files.removeAll(QStringLiteral("--end-at-drop")) > 0;
  const bool withhold = files.removeAll(QStringLiteral("--withhold")) > 0;
  if (args.size() < 3 || files.isEmpty()) {
    std::fprintf(stderr, "usage: x11_drag_source X Y [--move] [--end-at-drop] [--withhold] FILE...\n");
    return 2;
  }
  Source source(files, move, endAtDrop, withhold);
  source.move(args[0].toInt(), args[1].toInt());
  source.show();
  return app.exec();
}
