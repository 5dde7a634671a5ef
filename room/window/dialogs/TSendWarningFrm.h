#pragma once
// The warning dialog: a message of up to 250 characters to one user, the
// addressee Auserid (the focused user when the room window opened it).
// Enter in the edit sends a text that is not empty.
#include "room/window/dialogs/SmallDialog.h"

#include <QPointer>

class TSendWarningFrm : public TSmallDialog
{
    Q_OBJECT
public:
    explicit TSendWarningFrm(QWidget *parent = nullptr);

    // Handlers.
    void SendBtnClick();
    // True when the key was taken (Enter with text: sent).
    bool EdMsgKeyPress(QKeyEvent *event);

    QString Auserid;

    TVistaPanel *&BroadCastPage = Page;
    QLabel *Label2 = nullptr;
    QLineEdit *EdMsg = nullptr;
    TGlassButton *SendBtn = nullptr;

protected:
    void ApplyCaptions() override;
    void ClearGlobal() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

inline QPointer<TSendWarningFrm> SendWarningFrm;
