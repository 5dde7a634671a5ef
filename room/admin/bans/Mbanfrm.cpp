#include "room/admin/bans/Mbanfrm.h"

#include "room/admin/base/AdminLists.h"
#include "room/admin/base/AdminTheme.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/ui/IconSets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace {

struct TBanKind {
    const char16_t *Target;
    const char16_t *Fetch;
    const char16_t *Lift;
};
// By tab: devices, IP addresses, countries.
constexpr std::array<TBanKind, 3> kKinds = {{
    {u"BANHD", u"GBANHD", u"DELHD"},
    {u"BANIP", u"GBANIP", u"DELIP"},
    {u"BANC", u"GBANC", u"DELBC"},
}};

QWidget *ListPanel(QWidget *parent, const char *name, QTreeView *list)
{
    auto *panel = Named(new QWidget(parent), name);
    list->setParent(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    return panel;
}

} // namespace

TMbanfrm::TMbanfrm(const TAdminLinks &links) : TAdminPage(links, QStringLiteral("Mbanfrm"))
{
    m_devices = new TRecordListModel<TBANHDDATA>(
        [](const TBANHDDATA &row, int column) {
            switch (column) {
            case 0: return row.FuserName;
            case 1: return row.FBClass;
            case 2: return row.FBtime;
            case 3: return row.FBadmin;
            default: return QString();
            }
        },
        this);
    m_ips = new TRecordListModel<TBANIPDATA>(
        [](const TBANIPDATA &row, int column) {
            switch (column) {
            case 0: return row.FuserName;
            case 1: return row.FBClass;
            case 2: return row.FBtime;
            case 3: return row.Fipadder;
            case 4: return row.FBadmin;
            default: return QString();
            }
        },
        this);
    m_countries = new TRecordListModel<TBANCODATA>(
        [](const TBANCODATA &row, int column) {
            switch (column) {
            case 0: return row.FCountry;
            case 1: return row.FBtime;
            case 2: return row.FBadmin;
            default: return QString();
            }
        },
        this);

    BANTABS = Named(new TRoomTabBar(this), "BANTABS");
    BANTABS->setFixedHeight(32);
    BANTABS->setIconSize(QSize(24, 24));
    BANTABS->setMovable(false);
    for (int tab = 0; tab < 3; ++tab)
        BANTABS->addTab(QIcon(RoomPicture(QStringLiteral("PNGBANLIST/%1").arg(tab), QSize(24, 24))), QString());

    BanVst = AdminListView(this, "BanVst", m_devices, {120, 90, 120, 262});
    BanVstIp = AdminListView(this, "BanVstIp", m_ips, {120, 90, 100, 110, 172});
    BanVstCountry = AdminListView(this, "BanVstCountry", m_countries, {120, 120, 352});
    PnlBannedIds = ListPanel(this, "PnlBannedIds", BanVst);
    PnlBanps = ListPanel(this, "PnlBanps", BanVstIp);
    PnlBanCountry = ListPanel(this, "PnlBanCountry", BanVstCountry);

    PnlButtom = Named(new TVistaPanel(this), "PnlButtom");
    PnlButtom->setFixedHeight(41);
    PnlButtom->SetFill(QColor(0x00, 0x80, 0x80));
    DelBan = Named(new TGlassButton(PnlButtom), "DelBan");
    DelBan->setFixedSize(100, 33);
    DelBan->setIcon(QIcon(RoomPicture(QStringLiteral("BanPngicons/0"), QSize(24, 24))));
    DelBan->setIconSize(QSize(24, 24));
    DelBan->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *bar = new QHBoxLayout(PnlButtom);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addStretch(1);
    bar->addWidget(DelBan);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(BANTABS);
    page->addWidget(PnlBannedIds, 1);
    page->addWidget(PnlBanps, 1);
    page->addWidget(PnlBanCountry, 1);
    page->addWidget(PnlButtom);

    connect(BANTABS, &QTabBar::currentChanged, this, &TMbanfrm::BANTABSTabSelected);
    connect(DelBan, &QToolButton::clicked, this, &TMbanfrm::DelBanClick);
    ApplyLanguage();
}

void TMbanfrm::load()
{
    // FormShow: the devices, asked for anew.
    {
        const QSignalBlocker quiet(BANTABS);
        BANTABS->setCurrentIndex(DevicesTab);
    }
    TargetBan = QString::fromUtf16(kKinds[DevicesTab].Target);
    Fetch(DevicesTab);
    ShowPanel(DevicesTab);
    ApplyLanguage();
}

