/*
 * Adds a green Answer button to the shared call dialog; a click silences the ringing and emits the
 * caller's id, leaving the window open.
 */
#include "room/window/calls/AnswerCall.h"

#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QCloseEvent>
#include <QTimer>

TanswercallFrm::TanswercallFrm(QWidget *parent) : TCallDialog("answercallFrm", 109, parent)
{
    answerBtn = new TGlassButton(NotifyPanel);
    answerBtn->setObjectName(QStringLiteral("answerBtn"));
    answerBtn->setText(QStringLiteral("Answer"));
    answerBtn->SetGlassColor(QColor(0x00, 0x80, 0x00));
    answerBtn->setFixedSize(CloseBtn->size());
    connect(answerBtn, &QToolButton::clicked, this, &TanswercallFrm::answerBtnClick);
    PlaceButtons({answerBtn, CloseBtn});
}

void TanswercallFrm::answerBtnClick()
{
    TimerCalling->stop();
    emit answered(auserid);
}

void TanswercallFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Deletion follows later, so the pointer is dropped now, unless it already holds another
    // dialog.
    if (answercallFrm == this)
        answercallFrm = nullptr;
}
