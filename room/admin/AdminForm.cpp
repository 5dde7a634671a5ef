#include "room/admin/AdminForm.h"

#include "room/admin/GenFrm.h"
#include "room/admin/accounts/AddUsrFrm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/bans/Mbanfrm.h"
#include "room/admin/base/AdminLog.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/admin/filterreports/AdmReportFrm.h"
#include "room/admin/filterreports/Filterfrm.h"
#include "room/admin/loghistory/Loghistoryfrm.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/core/UiText.h"
#include "room/session/RoomSession.h"
#include "room/ui/IconSets.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 918;
constexpr int kHeight = 430;
// The down button's face; the others are white.
const QColor kDownFace(0xa0, 0xa0, 0xa0);

// Closes a window held in a form variable and clears the variable.
template <typename T> void CloseAndClear(QPointer<T> &variable)
{
    // The variable is emptied before close(), so code that runs during the close already finds no
    // open form, and the form's own check against the variable has nothing left to clear.
    if (T *open = variable.data()) {
        variable = nullptr;
        open->close();
    }
}

// The page in its form variable, created when the variable is empty.
template <typename Page> Page *Ensure(QPointer<Page> &variable, const TAdminLinks &links)
{
    // A QPointer turns null when its object is destroyed, so a page that was deleted elsewhere is
    // built anew here. Only the links are passed to it; the callers put it into AdminContentPage.
    if (!variable)
        variable = new Page(links);
    return variable.data();
}

} // namespace

