#pragma once
// The room password change: the old password (checked against the room
// password of the session), the new one and its repetition. The room
// password of the session takes the new one only when the line was written,
// so that a dropped line leaves the next reconnect's login working. The
// passwords are never logged.
//
// Reads Constant: TcpConnected. Reads and writes MemberPassword.
#include "room/window/dialogs/SmallDialog.h"

#include <QPointer>

class QCheckBox;

class TChangeUsrPassFrm : public TSmallDialog
{
    Q_OBJECT
public:
    explicit TChangeUsrPassFrm(QWidget *parent = nullptr);

    // Handlers.
    void ChangeBtnClick();
    void ShowPassChkClick();

    TVistaPanel *&changePassPage = Page;
    QLabel *Label2 = nullptr;
    QLineEdit *Edoldpass = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Ednewpass = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *EdNewpassRepeat = nullptr;
    QCheckBox *ShowPassChk = nullptr;
    TGlassButton *ChangeBtn = nullptr;

protected:
    void ApplyCaptions() override;
    void ClearGlobal() override;
};

inline QPointer<TChangeUsrPassFrm> ChangeUsrPassFrm;
