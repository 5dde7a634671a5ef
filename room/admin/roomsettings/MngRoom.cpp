/*
 * Shows the room's settings on six tabs and sends one tab at a time. LoadRoomSettings() copies the
 * session state in Constant into the controls. Save() goes the other way for the tab named by
 * TargetDes: it writes the controls into Constant, sends one line built from those values, then
 * reloads the controls. kTabs, Panels() and the captions in ApplyLanguage() are matched by
 * position, as are radio ids, combo box entries and the word tables, so a change to one order must
 * be made in the others.
 */
#include "room/admin/roomsettings/MngRoom.h"

#include "room/admin/base/AdminTheme.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/admin/base/ColorPanel.h"
#include "room/admin/core/RoomSettingsText.h"
#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/ui/IconSets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The four-way radio groups, in button order.
const char16_t *const kPolicyWords[4] = {u"All", u"Member", u"Admins", u"Disable"};
// Same order as the entries of QualityList, whose index is used directly as the index here, both
// when loading and when saving.
const char16_t *const kQualities[3] = {u"H", u"M", u"L"};
// Same order as the entries of SmileyList; the index also picks the SmileyGroupList picture.
const char16_t *const kSmileySets[4] = {u"S1", u"S2", u"S3", u"Disable"};

// The tabs in order: key, RoomDesignImages picture.
struct TabRow {
    // Copied into TargetDes and compared letter for letter in Save() and InputProblem(). A key
    // changed only here would make applying that tab do nothing.
    const char16_t *key;
    // A picture number, not the tab's position: the first tab uses picture 2 and the third picture
    // 0.
    int picture;
};
const TabRow kTabs[6] = {{u"Design", 2}, {u"Voice", 5}, {u"Cam", 0}, {u"Smiley", 4}, {u"messages", 1}, {u"Advanced", 3}};

QLabel *Caption(QWidget *parent, const char *name)
{
    QLabel *label = PlainLabel(parent, name);
    label->setFont(AdminFont(11, true));
    return label;
}

// The panel fills itself with white, so its background does not depend on the widget beneath it.
QWidget *TabPanel(QWidget *parent, const char *name)
{
    auto *panel = Named(new QWidget(parent), name);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    return panel;
}

// The word number becomes the button's id in the group and must be its index in kPolicyWords,
// because CheckedWord() and CheckWord() translate between the two.
QRadioButton *Radio(QWidget *parent, QButtonGroup *group, const char *name, int word)
{
    auto *button = Named(new QRadioButton(parent), name);
    group->addButton(button, word);
    return button;
}

// The word of the checked button, or the current value when none is checked.
QString CheckedWord(const QButtonGroup *group, const QString &current)
{
    // The group answers -1 when no button is checked, which the range test turns into the current
    // value.
    const int id = group->checkedId();
    return id >= 0 && id < 4 ? QString::fromUtf16(kPolicyWords[id]) : current;
}

// Checks the button of the value's word; nothing changes for another word.
void CheckWord(QButtonGroup *group, const QString &value)
{
    // On a new page an unknown word leaves the whole group unchecked. CheckedWord() then returns
    // that same word, so saving does not replace a value this page cannot show.
    for (int id = 0; id < 4; ++id) {
        if (value == QStringView(kPolicyWords[id])) {
            group->button(id)->setChecked(true);
            return;
        }
    }
}

// The comparison is exact, including letter case. Callers leave the combo box as it is on -1.
int IndexOf(const char16_t *const *words, int count, const QString &value)
{
    for (int i = 0; i < count; ++i)
        if (value == QStringView(words[i]))
            return i;
    return -1;
}

// Writes the words that LoadRoomSettings() tests for; there, anything but exactly "YES" shows as
// unchecked.
QString YesNo(bool yes) { return yes ? QStringLiteral("YES") : QStringLiteral("NO"); }

// Only sets name and width. The digits rule is added in load(), so a further talk time edit must
// also join the list there.
QLineEdit *DigitsEdit(QWidget *parent, const char *name)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setFixedWidth(70);
    return edit;
}

} // namespace

