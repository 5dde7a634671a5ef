/*
 * Gives the shared call dialog a Close caption that follows the interface language, refreshed when
 * the program shows it.
 */
#include "room/window/calls/CallForm.h"

#include "room/window/calls/core/PrivateCall.h"
#include "room/window/theme/GlassButton.h"

#include <QCloseEvent>
#include <QShowEvent>

TCallFrm::TCallFrm(QWidget *parent) : TCallDialog("CallFrm", 106, parent) { }

void TCallFrm::ApplyLanguage() { CloseBtn->setText(CallCloseCaption()); }

void TCallFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    if (!event->spontaneous())
        ApplyLanguage();
}

void TCallFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (CallFrm == this)
        CallFrm = nullptr;
}
