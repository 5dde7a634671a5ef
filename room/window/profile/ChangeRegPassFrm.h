#pragma once
// The "Change Password" page: the current password, the new one and the
// name's pass code, each written into the session at every keystroke and
// checked and sent by the window's OK.
//
// Writes Constant: ChangeRegCurrentPass, ChangeRegNewPass, ChangeRegPassCode.
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

class TChangeRegPassFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TChangeRegPassFrm(QWidget *parent = nullptr);
    ~TChangeRegPassFrm() override;

    void FormShow();

    QLabel *lblCurrent = nullptr, *lblNew = nullptr, *lblCode = nullptr;
    QLineEdit *CurrentEd = nullptr;
    QLineEdit *NewPassED = nullptr;
    QLineEdit *PassCodeED = nullptr;
};

inline QPointer<TChangeRegPassFrm> ChangeRegPassFrm;