TMngRoom::TMngRoom(const TAdminLinks &links) : TAdminPage(links, QStringLiteral("MngRoom"))
{
    RoomManageDesignTab = Named(new TRoomTabBar(this), "RoomManageDesignTab");
    RoomManageDesignTab->setFixedHeight(34);
    RoomManageDesignTab->setIconSize(QSize(24, 24));
    RoomManageDesignTab->setMovable(false);
    RoomManageDesignTab->setTabsClosable(false);
    // Tabs are created in kTabs order with a picture and no text; ApplyLanguage() fills in the
    // captions by index.
    for (const TabRow &tab : kTabs)
        RoomManageDesignTab->addTab(
            QIcon(RoomPicture(QStringLiteral("RoomDesignImages/%1").arg(tab.picture), QSize(24, 24))), QString());

    auto *panels = new QWidget(this);
    auto *panelsLayout = new QVBoxLayout(panels);
    panelsLayout->setContentsMargins(0, 0, 0, 0);
    RoomDesignPanel = TabPanel(panels, "RoomDesignPanel");
    RoomVoicePanel = TabPanel(panels, "RoomVoicePanel");
    RoomCamPanel = TabPanel(panels, "RoomCamPanel");
    RoomSmilyesPanel = TabPanel(panels, "RoomSmilyesPanel");
    RoomMessagesPanel = TabPanel(panels, "RoomMessagesPanel");
    RoomAdvancedPanel = TabPanel(panels, "RoomAdvancedPanel");
    // All six panels sit in one layout. Hidden widgets take no room in it, so the single visible
    // panel gets the whole area.
    for (QWidget *panel : Panels())
        panelsLayout->addWidget(panel);
    // The builders set the member pointers for the controls, so they must run before the
    // connections below, which use the colour panels and SmileyList.
    BuildDesignPanel();
    BuildVoicePanel();
    BuildCamPanel();
    BuildSmileyPanel();
    BuildMessagesPanel();
    BuildAdvancedPanel();

    PnlButtom = Named(new TVistaPanel(this), "PnlButtom");
    PnlButtom->setFixedHeight(41);
    Applybtn = Named(new TGlassButton(PnlButtom), "Applybtn");
    Applybtn->setFixedSize(130, 35);
    Applybtn->setIcon(QIcon(RoomPicture(QStringLiteral("changeicon"), QSize(24, 24))));
    Applybtn->setIconSize(QSize(24, 24));
    auto *bottom = new QHBoxLayout(PnlButtom);
    bottom->setContentsMargins(4, 3, 6, 3);
    bottom->addStretch(1);
    bottom->addWidget(Applybtn);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(RoomManageDesignTab);
    page->addWidget(panels, 1);
    page->addWidget(PnlButtom);

    // Connected only now because adding the first tab already emits currentChanged, and the
    // handler hides panels that did not exist at that point.
    connect(RoomManageDesignTab, &QTabBar::currentChanged, this, &TMngRoom::RoomManageDesignTabTabSelected);
    connect(Applybtn, &QToolButton::clicked, this, &TMngRoom::ApplybtnClick);
    connect(PnlBorderclr, &TColorPanel::clicked, this, &TMngRoom::PnlBorderclrClick);
    connect(PnlBgcolor, &TColorPanel::clicked, this, &TMngRoom::PnlBgcolorClick);
    connect(PnlbgTextColor, &TColorPanel::clicked, this, &TMngRoom::PnlbgTextColorClick);
    connect(PnlFrameColor, &TColorPanel::clicked, this, &TMngRoom::PnlFrameColorClick);
    connect(Pnlfontcolor, &TColorPanel::clicked, this, &TMngRoom::PnlfontcolorClick);
    // Also fires when code changes the index, so loading a different set updates the picture as a
    // user's choice does.
    connect(SmileyList, &QComboBox::currentIndexChanged, this, &TMngRoom::SmileyListChange);
}

// In the order of kTabs; the tab handler uses the tab number as an index into this list.
QList<QWidget *> TMngRoom::Panels() const
{
    return {RoomDesignPanel, RoomVoicePanel, RoomCamPanel, RoomSmilyesPanel, RoomMessagesPanel, RoomAdvancedPanel};
}

// Columns 0 and 1 hold the colours and the two lists, column 2 is an empty gap and column 3 holds
// the texts. The two sides share the grid's rows, so moving a control on one side can change the
// spacing on the other.
void TMngRoom::BuildDesignPanel()
{
    QWidget *panel = RoomDesignPanel;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 10, 14, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Holds the addresses of the member pointers, so that one loop can create the widgets and
    // store them in the members.
    struct ColourRow {
        QLabel **label;
        const char *labelName;
        TColorPanel **panel;
        const char *panelName;
    };
    const ColourRow colours[5] = {
        {&lblBorderColor, "lblBorderColor", &PnlBorderclr, "PnlBorderclr"},
        {&Label1, "Label1", &PnlBgcolor, "PnlBgcolor"},
        {&Label2, "Label2", &PnlbgTextColor, "PnlbgTextColor"},
        {&Label3, "Label3", &PnlFrameColor, "PnlFrameColor"},
        {&Label4, "Label4", &Pnlfontcolor, "Pnlfontcolor"},
    };
    for (int row = 0; row < 5; ++row) {
        *colours[row].label = Caption(panel, colours[row].labelName);
        *colours[row].panel = Named(new TColorPanel(panel), colours[row].panelName);
        (*colours[row].panel)->setFixedSize(57, 22);
        grid->addWidget(*colours[row].label, row, 0);
        grid->addWidget(*colours[row].panel, row, 1);
    }
    Label5 = Caption(panel, "Label5");
    chatStylelist = Named(new QComboBox(panel), "chatStylelist");
    // Loading and saving go by index, with 0 for "Modern" and 1 for "Classic"; a new order here
    // must be followed in LoadRoomSettings() and SaveDesign().
    chatStylelist->addItems({QStringLiteral("Modern"), QStringLiteral("Classic")});
    Label6 = Caption(panel, "Label6");
    ListDirBox = Named(new QComboBox(panel), "ListDirBox");
    // Also read by index: 0 is "R" and 1 is "L".
    ListDirBox->addItems({QStringLiteral("R"), QStringLiteral("L")});
    grid->addWidget(Label5, 5, 0);
    grid->addWidget(chatStylelist, 5, 1);
    grid->addWidget(Label6, 6, 0);
    grid->addWidget(ListDirBox, 6, 1);

    Label7 = Caption(panel, "Label7");
    RTitleED = Named(new QLineEdit(panel), "RTitleED");
    Label8 = Caption(panel, "Label8");
    RMsgMem = Named(new QPlainTextEdit(panel), "RMsgMem");
    RMsgMem->setFixedSize(314, 81);
    Label9 = Caption(panel, "Label9");
    RbgimgUrl = Named(new QLineEdit(panel), "RbgimgUrl");
    Label10 = Caption(panel, "Label10");
    RBannerURL = Named(new QLineEdit(panel), "RBannerURL");
    grid->addWidget(Label7, 0, 3);
    grid->addWidget(RTitleED, 1, 3);
    grid->addWidget(Label8, 2, 3);
    // Spans rows 3 to 5 beside the last colour rows, so the next caption starts at row 6.
    grid->addWidget(RMsgMem, 3, 3, 3, 1);
    grid->addWidget(Label9, 6, 3);
    grid->addWidget(RbgimgUrl, 7, 3);
    grid->addWidget(Label10, 8, 3);
    grid->addWidget(RBannerURL, 9, 3);
    grid->setColumnMinimumWidth(2, 30);
    grid->setColumnStretch(3, 1);
    // Row 10 lies below the last used row, 9, and takes the spare height, which keeps the controls
    // together at the top.
    grid->setRowStretch(10, 1);
}

