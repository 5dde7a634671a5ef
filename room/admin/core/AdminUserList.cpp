/*
 * Builds one account record from the text fields of a server line and answers which rights it
 * grants. The rights list is split once into 18 flags, which SlotField() maps to the named members
 * for both writing and reading.
 */
#include "room/admin/core/AdminUserList.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/core/UiText.h"
#include "room/identity/SecureString.h"

namespace {

// A level that is no whole number counts as 0.
int LenientLevel(const QString &text)
{
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    return ok ? level : 0;
}

} // namespace

std::unique_ptr<TAdminUserList> TAdminUserList::FromFields(const QString &aid, const QString &ausername,
                                                        const QString &apassword, const QString &auclass,
                                                        const QString &aucolor, const QString &aaccess,
                                                        const QString &aBlock, const QString &aBlink,
                                                        const QString &aprotect, const QString &auserLevel)
{
    auto row = std::make_unique<TAdminUserList>();
    row->Fid = aid;
    row->Fusername = ausername;
    row->Fpassword = apassword;
    row->Fuclass = auclass;
    // The class name for display is fixed here by the current language; a later language change
    // does not alter existing records.
    row->FuclassAr = English() ? auclass : ClassNameArabic(auclass);
    row->Fucolor = aucolor;
    // HexToColor gives black for anything but six hexadecimal digits.
    row->Fshowcolor = aucolor.size() == 6 ? HexToColor(aucolor) : 0;
    row->Faccess = aaccess;
    row->FBlock = aBlock;
    row->FBlink = aBlink;
    row->Fprotect = aprotect;
    row->FuserLevel = LenientLevel(auserLevel);
    // Each flag keeps the slot's text as it came; whether it grants anything is decided only in
    // Granted().
    const std::array<QString, 18> slotTexts = SplitRightSlots(aaccess);
    for (int slot = 0; slot < 18; ++slot)
        *row->SlotField(slot) = slotTexts[std::size_t(slot)];
    return row;
}

TAdminUserList::~TAdminUserList() { WipeText(Fpassword); }

QString *TAdminUserList::SlotField(int slot)
{
    // This order is that of the rights list, not of the declarations: FEMEETING is declared near
    // the end but is slot 8. Granted() compares by the same index with RightWords, so a swapped
    // entry would report the wrong right.
    QString *const fields[18] = {&FEBAN,       &FEUNBAN,   &FEMUTE,      &FEKICK,        &FEMICOPT,   &FETEXTADMIN,
                                 &FEBROADCAST, &FELOG,     &FEMEETING,   &FEPRVROOM,     &FEMACCOUNTS, &FEMROOM,
                                 &FEMFILTER,   &FEADMREPORTS, &FEMADMIN, &FEMSUPERADMIN, &FEMMASTER,  &FEMMEMBERS};
    // A slot outside the list is clamped, so -1 reads slot 0 and 18 reads slot 17.
    return fields[qBound(0, slot, 17)];
}

// The cast only reuses the table above; the result is handed out as const.
const QString &TAdminUserList::SlotFlag(int slot) const { return *const_cast<TAdminUserList *>(this)->SlotField(slot); }

bool TAdminUserList::Granted(int slot) const
{
    // The range test comes first because SlotFlag() would clamp a bad slot to a real one.
    return slot >= 0 && slot < 18 && SlotFlag(slot) == Constant::RightWords[std::size_t(slot)];
}
