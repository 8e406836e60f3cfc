#pragma once
#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace vez3 {

// The editor's question window: a text and up to three buttons. Pressing a
// button (Return: OK; Escape: Cancel, when shown) is the only way out; its
// index is the answer (0 Cancel, 1 OK, 2 NO).
class MesQ : public QDialog {
    Q_OBJECT
public:
    explicit MesQ(QWidget *parent = nullptr);

    // yesNo: the OK and NO buttons read "Yes" and "No" (the answers stay 1 and 2).
    void Ask(const QString &text, bool showCancel, bool showOK, bool showNO, bool yesNo = false);
    int answer() const { return answer_; }

    QLabel *Label;
    std::array<QPushButton *, 3> cmdOK; // 0 "&Cancel", 1 "&OK", 2 "&NO"

public slots:
    void reject() override;   // Escape answers Cancel when it is shown

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdOK_Action(int index);
    int answer_ = -1;
};

namespace ZZZZZ {

// Asks the question modally and leaves the answer in Declaration_Module::OKSelect
// (0 Cancel, 1 OK, 2 NO); also returns it.
int MOKBox(const std::string &text, bool showCancel, bool showOK, bool showNO);
// The same window asking Yes, No or Cancel: 1 Yes, 2 No, 0 Cancel.
int YesNoCancelBox(const std::string &text);

// Tests answer the question box without showing it; an empty function shows it again.
using MOKBoxAnswerer = std::function<int(const std::string &text, bool showCancel, bool showOK, bool showNO)>;
void SetMOKBoxAnswerer(MOKBoxAnswerer answerer);

} // namespace ZZZZZ

} // namespace vez3
