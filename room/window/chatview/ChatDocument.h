#pragma once
// The chat document routines over a chat view. Every chat view holds one
// document: the chat style sheet and the container "chatC", to whose end the
// fragments built by the chat parts are appended. All routines run on the UI
// thread and never wait: what is asked before a written document has loaded
// is queued and done in order once it has.

#include <QString>

#include <functional>

class ChatBrowser;
class QLabel;

// Loads the empty page into a new view.
void OpenBlankPage(ChatBrowser *browser);
// Writes the document anew (style sheet from the room's style, empty
// "chatC"): every line shown or queued before is gone.
void WriteChatPage(ChatBrowser *browser);
// Appends one fragment at the end of "chatC", then ScrollChatToEnd. Nothing
// happens before the first WriteChatPage.
void AppendChatHtml(ChatBrowser *browser, const QString &html);
// False without a document or while the chat is paused (then the pause
// counter rises by one); otherwise the view scrolls to its end: true.
bool ScrollChatToEnd(ChatBrowser *browser);
// Removes every line.
void ClearChat(ChatBrowser *browser);
// The document body's HTML, handed to done once every earlier operation has
// been done ("" without a document).
void GetChatHtml(ChatBrowser *browser, std::function<void(const QString &)> done);

// The room window's counter of lines appended while paused (PnlCountPaus);
// it shows ChatPauseCount while it exists.
void SetChatPauseCounter(QLabel *PnlCountPaus);
