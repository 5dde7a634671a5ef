#pragma once
// The room's style on the room window: the two picture addresses of
// "GSTYLE"/"UpdDesign" decoded in place, the banner rule, and the frame's
// part of ApplyDesign (users side, title, colours, panel style, tab bar).
//
// Reads Constant: the eleven room style values.
// Writes Constant: RoomBgImageUrl, RoomBannerUrl (decoded from Base64).
#include <QString>

class TRoomFrame;

// ApplyStyle step 2: both picture addresses replaced by their decoding.
void DecodeStyleAddresses();

// The banner is fetched only for an address that holds "http".
bool BannerWanted(const QString &bannerUrl);

// ApplyDesign steps 2 to 7 on the frame (the message settings come first,
// from the room window).
void ApplyDesignToFrame(TRoomFrame &frame);
