#pragma once
#include <QString>

class QWidget;

// Puts text into a chat window's message box the way chosen smileys, saved
// messages and quoted names arrive: after the box's last character (never
// at the caret), caret at the end, nothing selected, and the box takes the
// focus when its window is visible. The box is a QLineEdit, QTextEdit or
// QPlainTextEdit; false for anything else or none.
bool AppendToMessageBox(QWidget *box, const QString &text);
