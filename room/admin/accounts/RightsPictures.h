#pragma once
// The 29 pictures of the accounts list (the machine lock and the rights, in
// a granted and a not-granted form), loaded once for all rows.
#include <QPixmap>

#include <array>

struct TRightsPictures {
    QPixmap Fulockimg, Funlockimg, FBANIMG, FBANIMGDis, FUnBANIMG, FUnBANIMGDis, Fcankick, Fcankickdis, Fcanmic,
        Fcanmicdis, Fcanclear, Fcancleardis, Fcanbroadcast, Fcanbroadcastdis, Fcanlog, Fcanlogdis, Fcanfilter,
        Fcanfilterdis, Fcanmanagemem, Fcanmanagememdis, Fcanmem, Fcanadmin, Fcansuper, Fcanmaster, Fcanroomsettings,
        Fcanroomsettingsdis, FcanadminReport, FcanadminReportdis, Fcanmdis;

    // Loaded on first use.
    static const TRightsPictures &Shared();
};

// One picture of the rights column: its distance from the column's left
// edge, the slot of its right, and its two forms.
struct TRightPicture {
    int Offset;
    int Slot;
    QPixmap TRightsPictures::*Granted;
    QPixmap TRightsPictures::*NotGranted;
};
// The 15 pictures in their order; MUTE, MEETING and PRVROOM have none.
const std::array<TRightPicture, 15> &RightsColumnPictures();

// The lock column's picture sits this far from its column's left edge.
inline constexpr int LockPictureOffset = 20;
inline constexpr int RightsPictureSize = 24;
