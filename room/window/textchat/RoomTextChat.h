#pragma once
// The room's public text chat: the message box EdMessage and Sendbtn, the
// picture button uploadImgBtn with the status label lbload, the room's
// "msg", "Upmsg" and "ClearText" lines rendered into the room's chat view,
// the system lines of the other parts, the local clear (cleanbtn, poptxt's
// "Clear Text", the file menu's "Clear Text Chat"), the file menu's "Save
// Text Chat", the name links with the text menu poptxt ("Copy"), and
// quoting a user's name into the message box. The font panel is
// TTextStyleButtons.
//
// The piece works over the frame's widgets and reaches the rest of the room
// window through TTextChatHost (the room window gives its own routines, so
// tests of the window see every line sent and every fragment appended).
// Reads MyName, MyLevel, TextMuted, RoomTextPolicy, RoomChatStyle,
// IconStyle, RoomSmileySet, the Font* values, DisableRoomNotice, IgnoreList,
// ChatImageUploadUrl; writes LastLinkData and ImageUploadThread.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>

class ChatBrowser;
class QFileDialog;
class QUrl;
class TRoomFrame;
class TRoomMenus;
class TServerLine;
enum class ServerWord : quint8;

// The room window's routines the text chat calls.
struct TTextChatHost {
    std::function<void(const QString &line)> SendDataLine;
    std::function<void(const QString &lead, const QString &text, const QString &tail)> AddSystemLine;
    std::function<void(const QString &html)> AppendRoomChatHtml;
    std::function<void(const QString &name)> PlayAlertSound;
    std::function<void()> savelangeset;
    std::function<void()> HideForms;
    std::function<void()> SaveChat; // the chat box's save button
};

class TRoomTextChat : public QObject
{
    Q_OBJECT
public:
    TRoomTextChat(TRoomFrame &frame, TRoomMenus &menus, TTextChatHost host, QObject *parent = nullptr);
    ~TRoomTextChat() override;

    // The room's chat view: its name links come here and clears go to it.
    void SetChatView(ChatBrowser *ChatWB);

    // The session's chat topic: "msg", "Upmsg", "ClearText".
    void ChatLine(ServerWord word, const TServerLine &line);
    // "msg": name, class, icon, text, colour, registration type.
    void ShowRoomMessage(const TServerLine &line);
    // "Upmsg": name, class, icon, Base64 picture address, colour, type.
    void ShowRoomPicture(const TServerLine &line);
    // "ClearText": the view cleared by a moderator (actor).
    void ClearRoomText(const QString &actor);
    // A notice line (names escaped, either may be empty).
    void AddSystemLine(const QString &lead, const QString &text, const QString &tail);

    // The message box and its buttons.
    void SendbtnClick();
    void EdMessageClick();
    void uploadImgBtnClick();
    void ChatPictureUploaded(const QString &target, const QString &answer);
    // The local clear: cleanbtn, poptxt's "Clear Text" and the file menu's
    // "Clear Text Chat".
    void cleanbtnClick();
    void ClearText1Click() { cleanbtnClick(); }
    void C3Click() { cleanbtnClick(); }
    void S4Click();
    // A link of the room view was clicked; "txt://" links carry udata.
    void ChatWBBeforeNavigate2(const QUrl &url, const QString &udata);
    void Copy2Click();
    // The users list's name item on the focused user: "name, " before the text.
    void Q1Click(const QString &userName);
    // The taskbar button flashes while the room window is minimised.
    void FlashIfMinimized();

    // The time stamp of the lines rendered (tests fix it).
    void SetClock(std::function<QTime()> clock) { m_clock = std::move(clock); }

    // Test seams: how the picture file dialog is run (returns the chosen
    // file or "" when cancelled) and how the taskbar is alerted. Empty
    // functions restore the real ones.
    using PictureDialogRunner = std::function<QString(QFileDialog &dialog)>;
    static void SetPictureDialogRunner(PictureDialogRunner runner);
    static void SetTaskbarAlert(std::function<void(QWidget *window)> alert);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool RoomPolicyRefuses();
    void StartPictureUpload(const QString &file);

    TRoomFrame &m_frame;
    TRoomMenus &m_menus;
    TTextChatHost m_host;
    QPointer<ChatBrowser> m_view;
    std::function<QTime()> m_clock;
};
