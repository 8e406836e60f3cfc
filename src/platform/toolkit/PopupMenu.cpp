#include "platform/toolkit/PopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

#include "core/midi/MidiServices.h"
#include "core/params/ValueMenus.h"

namespace vez3 {

namespace {

// Menu texts are shown as they are: an ampersand is not an access key.
QString Caption(const std::string &text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void Fill(QMenu *menu, const MenuNode &node) {
    for (const MenuNode &child : node.children) {
        switch (child.kind) {
        case MenuNode::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuNode::Kind::Submenu:
            Fill(menu->addMenu(Caption(child.text)), child);
            break;
        case MenuNode::Kind::Item: {
            QAction *action = menu->addAction(Caption(child.text));
            action->setData(child.tag);
            if (child.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            break;
        }
        }
    }
}

// The captions of a live menu's items follow the menu tree, item by item, by tag.
void Recaption(QMenu *menu, const MenuNode &node) {
    const QList<QAction *> actions = menu->actions();
    qsizetype i = 0;
    for (const MenuNode &child : node.children) {
        if (i >= actions.size())
            return;
        QAction *action = actions[i++];
        if (child.kind == MenuNode::Kind::Submenu && action->menu())
            Recaption(action->menu(), child);
        else if (child.kind == MenuNode::Kind::Item && action->data() == QVariant(child.tag))
            action->setText(Caption(child.text));
    }
}

// How often an open live menu looks whether its captions changed.
constexpr int kLiveMenuMs = 50;

// A window the user closes (its frame's close button, the window manager)
// while a menu is open: the menu closes first and the window once the menu
// has returned, so the control that opened the menu, and waits for it, is
// never deleted under its own feet with the window.
class CloseAfterMenu : public QObject {
public:
    explicit CloseAfterMenu(QMenu &menu) : menu_(menu) { QCoreApplication::instance()->installEventFilter(this); }
    ~CloseAfterMenu() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QWidget> &window : waiting_)
            if (window)
                QTimer::singleShot(0, window, [window] {
                    if (window) window->close();
                });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Close || !event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || qobject_cast<QMenu *>(window))
            return false;
        event->ignore();
        if (!waiting_.contains(window))
            waiting_.append(window);
        menu_.close();
        return true;
    }

private:
    QMenu &menu_;
    QList<QPointer<QWidget>> waiting_;
};

} // namespace

QMenu *BuildPopupMenu(const MenuNode &root, QWidget *parent) {
    auto *menu = new QMenu(parent);
    Fill(menu, root);
    return menu;
}

int ShowPopupMenu(const MenuNode &root, const PopupPlace &place) {
    std::unique_ptr<QMenu> menu(BuildPopupMenu(root));
    QTimer live;
    QObject::connect(&live, &QTimer::timeout, menu.get(), [m = menu.get()] {
        if (Declaration_Module::RefreshBaseMenu())
            Recaption(m, Declaration_Module::BaseMenu);
    });
    live.start(kLiveMenuMs);
    const QPoint at = place.atMouse ? QCursor::pos() - QPoint(place.shiftX, 0) : QPoint(place.x, place.y);
    QAction *chosen = nullptr;
    {
        const CloseAfterMenu closes(*menu);
        chosen = menu->exec(at);
    }
    if (chosen == nullptr || !chosen->data().isValid())
        return -1;
    return chosen->data().toInt();
}

void InstallPopupMenu() {
    Declaration_Module::SetMenuPresenter(ShowPopupMenu);
    // A label's release asks the parameter sender for its value menu.
    midiServices().Menu_Parameter = Zaz_2_Module::Menu_OfLabel;
}

} // namespace vez3
