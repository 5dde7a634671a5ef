/*
 * Applies the room's colours to panels, text and tab bars, hiding that each widget type takes its
 * colours differently.
 */
#include "room/admin/base/AdminTheme.h"

#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"

void PaintPanelColour(TVistaPanel *panel, const QColor &colour)
{
    panel->SetFill(colour);
    panel->SetFrameColor(colour);
}

void PaintTextColour(QWidget *widget, const QColor &colour)
{
    // A glass button is given its text colour through its own setter, so the palette is left
    // alone.
    if (auto *button = qobject_cast<TGlassButton *>(widget)) {
        button->SetFontColor(colour);
        return;
    }
    // Which of the two roles a widget draws its text with depends on its type and style, so both
    // are set.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void PaintTabBarRule(TRoomTabBar *tabs, const QColor &frame, const QColor &font)
{
    tabs->SetTabColors(frame, frame);
    tabs->SetModifiedColor(frame);
    tabs->SetBorderColor(frame);
    tabs->SetTabFaces(Qt::white, frame, frame, Qt::white);
    tabs->SetFontColors(font, Qt::black);
}
