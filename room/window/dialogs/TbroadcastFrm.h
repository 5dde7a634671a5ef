#pragma once
// The broadcast dialog: a message of up to 250 characters to the whole room
// or to its admins only, in the chat or in a new window. Enter in the memo
// sends a text that is not empty.
#include "room/window/dialogs/SmallDialog.h"

#include <QPointer>

class QCheckBox;
class QPlainTextEdit;

class TbroadcastFrm : public TSmallDialog
{
    Q_OBJECT
public:
    explicit TbroadcastFrm(QWidget *parent = nullptr);

    // Handlers.
    void SendBtnClick();
    // True when the key was taken (Enter with text: sent).
    bool MsgEdKeyPress(QKeyEvent *event);

    TVistaPanel *&BroadCastPage = Page;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *MsgEd = nullptr;
    QCheckBox *NewWindChk = nullptr;
    QCheckBox *AdminsOnlyChk = nullptr;
    TGlassButton *SendBtn = nullptr;

protected:
    void ApplyCaptions() override;
    void ClearGlobal() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

inline QPointer<TbroadcastFrm> broadcastFrm;
