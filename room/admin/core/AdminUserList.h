#pragma once
// One account of the room as a "GAUList" line describes it: the row record
// of the accounts page. Fields are kept as received; the level and the name
// colour are read leniently (a level that is no number is 0, a colour that
// is not six hexadecimal digits is black), so no server line raises.
//
// Reads Constant: UiLanguage.
#include "room/core/ColorText.h"

#include <QString>

#include <array>
#include <memory>

class TAdminUserList
{
public:
    // The fields of one "GAUList" line, in wire order (fields 1 to 10).
    static std::unique_ptr<TAdminUserList> FromFields(const QString &aid, const QString &ausername,
                                                   const QString &apassword, const QString &auclass,
                                                   const QString &aucolor, const QString &aaccess,
                                                   const QString &aBlock, const QString &aBlink,
                                                   const QString &aprotect, const QString &auserLevel);
    TAdminUserList() = default;
    TAdminUserList(const TAdminUserList &) = delete;
    TAdminUserList &operator=(const TAdminUserList &) = delete;
    // The password does not linger in freed memory.
    ~TAdminUserList();

    QString Fid, Fusername, Fpassword, Fuclass, FuclassAr, Fucolor, Faccess, FBlock, FBlink, Fprotect;
    int FuserLevel = 0;
    // One per right: the right word when granted (slot order of the rights
    // list; MEETING and PRVROOM are declared last).
    QString FEBAN, FEUNBAN, FEMUTE, FEKICK, FEMICOPT, FETEXTADMIN, FEBROADCAST, FELOG, FEMACCOUNTS, FEMROOM,
        FEADMREPORTS, FEMFILTER, FEMADMIN, FEMSUPERADMIN, FEMMASTER, FEMMEMBERS, FEMEETING, FEPRVROOM;
    TColorValue Fshowcolor = 0;

    // The flag of slot 0..17 of the rights list.
    const QString &SlotFlag(int slot) const;
    // Whether the flag of a slot holds its right word.
    bool Granted(int slot) const;
    bool MachineLocked() const { return Fprotect == u"YES"; }

private:
    QString *SlotField(int slot);
};
