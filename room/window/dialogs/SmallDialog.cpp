/*
 * Provides the common frame of the small dialogs: the constructor creates the panels and buttons,
 * and a derived class fills Containers and may add buttons beside CloseBtn. No layout holds the
 * panels themselves; resizeEvent places them. Each show made by the program runs FormShow, which
 * takes the room's colours and then calls the derived ApplyCaptions. Both close buttons end in
 * closeEvent, where the derived ClearGlobal lets go of the window before Qt deletes it.
 */
#include "room/window/dialogs/SmallDialog.h"

#include "room/admin/base/PlainMessage.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

namespace {

// Containers gets the height between the two bars: in a dialog 275 pixels high that is 275 - 33 -
// 40 = 202.
constexpr int kTopHeight = 33;
constexpr int kBottomHeight = 40;

template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

bool RoomWindowExists() { return AlertRoomWindow() != nullptr; }

void ShowDialogInFront(QWidget *dialog)
{
    // Has to be read before show(), which makes the dialog visible. A dialog that is already open
    // is only raised, so it stays where the user dragged it.
    const bool wasVisible = dialog->isVisible();
    dialog->show();
    if (!wasVisible)
        CentreOnDesktop(dialog);
    dialog->raise();
    dialog->activateWindow();
}

TSmallDialog::TSmallDialog(const char *pageName, QSize clientSize, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Page and the other panels do not exist yet, and resizeEvent uses them unchecked. This works
    // because Qt holds back the resize event of a hidden widget until it is shown, so the
    // constructor must not show the window.
    setFixedSize(clientSize);

    Page = Named(new TVistaPanel(this), pageName);
    Page->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);

    TopPnl = Named(new TVistaPanel(Page), "TopPnl");
    TopPnl->SetPanelStyle(TVistaPanel::TPanelStyle::Flat);
    sounbtna = Named(new QLabel(TopPnl), "sounbtna");
    sounbtna->setPixmap(RoomPicture(QStringLiteral("sounbtna"), QSize(22, 24)));
    Label1 = Named(new QLabel(TopPnl), "Label1");
    Label1->setTextFormat(Qt::PlainText);
    QFont titleFont = Label1->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setCursor(Qt::SizeAllCursor);
    new TDragHandle(Label1, [this] { Label1MouseDown(); });
    Pclosebtn = Named(new TGlassButton(TopPnl), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Pclosebtn->setFocusPolicy(Qt::NoFocus);
    connect(Pclosebtn, &QToolButton::clicked, this, &TSmallDialog::PclosebtnClick);
    auto *top = new QHBoxLayout(TopPnl);
    top->setContentsMargins(6, 3, 4, 3);
    top->addWidget(sounbtna);
    top->addWidget(Label1, 1);
    top->addWidget(Pclosebtn);

    Containers = Named(new QWidget(Page), "Containers");
    Containers->setAutoFillBackground(true);
    QPalette white = Containers->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
    Containers->setPalette(white);

    BottomPanel = Named(new TVistaPanel(Page), "BottomPanel");
    CloseBtn = Named(new TGlassButton(BottomPanel), "CloseBtn");
    CloseBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CloseBtn->setFixedSize(75, 27);
    connect(CloseBtn, &QToolButton::clicked, this, &TSmallDialog::CloseBtnClick);
    auto *bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(8, 6, 8, 6);
    bottom->setSpacing(8);
    bottom->addStretch(1);
    bottom->addWidget(CloseBtn);
}

// The button goes to the end of the row, so several calls line up from left to right after
// CloseBtn. The cast relies on the constructor having given BottomPanel a QHBoxLayout.
TGlassButton *TSmallDialog::AddActionButton(const char *name)
{
    auto *button = Named(new TGlassButton(BottomPanel), name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(75, 27);
    static_cast<QHBoxLayout *>(BottomPanel->layout())->addWidget(button);
    return button;
}

// The one-pixel margin lets the grey background show around the edit as its border. The frame
// becomes the parent of the edit, so the caller must put the returned frame, not the edit, into
// its own layout.
QWidget *TSmallDialog::Framed(QWidget *edit, const char *frameName)
{
    auto *frame = Named(new QWidget(Containers), frameName);
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(0xD1, 0xD1, 0xD1));
    frame->setPalette(grey);
    edit->setParent(frame);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(edit);
    return frame;
}

QLabel *TSmallDialog::AddLabel(const char *name)
{
    auto *label = Named(new QLabel(Containers), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void TSmallDialog::SendToRoom(const QString &line)
{
    if (RoomWindowExists())
        emit sendLine(line);
}

bool TSmallDialog::IsEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void TSmallDialog::ShowInputError(const QString &text) { ShowPlainMessage(this, text); }

void TSmallDialog::CloseBtnClick() { close(); }

void TSmallDialog::PclosebtnClick() { close(); }

void TSmallDialog::Label1MouseDown() { StartWindowMove(this); }

void TSmallDialog::FormShow()
{
    // Without a room window the colours stay as they are, but the captions are still set.
    if (QWidget *room = AlertRoomWindow()) {
        const QColor border = StyleColor(Constant::RoomBorderColor);
        if (auto *menuBottom = room->findChild<TVistaPanel *>(QStringLiteral("USERMENUBOTTOM")))
            BottomPanel->CopyLook(*menuBottom);
        // Comes after CopyLook, so the line ends up in the room's border colour whatever was
        // copied.
        BottomPanel->SetFrameColor(border);
        Page->SetFill(border);
        TopPnl->SetFill(border);
        QPalette title = Label1->palette();
        title.setColor(QPalette::WindowText, StyleColor(Constant::RoomFontColor));
        Label1->setPalette(title);
    }
    ApplyCaptions();
}

void TSmallDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a window is restored, and
    // need no new look or captions.
    if (!event->spontaneous())
        FormShow();
}

void TSmallDialog::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // ClearGlobal is pure virtual and must run while the derived object is whole; a call from this
    // class's destructor would come too late.
    ClearGlobal();
}

void TSmallDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    Page->setGeometry(0, 0, w, h);
    TopPnl->setGeometry(0, 0, w, kTopHeight);
    // One pixel stays free on the left and right, where the fill of Page shows as the window's
    // side lines.
    Containers->setGeometry(1, kTopHeight, w - 2, h - kTopHeight - kBottomHeight);
    BottomPanel->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
}
