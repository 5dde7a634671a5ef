#pragma once
// The room's colours as the windows paint them. Every colour of the room's
// style travels as six hexadecimal digits; anything else paints black, so a
// bad style never stops a window from showing.
//
// Reads Constant: RoomBorderColor, RoomBgColor, RoomFrameColor,
// RoomFontColor, RoomChatStyle.
#include <QColor>
#include <QString>

// A colour text of the room's style as a colour (black unless six hex digits).
QColor StyleColor(const QString &hex);

struct TRoomColors {
    QColor Border;       // RoomBorderColor: title bar, chat frame, bottom bar, panel frame lines
    QColor Background;   // RoomBgColor: the middle panel and the splitter
    QColor Frame;        // RoomFrameColor: tool panels, tab bar, alert and dialog themes
    QColor Font;         // RoomFontColor: title, toolbar buttons, bottom labels, tabs
    bool Modern = false; // RoomChatStyle "Modern": gradient panels, else flat

    // The colours the session state holds now.
    static TRoomColors FromSession();
};
