/*
 * Connects the moderation tools' menu items and toolbar buttons to their handlers and shows on
 * them what the rights allow. The constructor routes the sender tools by name through Choose to
 * one shared handler, while SetHandler connects a single tool directly. ApplyRightsView only
 * carries out a finished decision. A timer flashes the gate button by flipping GateButtonFlash and
 * repainting. The frame and the menus are held by reference and have to outlive this object.
 */
#include "room/window/moderation/ModerationTools.h"

#include "room/ui/IconSets.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/moderation/lines/ModerationLines.h"
#include "room/window/moderation/lines/ModerationRights.h"
#include "room/window/theme/GlassButton.h"

#include <QAction>
#include <QTimer>

namespace {

TGlassButton *ToolbarButton(TRoomFrame &frame, const QString &name)
{
    // The search reads objectName from each button, so the frame's buttons must exist and carry
    // their names before the constructor runs. An unknown name gives nullptr, which the callers
    // test.
    TGlassButton *const buttons[] = {frame.KickButton,   frame.BanButton,  frame.UserinfoButton, frame.ClearButton,
                                     frame.BroadcButton, frame.GateButton, frame.AdminButton,    frame.backrmbtn};
    for (TGlassButton *button : buttons)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

} // namespace

TModerationTools::TModerationTools(TRoomFrame &frame, TRoomMenus &menus, QObject *parent)
    : QObject(parent), m_frame(frame), m_menus(menus)
{
    // Owned by this object through its parent; setting the interval does not start it.
    m_gateTimer = new QTimer(this);
    m_gateTimer->setObjectName(QStringLiteral("TmrGtenotfiy"));
    m_gateTimer->setInterval(GateFlashInterval);
    connect(m_gateTimer, &QTimer::timeout, this, &TModerationTools::TmrGtenotfiyTimer);

    // Eight tools beside the own button fit the users side's width.
    for (const QString &name : ModerationButtons()) {
        if (TGlassButton *button = ToolbarButton(m_frame, name)) {
            button->setFixedSize(27, 30);
            button->setIconSize(QSize(22, 22));
        }
    }
    // The menu is asked first and the toolbar only if it has no such item; a name found in neither
    // is skipped. Each lambda keeps its own copy of the name.
    for (const QString &tool : ModerationSenderTools()) {
        if (QAction *item = m_menus.Item(tool))
            connect(item, &QAction::triggered, this, [this, tool] { Choose(tool); });
        else if (TGlassButton *button = ToolbarButton(m_frame, tool))
            connect(button, &QToolButton::clicked, this, [this, tool] { Choose(tool); });
    }
    PaintGateButton(*m_frame.GateButton, false);
}

void TModerationTools::SetToolHandler(std::function<void(const QString &)> handler)
{
    // Replaces the earlier handler, and may come after the connections are made because Choose
    // reads it at the time of the click.
    m_toolHandler = std::move(handler);
}

void TModerationTools::SetHandler(const QString &tool, std::function<void()> handler)
{
    // Adds a connection rather than replacing one: a second call for the same tool leaves both
    // handlers running.
    if (QAction *item = m_menus.Item(tool))
        connect(item, &QAction::triggered, this, std::move(handler));
    else if (TGlassButton *button = ToolbarButton(m_frame, tool))
        connect(button, &QToolButton::clicked, this, std::move(handler));
}

void TModerationTools::Choose(const QString &tool)
{
    // A choice made before a handler is set is dropped; calling an empty std::function would
    // throw.
    if (m_toolHandler)
        m_toolHandler(tool);
}

void TModerationTools::ApplyRightsView(const TRightsView &view)
{
    // Items missing from the map keep their present visibility.
    for (auto it = view.ItemVisible.cbegin(); it != view.ItemVisible.cend(); ++it)
        if (QAction *item = m_menus.Item(it.key()))
            item->setVisible(it.value());
    // The toolbar shows every tool; those not granted stay disabled.
    for (auto it = view.ButtonEnabled.cbegin(); it != view.ButtonEnabled.cend(); ++it) {
        if (TGlassButton *button = ToolbarButton(m_frame, it.key())) {
            button->setEnabled(it.value());
            button->show();
        }
    }
    m_frame.helpbtn->setVisible(view.HelpButtonVisible);
    if (QAction *c4 = m_menus.Item(QStringLiteral("C4")))
        c4->setEnabled(view.C4Enabled);
    if (QAction *c6 = m_menus.Item(QStringLiteral("C6")))
        c6->setEnabled(view.C6Enabled);
    m_frame.uploadImgBtn->setVisible(view.UploadVisible);
    // A negative OwnIcon means no picture, and the empty icon below removes the previous one.
    if (view.OwnIcon >= 0)
        m_frame.mebtnmain->setIcon(QIcon(UserIcon(m_frame.NewIconSet(), view.OwnIcon)));
    else
        m_frame.mebtnmain->setIcon(QIcon());
}

void TModerationTools::TmrGtenotfiyTimer()
{
    GateButtonFlash = !GateButtonFlash;
    PaintGateButton(*m_frame.GateButton, GateButtonFlash);
}

void TModerationTools::StartGateFlashing()
{
    // Starting a running QTimer begins its interval anew, so repeated calls less than a second
    // apart would keep putting off the flip.
    if (!m_gateTimer->isActive())
        m_gateTimer->start();
}

void TModerationTools::StopGateFlashing()
{
    m_gateTimer->stop();
    // Stopping may catch the button in its orange phase, so the flag is reset and the plain look
    // drawn; the next flashing then begins with a highlight.
    GateButtonFlash = false;
    PaintGateButton(*m_frame.GateButton, false);
}

// Both branches set the same six properties, so nothing of one look remains in the other; a
// property added to one belongs in both.
void TModerationTools::PaintGateButton(TGlassButton &button, bool highlighted)
{
    if (highlighted) {
        const QColor orange(0xFF, 0x80, 0x00); // $0080FF
        button.SetFlat(false);
        button.SetGlossy(true);
        button.SetGlossyLevel(80);
        button.SetGlassColor(orange);
        button.SetPressedColor(orange);
        button.SetFrameColor(orange);
    } else {
        button.SetFlat(true);
        button.SetGlossy(false);
        button.SetGlossyLevel(37);
        button.SetGlassColor(QColor(0xFF, 0xFF, 0xFF));
        button.SetPressedColor(QColor(0xC0, 0xC0, 0xC0));
        button.SetFrameColor(QColor(0x80, 0x80, 0x80));
    }
}
