/*
 * Shows two paged lists in one page, the room's log and the global logins, and sends the
 * moderator's actions on their rows. Both lists fill the same way: a count line starts the paging,
 * the list is cleared, a request with an offset goes out, and the row lines that come back are
 * appended one by one. AdministrationLine hands the incoming lines to these steps. Each list has
 * its own model, paging state and bar, so moving in one leaves the other's page alone. The menu
 * handlers act on the focused row of their list.
 */
#include "room/admin/loghistory/Loghistoryfrm.h"

#include "room/admin/base/AdminTheme.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Creates the button that leads to the other list and puts it into the bar's row. The cast is
// unchecked, so the bar's layout must be a QHBoxLayout.
TGlassButton *SwitchButton(TPagingBar &bar, const char *name)
{
    auto *button = Named(new TGlassButton(bar.Bar), name);
    button->setFixedSize(110, 33);
    // Before the page buttons.
    auto *row = static_cast<QHBoxLayout *>(bar.Bar->layout());
    row->insertWidget(row->indexOf(bar.Previous), button);
    return button;
}

// The receiver is the connection's context, so the connection ends when it is destroyed. Callers
// pass the page as both receiver and page, which keeps the captured pointer valid whenever the
// click runs.
QAction *MenuItem(QMenu *menu, const char *name, QObject *receiver, void (TLoghistoryfrm::*click)(),
                  TLoghistoryfrm *page)
{
    auto *action = Named(new QAction(menu), name);
    menu->addAction(action);
    QObject::connect(action, &QAction::triggered, receiver, [page, click] { (page->*click)(); });
    return action;
}

} // namespace

TLoghistoryfrm::TLoghistoryfrm(const TAdminLinks &links)
    : TAdminPage(links, QStringLiteral("Loghistoryfrm")), m_logPaging(u"Login Count ", u"عدد السجل "),
      m_globalPaging(u"Login Count ", u"عدد السجل ")
{
    // Turns a column number into a field. The order must match the headers ApplyLanguage sets for
    // m_logs: a column moved here has to move there too.
    m_logs = new TRecordListModel<TLoGdata>(
        [](const TLoGdata &row, int column) {
            switch (column) {
            case 0: return row.FuserName;
            case 1: return row.FUserIp;
            case 2: return row.FLocation;
            case 3: return row.FBtime;
            case 4: return row.FAbnormalDc;
            default: return QString();
            }
        },
        this);
    // LogListPaintText: name and IP bold in the class's colour.
    m_logs->SetCellStyle([](const TLoGdata &row, int column, int role) -> QVariant {
        // Columns 2 to 4 get no style of their own.
        if (column > 1)
            return {};
        if (role == Qt::ForegroundRole)
            return QColor(ToQColor(row.FShowColor));
        if (role == Qt::FontRole) {
            QFont font = AdminFont(13);
            font.setBold(true);
            return font;
        }
        return {};
    });
    // The same pairing as for the log: these five cases follow the headers set for m_globals.
    m_globals = new TRecordListModel<TGlobalLogins>(
        [](const TGlobalLogins &row, int column) {
            switch (column) {
            case 0: return row.FuserName;
            case 1: return row.Fip;
            case 2: return row.FDateenter;
            case 3: return row.Fcountry;
            case 4: return row.FApproved;
            default: return QString();
            }
        },
        this);

    pnlLoghistory = Named(new QWidget(this), "pnlLoghistory");
    LogList = AdminListView(pnlLoghistory, "LogList", m_logs, {130, 120, 120, 160});
    LogBar = TPagingBar::Make(pnlLoghistory, "PnlButtom", "lblLoginCount", "lblpagenumber", "Totalpageslbl", "NextBtn",
                              "prvPagebtn");
    loginlogbutton = SwitchButton(LogBar, "loginlogbutton");
    auto *logLayout = new QVBoxLayout(pnlLoghistory);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->setSpacing(0);
    logLayout->addWidget(LogList, 1);
    logLayout->addWidget(LogBar.Bar);

    GlogPanel = Named(new QWidget(this), "GlogPanel");
    // Despite its name, logoutvdt lists the global logins; the logouts are in LogList.
    logoutvdt = AdminListView(GlogPanel, "logoutvdt", m_globals, {130, 120, 150, 120});
    GlobalBar = TPagingBar::Make(GlogPanel, "logoutbottompnl", "gloglblcount", "logoutpagenumber", "lblglogpagescount",
                                 "logoutnextbtn", "logoutprevbtn");
    logoutlogbtn = SwitchButton(GlobalBar, "logoutlogbtn");
    auto *globalLayout = new QVBoxLayout(GlogPanel);
    globalLayout->setContentsMargins(0, 0, 0, 0);
    globalLayout->setSpacing(0);
    globalLayout->addWidget(logoutvdt, 1);
    globalLayout->addWidget(GlobalBar.Bar);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(pnlLoghistory, 1);
    page->addWidget(GlogPanel, 1);
    // Both panels share the page's layout. A hidden one takes no room, so the visible one fills
    // the page.
    GlogPanel->hide();

    Logmenus = Named(new QMenu(this), "Logmenus");
    B1 = Named(new QMenu(Logmenus), "B1");
    // The entry that opens the submenu is an action apart from the menu B1 itself; ApplyMenuRights
    // shows or hides the submenu through it.
    B1->menuAction()->setObjectName(QStringLiteral("B1"));
    Logmenus->addMenu(B1);
    B2 = MenuItem(B1, "B2", this, &TLoghistoryfrm::B2Click, this);
    B3 = MenuItem(B1, "B3", this, &TLoghistoryfrm::B3Click, this);
    B4 = MenuItem(B1, "B4", this, &TLoghistoryfrm::B4Click, this);
    B5 = MenuItem(B1, "B5", this, &TLoghistoryfrm::B5Click, this);
    U1 = MenuItem(Logmenus, "U1", this, &TLoghistoryfrm::U1Click, this);
    C1 = MenuItem(Logmenus, "C1", this, &TLoghistoryfrm::C1Click, this);
    R1 = MenuItem(Logmenus, "R1", this, &TLoghistoryfrm::R1Click, this);
    loginlogmenu = Named(new QMenu(this), "loginlogmenu");
    Approve1 = MenuItem(loginlogmenu, "Approve1", this, &TLoghistoryfrm::Approve1Click, this);
    Delete1 = MenuItem(loginlogmenu, "Delete1", this, &TLoghistoryfrm::Delete1Click, this);
    OpenRowMenuOver(LogList, Logmenus);
    OpenRowMenuOver(logoutvdt, loginlogmenu);

    connect(LogBar.Next, &QToolButton::clicked, this, &TLoghistoryfrm::NextBtnClick);
    connect(LogBar.Previous, &QToolButton::clicked, this, &TLoghistoryfrm::prvPagebtnClick);
    connect(GlobalBar.Next, &QToolButton::clicked, this, &TLoghistoryfrm::logoutnextbtnClick);
    connect(GlobalBar.Previous, &QToolButton::clicked, this, &TLoghistoryfrm::logoutprevbtnClick);
    connect(loginlogbutton, &QToolButton::clicked, this, &TLoghistoryfrm::loginlogbuttonClick);
    connect(logoutlogbtn, &QToolButton::clicked, this, &TLoghistoryfrm::logoutlogbtnClick);
    // Has to come after the menu items are made, as it uses their pointers.
    ApplyMenuRights();
}

