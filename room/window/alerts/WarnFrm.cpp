/*
 * Runs a single alert window that is filled again for each new alert. ShowWarnBox takes the window
 * in WarnFrm or creates it, overwrites its texts, picture and close flag, recolours it from the
 * Constant values and shows it. The constructor only builds the widgets; resizeEvent places the
 * title, content and button bands. Both buttons end in close(), and closeEvent then clears the
 * shared pointer and, if the flag is set, closes the room window.
 */
#include "room/window/alerts/WarnFrm.h"

#include "room/core/Constant.h"
#include "room/ui/IconSets.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/alerts/RoomWindowLink.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 196;
constexpr int kTopHeight = 30;
constexpr int kBottomHeight = 33;

template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *PlainLabel(QWidget *parent, const char *name)
{
    auto *label = Named(new QLabel(parent), name);
    // Names, addresses and warning texts come from the server.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TWarnFrm::TWarnFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WarnFrm"));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window deletes itself after closing, which is why callers reach it through WarnFrm and
    // closeEvent drops that pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is still hidden, so Qt holds the resize event back until the first show. By then
    // the panels that resizeEvent dereferences have been created.
    setFixedSize(kWidth, kHeight);

    WarningBg = Named(new TVistaPanel(this), "WarningBg");
    WarningBg->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);

    PnlTop = Named(new TVistaPanel(WarningBg), "PnlTop");
    sounbtna = Named(new QLabel(PnlTop), "sounbtna");
    sounbtna->setPixmap(RoomPicture(QStringLiteral("sounbtna"), QSize(22, 24)));
    lblTitle = PlainLabel(PnlTop, "lblTitle");
    lblTitle->setText(QStringLiteral("Varnesk"));
    QFont titleFont = lblTitle->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(lblTitle);
    Pclosebtn = Named(new TGlassButton(PnlTop), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(Pclosebtn, &QToolButton::clicked, this, &TWarnFrm::PclosebtnClick);
    auto *top = new QHBoxLayout(PnlTop);
    top->setContentsMargins(6, 3, 4, 3);
    top->addWidget(sounbtna);
    top->addWidget(lblTitle, 1);
    top->addWidget(Pclosebtn);

    PnlContain = Named(new QWidget(WarningBg), "PnlContain");
    PnlContain->setAutoFillBackground(true);
    QPalette white = PnlContain->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
    PnlContain->setPalette(white);
    WarnImg = Named(new TGlassButton(PnlContain), "WarnImg");
    WarnImg->SetFlat(true);
    WarnImg->setFixedSize(37, 32);
    WarnImg->setIconSize(QSize(32, 32));
    WarnImg->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The button serves as a picture holder with no click handler, so keyboard focus should not
    // stop on it.
    WarnImg->setFocusPolicy(Qt::NoFocus);
    lblWarnMsg = PlainLabel(PnlContain, "lblWarnMsg");
    QFont bold = lblWarnMsg->font();
    bold.setBold(true);
    lblWarnMsg->setFont(bold);
    lblWarnMsg->setWordWrap(true);
    lblActionBy = PlainLabel(PnlContain, "lblActionBy");
    lblActionBy->setWordWrap(true);
    // Caps the second text so that a long one leaves room for the third; what does not fit in 77
    // pixels is cut off.
    lblActionBy->setMaximumHeight(77);
    lblActionBy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ActionType = PlainLabel(PnlContain, "ActionType");
    ActionType->setWordWrap(true);
    // Created without a parent; addLayout on the outer row below takes ownership of it.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(lblWarnMsg);
    texts->addWidget(lblActionBy);
    texts->addWidget(ActionType);
    texts->addStretch(1);
    auto *contain = new QHBoxLayout(PnlContain);
    contain->setContentsMargins(10, 10, 10, 6);
    contain->setSpacing(10);
    contain->addWidget(WarnImg, 0, Qt::AlignTop);
    contain->addLayout(texts, 1);

    PnLButtom = Named(new TVistaPanel(WarningBg), "PnLButtom");
    CloseProfile = Named(new TGlassButton(PnLButtom), "CloseProfile");
    CloseProfile->setText(QStringLiteral("Close"));
    CloseProfile->setFixedSize(70, 27);
    connect(CloseProfile, &QToolButton::clicked, this, &TWarnFrm::CloseProfileClick);
    auto *bottom = new QHBoxLayout(PnLButtom);
    // Margins of 3 above and below the 27-pixel button add up to 33, the height of the bottom
    // band. The equal stretches on both sides keep the button centred.
    bottom->setContentsMargins(0, 3, 0, 3);
    bottom->addStretch(1);
    bottom->addWidget(CloseProfile);
    bottom->addStretch(1);
}

void TWarnFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    WarningBg->setGeometry(0, 0, w, h);
    PnlTop->setGeometry(0, 0, w, kTopHeight);
    // At 360 by 196 the content starts at y 30 and is 133 high, ending at 163 where the bottom
    // band begins. It is inset by one pixel left and right, so WarningBg shows through as the side
    // border.
    PnlContain->setGeometry(1, kTopHeight, w - 2, h - kTopHeight - kBottomHeight);
    PnLButtom->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
}

void TWarnFrm::SetPicture(int icon)
{
    // Indexes 0 to 4 are kept; anything else, such as 5 or -2, is stored as -1 and shows an empty
    // icon instead of looking up a picture that is not in the list.
    m_picture = icon >= 0 && icon < AlertPictureCount ? icon : -1;
    WarnImg->setIcon(m_picture < 0 ? QIcon()
                                   : QIcon(RoomPicture(QStringLiteral("AlertList/%1").arg(m_picture), QSize(32, 32))));
}

void TWarnFrm::CloseProfileClick() { close(); }

void TWarnFrm::PclosebtnClick() { close(); }

void TWarnFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Cleared before the room window is closed, so an alert raised during that closing gets a new
    // window and not this one, which is already on its way out.
    if (WarnFrm == this)
        WarnFrm = nullptr;
    // The own kick or ban: the room window goes, and with it the program.
    if (aCloseApp)
        CloseRoomWindow();
}

void ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType, int icon)
{
    if (!WarnFrm)
        WarnFrm = new TWarnFrm();
    TWarnFrm *box = WarnFrm;
    box->aCloseApp = aCloseApp;
    box->lblWarnMsg->setText(message);
    box->lblActionBy->setText(actionBy);
    box->ActionType->setText(actionType);
    box->SetPicture(icon);

    // The colours are read again on every call, so a reused window also takes on the current
    // style.
    const QColor frame = StyleColor(Constant::RoomFrameColor);
    box->WarningBg->SetFill(frame);
    box->WarningBg->SetFrameColor(frame);
    box->PnlTop->SetFill(frame);
    box->PnLButtom->SetFill(frame);
    QPalette title = box->lblTitle->palette();
    title.setColor(QPalette::WindowText, StyleColor(Constant::RoomFontColor));
    box->lblTitle->setPalette(title);

    // Must be read before show(), which makes the window visible. Only a window that was hidden is
    // centred; an open one stays where the user has dragged it.
    const bool wasVisible = box->isVisible();
    box->show();
    if (!wasVisible)
        CentreOnDesktop(box);
    box->raise();
}
