/*
 * Builds and runs one frameless error window with a title bar, a message panel and an Ok button.
 * FillErrorWindow reuses the window held in ErrorFrm or creates one, writes the texts and the
 * close flag, then shows the window or refreshes it in place. Either way FormShow runs and reads
 * the flag to decide on Ok. Closing clears the shared pointer, so the next refusal starts with a
 * new window.
 */
#include "room/window/alerts/ErrorFrm.h"

#include "room/ui/IconSets.h"
#include "room/ui/ShakeForm.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/alerts/RoomWindowLink.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/WindowDrag.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 352;
constexpr int kHeight = 240;
constexpr int kTopHeight = 30;

// Returns the widget it was given with its own type kept, so creating, naming and storing it fit
// in one expression.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

class TTitleBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(0x34, 0x56, 0x8b));
        fill.setColorAt(1, QColor(0x1f, 0x3a, 0x63));
        painter.fillRect(rect(), fill);
    }
};

} // namespace

TErrorFrm::TErrorFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ErrorFrm"));
    setWindowTitle(QStringLiteral("Varnesk -Login"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);

    Topmenu = Named(new TTitleBar(this), "Topmenu");
    Topmenu->setGeometry(0, 0, kWidth, kTopHeight);
    Image2 = Named(new QLabel(Topmenu), "Image2");
    Image2->setPixmap(RoomPicture(QStringLiteral("sounbtna"), QSize(22, 24)));
    lgnlbl = Named(new QLabel(Topmenu), "lgnlbl");
    lgnlbl->setTextFormat(Qt::PlainText);
    lgnlbl->setText(QStringLiteral("Varnesk -Login"));
    lgnlbl->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    lgnlbl->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(lgnlbl); // lgnlblMouseDown
    closeBtn = Named(new TGlassButton(Topmenu), "closeBtn");
    closeBtn->SetFlat(true);
    closeBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    closeBtn->setIcon(QIcon(RoomPicture(QStringLiteral("closeBtn"), QSize(24, 22))));
    closeBtn->setIconSize(QSize(24, 22));
    connect(closeBtn, &QToolButton::clicked, this, &TErrorFrm::closeBtnClick);
    auto *top = new QHBoxLayout(Topmenu);
    top->setContentsMargins(6, 3, 4, 3);
    top->addWidget(Image2);
    top->addWidget(lgnlbl, 1);
    top->addWidget(closeBtn);

    ErrorPNL = Named(new QWidget(this), "ErrorPNL");
    // Leaves 4 pixels around the panel below the title bar: it starts at y 34 and is 202 high, so
    // it ends at 236 of 240.
    ErrorPNL->setGeometry(4, kTopHeight + 4, kWidth - 8, kHeight - kTopHeight - 8);
    // Without this a plain child widget would not paint the palette's window colour set below.
    ErrorPNL->setAutoFillBackground(true);
    QPalette panel = ErrorPNL->palette();
    panel.setColor(QPalette::Window, QColor(0xe5, 0xe5, 0xe5));
    panel.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    ErrorPNL->setPalette(panel);

    ERRORLBL = Named(new QLabel(ErrorPNL), "ERRORLBL");
    ERRORLBL->setFixedHeight(32);
    QFont heading = ERRORLBL->font();
    heading.setPixelSize(20);
    ERRORLBL->setFont(heading);
    QPalette red = ERRORLBL->palette();
    red.setColor(QPalette::WindowText, QColor(204, 0, 0));
    ERRORLBL->setPalette(red);
    lblerrormsg = Named(new QLabel(ErrorPNL), "lblerrormsg");
    lblerrormsg->setFixedHeight(47);
    lblerrormsg->setWordWrap(true);
    LOGOERROR = Named(new QLabel(ErrorPNL), "LOGOERROR");
    LOGOERROR->setFixedHeight(62);
    LOGOERROR->setPixmap(RoomPicture(QStringLiteral("LOGOERROR"), QSize(56, 56)));
    // The close message of a locked room is written by its administrators.
    for (QLabel *label : {ERRORLBL, lblerrormsg, LOGOERROR}) {
        // Plain text makes any markup in a message appear as typed characters instead of being
        // rendered.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
    }
    errorokbtn = Named(new TGlassButton(ErrorPNL), "errorokbtn");
    errorokbtn->setText(QStringLiteral("Ok"));
    errorokbtn->setFixedSize(75, 25);
    connect(errorokbtn, &QToolButton::clicked, this, &TErrorFrm::errorokbtnClick);

    auto *column = new QVBoxLayout(ErrorPNL);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(2);
    column->addWidget(ERRORLBL);
    column->addWidget(lblerrormsg);
    column->addWidget(LOGOERROR);
    column->addWidget(errorokbtn, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void TErrorFrm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xdf, 0xdf, 0xdf));
    painter.setPen(QColor(0x1f, 0x3a, 0x63));
    // A one-pixel pen draws one pixel past the rectangle's width and height, so the rectangle is
    // shrunk to 351 by 239 to keep the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TErrorFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; they must neither recentre nor shake it.
    if (!event->spontaneous()) {
        CentreOnDesktop(this);
        FormShow();
    }
}

void TErrorFrm::FormShow()
{
    errorokbtn->setVisible(CanCloseAppL);
    ShakeForm(this);
}

void TErrorFrm::errorokbtnClick()
{
    // Only offered after a refusal that ends the room; the room window's
    // destruction closes this window too.
    if (CanCloseAppL)
        CloseRoomWindow();
    else
        close();
}

// Closing comes first, which drops ErrorFrm. Qt defers the deletion asked for by WA_DeleteOnClose
// to the event loop, so the handler can still carry on after close().
void TErrorFrm::closeBtnClick()
{
    close();
    CloseRoomWindow();
}

void TErrorFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The QPointer would clear itself only at the deferred deletion. Dropping it now stops
    // FillErrorWindow from refilling a window that is about to disappear; the comparison leaves a
    // pointer to another window alone.
    if (ErrorFrm == this)
        ErrorFrm = nullptr;
}

TErrorFrm *FillErrorWindow(const QString &title, const QString &message, bool canCloseApp)
{
    if (!ErrorFrm)
        ErrorFrm = new TErrorFrm();
    TErrorFrm *box = ErrorFrm;
    box->ERRORLBL->setText(title);
    box->lblerrormsg->setText(message);
    // Must be set before the window is shown or refreshed, since FormShow reads it in both cases.
    box->CanCloseAppL = canCloseApp;
    if (box->isVisible()) {
        // A reused window decides Ok and shakes again for the new refusal.
        box->FormShow();
        box->raise();
    } else {
        box->show();
    }
    return box;
}
