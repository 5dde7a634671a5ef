#include "room/window/profile/ProfileSeams.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

std::function<QString(const QStringList &)> &FileRunner()
{
    static std::function<QString(const QStringList &)> runner;
    return runner;
}
std::function<QColor(const QColor &)> &ColourRunner()
{
    static std::function<QColor(const QColor &)> runner;
    return runner;
}
std::function<void(const QString &)> &MessageRecorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

const QStringList PictureFilters = {QStringLiteral("JPEG Image File (*.jpg)"),
                                    QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("Bitmaps (*.bmp)"),
                                    QStringLiteral("PNG (*.png)"), QStringLiteral("GIF (*.gif)")};

} // namespace

void SetPictureFileRunner(std::function<QString(const QStringList &)> runner) { FileRunner() = std::move(runner); }
void SetColourRunner(std::function<QColor(const QColor &)> runner) { ColourRunner() = std::move(runner); }
void SetPlainMessageBoxRecorder(std::function<void(const QString &)> recorder)
{
    MessageRecorder() = std::move(recorder);
}

QString AskPictureFile(QWidget *parent)
{
    QString file;
    if (FileRunner()) {
        file = FileRunner()(PictureFilters);
    } else {
        QFileDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(PictureFilters);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

QColor AskProfileColour(QWidget *parent, const QColor &initial)
{
    if (ColourRunner())
        return ColourRunner()(initial);
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("crlFnt"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

void ShowPlainMessageBox(QWidget *parent, const QString &text)
{
    if (MessageRecorder()) {
        MessageRecorder()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