TAdminForm::TAdminForm(const TAdminLinks &links) : m_links(links)
{
    setObjectName(QStringLiteral("AdminForm"));
    setWindowTitle(QStringLiteral("Room Manager"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window frees itself once a close is accepted, so it must be created with new, and
    // pointers kept to it should be QPointers like AdminForm.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setFont(AdminFont(11));

    adminMainPanel = Named(new TVistaPanel(this), "adminMainPanel");
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(adminMainPanel);

    PnlTop = Named(new QWidget(adminMainPanel), "PnlTop");
    PnlTop->setFixedHeight(30);
    sounbtna = Named(new QLabel(PnlTop), "sounbtna");
    sounbtna->setPixmap(RoomPicture(QStringLiteral("sounbtna"), QSize(22, 24)));
    lblTitle = PlainLabel(PnlTop, "lblTitle");
    lblTitle->setFont(AdminFont(13));
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setCursor(Qt::SizeAllCursor);
    // A frameless window has no system title bar to drag, so the title label takes that part. Its
    // stretch of 1 in the row below makes the whole space between picture and close button
    // draggable.
    TDragHandle::MovesWindow(lblTitle);
    Pclosebtn = Named(new TGlassButton(PnlTop), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setFixedSize(22, 24);
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(Pclosebtn, &QToolButton::clicked, this, &TAdminForm::PclosebtnClick);
    auto *top = new QHBoxLayout(PnlTop);
    top->setContentsMargins(6, 3, 6, 3);
    top->setSpacing(6);
    top->addWidget(sounbtna);
    top->addWidget(lblTitle, 1);
    top->addWidget(Pclosebtn);

    AdminContentPanel = Named(new TVistaPanel(adminMainPanel), "AdminContentPanel");
    auto *main = new QVBoxLayout(adminMainPanel);
    main->setContentsMargins(1, 0, 1, 1);
    main->setSpacing(0);
    main->addWidget(PnlTop);
    auto *contentMargins = new QVBoxLayout;
    contentMargins->setContentsMargins(5, 0, 5, 5);
    contentMargins->addWidget(AdminContentPanel);
    main->addLayout(contentMargins, 1);

    AdminMenuPanel = Named(new TVistaPanel(AdminContentPanel), "AdminMenuPanel");
    // 182 pixels of button plus the menu layout's margin of 3 on both sides.
    AdminMenuPanel->setFixedWidth(188);
    AdminContentPage = Named(new TVistaPanel(AdminContentPanel), "AdminContentPage");
    AdminContentPage->SetFill(Qt::white);
    auto *content = new QHBoxLayout(AdminContentPanel);
    content->setContentsMargins(5, 5, 5, 5);
    content->setSpacing(5);
    content->addWidget(AdminMenuPanel);
    content->addWidget(AdminContentPage, 1);
    m_pageLayout = new QVBoxLayout(AdminContentPage);
    m_pageLayout->setContentsMargins(1, 1, 1, 1);

    // Buttons from the top; the pictures are PngAdminImgs entries.
    struct ButtonRow {
        TGlassButton **button;
        const char *name;
        int picture;
        void (TAdminForm::*click)();
    };
    // The row order must match TPage: row i is stored in m_buttons[i], which the other methods
    // index by page. The picture number is independent of it, so AccountsBtn sits at index 1 but
    // takes picture 0.
    const ButtonRow rows[PageCount] = {
        {&GeneralBtn, "GeneralBtn", 3, &TAdminForm::GeneralBtnClick},
        {&AccountsBtn, "AccountsBtn", 0, &TAdminForm::AccountsBtnClick},
        {&RoomSettingsBtn, "RoomSettingsBtn", 5, &TAdminForm::RoomSettingsBtnClick},
        {&BannedSettings, "BannedSettings", 2, &TAdminForm::BannedSettingsClick},
        {&LogHistoryBtn, "LogHistoryBtn", 4, &TAdminForm::LogHistoryBtnClick},
        {&FilterSetBtn, "FilterSetBtn", 6, &TAdminForm::FilterSetBtnClick},
        {&AdminReportsBtn, "AdminReportsBtn", 1, &TAdminForm::AdminReportsBtnClick},
    };
    auto *menu = new QVBoxLayout(AdminMenuPanel);
    menu->setContentsMargins(3, 3, 3, 3);
    menu->setSpacing(4);
    for (int i = 0; i < PageCount; ++i) {
        auto *button = Named(new TGlassButton(AdminMenuPanel), rows[i].name);
        button->setFixedSize(182, 46);
        button->setIcon(QIcon(RoomPicture(QStringLiteral("PngAdminImgs/%1").arg(rows[i].picture), QSize(32, 32))));
        button->setIconSize(QSize(32, 32));
        button->SetContentLeft(true);
        button->setCheckable(true);
        button->SetGlassColor(Qt::white);
        button->SetFontColor(Qt::black);
        // Bound to toggled, not clicked, so the face also follows the setChecked() calls in
        // ShowPage and ClosePages.
        connect(button, &QToolButton::toggled, button,
                [button](bool down) { button->SetGlassColor(down ? kDownFace : QColor(Qt::white)); });
        connect(button, &QToolButton::clicked, this, rows[i].click);
        menu->addWidget(button);
        *rows[i].button = button;
        m_buttons[std::size_t(i)] = button;
    }
    // Seven buttons of 46, six gaps of 4 and the two margins of 3 come to 352 pixels; the stretch
    // takes the rest and keeps the buttons at the top.
    menu->addStretch(1);

    // Without a feed the window does not hear of rights changes itself. Passing this as the
    // context ends the connection when the window is destroyed.
    if (m_links.Feed) {
        connect(m_links.Feed, &TRoomSession::lifecycle, this, [this](SessionEvent event) {
            if (event == SessionEvent::OwnAccountUpdated)
                OwnRightsChanged();
        });
    }
    CentreOnDesktop(this);

    // FormCreate: General, without closing anything first and without a theme.
    ShowPage(General, Ensure(GenFrm, m_links));
}

// After a normal close closeEvent has done this already; the call here covers a window that is
// deleted without a close event. The buttons still exist at this point, because QWidget deletes
// its children after this body has run.
TAdminForm::~TAdminForm()
{
    // FormDestroy.
    ClosePages();
}

QString TAdminForm::RightOf(TPage page)
{
    switch (page) {
    case General: return QString::fromUtf16(TGenFrm::RequiredRight);
    case Accounts: return QString::fromUtf16(TuserEditorFrm::RequiredRight);
    case RoomSettings: return QString::fromUtf16(TMngRoom::RequiredRight);
    case Banned: return QString::fromUtf16(TMbanfrm::RequiredRight);
    case LogHistory: return QString::fromUtf16(TLoghistoryfrm::RequiredRight);
    case Filter: return QString::fromUtf16(Tfilterfrm::RequiredRight);
    case Reports: return QString::fromUtf16(TadmReportFrm::RequiredRight);
    case PageCount: break;
    }
    return QString();
}

void TAdminForm::GeneralBtnClick() { OpenPage(General); }
void TAdminForm::AccountsBtnClick() { OpenPage(Accounts); }
void TAdminForm::RoomSettingsBtnClick() { OpenPage(RoomSettings); }
void TAdminForm::BannedSettingsClick() { OpenPage(Banned); }
void TAdminForm::LogHistoryBtnClick() { OpenPage(LogHistory); }
void TAdminForm::FilterSetBtnClick() { OpenPage(Filter); }
void TAdminForm::AdminReportsBtnClick() { OpenPage(Reports); }

void TAdminForm::OpenPage(TPage page)
{
    ClosePages();
    TAdminPage *content = nullptr;
    switch (page) {
    case General: content = Ensure(GenFrm, m_links); break;
    case Accounts: content = Ensure(userEditorFrm, m_links); break;
    case RoomSettings: content = Ensure(MngRoom, m_links); break;
    case Banned: content = Ensure(Mbanfrm, m_links); break;
    case LogHistory: content = Ensure(Loghistoryfrm, m_links); break;
    case Filter: content = Ensure(filterfrm, m_links); break;
    case Reports: content = Ensure(admReportFrm, m_links); break;
    case PageCount: return;
    }
    content->setParent(AdminContentPage);
    // The page theme, in the colours the room has now.
    content->ApplyTheme(StyleColor(Constant::RoomFrameColor), StyleColor(Constant::RoomFontColor));
    ShowPage(page, content);
}

void TAdminForm::ShowPage(TPage page, TAdminPage *content)
{
    // OpenPage has set the parent already, to have it in place before the theme; the constructor
    // comes here directly with a page that may not have it.
    if (content->parentWidget() != AdminContentPage)
        content->setParent(AdminContentPage);
    m_pageLayout->addWidget(content);
    m_buttons[page]->setChecked(true);
    // Set before show(), so code that runs as the page appears already finds it current.
    m_current = page;
    // FormShow of the page: captions, then its data or its request.
    content->show();
}

void TAdminForm::ClosePages()
{
    CloseAndClear(GenFrm);
    CloseAndClear(Mbanfrm);
    CloseAndClear(MngRoom);
    CloseAndClear(userEditorFrm);
    CloseAndClear(AddUsrFrm);
    CloseAndClear(Loghistoryfrm);
    CloseAndClear(filterfrm);
    CloseAndClear(admReportFrm);
    for (TGlassButton *button : m_buttons)
        button->setChecked(false);
    m_current = PageCount;
}

void TAdminForm::PclosebtnClick() { close(); }

void TAdminForm::ApplyLanguage()
{
    lblTitle->setText(Tr(u"Room Manager", u"أدارة الغرفة"));
    GeneralBtn->setText(Tr(u"General", u"عام"));
    AccountsBtn->setText(Tr(u"Manage Accounts", u"ادارة الحسابات"));
    RoomSettingsBtn->setText(Tr(u"Room Settings", u"أعدادات الغرفة"));
    BannedSettings->setText(Tr(u"Banned Users", u"المحظورين"));
    LogHistoryBtn->setText(Tr(u"Log History", u"سجل الخروج"));
    FilterSetBtn->setText(Tr(u"Filter", u"فلتر"));
    AdminReportsBtn->setText(Tr(u"Administration Report", u"تقارير المشرفين"));
}

// Each panel gets one colour four times, so its gradient comes out as a flat fill. The font colour
// replaces the black that the constructor gave the buttons.
void TAdminForm::PaintRoomColours(const TRoomColors &colors)
{
    adminMainPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    adminMainPanel->SetColors(colors.Border, colors.Border, colors.Border, colors.Border);
    adminMainPanel->SetFrameColor(colors.Frame);
    AdminContentPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    AdminContentPanel->SetColors(colors.Background, colors.Background, colors.Background, colors.Background);
    AdminContentPanel->SetFrameColor(colors.Frame);
    AdminMenuPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    AdminMenuPanel->SetColors(colors.Frame, colors.Frame, colors.Frame, colors.Frame);
    for (TGlassButton *button : m_buttons)
        button->SetFontColor(colors.Font);
    QPalette title = lblTitle->palette();
    title.setColor(QPalette::WindowText, colors.Font);
    lblTitle->setPalette(title);
}

// A missing right disables its button under both rules; they differ only for a right that is held.
// If LogHistoryBtn was disabled for want of "LOG" and the right is then granted, BothWays enables
// it again while DisableOnly leaves it off.
void TAdminForm::ApplyPageRights(TRightsRule rule)
{
    for (int i = 0; i < PageCount; ++i) {
        const QString right = RightOf(TPage(i));
        const bool granted = right.isEmpty() || HoldsRight(right);
        if (!granted)
            m_buttons[std::size_t(i)]->setEnabled(false);
        else if (rule == TRightsRule::BothWays)
            m_buttons[std::size_t(i)]->setEnabled(true);
    }
}

void TAdminForm::OwnRightsChanged()
{
    ApplyPageRights(TRightsRule::BothWays);
    // No page is open, so there is none to take away; the buttons have been brought up to date
    // above.
    if (m_current == PageCount)
        return;
    // Disabling a button does not close its page, hence this second step. If Banned were lost
    // while Accounts is shown, only the button changes; if the right of Accounts is lost, the page
    // has to go too.
    const QString right = RightOf(m_current);
    if (right.isEmpty() || HoldsRight(right))
        return;
    qCInfo(lcAdmin) << "a page closed: its right was taken away";
    OpenPage(General);
}

void TAdminForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the captions need no new text then.
    if (!event->spontaneous())
        ApplyLanguage();
}

void TAdminForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A refused close leaves the window in use, so its pages and the form variable must stay.
    if (!event->isAccepted())
        return;
    // Cleared only when it refers to this window, so that a newer Room Manager keeps its entry.
    if (AdminForm == this)
        AdminForm = nullptr;
    // Freed later: its pages and the account dialog go now, so no line
    // reaches them meanwhile.
    ClosePages();
}
