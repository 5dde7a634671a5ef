#pragma once
// The General page of the Room Manager: the room's data and its account
// limits, caption followed by the value, read from the session state each
// time the page is shown.
//
// Reads Constant: RoomName, RoomOwner, RoomEmail, RoomCapacity, RoomExpiry,
// MembersLimit, AdministratorsLimit, SuperAdminsLimit, MastersLimit,
// UiLanguage.
#include "room/admin/base/AdminPage.h"

#include <QPointer>

class QLabel;

class TGenFrm : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"";

    explicit TGenFrm(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;

    QWidget *PnlContentdetails = nullptr;
    QWidget *PnlTop = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblrname = nullptr;
    QLabel *lblrowner = nullptr;
    QLabel *lblrmail = nullptr;
    QLabel *lblrCapacity = nullptr;
    QLabel *lblrExpire = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *memlimit = nullptr;
    QLabel *AdministratorLimit = nullptr;
    QLabel *superadminlimits = nullptr;
    QLabel *Masterslimit = nullptr;

protected:
    void FormClose() override;
};

inline QPointer<TGenFrm> GenFrm;
