/*
 * Shows a small dark window with a message and two buttons, with which the user answers a meeting
 * invitation. Accepting emits the join line through sendLine if a room window exists; rejecting
 * sends nothing. Both answers close the window, and closeEvent then clears the global NotifyFrm.
 * It is a plain QWidget that shares only RoomWindowExists with the other dialogs, so changes to
 * the frame of TSmallDialog do not reach it.
 */
#include "room/window/dialogs/TNotifyFrm.h"

#include "room/window/dialogs/SmallDialog.h"
#include "room/window/dialogs/lines/DialogLines.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

TGlassButton *Button(QWidget *parent, const char *name, const QColor &glass)
{
    auto *button = new TGlassButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(90, 28);
    button->SetGlassColor(glass);
    button->SetFontColor(Qt::white);
    return button;
}

} // namespace

TNotifyFrm::TNotifyFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NotifyFrm"));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Closing also frees the window, so a pointer to it must not be kept after an answer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(463, 110);

    NotifyPanel = new TVistaPanel(this);
    NotifyPanel->setObjectName(QStringLiteral("NotifyPanel"));
    NotifyPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    NotifyPanel->SetColors(QColor(0x4a, 0x4a, 0x4a), QColor(0x2c, 0x2c, 0x2c), QColor(0x22, 0x22, 0x22),
                           QColor(0x10, 0x10, 0x10));
    NotifyPanel->SetFrameColor(QColor(0x00, 0x80, 0x00));

    lblMsg = new QLabel(NotifyPanel);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // The inviter's name comes from the server.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont bold = lblMsg->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    lblMsg->setFont(bold);
    QPalette white = lblMsg->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblMsg->setPalette(white);

    PnlLine = new QWidget(NotifyPanel);
    PnlLine->setObjectName(QStringLiteral("PnlLine"));
    PnlLine->setFixedHeight(2);
    PnlLine->setAutoFillBackground(true);
    QPalette green = PnlLine->palette();
    green.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
    PnlLine->setPalette(green);

    AcceptBtn = Button(NotifyPanel, "AcceptBtn", QColor(0x00, 0x80, 0x00));
    RejectBtn = Button(NotifyPanel, "RejectBtn", QColor(0x80, 0x00, 0x00));
    connect(AcceptBtn, &QToolButton::clicked, this, &TNotifyFrm::AcceptBtnClick);
    connect(RejectBtn, &QToolButton::clicked, this, &TNotifyFrm::RejectBtnClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AcceptBtn);
    buttons->addSpacing(16);
    buttons->addWidget(RejectBtn);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(NotifyPanel);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(6);
    // The stretch gives the message the height the rest leaves: 110 less margins of 8 and 10, the
    // line of 2, buttons of 28 and two gaps of 6 is about 50 pixels for the wrapped text.
    column->addWidget(lblMsg, 1);
    column->addWidget(PnlLine);
    column->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(NotifyPanel);
}

void TNotifyFrm::AcceptBtnClick()
{
    // Without a room window the answer is dropped, yet the window still closes.
    if (RoomWindowExists())
        emit sendLine(JoinMeetingLine());
    close();
}

void TNotifyFrm::RejectBtnClick() { close(); }

void TNotifyFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The comparison protects a newer window: if the global already points to another one, closing
    // this one leaves it alone.
    if (NotifyFrm == this)
        NotifyFrm = nullptr;
}
