/*
 * Builds the broadcast form and sends the memo's text together with the state of its two check
 * boxes. The Send button and Enter in the memo share SendBtnClick, which acts on the plan from
 * PlanBroadcast. Captions are set apart from construction, so they can be applied again to the
 * existing widgets.
 */
#include "room/window/dialogs/TbroadcastFrm.h"

#include "room/core/UiText.h"
#include "room/window/dialogs/lines/DialogTexts.h"
#include "room/window/theme/GlassButton.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TbroadcastFrm::TbroadcastFrm(QWidget *parent) : TSmallDialog("BroadCastPage", QSize(304, 240), parent)
{
    setObjectName(QStringLiteral("broadcastFrm"));
    Label2 = AddLabel("Label2");
    MsgEd = new QPlainTextEdit;
    MsgEd->setObjectName(QStringLiteral("MsgEd"));
    MsgEd->setFrameShape(QFrame::NoFrame);
    // The filter sees Enter before the memo does; without it the memo would insert a line break
    // instead of sending.
    MsgEd->installEventFilter(this);
    QWidget *msgFrame = Framed(MsgEd, "MsgEdFrame");
    NewWindChk = new QCheckBox(Containers);
    NewWindChk->setObjectName(QStringLiteral("NewWindChk"));
    AdminsOnlyChk = new QCheckBox(Containers);
    AdminsOnlyChk->setObjectName(QStringLiteral("AdminsOnlyChk"));
    auto *layout = new QVBoxLayout(Containers);
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setSpacing(4);
    layout->addWidget(Label2);
    layout->addWidget(msgFrame, 1);
    layout->addWidget(NewWindChk);
    layout->addWidget(AdminsOnlyChk);

    SendBtn = AddActionButton("SendBtn");
    connect(SendBtn, &QToolButton::clicked, this, &TbroadcastFrm::SendBtnClick);
    ApplyCaptions();
}

void TbroadcastFrm::ApplyCaptions()
{
    Label1->setText(Tr(u"BroadCast Message", u"رسالة عامة"));
    Label2->setText(Tr(u"Message : ", u"الرسالة : "));
    NewWindChk->setText(Tr(u"Send in a New Window", u"أظهار الرسالة في نافذة جديدة"));
    AdminsOnlyChk->setText(Tr(u"Send To Admins Only", u"أرسال للمشرفين فقط"));
    CloseBtn->setText(Tr(u"Close", u"الغاء"));
    SendBtn->setText(Tr(u"Send", u"أرسال"));
}

// Only a plan to send gets past the second test, so a text that is too long stays in the memo to
// be shortened. After sending, the memo is emptied but the check boxes keep their state.
void TbroadcastFrm::SendBtnClick()
{
    const TDialogSendPlan plan =
        PlanBroadcast(MsgEd->toPlainText(), NewWindChk->isChecked(), AdminsOnlyChk->isChecked());
    if (plan.action == TDialogSendPlan::TooLong)
        ShowInputError(TooLongMessage());
    if (plan.action != TDialogSendPlan::Send)
        return;
    SendToRoom(plan.Line);
    MsgEd->clear();
    close();
}

bool TbroadcastFrm::MsgEdKeyPress(QKeyEvent *event)
{
    // Text made only of spaces is not empty, so Enter sends it.
    if (!IsEnter(*event) || MsgEd->toPlainText().isEmpty())
        return false;
    SendBtnClick();
    return true;
}

bool TbroadcastFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MsgEd && event->type() == QEvent::KeyPress && MsgEdKeyPress(static_cast<QKeyEvent *>(event)))
        return true;
    return TSmallDialog::eventFilter(watched, event);
}

// The comparison keeps a later dialog's pointer from being cleared by an older one.
void TbroadcastFrm::ClearGlobal()
{
    if (broadcastFrm == this)
        broadcastFrm = nullptr;
}