// Asks only for the count; the rows are requested by LogcountShow when the count arrives. Rows
// from an earlier visit stay in the list until then.
void TLoghistoryfrm::load()
{
    ApplyLanguage();
    SendLine(BuildClientLine(u"GLOGC"));
}

// Besides the texts this brings the log panel back to the front, so a call made while the global
// logins are shown leaves them. It also sets the menu rights again, which keeps the row menu in
// step with the level each time the page loads.
void TLoghistoryfrm::ApplyLanguage()
{
    ShowLogPanel(true);
    // Five captions in the column order of the model's cell function.
    m_logs->SetHeaders({Tr(u"Username", u"الأسم"), Tr(u"UserIp", u"الأيبي"), Tr(u"Location", u"البلد"),
                        Tr(u"Logout Time", u"وقت الخروج"), Tr(u"Disconnect Type", u"حالة الخروج")});
    m_globals->SetHeaders({Tr(u"Username", u"الأسم"), Tr(u"UserIp", u"الأيبي"), Tr(u"Date", u"التاريخ"),
                           Tr(u"Country", u"البلد"), Tr(u"Approved", u"حالة التفعيل")});
    LogBar.SetButtonCaptions();
    GlobalBar.SetButtonCaptions();
    B1->setTitle(Tr(u"Ban Options", u"خيارات الحظر"));
    B2->setText(Tr(u"Ban HD", u"حظر جهاز"));
    B3->setText(Tr(u"Ban IP", u"حظر أيبي"));
    B4->setText(Tr(u"Ban Country", u"حظر دولة"));
    B5->setText(Tr(u"Ban Server", u"حظر سرفر"));
    U1->setText(Tr(u"User Info", u"معلومات المستخدم"));
    R1->setText(Tr(u"Remove From Safe List", u"حذف من قائمة الأمان"));
    C1->setText(Tr(u"Clear Log", u"محو السجل"));
    Approve1->setText(Tr(u"Approve", u"تفعيل"));
    Delete1->setText(Tr(u"Delete", u"مسح"));
    loginlogbutton->setText(Tr(u"LoginLog", u"سجل الدخول"));
    logoutlogbtn->setText(Tr(u"Logout Log", u"سجل الخروج"));
    // In the other language these two labels keep the text they have.
    if (English()) {
        GlobalBar.Count->setText(QStringLiteral("Login count"));
        GlobalBar.PageLabel->setText(QStringLiteral("Page Number"));
    }
    ApplyMenuRights();
}

