/*
 * Turns the chat parts' requests into queued operations on a ChatBrowser, ignoring a null view.
 * Appending and scrolling meet in ScrollChatToEnd, where the shared pause state decides between
 * moving the view and counting.
 */
#include "room/window/chatview/ChatDocument.h"

#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatStyleSheet.h"

#include <QLabel>
#include <QPointer>

namespace {
QPointer<QLabel> &PauseCounter()
{
    // The QPointer turns null when the label is destroyed, so a closed window needs no call to
    // unset it.
    static QPointer<QLabel> label;
    return label;
}
} // namespace

void SetChatPauseCounter(QLabel *PnlCountPaus) { PauseCounter() = PnlCountPaus; }

void OpenBlankPage(ChatBrowser *browser)
{
    if (browser)
        browser->LoadBlank();
}

void WriteChatPage(ChatBrowser *browser)
{
    if (browser)
        browser->WriteDocument(ChatStyleSheet(Constant::RoomBgImageUrl, Constant::RoomTextBgColor));
}

void AppendChatHtml(ChatBrowser *browser, const QString &html)
{
    if (!browser || !browser->hasDocument())
        return;
    browser->QueueAppend(html, false);
    // Called while paused too: the line is still appended, and this call is what counts it.
    ScrollChatToEnd(browser);
}

bool ScrollChatToEnd(ChatBrowser *browser)
{
    if (!browser || !browser->hasDocument())
        return false;
    if (Constant::ChatPaused == u"YES") {
        ++Constant::ChatPauseCount;
        if (QLabel *counter = PauseCounter())
            counter->setText(QString::number(Constant::ChatPauseCount));
        return false;
    }
    browser->QueueScroll();
    return true;
}

void ClearChat(ChatBrowser *browser)
{
    if (browser && browser->hasDocument())
        browser->QueueClear();
}

void GetChatHtml(ChatBrowser *browser, std::function<void(const QString &)> done)
{
    if (!browser) {
        // Without a view, done runs before this function returns.
        done(QString());
        return;
    }
    browser->ReadHtml(std::move(done));
}
