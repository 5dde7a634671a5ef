#pragma once
// The dialogs of the profile windows, behind seams that tests fill: the
// open-file dialog of the picture uploads, the colour dialog and the plain
// message box of input errors.
#include <QColor>
#include <QString>

#include <functional>

class QWidget;

// The picture to upload: an existing file, or "" when none is chosen.
QString AskPictureFile(QWidget *parent);
// A confirmed colour, or an invalid one when cancelled.
QColor AskProfileColour(QWidget *parent, const QColor &initial);
// Plain text, an OK button, no icon.
void ShowPlainMessageBox(QWidget *parent, const QString &text);

// While set, these answer instead of the dialogs (the file runner gets the
// dialog's name filters).
void SetPictureFileRunner(std::function<QString(const QStringList &filters)> runner);
void SetColourRunner(std::function<QColor(const QColor &initial)> runner);
void SetPlainMessageBoxRecorder(std::function<void(const QString &text)> recorder);