// Three blocks stand side by side: who may talk in column 0, the talk times in columns 1 and 2,
// and the audio quality in columns 3 and 4.
void TMngRoom::BuildVoicePanel()
{
    QWidget *panel = RoomVoicePanel;
    // The group belongs to the page and outlives this method, since loading and saving ask it for
    // the checked button.
    m_talk = new QButtonGroup(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 10, 14, 8);
    grid->setVerticalSpacing(5);
    Label11 = Caption(panel, "Label11");
    grid->addWidget(Label11, 0, 0);
    AllusrTlk = Radio(panel, m_talk, "AllusrTlk", 0);
    MemAdminsTlk = Radio(panel, m_talk, "MemAdminsTlk", 1);
    AdminsTlk = Radio(panel, m_talk, "AdminsTlk", 2);
    DisableTlk = Radio(panel, m_talk, "DisableTlk", 3);
    int row = 1;
    for (QRadioButton *button : {AllusrTlk, MemAdminsTlk, AdminsTlk, DisableTlk})
        grid->addWidget(button, row++, 0);

    Label12 = Caption(panel, "Label12");
    grid->addWidget(Label12, 0, 1, 1, 2);
    struct TimeRow {
        QLabel **label;
        const char *labelName;
        QLineEdit **edit;
        const char *editName;
    };
    const TimeRow times[5] = {
        {&Label13, "Label13", &GTimeED, "GTimeED"},      {&Label14, "Label14", &MemTimeED, "MemTimeED"},
        {&Label15, "Label15", &AdTimeED, "AdTimeED"},    {&Label16, "Label16", &SuperTimeED, "SuperTimeED"},
        {&Label17, "Label17", &MasterTimeED, "MasterTimeED"},
    };
    // Row 0 holds the block's caption, so time i goes to row i + 1. The order from guest to master
    // is the one SaveVoice() sends.
    for (int i = 0; i < 5; ++i) {
        *times[i].label = PlainLabel(panel, times[i].labelName);
        *times[i].edit = DigitsEdit(panel, times[i].editName);
        grid->addWidget(*times[i].label, i + 1, 1);
        grid->addWidget(*times[i].edit, i + 1, 2);
    }

    Label18 = Caption(panel, "Label18");
    Label19 = PlainLabel(panel, "Label19");
    QualityList = Named(new QComboBox(panel), "QualityList");
    QualityList->addItems({QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("L")});
    // Nothing chosen until the room's value is known.
    QualityList->setCurrentIndex(-1);
    AllowQuality = Named(new QCheckBox(panel), "AllowQuality");
    Label20 = PlainLabel(panel, "Label20");
    Label20->setWordWrap(true);
    QPalette note = Label20->palette();
    note.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
    Label20->setPalette(note);
    grid->addWidget(Label18, 0, 3, 1, 2);
    grid->addWidget(Label19, 1, 3);
    grid->addWidget(QualityList, 1, 4);
    grid->addWidget(AllowQuality, 2, 3, 1, 2);
    // The note spans rows 3 to 6 and both columns of its block, so its wrapped lines do not
    // stretch a single row of talk times.
    grid->addWidget(Label20, 3, 3, 4, 2, Qt::AlignTop);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);
}