void TLoghistoryfrm::ApplyTheme(const QColor &frame, const QColor &font)
{
    LogBar.PaintTheme(frame, font);
    GlobalBar.PaintTheme(frame, font);
}

// Works out the row menu from the BAN right and the level. Level 5 with BAN shows everything but
// B5, which needs 7. Level 4 with BAN leaves B2, B3 and U1. Level 5 without BAN shows C1, R1 and
// U1; B4 is set visible too, but its submenu is hidden and cannot be opened.
void TLoghistoryfrm::ApplyMenuRights()
{
    const bool ban = HoldsRight(u"BAN");
    const int level = Constant::MyLevel;
    for (QAction *item : {B1->menuAction(), B2, B3, B4, B5, U1, C1, R1})
        item->setVisible(false);
    B1->menuAction()->setVisible(ban);
    B2->setVisible(ban);
    B3->setVisible(ban);
    C1->setVisible(level >= 5);
    R1->setVisible(level >= 5);
    B4->setVisible(level >= 5);
    B5->setVisible(level >= 7);
    U1->setVisible(level >= 4);
}

// The two panels get opposite values, so one call both shows one and hides the other.
void TLoghistoryfrm::ShowLogPanel(bool log)
{
    pnlLoghistory->setVisible(log);
    GlogPanel->setVisible(!log);
}

// Fields are read from 1 on. In a GetLog line the time (6) comes before the location (7), while
// the list shows the location first. Words without a case here are ignored.
void TLoghistoryfrm::AdministrationLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::GLOGC: LogcountShow(line.Field(1)); break;
    case ServerWord::MLOGC: GlogcountShow(line.Field(1)); break;
    case ServerWord::GetLog:
        ADDLOGUSER(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5), line.Field(6),
                   line.Field(7), line.Field(8));
        break;
    case ServerWord::GetgLog:
        AddGlogUser(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5), line.Field(6));
        break;
    default: break;
    }
}

// Starts the paging from the count and asks for the first page. The list must be emptied before
// the rows arrive, since ADDLOGUSER appends and the new page would otherwise follow the old one.
// The visible panel is not changed.
void TLoghistoryfrm::LogcountShow(const QString &lgcount)
{
    const int offset = m_logPaging.Start(lgcount);
    LogBar.Show(m_logPaging);
    m_logs->Clear();
    SendLine(BuildClientLine(u"GetLog", {QString::number(offset)}));
}

// Works as LogcountShow does for the log, then turns to the global panel. The switch is made here
// and not on the button press, so the log stays in view until the count has come.
void TLoghistoryfrm::GlogcountShow(const QString &lgcount)
{
    const int offset = m_globalPaging.Start(lgcount);
    GlobalBar.Show(m_globalPaging);
    m_globals->Clear();
    SendLine(BuildClientLine(u"GetgLog", {QString::number(offset)}));
    ShowLogPanel(false);
}

// Adds one row at the end. The arguments keep the line's order; FromFields makes the record out of
// them.
void TLoghistoryfrm::ADDLOGUSER(const QString &aid, const QString &ausername, const QString &aclass,
                                const QString &auserLevel, const QString &aip, const QString &atime,
                                const QString &alocation, const QString &abnormaldc)
{
    m_logs->Append(TLoGdata::FromFields(aid, ausername, aclass, auserLevel, aip, atime, alocation, abnormaldc));
}

void TLoghistoryfrm::AddGlogUser(const QString &aid, const QString &ausername, const QString &aip,
                                 const QString &adateenter, const QString &acountry, const QString &aapproved)
{
    // The values are matched by position, so their order must be that of the members of
    // TGlobalLogins.
    m_globals->Append({aid, ausername, aip, adateenter, acountry, aapproved});
}

// Takes the offset of the next page from the paging and asks for its rows. The bar is refreshed
// before the check, so it is brought up to date even when there is no offset; in that case the
// rows stay and nothing is sent.
void TLoghistoryfrm::NextBtnClick()
{
    const std::optional<int> offset = m_logPaging.Next();
    LogBar.ShowMove(m_logPaging);
    if (!offset)
        return;
    m_logs->Clear();
    SendLine(BuildClientLine(u"GetLog", {QString::number(*offset)}));
}

