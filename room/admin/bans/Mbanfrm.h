#pragma once
// The Banned Users page of the Room Manager: the room's bans of devices, IP
// addresses and countries in three lists, one tab each, and Delete, which
// lifts the focused ban. Opening the page and every tab selection empty
// that tab's list and ask for it again; a list line fills its own list
// whichever tab is shown. A lifted ban leaves its list at once.
//
// Reads Constant: UiLanguage.
#include "room/admin/base/AdminPage.h"
#include "room/admin/base/RecordListModel.h"
#include "room/admin/core/AdminPageRows.h"

#include <QPointer>

class QTreeView;
class TGlassButton;
class TRoomTabBar;
class TVistaPanel;

class TMbanfrm : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"UNBAN";
    enum TBanTab { DevicesTab, IpsTab, CountriesTab };

    explicit TMbanfrm(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;
    void ApplyTheme(const QColor &frame, const QColor &font) override;

    // One list line's fields in wire order: a row at the end of its list.
    void AddBANHD(const QString &bid, const QString &busername, const QString &bclass, const QString &btime,
                  const QString &Badmin);
    void AddBANIP(const QString &bid, const QString &busername, const QString &bclass, const QString &bip,
                  const QString &btime, const QString &Badmin);
    void AddBANCO(const QString &bid, const QString &Bcountry, const QString &BTime, const QString &Badmin);

    // Handlers.
    void BANTABSTabSelected(int tab);
    void DelBanClick();

    // The kind of the list in view: "BANHD", "BANIP" or "BANC".
    QString TargetBan;

    TRecordListModel<TBANHDDATA> &Devices() const { return *m_devices; }
    TRecordListModel<TBANIPDATA> &Ips() const { return *m_ips; }
    TRecordListModel<TBANCODATA> &Countries() const { return *m_countries; }

    TRoomTabBar *BANTABS = nullptr;
    QWidget *PnlBannedIds = nullptr;
    QWidget *PnlBanps = nullptr;
    QWidget *PnlBanCountry = nullptr;
    QTreeView *BanVst = nullptr;
    QTreeView *BanVstIp = nullptr;
    QTreeView *BanVstCountry = nullptr;
    TVistaPanel *PnlButtom = nullptr;
    TGlassButton *DelBan = nullptr;

protected:
    void AdministrationLine(ServerWord word, const TServerLine &line) override;
    void FormClose() override;

private:
    // Empties a tab's list and asks for it.
    void Fetch(int tab);
    void ShowPanel(int tab);

    TRecordListModel<TBANHDDATA> *m_devices = nullptr;
    TRecordListModel<TBANIPDATA> *m_ips = nullptr;
    TRecordListModel<TBANCODATA> *m_countries = nullptr;
};

inline QPointer<TMbanfrm> Mbanfrm;
