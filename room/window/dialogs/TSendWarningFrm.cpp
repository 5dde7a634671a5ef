/*
 * Builds the warning form and sends its text to the user named in Auserid. The Send button and
 * Enter in the edit, caught by the event filter, both end in SendBtnClick, which carries out the
 * plan that PlanWarning returns.
 */
#include "room/window/dialogs/TSendWarningFrm.h"

#include "room/core/UiText.h"
#include "room/window/dialogs/lines/DialogTexts.h"
#include "room/window/theme/GlassButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TSendWarningFrm::TSendWarningFrm(QWidget *parent) : TSmallDialog("BroadCastPage", QSize(302, 202), parent)
{
    setObjectName(QStringLiteral("SendWarningFrm"));
    Label2 = AddLabel("Label2");
    EdMsg = new QLineEdit;
    EdMsg->setObjectName(QStringLiteral("EdMsg"));
    EdMsg->setFrame(false);
    EdMsg->setMinimumHeight(26);
    EdMsg->installEventFilter(this);
    QWidget *msgFrame = Framed(EdMsg, "EdMsgFrame");
    auto *layout = new QVBoxLayout(Containers);
    layout->setContentsMargins(10, 14, 10, 10);
    layout->setSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(msgFrame);
    layout->addStretch(1);

    SendBtn = AddActionButton("SendBtn");
    connect(SendBtn, &QToolButton::clicked, this, &TSendWarningFrm::SendBtnClick);
    ApplyCaptions();
}

void TSendWarningFrm::ApplyCaptions()
{
    Label1->setText(Tr(u"Warning Message", u"رسالة تحذير"));
    Label2->setText(Tr(u"Message : ", u"الرسالة : "));
    CloseBtn->setText(Tr(u"Close", u"الغاء"));
    SendBtn->setText(Tr(u"Send", u"أرسال"));
}

void TSendWarningFrm::SendBtnClick()
{
    // Auserid is read only now, so it must be set before the user can send.
    const TDialogSendPlan plan = PlanWarning(EdMsg->text(), Auserid);
    if (plan.action == TDialogSendPlan::TooLong)
        ShowInputError(TooLongMessage());
    if (plan.action != TDialogSendPlan::Send)
        return;
    SendToRoom(plan.Line);
    EdMsg->clear();
    close();
}

// An Enter with text counts as taken even when the text is too long and only the box appears. With
// an empty edit the key goes on to the base class's filter.
bool TSendWarningFrm::EdMsgKeyPress(QKeyEvent *event)
{
    if (!IsEnter(*event) || EdMsg->text().isEmpty())
        return false;
    SendBtnClick();
    return true;
}

bool TSendWarningFrm::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, because only a key press is a QKeyEvent.
    if (watched == EdMsg && event->type() == QEvent::KeyPress && EdMsgKeyPress(static_cast<QKeyEvent *>(event)))
        return true;
    return TSmallDialog::eventFilter(watched, event);
}

void TSendWarningFrm::ClearGlobal()
{
    if (SendWarningFrm == this)
        SendWarningFrm = nullptr;
}
