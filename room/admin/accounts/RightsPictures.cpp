/*
 * Keeps the pictures of the accounts list and the table that says which picture stands for which
 * right and where it sits. The table stores member pointers rather than pixmaps, so a caller picks
 * a row's granted or not-granted member and applies it to Shared(). Both are built once and then
 * handed out by reference.
 */
#include "room/admin/accounts/RightsPictures.h"

#include "room/admin/core/AccountRules.h"
#include "room/ui/IconSets.h"

namespace {

QPixmap Load(const char *name)
{
    return RoomPicture(QString::fromLatin1(name), QSize(RightsPictureSize, RightsPictureSize));
}

} // namespace

const TRightsPictures &TRightsPictures::Shared()
{
    // The values match the struct's members by position alone, so a picture added or moved here
    // must move in the struct too. Being local, the static loads on the first call, and a QPixmap
    // needs the GUI application to exist by then.
    static const TRightsPictures pictures{
        Load("ulock"),          Load("uunlock"),         Load("canban"),           Load("canbandis"),
        Load("canunban"),       Load("canunbandis"),     Load("cankick"),          Load("cankickdis"),
        Load("canmic"),         Load("canmicdis"),       Load("canclear"),         Load("cancleardis"),
        Load("canbroadcast"),   Load("canbroadcastdis"), Load("canlog"),           Load("canlogdis"),
        Load("canfilter"),      Load("canfilterdis"),    Load("canmanagemem"),     Load("canmanagememdis"),
        Load("canmem"),         Load("canadmin"),        Load("cansuper"),         Load("canmaster"),
        Load("canroomsettings"), Load("canroomsettingsdis"), Load("canadminReport"), Load("canadminReportdis"),
        Load("canmdis"),
    };
    return pictures;
}

const std::array<TRightPicture, 15> &RightsColumnPictures()
{
    using P = TRightsPictures;
    // Offsets step by the picture size: the last entry, index 14, starts at 14 * 24 = 336 and ends
    // at 360. Members, admins, super admins and masters share the one not-granted picture
    // Fcanmdis.
    static const std::array<TRightPicture, 15> pictures = {{
        {0, SlotBan, &P::FBANIMG, &P::FBANIMGDis},
        {24, SlotUnban, &P::FUnBANIMG, &P::FUnBANIMGDis},
        {48, SlotKick, &P::Fcankick, &P::Fcankickdis},
        {72, SlotMicOpt, &P::Fcanmic, &P::Fcanmicdis},
        {96, SlotTextAdmin, &P::Fcanclear, &P::Fcancleardis},
        {120, SlotBroadcast, &P::Fcanbroadcast, &P::Fcanbroadcastdis},
        {144, SlotLog, &P::Fcanlog, &P::Fcanlogdis},
        {168, SlotFilter, &P::Fcanfilter, &P::Fcanfilterdis},
        {192, SlotAccounts, &P::Fcanmanagemem, &P::Fcanmanagememdis},
        {216, SlotMembers, &P::Fcanmem, &P::Fcanmdis},
        {240, SlotAdmins, &P::Fcanadmin, &P::Fcanmdis},
        {264, SlotSuperAdmins, &P::Fcansuper, &P::Fcanmdis},
        {288, SlotMasters, &P::Fcanmaster, &P::Fcanmdis},
        {312, SlotRoom, &P::Fcanroomsettings, &P::Fcanroomsettingsdis},
        {336, SlotReports, &P::FcanadminReport, &P::FcanadminReportdis},
    }};
    return pictures;
}
