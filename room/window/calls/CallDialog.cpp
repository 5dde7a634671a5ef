/*
 * Builds the frame both call dialogs derive from and lays it out by hand, without Qt layouts. The
 * constructor makes the widgets, and resizeEvent positions them from the window size and the
 * button list, which a derived dialog can replace through PlaceButtons. While TimerCalling runs,
 * its timeouts go through Ring to a replaceable handler. The Close button stops the timer, emits
 * hangUp and closes the window, and the destructor then emits freed.
 */
#include "room/window/calls/CallDialog.h"

#include "room/ui/AlertSound.h"
#include "room/ui/IconSets.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr int kWidth = 463;
constexpr int kLineWidth = 6;
constexpr int kPicture = 48;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 27;
const QColor kPanel(0x1e, 0x1e, 0x1e);
const QColor kGreen(0x00, 0x80, 0x00);

} // namespace

TCallDialog::TCallDialog(const char *name, int height, QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, height);

    NotifyPanel = new TVistaPanel(this);
    NotifyPanel->setObjectName(QStringLiteral("NotifyPanel"));
    NotifyPanel->SetFill(kPanel);
    NotifyPanel->SetFrameColor(kGreen);

    PnlLine = new QWidget(NotifyPanel);
    PnlLine->setObjectName(QStringLiteral("PnlLine"));
    PnlLine->setAutoFillBackground(true);
    QPalette green = PnlLine->palette();
    green.setColor(QPalette::Window, kGreen);
    PnlLine->setPalette(green);

    Image1 = new QLabel(NotifyPanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(RoomPicture(QStringLiteral("call"), QSize(kPicture, kPicture)));

    lblMsg = new QLabel(NotifyPanel);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // The partner's name comes from the server.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setWordWrap(true);
    QFont bold = lblMsg->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    lblMsg->setFont(bold);
    QPalette white = lblMsg->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblMsg->setPalette(white);
    lblMsg->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(lblMsg); // lblMsgMouseDown

    CloseBtn = new TGlassButton(NotifyPanel);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setText(QStringLiteral("Close"));
    CloseBtn->SetGlassColor(QColor(0x80, 0x00, 0x00));
    CloseBtn->setFixedSize(kButtonWidth, kButtonHeight);
    connect(CloseBtn, &QToolButton::clicked, this, &TCallDialog::CloseBtnClick);

    TimerCalling = new QTimer(this);
    TimerCalling->setObjectName(QStringLiteral("TimerCalling"));
    // Only the interval is set here. A started timer first fires after a full 5 s, so an immediate
    // ring takes a direct call to Ring.
    TimerCalling->setInterval(CallingInterval);
    connect(TimerCalling, &QTimer::timeout, this, &TCallDialog::TimerCallingTimer);

    m_ring = [] { PlayAlertSound(QStringLiteral("ring")); };
    m_buttons = {CloseBtn};
    CentreOnDesktop(this);
}

// The id is still valid here because members are destroyed after the destructor's body. A window
// closed without its Close button emits this signal but not hangUp.
TCallDialog::~TCallDialog() { emit freed(auserid); }

void TCallDialog::PlaceButtons(const QList<QWidget *> &buttons)
{
    // The list replaces the old one, so CloseBtn must be in it to keep its place.
    m_buttons = buttons;
    resizeEvent(nullptr);
}

void TCallDialog::resizeEvent(QResizeEvent *event)
{
    // PlaceButtons passes null to redo the layout without a real resize; the base class must not
    // get that.
    if (event)
        QWidget::resizeEvent(event);
    const int w = width(), h = height();
    NotifyPanel->setGeometry(0, 0, w, h);
    PnlLine->setGeometry(1, 1, kLineWidth, h - 2);
    Image1->setGeometry(kLineWidth + 12, (h - kPicture) / 2, kPicture, kPicture);
    const int textLeft = kLineWidth + 12 + kPicture + 14;
    const int buttonTop = h - kButtonHeight - 10;
    lblMsg->setGeometry(textLeft, 10, w - textLeft - 12, buttonTop - 14);
    // Works from the last button leftwards, so the list reads left to right on screen. At width
    // 463 the row ends at 451: with Answer and Close, Close lands at x 376 and Answer, past the
    // gap of 8, at 293.
    int right = w - 12;
    for (int i = int(m_buttons.size()) - 1; i >= 0; --i) {
        right -= kButtonWidth;
        m_buttons[i]->move(right, buttonTop);
        right -= 8;
    }
}

void TCallDialog::CloseBtnClick()
{
    TimerCalling->stop();
    // Capture off when connected, InPrivateCall "NO", the room's rates back.
    emit hangUp();
    close(); // freed: "1StpCall"
}

void TCallDialog::TimerCallingTimer() { Ring(); }

void TCallDialog::Ring()
{
    // An empty handler makes the dialog silent; calling an empty std::function would throw.
    if (m_ring)
        m_ring();
}
