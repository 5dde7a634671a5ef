/*
 * Builds the report form, keeps its texts in step with the language and sends the report on Send.
 * The constructor creates the widgets and ends with ApplyCaptions, so each label that function
 * fills must exist by then. SendBtnClick leaves the cleaning and the limit to PlanReport and only
 * carries out the plan.
 */
#include "room/window/dialogs/TReportFrm.h"

#include "room/core/UiText.h"
#include "room/window/dialogs/lines/DialogTexts.h"
#include "room/window/theme/GlassButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TReportFrm::TReportFrm(QWidget *parent) : TSmallDialog("BroadCastPage", QSize(380, 403), parent)
{
    setObjectName(QStringLiteral("ReportFrm"));
    Label2 = AddLabel("Label2");
    EdMsg = new QLineEdit;
    EdMsg->setObjectName(QStringLiteral("EdMsg"));
    EdMsg->setFrame(false);
    EdMsg->setMinimumHeight(26);
    QWidget *msgFrame = Framed(EdMsg, "EdMsgFrame");
    Label3 = AddLabel("Label3");
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = Label3->font();
    small.setPixelSize(12);
    Label3->setFont(small);
    // A QLabel paints its text in the WindowText role, so only that colour of the palette changes.
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(red);
    auto *layout = new QVBoxLayout(Containers);
    layout->setContentsMargins(10, 10, 10, 6);
    layout->setSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(msgFrame);
    layout->addWidget(Label3, 1);

    SendBtn = AddActionButton("SendBtn");
    connect(SendBtn, &QToolButton::clicked, this, &TReportFrm::SendBtnClick);
    // The layout's captions, the same in both languages.
    Label2->setText(QStringLiteral("Message :"));
    CloseBtn->setText(QStringLiteral("Close"));
    SendBtn->setText(QStringLiteral("Send"));
    ApplyCaptions();
}

void TReportFrm::ApplyCaptions()
{
    Label1->setText(Tr(u"Report a Problem", u"أبلاغ عن مشكلة"));
    Label3->setText(ReportTerms().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The Arabic terms read from the right (their leading edge).
    Label3->setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
}

// Empty input does nothing. A text that is too long shows the box, then leaves through the second
// test with the input untouched.
void TReportFrm::SendBtnClick()
{
    const TDialogSendPlan plan = PlanReport(EdMsg->text());
    if (plan.action == TDialogSendPlan::TooLong)
        ShowInputError(TooLongMessage());
    if (plan.action != TDialogSendPlan::Send)
        return;
    SendToRoom(plan.Line);
    EdMsg->clear();
    close();
}

// Clears the pointer only while it names this dialog, so a newer one stored there stays reachable.
void TReportFrm::ClearGlobal()
{
    if (ReportFrm == this)
        ReportFrm = nullptr;
}
