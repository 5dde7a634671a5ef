#pragma once
// The room window's captions, menu items and hints in English and Arabic,
// and ApplyLanguage, which sets them all at once for UiLanguage ("0"
// English, anything else Arabic). Windows that are open beside the room
// window keep their captions until they are shown again.
//
// Reads Constant: UiLanguage.
#include <QString>

#include <span>

class TRoomFrame;
class TRoomMenus;

struct TRoomCaption {
    const char *Name; // the component or menu item; "ChatTabs" is its first tab
    const char16_t *English;
    const char16_t *Arabic;
};

std::span<const TRoomCaption> RoomCaptions();

// Sets every caption of the table. The bottom labels are the users list's
// (UpdateRoomLabels) and follow separately. Returns the names it found no
// component for (none in a complete window).
QStringList ApplyRoomCaptions(TRoomFrame &frame, TRoomMenus &menus);
