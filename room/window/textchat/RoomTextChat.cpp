/*
 * Runs the room's text chat in both directions. Server lines enter through ChatLine, become HTML
 * fragments and are handed to the host for display. Typed text goes from the message box to
 * PlanRoomMessage, whose plan says which notice to show, what to send and whether to clear the
 * box. A clicked name link is kept in Constant::LastLinkData until the menu's copy item reads it.
 * The frame and the menus are held by reference and must outlive their use here.
 */
#include "room/window/textchat/RoomTextChat.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/textchat/lines/ChatFragments.h"
#include "room/window/textchat/lines/ChatSending.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/Base64.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// "msg" and "Upmsg" carry six fields; shorter lines are dropped.
constexpr int ChatLineFields = 6;

// One alert shared by all rooms of the program, built on first use so that it does not depend on
// the order of static initialisation. Empty until SetTaskbarAlert fills it.
std::function<void(QWidget *)> &TaskbarAlert()
{
    static std::function<void(QWidget *)> alert;
    return alert;
}

// Field 4 is left out because it carries the content, a text or a picture. Callers check the field
// count first, as this reads up to field 6.
TChatSender SenderOf(const TServerLine &line)
{
    return {line.Field(1), line.Field(2), line.Field(3), line.Field(5), line.Field(6)};
}

} // namespace

TRoomTextChat::TRoomTextChat(TRoomFrame &frame, TRoomMenus &menus, TTextChatHost host, QObject *parent)
    : QObject(parent), m_frame(frame), m_menus(menus), m_host(std::move(host)),
      m_clock([] { return QTime::currentTime(); })
{
    connect(frame.Sendbtn, &QAbstractButton::clicked, this, &TRoomTextChat::SendbtnClick);
    connect(frame.uploadImgBtn, &QAbstractButton::clicked, this, &TRoomTextChat::uploadImgBtnClick);
    connect(frame.cleanbtn, &QAbstractButton::clicked, this, &TRoomTextChat::cleanbtnClick);
    frame.EdMessage->installEventFilter(this);
    // The names must match those the menus use, as the items are found by text and the compiler
    // cannot check them.
    auto item = [&menus](const char *name) { return menus.Item(QString::fromLatin1(name)); };
    connect(item("C3"), &QAction::triggered, this, &TRoomTextChat::C3Click);
    connect(item("S4"), &QAction::triggered, this, &TRoomTextChat::S4Click);
    connect(item("Copy2"), &QAction::triggered, this, &TRoomTextChat::Copy2Click);
    connect(item("ClearText1"), &QAction::triggered, this, &TRoomTextChat::ClearText1Click);
}

TRoomTextChat::~TRoomTextChat() = default;

void TRoomTextChat::SetChatView(ChatBrowser *ChatWB)
{
    // Without this, a replaced view would still open the link menu, and setting the same view
    // twice would handle each click twice. Null just detaches the view.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = ChatWB;
    if (ChatWB)
        connect(ChatWB, &ChatBrowser::linkClicked, this, &TRoomTextChat::ChatWBBeforeNavigate2);
}

void TRoomTextChat::SetTaskbarAlert(std::function<void(QWidget *)> alert) { TaskbarAlert() = std::move(alert); }

// ---- Lines from the server -------------------------------------------------

void TRoomTextChat::ChatLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::msg: ShowRoomMessage(line); break;
    case ServerWord::Upmsg: ShowRoomPicture(line); break;
    case ServerWord::ClearText: ClearRoomText(line.Field(1)); break;
    default: break;
    }
}

void TRoomTextChat::ShowRoomMessage(const TServerLine &line)
{
    // Field numbers up to 6 are read, so the count must be at least 7: a line with a count of 6 is
    // dropped.
    if (line.FieldCount() <= ChatLineFields)
        return;
    const TChatSender sender = SenderOf(line);
    if (IsIgnored(sender.Name))
        return;
    const QString text = line.Field(4);
    const TChatLineLook look = TChatLineLook::FromSession();
    const QString html = RoomMessageFragment(sender, text, look, m_clock());
    // The mention is looked for in the text as shown, not as received. Any setting other than
    // exactly "NO", an empty one included, keeps the sound off. Ignored senders have already been
    // left out above.
    if (Constant::DisableRoomNotice == u"NO" && IsMention(ShownChatText(text), Constant::MyName))
        m_host.PlayAlertSound(QStringLiteral("mention"));
    m_host.AppendRoomChatHtml(html);
    FlashIfMinimized();
}

