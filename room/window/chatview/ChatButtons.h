#pragma once
// The chat box's pause and save buttons.

#include <QString>

#include <functional>

class ChatBrowser;
class QAbstractButton;
class QFileDialog;
class QLabel;
class QWidget;

// pausbtnClick: pauses every chat view (the counter starts at 0, the panel
// shows, the button stays down) or, when paused, resumes them (the panel
// hides, the button comes up, the room view scrolls to its end).
void pausbtnClick(QAbstractButton *pausbtn, QWidget *PausePnl, QLabel *PnlCountPaus, ChatBrowser *roomView);

// savebtnClick: the view's HTML into a file the user picks in the save
// dialog (savDialg), proposed as proposedName + ".html"; written as UTF-8
// with a byte-order mark, so every language survives. finished (when given)
// tells whether a file was written.
void savebtnClick(ChatBrowser *view, const QString &proposedName, QWidget *dialogParent,
                  std::function<void(bool)> finished = {});

// Shows the dialog and returns the chosen file, or "" when cancelled. Tests
// replace it; an empty function restores the real dialog.
using ChatSaveDialogRunner = std::function<QString(QFileDialog &savDialg)>;
void SetChatSaveDialogRunner(ChatSaveDialogRunner runner);

// The proposed file name: the name without path separators, NUL or leading dots.
QString ChatSaveFileName(const QString &name);
// Writes html to file (whole, through a temporary file); false on failure.
bool SaveChatHtml(const QString &file, const QString &html);