void TMbanfrm::ApplyLanguage()
{
    BANTABS->setTabText(DevicesTab, Tr(u"Banned PCs", u"المحظورين جهاز"));
    BANTABS->setTabText(IpsTab, Tr(u"Banned IPs", u"المحظورين أيبي"));
    BANTABS->setTabText(CountriesTab, Tr(u"Countries", u"الدول المحظورة"));
    DelBan->setText(Tr(u"Delete", u"حذف"));
    const QString name = Tr(u"UserName", u"الأسم");
    const QString className = Tr(u"Class", u"الصلاحية");
    const QString time = Tr(u"Time", u"وقت الحظر");
    const QString by = Tr(u"Banned By", u"قام بالحظر");
    m_devices->SetHeaders({name, className, time, by});
    m_ips->SetHeaders({name, className, time, Tr(u"IP", u"الأيبي"), by});
    m_countries->SetHeaders({Tr(u"Country Name", u"أسم الدولة"), time, by});
}

void TMbanfrm::ApplyTheme(const QColor &frame, const QColor &font)
{
    PaintPanelColour(PnlButtom, frame);
    PaintTabBarRule(BANTABS, frame, font);
    PaintTextColour(DelBan, font);
}

void TMbanfrm::AddBANHD(const QString &bid, const QString &busername, const QString &bclass, const QString &btime,
                        const QString &Badmin)
{
    m_devices->Append({bid, busername, bclass, btime, Badmin});
}

void TMbanfrm::AddBANIP(const QString &bid, const QString &busername, const QString &bclass, const QString &bip,
                        const QString &btime, const QString &Badmin)
{
    m_ips->Append({bid, busername, bclass, bip, btime, Badmin});
}

void TMbanfrm::AddBANCO(const QString &bid, const QString &Bcountry, const QString &BTime, const QString &Badmin)
{
    m_countries->Append({bid, Bcountry, BTime, Badmin});
}

void TMbanfrm::AdministrationLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::GBANHD: AddBANHD(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5)); break;
    case ServerWord::GBANIP:
        AddBANIP(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5), line.Field(6));
        break;
    case ServerWord::GBANC: AddBANCO(line.Field(1), line.Field(2), line.Field(3), line.Field(4)); break;
    default: break;
    }
}

void TMbanfrm::Fetch(int tab)
{
    switch (tab) {
    case DevicesTab: m_devices->Clear(); break;
    case IpsTab: m_ips->Clear(); break;
    default: m_countries->Clear(); break;
    }
    SendLine(BuildClientLine(kKinds[std::size_t(tab)].Fetch));
}

void TMbanfrm::ShowPanel(int tab)
{
    PnlBannedIds->setVisible(tab == DevicesTab);
    PnlBanps->setVisible(tab == IpsTab);
    PnlBanCountry->setVisible(tab == CountriesTab);
}

void TMbanfrm::BANTABSTabSelected(int tab)
{
    ShowPanel(-1);
    if (tab < 0 || tab >= int(kKinds.size()))
        return;
    TargetBan = QString::fromUtf16(kKinds[std::size_t(tab)].Target);
    Fetch(tab);
    ShowPanel(tab);
}

void TMbanfrm::DelBanClick()
{
    QString id;
    int row = -1;
    const char16_t *lift = nullptr;
    if (TargetBan == u"BANHD") {
        row = FocusedRow(BanVst);
        if (const TBANHDDATA *ban = m_devices->Row(row))
            id = ban->Fid;
        lift = kKinds[DevicesTab].Lift;
    } else if (TargetBan == u"BANIP") {
        row = FocusedRow(BanVstIp);
        if (const TBANIPDATA *ban = m_ips->Row(row))
            id = ban->Fid;
        lift = kKinds[IpsTab].Lift;
    } else if (TargetBan == u"BANC") {
        row = FocusedRow(BanVstCountry);
        if (const TBANCODATA *ban = m_countries->Row(row))
            id = ban->Fid;
        lift = kKinds[CountriesTab].Lift;
    }
    if (row < 0 || !lift)
        return;
    SendLine(BuildClientLine(lift, {id}));
    // Gone before the server answers.
    if (TargetBan == u"BANHD")
        m_devices->Remove(row);
    else if (TargetBan == u"BANIP")
        m_ips->Remove(row);
    else
        m_countries->Remove(row);
}

void TMbanfrm::FormClose()
{
    if (Mbanfrm == this)
        Mbanfrm = nullptr;
}