void TRoomTextChat::ShowRoomPicture(const TServerLine &line)
{
    if (line.FieldCount() <= ChatLineFields)
        return;
    const TChatSender sender = SenderOf(line);
    if (IsIgnored(sender.Name))
        return;
    const QString html =
        RoomPictureFragment(sender, DecodeBase64(line.Field(4)), TChatLineLook::FromSession(), m_clock());
    // An empty fragment means there is nothing to show, so the window does not flash for it
    // either.
    if (html.isEmpty())
        return;
    m_host.AppendRoomChatHtml(html);
    FlashIfMinimized();
}

void TRoomTextChat::ClearRoomText(const QString &actor)
{
    // Cleared first, so that the notice about it stays as the first line of the emptied view.
    ClearChat(m_view);
    m_host.AddSystemLine(actor, ClearedByModeratorNotice(), QString());
}

void TRoomTextChat::AddSystemLine(const QString &lead, const QString &text, const QString &tail)
{
    // Only formats and appends: unlike a message or picture, a system line does not flash a
    // minimised window.
    m_host.AppendRoomChatHtml(SystemLineFragment(lead, text, tail, TChatLineLook::FromSession()));
}

void TRoomTextChat::FlashIfMinimized()
{
    QWidget *window = m_frame.EdMessage->window();
    if (!window || !window->isMinimized())
        return;
    // Without an alert of the program's own, Qt's is used, which by default lasts until the window
    // becomes active.
    if (TaskbarAlert())
        TaskbarAlert()(window);
    else
        QApplication::alert(window);
}

// ---- The message box ---------------------------------------------------------

void TRoomTextChat::SendbtnClick()
{
    using namespace Constant;
    QLineEdit *box = m_frame.EdMessage;
    // The three parts of the plan are acted on separately: a refusal shows its notice, but the
    // plan alone decides whether the refused text stays in the box.
    const TRoomSendPlan plan = PlanRoomMessage(box->text(), TextMuted, RoomTextPolicy, MyLevel, FontColor);
    if (plan.Refusal != TTextRefusal::None)
        m_host.AddSystemLine(QString(), TextRefusalNotice(plan.Refusal), QString());
    if (!plan.Line.isEmpty())
        m_host.SendDataLine(plan.Line);
    if (plan.ClearBox)
        box->clear();
}

void TRoomTextChat::EdMessageClick()
{
    // The settings are saved only when this click closes the font panel, so ordinary clicks into
    // the box do not cause a save.
    if (m_frame.FontPnl->isVisible()) {
        m_frame.FontPnl->hide();
        m_host.savelangeset();
    }
    m_host.HideForms();
}

bool TRoomTextChat::eventFilter(QObject *watched, QEvent *event)
{
    // The frame goes before the box in the room window's end, and the box's
    // own end still sends events here: the frame is read for input only.
    const QEvent::Type type = event->type();
    // The type tests must stay in front of the comparison: they keep m_frame from being read for
    // the events sent while the box is being destroyed.
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched == m_frame.EdMessage) {
        if (type == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter sends a written text and is used up; in an empty box it
            // goes on as usual.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_frame.EdMessage->text().isEmpty()) {
                // Returning true keeps the key from the line edit, so it does not emit
                // returnPressed as well. Blanks alone count as text here and are left to the plan
                // to judge.
                SendbtnClick();
                return true;
            }
        } else {
            // The press is not used up: it goes on to the box, which still takes the focus and
            // places its cursor.
            EdMessageClick();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TRoomTextChat::Q1Click(const QString &userName)
{
    QLineEdit *box = m_frame.EdMessage;
    // Text already typed is kept behind the name: "Guest" with "hello" in the box gives "Guest,
    // hello". setText leaves the cursor at the end, ready for typing.
    box->setText(userName + QStringLiteral(", ") + box->text());
}

// ---- Clearing, saving, links ---------------------------------------------------

void TRoomTextChat::cleanbtnClick()
{
    // Empties this user's view only; no line is sent to the server.
    ClearChat(m_view);
    m_host.AddSystemLine(QString(), TextClearedNotice(), QString());
}

void TRoomTextChat::S4Click()
{
    // Saving is optional for the host, and calling an empty function would throw. The other host
    // functions used in this file are called without such a test and must be set.
    if (m_host.SaveChat)
        m_host.SaveChat();
}

void TRoomTextChat::ChatWBBeforeNavigate2(const QUrl &url, const QString &udata)
{
    // The view never navigates; only the name links mean anything here.
    if (!url.toString().contains(QLatin1String("txt://")))
        return;
    // popup returns at once, so the link's data is stored for Copy2Click to read when the item is
    // picked. The next name link clicked replaces it.
    Constant::LastLinkData = udata;
    m_menus.poptxt->popup(QCursor::pos());
}

void TRoomTextChat::Copy2Click() { QGuiApplication::clipboard()->setText(Constant::LastLinkData); }
