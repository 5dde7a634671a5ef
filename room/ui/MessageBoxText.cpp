/*
 * Appends text to whichever of three Qt edit widgets the box turns out to be; the two document
 * editors share one template.
 */
#include "room/ui/MessageBoxText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {
template <typename Edit> void AppendToDocument(Edit *edit, const QString &text)
{
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    cursor.clearSelection();
    // textCursor() returned a copy, so the widget's own caret moves only here.
    edit->setTextCursor(cursor);
}
} // namespace

bool AppendToMessageBox(QWidget *box, const QString &text)
{
    // A null box fails all three casts and returns false before box is dereferenced.
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        // insert() at the end keeps the box's undo history.
        line->end(false);
        line->insert(text);
        line->end(false);
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        AppendToDocument(rich, text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        AppendToDocument(plain, text);
    } else {
        return false;
    }
    if (box->window()->isVisible())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}
