#include "ui/app/MOKBox.h"

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Dialogs.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace vez3 {

MesQ::MesQ(QWidget *parent)
    : QDialog(DialogOwner(parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("Brennicolde");
    setFixedSize(327, 88);
    setModal(true);

    Label = new QLabel(this);
    Label->setGeometry(7, 5, 316, 48);
    Label->setAlignment(Qt::AlignCenter);
    Label->setWordWrap(true);
    QFont font = Label->font();
    font.setPixelSize(12);
    Label->setFont(font);

    struct Button {
        const char *caption;
        int left;
    };
    const Button buttons[3] = {{"&Cancel", 43}, {"&OK", 217}, {"&NO", 130}};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(buttons[i].caption, this);
        b->setGeometry(buttons[i].left, 59, 75, 20);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOK_Action(i); });
        cmdOK[static_cast<std::size_t>(i)] = b;
    }
    cmdOK[1]->setDefault(true);
}

void MesQ::Ask(const QString &text, bool showCancel, bool showOK, bool showNO, bool yesNo) {
    Label->setText(text);
    cmdOK[1]->setText(yesNo ? "&Yes" : "&OK");
    cmdOK[2]->setText(yesNo ? "&No" : "&NO");
    cmdOK[0]->setVisible(showCancel);
    cmdOK[1]->setVisible(showOK);
    cmdOK[2]->setVisible(showNO);
    answer_ = -1;
}

void MesQ::cmdOK_Action(int index) {
    answer_ = index;
    done(index);
}

// Escape answers Cancel where Cancel is offered; the window manager's close
// still cannot end the question.
void MesQ::reject() {
    if (cmdOK[0]->isVisible())
        cmdOK_Action(0);
}

void MesQ::closeEvent(QCloseEvent *event) {
    if (answer_ < 0)
        event->ignore();
}

namespace ZZZZZ {

namespace {
MOKBoxAnswerer &Answerer() {
    static MOKBoxAnswerer answerer;
    return answerer;
}
} // namespace

void SetMOKBoxAnswerer(MOKBoxAnswerer answerer) { Answerer() = std::move(answerer); }

namespace {
int Ask(const std::string &text, bool showCancel, bool showOK, bool showNO, bool yesNo) {
    if (Unattended()) {
        // Nobody answers: the editor ends.
        Declaration_Module::OKSelect = 0;
        return 0;
    }
    if (Answerer()) {
        Declaration_Module::OKSelect = Answerer()(text, showCancel, showOK, showNO);
        return static_cast<int>(Declaration_Module::OKSelect);
    }
    // A new window for every question, as the window is made again after it closed.
    MesQ box;
    box.Ask(QString::fromStdString(text), showCancel, showOK, showNO, yesNo);
    box.exec();
    // A question ended without an answer (the editor ends: a quit signal
    // closed every window's event loop) is cancelled, never answered by what
    // an earlier question left in OKSelect.
    Declaration_Module::OKSelect = box.answer() >= 0 ? box.answer() : 0;
    return static_cast<int>(Declaration_Module::OKSelect);
}
} // namespace

int MOKBox(const std::string &text, bool showCancel, bool showOK, bool showNO) {
    return Ask(text, showCancel, showOK, showNO, false);
}

int YesNoCancelBox(const std::string &text) { return Ask(text, true, true, true, true); }

} // namespace ZZZZZ

} // namespace vez3
