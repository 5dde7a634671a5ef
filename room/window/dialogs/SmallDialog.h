#pragma once
// The frame the broadcast, warning, report and password dialogs share: a
// borderless window on top of the others at the desktop's centre, a page
// panel filling it, a top panel with the picture sounbtna, the title Label1
// (a left press drags the window) and the close picture Pclosebtn, a white
// panel Containers for the inputs and a gradient BottomPanel with CloseBtn
// and the action button.
//
// A dialog lives in its global (broadcastFrm, SendWarningFrm, ...), at most
// once: it is created on first use, keeps its inputs while open, and is
// freed when it closes, which clears the global. Its lines leave through
// sendLine, which the room window connects to its own sending; a dialog
// whose room window has gone sends nothing.
//
// FormShow takes the look of the room window's USERMENUBOTTOM for the bottom
// panel and RoomBorderColor for its frame line and the page, then sets the
// captions for UiLanguage.
//
// Reads Constant: RoomBorderColor, RoomFontColor, UiLanguage.
#include <QWidget>

class QLabel;
class QKeyEvent;
class QLineEdit;
class TGlassButton;
class TVistaPanel;

class TSmallDialog : public QWidget
{
    Q_OBJECT
public:
    // The page panel's component name and the window's client size.
    TSmallDialog(const char *pageName, QSize clientSize, QWidget *parent = nullptr);

    // Handlers.
    void CloseBtnClick();
    void PclosebtnClick();
    void Label1MouseDown();
    void FormShow();

    TVistaPanel *Page = nullptr; // BroadCastPage or changePassPage
    TVistaPanel *TopPnl = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    QLabel *sounbtna = nullptr;
    QLabel *Label1 = nullptr;
    QWidget *Containers = nullptr;
    TVistaPanel *BottomPanel = nullptr;
    TGlassButton *CloseBtn = nullptr;

signals:
    // A client line for the room window.
    void sendLine(const QString &line);

protected:
    // The action button at the right of CloseBtn in BottomPanel.
    TGlassButton *AddActionButton(const char *name);
    // An edit framed by a grey line panel, as the inputs of Containers are.
    QWidget *Framed(QWidget *edit, const char *frameName);
    // A plain-text label inside Containers.
    QLabel *AddLabel(const char *name);
    // Sends a line only while a room window exists.
    void SendToRoom(const QString &line);
    // The captions of UiLanguage.
    virtual void ApplyCaptions() = 0;
    // Clears the dialog's global when it holds this window.
    virtual void ClearGlobal() = 0;
    // Enter (Return or the keypad's) in an input: true when the key is one.
    static bool IsEnter(const QKeyEvent &event);
    // Shows the message box of an input error over this dialog.
    void ShowInputError(const QString &text);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // FormClose
    void resizeEvent(QResizeEvent *event) override;
};

// Whether the room window exists (the dialogs send only then).
bool RoomWindowExists();
// Shows a dialog in front: centred on the desktop the first time.
void ShowDialogInFront(QWidget *dialog);
