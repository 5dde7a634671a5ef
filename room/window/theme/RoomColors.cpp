/*
 * Converts the colour texts held in Constant into paintable colours. FromSession returns a copy,
 * so a later style change shows only after calling it again.
 */
#include "room/window/theme/RoomColors.h"

#include "room/core/ColorText.h"
#include "room/core/Constant.h"

QColor StyleColor(const QString &hex) { return ToQColor(HexToColor(hex)); }

TRoomColors TRoomColors::FromSession()
{
    TRoomColors colors;
    colors.Border = StyleColor(Constant::RoomBorderColor);
    colors.Background = StyleColor(Constant::RoomBgColor);
    colors.Frame = StyleColor(Constant::RoomFrameColor);
    colors.Font = StyleColor(Constant::RoomFontColor);
    colors.Modern = Constant::RoomChatStyle == u"Modern";
    return colors;
}
