// The picture button of the room's message bar: the room policy, the file
// dialog, the upload to the web panel and the "1Upmsg" line.
#include "room/window/textchat/RoomTextChat.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/textchat/lines/ChatSending.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

namespace {
TRoomTextChat::PictureDialogRunner &DialogRunner()
{
    static TRoomTextChat::PictureDialogRunner runner;
    return runner;
}
} // namespace

void TRoomTextChat::SetPictureDialogRunner(PictureDialogRunner runner) { DialogRunner() = std::move(runner); }

bool TRoomTextChat::RoomPolicyRefuses()
{
    const TTextRefusal refusal = RoomPolicyRefusal(Constant::RoomTextPolicy, Constant::MyLevel);
    if (refusal == TTextRefusal::None)
        return false;
    m_host.AddSystemLine(QString(), TextRefusalNotice(refusal), QString());
    return true;
}

void TRoomTextChat::uploadImgBtnClick()
{
    // A text mute does not hold pictures back; the room's policy does.
    if (RoomPolicyRefuses())
        return;
    QFileDialog dialog(m_frame.EdMessage->window());
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("JPEG Image File (*.jpeg)"),
                           QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("PNG (*.png)"),
                           QStringLiteral("GIF (*.gif)")});
    QString file;
    if (DialogRunner()) {
        file = DialogRunner()(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        file = dialog.selectedFiles().constFirst();
    }
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    StartPictureUpload(file);
}

void TRoomTextChat::StartPictureUpload(const QString &file)
{
    m_frame.lbload->setText(UploadSendingText());
    m_frame.lbload->show();
    // A running upload ends first: the new one starts once it has. The
    // answer comes back only while this piece exists.
    StartImageUpload(
        QStringLiteral("MSG"), Constant::ChatImageUploadUrl(), file, this,
        [this](TUPLOADTHR *, QString &target, QString &answer) { ChatPictureUploaded(target, answer); },
        QStringLiteral("MSG"));
}

void TRoomTextChat::ChatPictureUploaded(const QString &target, const QString &answer)
{
    if (RoomPolicyRefuses())
        return;
    if (target != u"MSG")
        return;
    const TChatUploadAnswer read = ReadChatUploadAnswer(answer);
    m_frame.lbload->setText(UploadStatusText(read.kind));
    if (read.kind == TChatUploadAnswer::Address)
        m_host.SendDataLine(RoomPictureLine(read.Url, Constant::FontColor));
}
