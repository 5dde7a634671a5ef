/*
 * Carries the room's style values from Constant over to the widgets of TRoomFrame. The addresses
 * must be decoded before BannerWanted can find "http" in the banner's one. ApplyDesignToFrame
 * takes one set of colours from the session and hands it to panels, labels, buttons and the tab
 * bar, so it has to run again after the style values change.
 */
#include "room/window/frame/RoomDesign.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/Base64.h"

#include <QLabel>
#include <QSplitter>

namespace {

// Changes a copy of the label's palette, so its other colour roles stay as they were.
void SetTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// Overwrites its own input, so it must run once for each received style: a second run would decode
// text that is already plain.
void DecodeStyleAddresses()
{
    Constant::RoomBgImageUrl = DecodeBase64(Constant::RoomBgImageUrl);
    Constant::RoomBannerUrl = DecodeBase64(Constant::RoomBannerUrl);
}

bool BannerWanted(const QString &bannerUrl) { return bannerUrl.contains(QLatin1String("http")); }

void ApplyDesignToFrame(TRoomFrame &frame)
{
    const TRoomColors colors = TRoomColors::FromSession();

    // Only "R" puts the users on the right; an empty or unknown value means left.
    frame.SetUsersSide(Constant::RoomListDir == u"R");
    frame.FontPnl->hide();
    frame.lgnlbl->setText(Constant::RoomTitle);

    for (TVistaPanel *panel : {frame.Topmenu, frame.ChatCore, frame.PnlBottom})
        panel->SetFill(colors.Border);
    for (TVistaPanel *panel : {frame.ChatPanel, frame.LPanel, frame.Rpanel})
        panel->SetFill(colors.Background);
    // QSplitter has as many handles as widgets and keeps the first one hidden, so count() is the
    // right bound.
    for (int i = 0; i < frame.ChatSplit->count(); ++i) {
        QSplitterHandle *handle = frame.ChatSplit->handle(i);
        QPalette palette = handle->palette();
        palette.setColor(QPalette::Window, colors.Background);
        handle->setPalette(palette);
        handle->setAutoFillBackground(true);
    }

    for (QLabel *label : {frame.lgnlbl, frame.lblRCount, frame.lblUserName, frame.lblTalker, frame.lblRoomName,
                          frame.lblTlkTimer, frame.lblReconn})
        SetTextColor(label, colors.Font);
    for (TGlassButton *button :
         {frame.filebtn, frame.optbtn, frame.helpbtn, frame.micbutton, frame.Sendbtn, frame.mebtnmain, frame.mutbtn})
        button->SetFontColor(colors.Font);

    // Tool panels: gradient from white in the modern style, flat otherwise.
    frame.FILEPNL->SetRoomStyle(colors.Modern, colors.Frame, colors.Frame);
    frame.FontPnl->SetRoomStyle(colors.Modern, colors.Frame, colors.Frame);
    for (TVistaPanel *panel : {frame.USERMENUTOP, frame.USERMENUBOTTOM, frame.ChatBarMenu})
        panel->SetRoomStyle(colors.Modern, colors.Frame, colors.Border);
    for (TVistaPanel *panel : {frame.CLEFTPNL, frame.ChatMainBox})
        panel->SetFrameColor(colors.Border);
    frame.ChatTabs->SetRoomStyle(colors.Modern, colors.Frame, colors.Font);

    // Every button repaints in the new colours.
    for (TGlassButton *button : frame.Form()->findChildren<TGlassButton *>())
        button->update();
}