// The counterpart of NextBtnClick: no offset means the rows on show are kept.
void TLoghistoryfrm::prvPagebtnClick()
{
    const std::optional<int> offset = m_logPaging.Previous();
    LogBar.ShowMove(m_logPaging);
    if (!offset)
        return;
    m_logs->Clear();
    SendLine(BuildClientLine(u"GetLog", {QString::number(*offset)}));
}

// Pages the global logins with their own paging state, so the log's page is still the same on
// going back to it.
void TLoghistoryfrm::logoutnextbtnClick()
{
    const std::optional<int> offset = m_globalPaging.Next();
    GlobalBar.ShowMove(m_globalPaging);
    if (!offset)
        return;
    m_globals->Clear();
    SendLine(BuildClientLine(u"GetgLog", {QString::number(*offset)}));
}

void TLoghistoryfrm::logoutprevbtnClick()
{
    const std::optional<int> offset = m_globalPaging.Previous();
    GlobalBar.ShowMove(m_globalPaging);
    if (!offset)
        return;
    m_globals->Clear();
    SendLine(BuildClientLine(u"GetgLog", {QString::number(*offset)}));
}

// Sends the request alone. The answer reaches GlogcountShow, which starts at the first page again
// and shows the panel.
void TLoghistoryfrm::loginlogbuttonClick() { SendLine(BuildClientLine(u"MLOGC")); }

// Nothing is requested: the log comes back with the rows and page it had.
void TLoghistoryfrm::logoutlogbtnClick() { ShowLogPanel(true); }

// Sends the id of the focused log row with the kind. For a row with id 12, B3Click sends BanLog
// with 12 and BANIP. Without a focused row nothing is sent.
void TLoghistoryfrm::BanFocused(const char16_t *kind)
{
    if (const TLoGdata *row = m_logs->Row(FocusedRow(LogList)))
        SendLine(BuildClientLine(u"BanLog", {row->Fid, QString::fromUtf16(kind)}));
}

void TLoghistoryfrm::B2Click() { BanFocused(u"BANHD"); }
void TLoghistoryfrm::B3Click() { BanFocused(u"BANIP"); }
void TLoghistoryfrm::B4Click() { BanFocused(u"BANC"); }
void TLoghistoryfrm::B5Click() { BanFocused(u"BANSER"); }
// Not a ban, but it goes out under the same word, told apart by its kind.
void TLoghistoryfrm::R1Click() { BanFocused(u"RemSafe"); }

void TLoghistoryfrm::C1Click()
{
    // Only while the room window is there, as the line.
    if (!Links().Sink)
        return;
    // Empties the list without waiting for an answer; the paging state is not touched.
    m_logs->Clear();
    SendLine(BuildClientLine(u"ClearLog"));
}

// Shows details from the row already in the list, without asking the server. FuclassAr is used in
// both languages.
void TLoghistoryfrm::U1Click()
{
    const TLoGdata *row = m_logs->Row(FocusedRow(LogList));
    if (!row)
        return;
    // The room's shared alert window, which does not close the room.
    ShowWarnBox(false, Tr(u"username : ", u"الأسم : ") + row->FuserName,
                Tr(u" Class : ", u" الفئة : ") + row->FuclassAr, Tr(u"Country : ", u"البلد : ") + row->FLocation, 3);
}

// Marks the login approved in the list without waiting for an answer. The field is changed through
// the pointer, behind the model's back, so Repaint is needed for the new value to appear.
void TLoghistoryfrm::Approve1Click()
{
    const int focused = FocusedRow(logoutvdt);
    TGlobalLogins *row = m_globals->Row(focused);
    if (!row)
        return;
    SendLine(BuildClientLine(u"ApprGlog", {row->Fid}));
    row->FApproved = QStringLiteral("YES");
    m_globals->Repaint(focused);
}

void TLoghistoryfrm::Delete1Click()
{
    const int focused = FocusedRow(logoutvdt);
    const TGlobalLogins *row = m_globals->Row(focused);
    if (!row)
        return;
    // Sent before the removal, because row points to the record that Remove takes away.
    SendLine(BuildClientLine(u"DelGlog", {row->Fid}));
    m_globals->Remove(focused);
}

// Clears the global pointer only if it names this page, so one that has since taken its place
// stays registered.
void TLoghistoryfrm::FormClose()
{
    if (Loghistoryfrm == this)
        Loghistoryfrm = nullptr;
}
