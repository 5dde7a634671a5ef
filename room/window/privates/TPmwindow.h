#pragma once
// A private chat window: one conversation with one partner, embedded in the
// room window under its tab of ChatTabs (the list TPrivateWindows owns it).
// Its own chat view ChatWBPrivate, message box, text style panel, smiley
// button, saved messages, picture upload, save, clear, the lock panel shown
// while the conversation cannot be written in, and the name link's menu.
//
// The text style is the session's (Font*, shared with the room's message
// bar). The window reaches the room window only through TPmwindowHost; a
// host function that is empty does nothing (the room window is gone).
// Reads PrivateMuted, RoomPrivatePolicy, MyLevel, PrivatePartners,
// RegType, RoomSmileySet, BlockPrivate, MyIcon, MyStatus, FontColor;
// writes BlockPrivate, the Font* values, LastLinkData.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ChatBrowser;
class QAction;
class QColor;
class QColorDialog;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QUrl;
class TGlassButton;
class TPmwindow;
class TVistaPanel;

struct TPmwindowHost {
    std::function<void(const QString &line)> SendDataLine;
    std::function<void()> savelangeset;
    std::function<void()> HideForms;
    // The room's smiley picker above this window's button.
    std::function<void(QWidget *button)> showsmileysfrm;
    // The room's saved-messages menu under this window's quote button.
    std::function<void(QWidget *button)> ShowSavedMessages;
    // The room window's lockbtn shows this state.
    std::function<void(bool down)> SetRoomLockbtn;
    // Every fragment for this window's chat view goes through the room
    // window (straight into the view when empty).
    std::function<void(TPmwindow *window, const QString &html)> AppendChatHtml;
};

class TPmwindow : public QWidget
{
    Q_OBJECT
    // The partner id, for the parts that find private windows by property.
    Q_PROPERTY(QString userid MEMBER userid)
public:
    explicit TPmwindow(TPmwindowHost host, QWidget *parent = nullptr);
    ~TPmwindow() override;

    QString userid;    // the partner's id: the key of the window
    QString ausername; // the partner's name when the window was made
    int apmindex = -1; // its tab's index when it was made

    // ---- Components --------------------------------------------------
    ChatBrowser *ChatWBPrivate = nullptr;
    TVistaPanel *ChatBarMenu = nullptr;
    QLineEdit *EdMessage = nullptr;
    TGlassButton *Sendbtn = nullptr;
    TVistaPanel *FontPnl = nullptr;
    TGlassButton *boldbtn = nullptr;
    TGlassButton *ItlBtn = nullptr;
    TGlassButton *colorfntbtn = nullptr;
    TGlassButton *normalszbtn = nullptr;
    TGlassButton *sizebtn = nullptr;
    TGlassButton *smallbtnsz = nullptr;
    TGlassButton *strikebtn = nullptr;
    TGlassButton *fontbtn = nullptr;
    TGlassButton *Smilebtn = nullptr;
    TGlassButton *savebtn = nullptr;
    TGlassButton *lockbtn = nullptr;
    TGlassButton *cleanbtn = nullptr;
    TGlassButton *qoutbtn = nullptr;
    TGlassButton *uploadImgBtn = nullptr;
    TVistaPanel *PnlDisableText = nullptr;
    QLabel *lblDisableTxt = nullptr;
    QMenu *poptxt = nullptr;
    QAction *Copy2 = nullptr;
    QAction *ClearText1 = nullptr;

    // ---- Handlers ------------------------------------------------------
    void FormCreate();
    // Each time its tab is selected: the refusal switch on lockbtn, the
    // picture button for registered names, the captions.
    void FormShow();
    void SendbtnClick();
    void EdMessageClick();
    // A chosen smiley's code at the end of the message box.
    Q_INVOKABLE void SmileySet(const QString &Smiley);
    void uploadImgBtnClick();
    // The upload's answer (only while this window exists).
    void PictureUploaded(const QString &target, const QString &answer);
    void lockbtnClick();
    void boldbtnClick();
    void ItlBtnClick();
    void strikebtnClick();
    void colorfntbtnClick();
    void normalszbtnClick();
    void sizebtnClick();
    void smallbtnszClick();
    void fontbtnClick();
    void SmilebtnClick();
    void qoutbtnClick();
    void savebtnClick();
    void cleanbtnClick();
    void ClearText1Click() { cleanbtnClick(); }
    void Copy2Click();
    void ChatWBPrivateBeforeNavigate2(const QUrl &url, const QString &udata);
    void ApplyLanguage();
    // A notice line in this window's chat view.
    void AddSystemLine(const QString &actor, const QString &text, const QString &target);
    // A fragment at the end of this window's chat view.
    void AppendChatHtml(const QString &html);

    // The edit box replaced by the lock panel with its text, and back.
    void LockWriting(const QString &text);
    void UnlockWriting();
    bool WritingLocked() const;

    // Test seams: the picture dialog (the chosen file, "" when cancelled)
    // and the colour dialog (an invalid colour when cancelled). Empty
    // functions restore the real dialogs.
    using PictureDialogRunner = std::function<QString(QFileDialog &dialog)>;
    static void SetPictureDialogRunner(PictureDialogRunner runner);
    using ColorDialogRunner = std::function<QColor(QColorDialog &crlFnt)>;
    static void SetColorDialogRunner(ColorDialogRunner runner);
    // Starts the upload of a chosen file (the dialog's end).
    void StartPictureUpload(const QString &file);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void SetFontSize(int size);

    TPmwindowHost m_host;
};
