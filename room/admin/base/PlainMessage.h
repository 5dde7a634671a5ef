#pragma once
// The plain message box of the administration windows' input errors: the
// text (plain), an OK button, no icon, centred on the screen, modal.
#include <QString>

#include <functional>

class QWidget;

void ShowPlainMessage(QWidget *over, const QString &text);

// While set, the texts go to the recorder instead of a modal box (tests).
void SetPlainMessageRecorder(std::function<void(const QString &)> recorder);