// One radio group in a column, with ids 0 to 3 standing for the words in kPolicyWords.
void TMngRoom::BuildCamPanel()
{
    QWidget *panel = RoomCamPanel;
    m_cam = new QButtonGroup(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 10, 14, 8);
    Label21 = Caption(panel, "Label21");
    column->addWidget(Label21);
    rcamall = Radio(panel, m_cam, "rcamall", 0);
    rcamMemadmin = Radio(panel, m_cam, "rcamMemadmin", 1);
    rcamadminonly = Radio(panel, m_cam, "rcamadminonly", 2);
    rcamDisable = Radio(panel, m_cam, "rcamDisable", 3);
    for (QRadioButton *button : {rcamall, rcamMemadmin, rcamadminonly, rcamDisable})
        column->addWidget(button);
    column->addStretch(1);
}

void TMngRoom::BuildSmileyPanel()
{
    QWidget *panel = RoomSmilyesPanel;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 10, 14, 8);
    Label22 = Caption(panel, "Label22");
    SmileyList = Named(new QComboBox(panel), "SmileyList");
    SmileyList->addItems({QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("Disable")});
    // Filling an empty combo box selects its first entry. Without this reset a room whose set word
    // is unknown would show S1, and applying the tab would send S1; with -1 Save() keeps the
    // room's own word.
    SmileyList->setCurrentIndex(-1);
    SmileyList->setFixedWidth(120);
    // Shows the chosen set's picture. It is flat, has no text and takes no focus, so it does not
    // interrupt moving through the controls by keyboard.
    Smileybutton = Named(new TGlassButton(panel), "Smileybutton");
    Smileybutton->SetFlat(true);
    Smileybutton->setFixedSize(30, 30);
    Smileybutton->setIconSize(QSize(24, 24));
    Smileybutton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Smileybutton->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Label22, 0, 0, 1, 2);
    grid->addWidget(SmileyList, 1, 0);
    grid->addWidget(Smileybutton, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void TMngRoom::BuildMessagesPanel()
{
    QWidget *panel = RoomMessagesPanel;
    // Both columns of radio buttons share one parent. Without separate groups Qt would treat all
    // eight as one choice, and checking a text option would uncheck the private chat option.
    m_private = new QButtonGroup(this);
    m_text = new QButtonGroup(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 10, 14, 8);
    Label23 = Caption(panel, "Label23");
    Label24 = Caption(panel, "Label24");
    grid->addWidget(Label23, 0, 0);
    grid->addWidget(Label24, 0, 1);
    PrAllusers = Radio(panel, m_private, "PrAllusers", 0);
    PrAdminAndMem = Radio(panel, m_private, "PrAdminAndMem", 1);
    PrAdminsonly = Radio(panel, m_private, "PrAdminsonly", 2);
    prDisable = Radio(panel, m_private, "prDisable", 3);
    TexAll = Radio(panel, m_text, "TexAll", 0);
    TexMemAdmins = Radio(panel, m_text, "TexMemAdmins", 1);
    TexAdminsonly = Radio(panel, m_text, "TexAdminsonly", 2);
    TexDisable = Radio(panel, m_text, "TexDisable", 3);
    int row = 1;
    for (QRadioButton *button : {PrAllusers, PrAdminAndMem, PrAdminsonly, prDisable})
        grid->addWidget(button, row++, 0);
    // The second column starts again beneath its own caption.
    row = 1;
    for (QRadioButton *button : {TexAll, TexMemAdmins, TexAdminsonly, TexDisable})
        grid->addWidget(button, row++, 1);
    grid->setRowStretch(5, 1);
}

// The lock options fill rows 1 to 4 of the first column, the guest controls stand beside them, and
// the close message and the note use both columns below.
void TMngRoom::BuildAdvancedPanel()
{
    QWidget *panel = RoomAdvancedPanel;
    m_lock = new QButtonGroup(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 10, 14, 8);
    grid->setVerticalSpacing(5);
    Label25 = Caption(panel, "Label25");
    grid->addWidget(Label25, 0, 0);
    RlockAllusers = Radio(panel, m_lock, "RlockAllusers", 0);
    RlockMemb = Radio(panel, m_lock, "RlockMemb", 1);
    RlockAdminsOnly = Radio(panel, m_lock, "RlockAdminsOnly", 2);
    RlockDisable = Radio(panel, m_lock, "RlockDisable", 3);
    int row = 1;
    for (QRadioButton *button : {RlockAllusers, RlockMemb, RlockAdminsOnly, RlockDisable})
        grid->addWidget(button, row++, 0);
    label26 = Caption(panel, "label26");
    RGate = Named(new QCheckBox(panel), "RGate");
    rprotect = Named(new QCheckBox(panel), "rprotect");
    grid->addWidget(label26, 0, 1);
    grid->addWidget(RGate, 1, 1);
    grid->addWidget(rprotect, 2, 1);
    Label28 = Caption(panel, "Label28");
    EDCloseMsg = Named(new QLineEdit(panel), "EDCloseMsg");
    grid->addWidget(Label28, 5, 0, 1, 2);
    grid->addWidget(EDCloseMsg, 6, 0, 1, 2);
    Label27 = PlainLabel(panel, "Label27");
    Label27->setWordWrap(true);
    QPalette note = Label27->palette();
    note.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
    Label27->setPalette(note);
    grid->addWidget(Label27, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
}

// Runs at each show, so settings that changed while the page was hidden are read again and edits
// that were not applied are lost.
void TMngRoom::load()
{
    // FormShow: the Design tab, digits-only talk times, the values, captions.
    for (QWidget *panel : Panels())
        panel->setVisible(panel == RoomDesignPanel);
    // Set by hand because the first tab became current before the handler was connected, so no
    // signal has named it. Save() acts on this key and not on the visible panel, so the two must
    // change together.
    TargetDes = QStringLiteral("Design");
    // load() can run more than once; the test keeps it from adding another validator to the page
    // each time. The five edits share one, and its pattern also accepts an empty edit.
    if (!GTimeED->validator()) {
        auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
        for (QLineEdit *edit : {GTimeED, MemTimeED, AdTimeED, SuperTimeED, MasterTimeED})
            edit->setValidator(digits);
    }
    LoadRoomSettings();
    ApplyLanguage();
}

// Only the tab bar and the bottom bar with its button follow the room's colours; the tab panels
// stay white.
void TMngRoom::ApplyTheme(const QColor &frame, const QColor &font)
{
    PaintPanelColour(PnlButtom, frame);
    PaintTabBarRule(RoomManageDesignTab, frame, font);
    PaintTextColour(Applybtn, font);
}

void TMngRoom::RoomManageDesignTabTabSelected(int tab)
{
    const QList<QWidget *> panels = Panels();
    // All panels are hidden before one is shown, so that two never share the layout's space for a
    // moment.
    for (QWidget *panel : panels)
        panel->hide();
    // A tab bar without a current tab reports -1. No panel is shown then, and TargetDes keeps its
    // last key.
    if (tab < 0 || tab >= int(std::size(kTabs)))
        return;
    TargetDes = QString::fromUtf16(kTabs[tab].key);
    panels[tab]->show();
}

// Fills the controls of all six tabs, not just the visible one. After a save this means that edits
// waiting on other tabs are replaced by the session's values.
void TMngRoom::LoadRoomSettings()
{
    using namespace Constant;
    PnlBorderclr->SetColor(StyleColor(RoomBorderColor));
    PnlBgcolor->SetColor(StyleColor(RoomBgColor));
    PnlbgTextColor->SetColor(StyleColor(RoomTextBgColor));
    PnlFrameColor->SetColor(StyleColor(RoomFrameColor));
    Pnlfontcolor->SetColor(StyleColor(RoomFontColor));

    RTitleED->setText(RoomTitle);
    // "None" is the stored word for no close message, and Save() writes it back for an empty edit.
    // The picture addresses use "none" in small letters, and both tests are exact.
    EDCloseMsg->setText(RoomCloseMsg == u"None" ? QString() : RoomCloseMsg);
    RMsgMem->setPlainText(WelcomeMessageForEditing(RoomWelcomeMsg));
    RbgimgUrl->setText(PictureAddressForEditing(RoomBgImageUrl));
    RBannerURL->setText(PictureAddressForEditing(RoomBannerUrl));
    // Anything but "Modern" shows as "Classic", and the next save of the Design tab stores it as
    // that. The list direction below works the same way, with "L" as the fallback.
    chatStylelist->setCurrentIndex(RoomChatStyle == u"Modern" ? 0 : 1);
    ListDirBox->setCurrentIndex(RoomListDir == u"R" ? 0 : 1);

    CheckWord(m_talk, RoomTalkPolicy);
    CheckWord(m_cam, RoomCamPolicy);
    CheckWord(m_private, RoomPrivatePolicy);
    CheckWord(m_text, RoomTextPolicy);
    CheckWord(m_lock, RoomLockPolicy);
    RGate->setChecked(RoomGateEnabled == u"YES");
    rprotect->setChecked(RoomGuestSafetyLogins == u"YES");
    // Below level 4 the lock and the guest controls only show the values.
    const bool mayLock = MyLevel >= 4;
    // Disabled controls keep their state. Someone below level 4 who applies the Advanced tab still
    // sends all four fields, the lock and guest ones as shown here.
    for (QWidget *control : std::initializer_list<QWidget *>{RlockAllusers, RlockMemb, RlockAdminsOnly,
                                                              RlockDisable, RGate, rprotect})
        control->setEnabled(mayLock);

    // An unknown word leaves the list's selection alone instead of clearing it.
    const int smileys = IndexOf(kSmileySets, 4, RoomSmileySet);
    if (smileys >= 0)
        SmileyList->setCurrentIndex(smileys);
    // Called directly because selecting the index that is already current emits no signal.
    ShowSmileyPicture();
    const int quality = IndexOf(kQualities, 3, RoomDefaultQuality);
    if (quality >= 0)
        QualityList->setCurrentIndex(quality);
    AllowQuality->setChecked(RoomAllowQualityChange == u"YES");

    GTimeED->setText(GuestTalkTime);
    MemTimeED->setText(MemberTalkTime);
    AdTimeED->setText(AdminTalkTime);
    SuperTimeED->setText(SuperAdminTalkTime);
    MasterTimeED->setText(MasterTalkTime);
}

void TMngRoom::ShowSmileyPicture()
{
    const int index = SmileyList->currentIndex();
    // Without a selection the icon is emptied, so no earlier picture stays behind. The index is
    // the picture's number: "S2" at index 1 loads SmileyGroupList/1.
    Smileybutton->setIcon(index < 0 ? QIcon()
                                    : QIcon(RoomPicture(QStringLiteral("SmileyGroupList/%1").arg(index), QSize(24, 24))));
}

void TMngRoom::SmileyListChange() { ShowSmileyPicture(); }

namespace {

// A cancelled dialog returns an invalid colour and leaves the panel alone. A chosen colour stays
// in the panel until SaveDesign() reads it; until then the session state is unchanged.
void PickColour(TMngRoom *page, TColorPanel *panel)
{
    const QColor chosen = AskColour(page);
    if (chosen.isValid())
        panel->SetColor(chosen);
}

} // namespace

void TMngRoom::PnlBorderclrClick() { PickColour(this, PnlBorderclr); }
void TMngRoom::PnlBgcolorClick() { PickColour(this, PnlBgcolor); }
void TMngRoom::PnlbgTextColorClick() { PickColour(this, PnlbgTextColor); }
void TMngRoom::PnlFrameColorClick() { PickColour(this, PnlFrameColor); }
void TMngRoom::PnlfontcolorClick() { PickColour(this, Pnlfontcolor); }

// The result can be dropped, since on a refusal apply() has already shown the message.
void TMngRoom::ApplybtnClick() { apply(); }

// The limit applies to the cleaned text, which is what gets sent. 298 letters and one line break
// count as 298 + 4 = 302, because the break becomes "<br>", and are refused; 301 characters of
// which one is "|" count as 300 and pass.
QString TMngRoom::InputProblem()
{
    // Only the welcome message is checked, and only on its own tab; a
    // refusal leaves every value of the session state as it was.
    if (TargetDes == u"Design" && CleanWelcomeMessage(RMsgMem->toPlainText()).size() > WelcomeMessageLimit)
        return Tr(u"Welcome message is very big maximum number is 300",
                  u"رسالة الترحيب كبيرة الحد الأقصى هو 300 حرف للرسالة");
    return {};
}

// Each branch changes the session state first and builds its line from it, without waiting for an
// answer from the server. Only the current tab's values are taken over, because the line for a tab
// carries just that tab's fields.
void TMngRoom::Save()
{
    using namespace Constant;
    if (TargetDes == u"Design") {
        SaveDesign();
    } else if (TargetDes == u"Voice") {
        SaveVoice();
    } else if (TargetDes == u"Cam") {
        // With no button checked the room's present word is sent again, so the line is never short
        // of a field.
        RoomCamPolicy = CheckedWord(m_cam, RoomCamPolicy);
        SendLine(BuildClientLine(u"UpdCam", {RoomCamPolicy}));
    } else if (TargetDes == u"Smiley") {
        // No set chosen: the room keeps its set.
        const int set = SmileyList->currentIndex();
        // Guards the table index: an empty selection is -1.
        if (set >= 0 && set < 4)
            RoomSmileySet = QString::fromUtf16(kSmileySets[set]);
        SendLine(BuildClientLine(u"UpdSmile", {RoomSmileySet}));
    } else if (TargetDes == u"messages") {
        RoomPrivatePolicy = CheckedWord(m_private, RoomPrivatePolicy);
        RoomTextPolicy = CheckedWord(m_text, RoomTextPolicy);
        // The private chat word comes first and the text chat word second; both use the same four
        // words, so a swap would not show in the line itself.
        SendLine(BuildClientLine(u"UpdMsgs", {RoomPrivatePolicy, RoomTextPolicy}));
    } else if (TargetDes == u"Advanced") {
        RoomCloseMsg = CleanSingleLine(EDCloseMsg->text());
        RoomLockPolicy = CheckedWord(m_lock, RoomLockPolicy);
        RoomGateEnabled = YesNo(RGate->isChecked());
        RoomGuestSafetyLogins = YesNo(rprotect->isChecked());
        // Tested after cleaning, so a message made only of removed characters, such as "|", also
        // becomes "None" and the last field is not sent empty.
        if (RoomCloseMsg.isEmpty())
            RoomCloseMsg = QStringLiteral("None");
        SendLine(BuildClientLine(u"UpAdvn", {RoomLockPolicy, RoomGateEnabled, RoomGuestSafetyLogins, RoomCloseMsg}));
    } else {
        // An unknown key sends nothing and skips the reload below, so the controls keep what was
        // typed.
        return;
    }
    // Every tab shows the session state again; unsent edits go.
    LoadRoomSettings();
}

// Reads the Design tab into the session state and sends it as one line of eleven fields. Their
// order differs from the order on screen: the text background colour is the third panel but the
// tenth field.
void TMngRoom::SaveDesign()
{
    using namespace Constant;
    RoomBorderColor = ColorToHex(PnlBorderclr->Color());
    RoomBgColor = ColorToHex(PnlBgcolor->Color());
    RoomFrameColor = ColorToHex(PnlFrameColor->Color());
    RoomFontColor = ColorToHex(Pnlfontcolor->Color());
    RoomTextBgColor = ColorToHex(PnlbgTextColor->Color());
    RoomBgImageUrl = RbgimgUrl->text();
    RoomBannerUrl = RBannerURL->text();
    // The title loses "|" and line breaks before it is stored, so the session state holds the same
    // text that goes into the line.
    RoomTitle = CleanSingleLine(RTitleED->text());
    RoomWelcomeMsg = CleanWelcomeMessage(RMsgMem->toPlainText());
    // The word is stored as well as sent, so that the reload after saving turns it back into an
    // empty edit through PictureAddressForEditing().
    if (RoomBgImageUrl.isEmpty())
        RoomBgImageUrl = QStringLiteral("none");
    if (RoomBannerUrl.isEmpty())
        RoomBannerUrl = QStringLiteral("none");
    RoomChatStyle = chatStylelist->currentIndex() == 0 ? QStringLiteral("Modern") : QStringLiteral("Classic");
    RoomListDir = ListDirBox->currentIndex() == 0 ? QStringLiteral("R") : QStringLiteral("L");
    // The addresses are stored as typed and encoded only here. Unlike the title they are not
    // cleaned, but Base64 text contains no "|", whatever the address holds.
    SendLine(BuildClientLine(u"UpdDesign", {RoomBorderColor, RoomBgColor, PictureAddressField(RoomBgImageUrl),
                                            RoomFrameColor, RoomFontColor, RoomTitle, RoomWelcomeMsg, RoomChatStyle,
                                            RoomListDir, RoomTextBgColor, PictureAddressField(RoomBannerUrl)}));
}

// Takes over the talk policy, the quality and the five talk times, then sends them as four fields,
// with the times joined into the last one.
void TMngRoom::SaveVoice()
{
    using namespace Constant;
    RoomTalkPolicy = CheckedWord(m_talk, RoomTalkPolicy);
    // No quality chosen: the room keeps its default quality.
    const int quality = QualityList->currentIndex();
    if (quality >= 0 && quality < 3)
        RoomDefaultQuality = QString::fromUtf16(kQualities[quality]);
    RoomAllowQualityChange = YesNo(AllowQuality->isChecked());
    // The times stay text and are not converted to numbers, so an empty edit is stored and sent as
    // an empty entry.
    GuestTalkTime = GTimeED->text();
    MemberTalkTime = MemTimeED->text();
    AdminTalkTime = AdTimeED->text();
    SuperAdminTalkTime = SuperTimeED->text();
    MasterTalkTime = MasterTimeED->text();
    // Times of 5, 10, 15, 20 and an empty one travel as "5,10,15,20,,". The order from guest to
    // master is all that tells them apart.
    SendLine(BuildClientLine(u"UpdVoice", {RoomTalkPolicy, RoomDefaultQuality, RoomAllowQualityChange,
                                           TalkTimesField({GuestTalkTime, MemberTalkTime, AdminTalkTime,
                                                           SuperAdminTalkTime, MasterTalkTime})}));
}

// Sets captions only and leaves values and selections alone, so it can be repeated while the page
// is open. The widgets are built without captions, so a new label or button needs a line here to
// show any text.
void TMngRoom::ApplyLanguage()
{
    // In the order of kTabs, since the loop below assigns the texts by tab number.
    const QString tabs[6] = {Tr(u"Room Design", u"تصميم الغرفة"),
                             Tr(u"Voice", u"الصوت"),
                             Tr(u"WebCam", u"الكاميرا"),
                             Tr(u"Emoticons", u"الأبتسامات"),
                             Tr(u"Messaging Settings", u"أعدادات الرسائل"),
                             Tr(u"Advanced Settings", u"الأعدادات المتقدمة")};
    for (int i = 0; i < 6; ++i)
        RoomManageDesignTab->setTabText(i, tabs[i]);
    lblBorderColor->setText(Tr(u"Border Color", u"لون الحدود"));
    Label1->setText(Tr(u"Background Color", u"لون الخلفية"));
    Label2->setText(Tr(u"Text Background Color", u"لون خلفية النص"));
    Label3->setText(Tr(u"Frames Color", u"لون الإطارات"));
    Label4->setText(Tr(u"Font Color", u"لون الخط"));
    Label5->setText(Tr(u"Style", u"النمط"));
    Label6->setText(Tr(u"List Dir", u"جهة القائمة"));
    Label7->setText(Tr(u"Room Title", u"عنوان الغرفة"));
    Label8->setText(Tr(u"Room Message", u"رسالة الغرفة"));
    Label9->setText(Tr(u"Room Background Url", u"رابط خلفية الغرفة"));
    Label10->setText(Tr(u"Room Banner Url", u"رابط بانر الغرفة"));
    Applybtn->setText(Tr(u"Apply Settings", u"تطبيق الأعدادات"));

    Label11->setText(Tr(u"Who Can Talk", u"من يستطيع التحدث"));
    Label12->setText(Tr(u"Talk Time", u"وقت التحدث"));
    Label13->setText(Tr(u"Guest", u"زائر"));
    Label14->setText(Tr(u"Member", u"ممبر"));
    Label15->setText(Tr(u"Administrator", u"أدمن"));
    Label16->setText(Tr(u"SuperAdmins", u"سوبر أدمن"));
    Label17->setText(Tr(u"Masters", u"ماستر"));
    Label18->setText(Tr(u"Audio quality Control", u"التحكم بجودة الصوت"));
    Label19->setText(Tr(u"Default Quality", u"الجودة الأفتراضية"));
    Label20->setText(English() ? QStringLiteral("Note : Audio Quality will increase the internet data usage.\r\n"
                                                "Based on the Quality Selection . \r\n"
                                                "H = 27 Kb/s\r\n"
                                                "M = 16 kb/s \r\n"
                                                "L = 8 kb/s")
                               : QStringLiteral("ملاحظة : جودة الصوت تزيد من استهلاك الأنترنت.\r\n"
                                                "حسب الجودة المختارة . \r\n"
                                                "H = 27 Kb/s\r\n"
                                                "M = 16 kb/s \r\n"
                                                "L = 8 kb/s"));
    AllusrTlk->setText(Tr(u"All Users", u"جميع المستخدمين"));
    MemAdminsTlk->setText(Tr(u"Members And Admins Only", u"الممبر والمشرفين فقط"));
    AdminsTlk->setText(Tr(u"Admins Only", u"المشرفين فقط"));
    DisableTlk->setText(Tr(u"Disable Microphone", u"تعطيل المايك"));
    AllowQuality->setText(Tr(u"Allow Users To Change there Quality", u"السماح للمستخدمين بتغيير الجودة"));

    Label21->setText(Tr(u"Who Cann Publish There Webcam ?", u"من يستطيع نشر الكاميرا ؟"));
    rcamall->setText(Tr(u"All Users", u"جميع المستخدمين"));
    rcamMemadmin->setText(Tr(u"Members And Admins Only", u"الممبر والمشرفين فقط"));
    rcamadminonly->setText(Tr(u"Admins Only", u"المشرفين فقط"));
    rcamDisable->setText(Tr(u"Disable WebCam", u"تعطيل الكاميرا"));

    Label22->setText(Tr(u"Select Smiley Group", u"أختر مجموعة الأبتسامات"));

    Label23->setText(Tr(u"Who Can private Chat", u"من يستطيع المحادثة الخاصة"));
    Label24->setText(Tr(u"Who Can Text Chat", u"من يستطيع الكتابة"));
    PrAllusers->setText(Tr(u"All Users", u"جميع المستخدمين"));
    PrAdminAndMem->setText(Tr(u"Admins And Members", u"المشرفين والممبر"));
    PrAdminsonly->setText(Tr(u"Admins Only", u"المشرفين فقط"));
    prDisable->setText(Tr(u"Disable", u"تعطيل"));
    TexAll->setText(Tr(u"All Users", u"جميع المستخدمين"));
    TexMemAdmins->setText(Tr(u"Admins and Members", u"المشرفين والممبر"));
    TexAdminsonly->setText(Tr(u"Admins Only", u"المشرفين فقط"));
    TexDisable->setText(Tr(u"Disable", u"تعطيل"));

    Label25->setText(Tr(u"Room Lock", u"قفل الغرفة"));
    label26->setText(Tr(u"Room Guest Control", u"التحكم بالزوار"));
    RGate->setText(Tr(u"Gate", u"البوابة"));
    rprotect->setText(Tr(u"Guest Saftey Logins", u"حماية دخول الزوار"));
    RlockAllusers->setText(Tr(u"All Users", u"جميع المستخدمين"));
    RlockMemb->setText(Tr(u"Admins And Members", u"المشرفين والممبر"));
    RlockAdminsOnly->setText(Tr(u"Admins Only", u"المشرفين فقط"));
    RlockDisable->setText(Tr(u"Disable", u"تعطيل"));
    Label27->setText(
        English() ? QStringLiteral("Gate : Will make you Choose if you want to Allow A Chosen Guest To Enter The Room \r\n"
                                   "\r\n"
                                   "Guest Safety Logins : will make you Control on a guest login specifications "
                                   "Requirments ")
                  : QStringLiteral("البوابة : تجعلك تختار السماح لزائر معين بدخول الغرفة \r\n"
                                   "\r\n"
                                   "حماية دخول الزوار : تجعلك تتحكم بشروط دخول الزوار "));
    Label28->setText(Tr(u"Close Message", u"رسالة الأغلاق"));
}

void TMngRoom::FormClose()
{
    // The page is freed some time after it closes, so the variable is cleared now rather than left
    // pointing at a closed page. The test spares a newer page that has already taken the variable
    // over.
    if (MngRoom == this)
        MngRoom = nullptr;
}
