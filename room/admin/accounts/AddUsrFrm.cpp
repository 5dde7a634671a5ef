/*
 * Runs the dialog that adds an account or, with EDitACCount set, edits one. The account's fields,
 * such as username, password, access and userlevel, must be set before the dialog is shown,
 * because FormShow copies them into the controls. Rights exist side by side as text fields, check
 * boxes and Constant::RightWords, all indexed by slot 0 to 17. The chosen class decides which
 * boxes are enabled; AddusrbtnClick turns the boxes into text, checks name and password, sends one
 * line to the sink and closes the dialog.
 */
#include "room/admin/accounts/AddUsrFrm.h"

#include "room/admin/base/AdminWidgets.h"
#include "room/admin/base/ColorPanel.h"
#include "room/admin/base/PlainMessage.h"
#include "room/admin/core/AccountRules.h"
#include "room/core/ClassTable.h"
#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/core/UiText.h"
#include "room/identity/SecureString.h"
#include "room/session/LineSink.h"
#include "room/ui/IconSets.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 352;
constexpr int kHeight = 588;

// The boxes in slot order: component name and English caption.
struct BoxRow {
    const char *name;
    const char16_t *english;
    const char16_t *arabic;
};
// The row index is the slot number. The list named in the constructor, the one in SlotField and
// Constant::RightWords follow the same order; a box moved in just one of them would show one right
// and send another.
const BoxRow kBoxes[18] = {
    {"CBanchk", u"Block Machine", u"حظر الجهاز"},
    {"unbanchk", u"Un Ban", u"فك الحظر"},
    {"cmutechk", u"Mute User", u"كتم المستخدم"},
    {"cKickchk", u"KickOut", u"الطرد"},
    {"cMICOPTchk", u"Sort Mic List", u"ترتيب قائمة المايك"},
    {"cTEXTADMINchk", u"Clear Text For User", u"مسح الكتابة للمستخدم"},
    {"cBROADCASTchk", u"Broadcast Message", u"رسالة عامة"},
    {"cLOGchk", u"Log", u"السجل"},
    {"cMEETINGchk", u"Meeting Room", u"غرفة الأجتماعات"},
    {"cPRVROOMchk", u"Private Call", u"الأتصال الخاص"},
    {"cMACCOUNTSchk", u"Manage Accounts", u"ادارة الحسابات"},
    {"cMROOMchk", u"Room Settings", u"أعدادات الغرفة"},
    {"cMFILTERchk", u"Filter", u"الفلتر"},
    {"cADMREPORTSchk", u"Admin Reports", u"تقارير المشرفين"},
    {"cMADMINchk", u"Manage Admins", u"ادارة الأدمن"},
    {"cMSUPERADMINchk", u"Manage SuperAdmins", u"ادارة السوبر أدمن"},
    {"cMMASTERchk", u"Manage Masters", u"ادارة الماستر"},
    {"cMMEMBERSchk", u"Manage Members", u"ادارة الممبر"},
};
// From the top: slots 1 to 8 and 11, the management boxes indented under
// it, then the rest.
const int kBoxOrder[18] = {SlotBan,    SlotUnban,     SlotMute,    SlotKick,        SlotMicOpt,  SlotTextAdmin,
                           SlotBroadcast, SlotLog,    SlotAccounts, SlotMembers,    SlotAdmins,  SlotSuperAdmins,
                           SlotMasters, SlotRoom,     SlotReports, SlotFilter,      SlotMeeting, SlotPrivateRoom};

bool Indented(int slot)
{
    return slot == SlotMembers || slot == SlotAdmins || slot == SlotSuperAdmins || slot == SlotMasters;
}

// With the variable emptied first, closeEvent finds nothing left to clear. The dialog is freed
// later, from the event loop, so the button handler that called this can still return normally.
void CloseAndClearDialog(TAddUsrFrm *dialog)
{
    if (AddUsrFrm == dialog)
        AddUsrFrm = nullptr;
    dialog->close();
}

} // namespace

TAddUsrFrm::TAddUsrFrm(const TAdminLinks &links) : m_links(links)
{
    setObjectName(QStringLiteral("AddUsrFrm"));
    setWindowTitle(QStringLiteral("Varnesk"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setFont(AdminFont(11));
    // "0" is the text of a right that is not granted, the same one AddusrbtnClick writes for a box
    // that does not count. The order of this list has no meaning, unlike the one in SlotField.
    for (QString *field : {&EBAN, &EUNBAN, &EMUTE, &EKICK, &EMICOPT, &ETEXTADMIN, &EBROADCAST, &ELOG, &EMACCOUNTS,
                           &EMROOM, &EADMREPORTS, &EMFILTER, &EMADMIN, &EMSUPERADMIN, &EMMASTER, &EMMEMBERS,
                           &EMEETING, &EPRVROOM})
        *field = QStringLiteral("0");

    AddUserBg = Named(new TVistaPanel(this), "AddUserBg");
    AddUserBg->SetFill(QColor(0x2b, 0x4c, 0x7e));
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(AddUserBg);

    PnlTop = Named(new QWidget(AddUserBg), "PnlTop");
    PnlTop->setFixedHeight(33);
    sounbtna = Named(new QLabel(PnlTop), "sounbtna");
    sounbtna->setPixmap(RoomPicture(QStringLiteral("sounbtna"), QSize(22, 24)));
    lblAdduserTitle = PlainLabel(PnlTop, "lblAdduserTitle");
    lblAdduserTitle->setFont(AdminFont(13, true));
    QPalette titleColour = lblAdduserTitle->palette();
    titleColour.setColor(QPalette::WindowText, Qt::white);
    lblAdduserTitle->setPalette(titleColour);
    lblAdduserTitle->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(lblAdduserTitle);
    Pclosebtn = Named(new TGlassButton(PnlTop), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setFixedSize(22, 24);
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *top = new QHBoxLayout(PnlTop);
    top->setContentsMargins(6, 3, 6, 3);
    top->addWidget(sounbtna);
    top->addWidget(lblAdduserTitle, 1);
    top->addWidget(Pclosebtn);

    PanelContainer = Named(new QWidget(AddUserBg), "PanelContainer");
    PanelContainer->setAutoFillBackground(true);
    QPalette white = PanelContainer->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    PanelContainer->setPalette(white);
    auto *form = new QGridLayout(PanelContainer);
    form->setContentsMargins(14, 10, 14, 8);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(3);
    Label1 = PlainLabel(PanelContainer, "Label1");
    Eduname = Named(new QLineEdit(PanelContainer), "Eduname");
    Label2 = PlainLabel(PanelContainer, "Label2");
    Edpassw = Named(new QLineEdit(PanelContainer), "Edpassw");
    // A mask character in place of each character; no copying out.
    Edpassw->setEchoMode(QLineEdit::Password);
    Label3 = PlainLabel(PanelContainer, "Label3");
    EdClass = Named(new QComboBox(PanelContainer), "EdClass");
    Label4 = PlainLabel(PanelContainer, "Label4");
    PnlColor = Named(new TColorPanel(PanelContainer), "PnlColor");
    PnlColor->setFixedSize(94, 25);
    // A starting colour only: ApplyLanguage replaces it when ucolor holds one.
    PnlColor->SetColor(StyleColor(ClassColorHex(QStringLiteral("Master"))));
    machineChk = Named(new QCheckBox(PanelContainer), "machineChk");
    lblPermiss = PlainLabel(PanelContainer, "lblPermiss");
    lblPermiss->setFont(AdminFont(11, true));
    form->addWidget(Label1, 0, 0, 1, 2);
    form->addWidget(Eduname, 1, 0, 1, 2);
    form->addWidget(Label2, 2, 0, 1, 2);
    form->addWidget(Edpassw, 3, 0, 1, 2);
    form->addWidget(Label3, 4, 0);
    form->addWidget(Label4, 4, 1);
    form->addWidget(EdClass, 5, 0);
    form->addWidget(PnlColor, 5, 1);
    form->addWidget(machineChk, 6, 0, 1, 2);
    form->addWidget(lblPermiss, 7, 0, 1, 2);
    // Each box is reachable in two ways: through m_boxes by slot for the loops, and through its
    // named field, which the connections below use.
    QCheckBox **named[18] = {&CBanchk,      &unbanchk,    &cmutechk,         &cKickchk,      &cMICOPTchk,
                             &cTEXTADMINchk, &cBROADCASTchk, &cLOGchk,       &cMEETINGchk,   &cPRVROOMchk,
                             &cMACCOUNTSchk, &cMROOMchk,   &cMFILTERchk,     &cADMREPORTSchk, &cMADMINchk,
                             &cMSUPERADMINchk, &cMMASTERchk, &cMMEMBERSchk};
    for (int slot = 0; slot < 18; ++slot) {
        auto *box = Named(new QCheckBox(PanelContainer), kBoxes[slot].name);
        m_boxes[std::size_t(slot)] = box;
        *named[slot] = box;
    }
    // The controls above take grid rows 0 to 7. The 18 boxes follow in rows 8 to 25, which leaves
    // row at 26, an empty row that gets the stretch and holds the form at the top.
    int row = 8;
    // This order affects the display alone; m_boxes stays indexed by slot.
    for (int slot : kBoxOrder) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(Indented(slot) ? 22 : 0, 0, 0, 0);
        line->addWidget(m_boxes[std::size_t(slot)]);
        form->addLayout(line, row++, 0, 1, 2);
    }
    form->setColumnStretch(0, 1);
    form->setRowStretch(row, 1);

    BottomPanel = Named(new TVistaPanel(AddUserBg), "BottomPanel");
    BottomPanel->setFixedHeight(35);
    CancelAddusr = Named(new TGlassButton(BottomPanel), "CancelAddusr");
    Addusrbtn = Named(new TGlassButton(BottomPanel), "Addusrbtn");
    for (TGlassButton *button : {CancelAddusr, Addusrbtn})
        button->setFixedSize(90, 27);
    auto *bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(6, 4, 6, 4);
    bottom->addStretch(1);
    bottom->addWidget(CancelAddusr);
    bottom->addWidget(Addusrbtn);

    auto *column = new QVBoxLayout(AddUserBg);
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(0);
    column->addWidget(PnlTop);
    column->addWidget(PanelContainer, 1);
    column->addWidget(BottomPanel);

    connect(EdClass, &QComboBox::currentIndexChanged, this, &TAddUsrFrm::EdClassChange);
    // toggled is emitted for setChecked() as well as for clicks, so the implied boxes also follow
    // when LoadPermissionBoxes checks a management box.
    connect(cMADMINchk, &QCheckBox::toggled, this, &TAddUsrFrm::cMADMINchkClick);
    connect(cMSUPERADMINchk, &QCheckBox::toggled, this, &TAddUsrFrm::cMSUPERADMINchkClick);
    connect(cMMASTERchk, &QCheckBox::toggled, this, &TAddUsrFrm::cMMASTERchkClick);
    connect(Addusrbtn, &QToolButton::clicked, this, &TAddUsrFrm::AddusrbtnClick);
    connect(CancelAddusr, &QToolButton::clicked, this, &TAddUsrFrm::CancelAddusrClick);
    connect(Pclosebtn, &QToolButton::clicked, this, &TAddUsrFrm::PclosebtnClick);
    connect(PnlColor, &TColorPanel::clicked, this, &TAddUsrFrm::PnlColorClick);
    CentreOnDesktop(this);
}

// An edited account's password was held here as readable text, so it is wiped and not just
// released.
TAddUsrFrm::~TAddUsrFrm() { WipeText(password); }

// Gives a reference, so callers both read and write a right by its slot number.
QString &TAddUsrFrm::SlotField(int slot)
{
    QString *const fields[18] = {&EBAN,      &EUNBAN,  &EMUTE,    &EKICK,       &EMICOPT,   &ETEXTADMIN,
                                 &EBROADCAST, &ELOG,   &EMEETING, &EPRVROOM,    &EMACCOUNTS, &EMROOM,
                                 &EMFILTER,  &EADMREPORTS, &EMADMIN, &EMSUPERADMIN, &EMMASTER, &EMMEMBERS};
    // An out-of-range slot is clamped, not refused: -1 gives EBAN and 20 gives EMMEMBERS.
    return *fields[qBound(0, slot, 17)];
}

void TAddUsrFrm::PaintRoomColours(const QColor &border, const QColor &frame)
{
    AddUserBg->SetFill(border);
    AddUserBg->SetFrameColor(border);
    BottomPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    BottomPanel->SetColors(frame, frame, frame, frame);
    BottomPanel->SetFrameColor(frame);
}

void TAddUsrFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // When the window system shows the dialog again, for example after it was minimised, loading
    // the fields anew would discard what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TAddUsrFrm::FormShow()
{
    // Must come first: it rebuilds the class list, which findData searches below, and selects the
    // first entry, which would undo a choice made earlier.
    ApplyLanguage();
    if (!EDitACCount)
        return;
    // Gives -1 when the account's class is not among those the user can give. No class is selected
    // then, and both EdClassChange and AddusrbtnClick return without doing anything.
    const int chosen = EdClass->findData(userlevel);
    {
        // Holds back currentIndexChanged, since the boxes still have to be loaded; EdClassChange
        // is called directly at the end.
        const QSignalBlocker quiet(EdClass);
        EdClass->setCurrentIndex(chosen);
    }
    Eduname->setText(username);
    Edpassw->setText(password);
    // Comma-separated, one part per slot. value() gives an empty string past the end, so a list of
    // five parts fills slots 0 to 4 and empties slots 5 to 17.
    const QStringList parts = access.split(u',');
    for (int slot = 0; slot < 18; ++slot)
        SlotField(slot) = parts.value(slot);
    // Loading enables just the boxes it checks, so the class preset has to be applied after it. A
    // right the account holds outside its class's preset then stays checked but disabled, and is
    // not sent on Change.
    LoadPermissionBoxes();
    EdClassChange();
}

void TAddUsrFrm::ApplyLanguage()
{
    machineChk->setChecked(Protect == u"YES");
    Label4->hide();
    PnlColor->hide();
    // A text of any other length, an empty one included, leaves the panel's colour as it is.
    if (ucolor.size() == 6)
        PnlColor->SetColor(StyleColor(ucolor));

    lblAdduserTitle->setText(EDitACCount ? Tr(u"Edit User", u"تعديل مستخدم") : Tr(u"Add User", u"أضافة مستخدم"));
    Addusrbtn->setText(EDitACCount ? Tr(u"Change", u"تغيير") : Tr(u"Add", u"أضافة"));
    CancelAddusr->setText(Tr(u"Cancel", u"الغاء"));
    Label1->setText(Tr(u"Username : ", u"الأسم : "));
    Label2->setText(Tr(u"Password : ", u"كلمة المرور : "));
    Label3->setText(Tr(u"Class : ", u"الفئة : "));
    machineChk->setText(Tr(u"Machine Lock", u"قفل الجهاز"));
    lblPermiss->setText(Tr(u"Permissions", u"الصلاحيات"));
    Label4->setText(Tr(u"Color", u"اللون"));
    for (int slot = 0; slot < 18; ++slot)
        m_boxes[std::size_t(slot)]->setText(Tr(kBoxes[slot].english, kBoxes[slot].arabic));

    {
        // Clearing and refilling the box changes its current index several times; with the signals
        // blocked, EdClassChange runs once, at the end of this method.
        const QSignalBlocker quiet(EdClass);
        EdClass->clear();
        // The class index travels as item data because the position in the list need not equal it.
        // Code that needs the class reads currentData(), not currentIndex().
        for (const TClassChoice &choice : GivableClasses())
            EdClass->addItem(choice.Text, choice.ClassIndex);
        EdClass->setCurrentIndex(EdClass->count() > 0 ? 0 : -1);
    }
    // The colour row was hidden above and returns only from level 5 up. While hidden, the panel
    // still supplies the colour that AddusrbtnClick reads.
    if (Constant::MyLevel > 4) {
        Label4->show();
        PnlColor->show();
    }
    EdClassChange();
}

void TAddUsrFrm::LoadPermissionBoxes()
{
    // Starts from a clean state, so checks from an earlier load do not remain. The toggled signals
    // sent here have no effect, as ImplyManagement ignores a box that is not checked.
    for (QCheckBox *box : m_boxes) {
        box->setEnabled(false);
        box->setChecked(false);
    }
    // Checking a management box checks the ones it implies (toggled).
    for (int slot = 0; slot < 18; ++slot) {
        // The text must equal the word of its own slot; the word of another right in this position
        // grants nothing.
        if (SlotField(slot) == Constant::RightWords[std::size_t(slot)]) {
            m_boxes[std::size_t(slot)]->setEnabled(true);
            m_boxes[std::size_t(slot)]->setChecked(true);
        }
    }
}

void TAddUsrFrm::EdClassChange()
{
    if (EdClass->currentIndex() < 0)
        return;
    // Only the enabled state follows the class. Check marks stay as they are, so switching to
    // another class and back brings the earlier choice into effect again.
    const std::array<bool, 18> enabled = PresetEnabledSlots(EdClass->currentData().toInt());
    for (int slot = 0; slot < 18; ++slot)
        m_boxes[std::size_t(slot)]->setEnabled(enabled[std::size_t(slot)]);
}

// Works in one direction: checking a management box checks the implied ones, while unchecking it
// leaves them alone. setChecked() on a box already checked emits nothing, so a chain of implied
// management boxes comes to an end.
void TAddUsrFrm::ImplyManagement(int slot)
{
    if (!m_boxes[std::size_t(slot)]->isChecked())
        return;
    for (int implied : ImpliedSlots(slot))
        m_boxes[std::size_t(implied)]->setChecked(true);
}

void TAddUsrFrm::cMADMINchkClick() { ImplyManagement(SlotAdmins); }
void TAddUsrFrm::cMSUPERADMINchkClick() { ImplyManagement(SlotSuperAdmins); }
void TAddUsrFrm::cMMASTERchkClick() { ImplyManagement(SlotMasters); }

void TAddUsrFrm::PnlColorClick()
{
    const QColor chosen = AskColour(this);
    // An invalid colour means none was chosen, and the panel keeps the one it has.
    if (chosen.isValid())
        PnlColor->SetColor(chosen);
}

void TAddUsrFrm::AddusrbtnClick()
{
    // Without a class there is no class word or colour to send, so the dialog simply stays open.
    if (EdClass->currentIndex() < 0)
        return;
    const int classIndex = EdClass->currentData().toInt();
    const QString classWord = ClassNameOfIndex(classIndex);
    const QString colour = AccountNameColour(classIndex, ColorToHex(PnlColor->Color()));
    std::array<QString, 18> slotTexts;
    for (int slot = 0; slot < 18; ++slot) {
        QCheckBox *box = m_boxes[std::size_t(slot)];
        // A checked box that is disabled grants nothing.
        SlotField(slot) = box->isEnabled() && box->isChecked() ? Constant::RightWords[std::size_t(slot)]
                                                               : QStringLiteral("0");
        slotTexts[std::size_t(slot)] = SlotField(slot);
    }
    const QString rights = RightsListText(slotTexts);
    // The name goes out in its cleaned form without notice, and its length is counted after
    // cleaning. A password is treated differently: cleaning serves as a test, and one that it
    // would change is refused.
    const QString name = CleanAccountText(Eduname->text());
    QString typed = Edpassw->text();
    QString cleanedPassword = CleanAccountText(typed);
    const bool passwordAltered = cleanedPassword != typed;
    WipeText(typed);
    if (name.size() < 3) {
        ShowPlainMessage(this, Tr(u"Username is very Short you need to use at least 3 characters ",
                                  u"هذى الأسم قصير الأسم يجب أن يكون ثلاث أحرف أو أكثر "));
        return;
    }
    // Tested before passwordAltered, so input that cleaning reduces to nothing gets the message
    // about an empty password and not the one about forbidden characters.
    if (cleanedPassword.isEmpty()) {
        ShowPlainMessage(this, Tr(u"Password Cannot be Empty! ", u"رجاء كتابة كلمة مرور "));
        return;
    }
    // The login sends a password as typed: a cleaned one could never log in.
    if (passwordAltered) {
        WipeText(cleanedPassword);
        ShowPlainMessage(this, Tr(u"The password may not begin or end with a blank and may not hold < > | or &",
                                  u"كلمة المرور لا يجوز أن تبدأ أو تنتهي بفراغ ولا أن تحتوي على < > | أو &"));
        return;
    }
    const QString machineLock = machineChk->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
    if (m_links.Sink) {
        // The order of the fields is part of the message. ADDUSER carries these six; UPDATEUSER
        // carries a seventh, the userid, at the end to name the account being changed.
        QStringList fields{name, cleanedPassword, classWord, colour, rights, machineLock};
        if (EDitACCount)
            fields.append(userid);
        QString line = BuildClientLine(EDitACCount ? u"UPDATEUSER" : u"ADDUSER", fields);
        m_links.Sink->SendDataLine(line);
        // The line contains the password in readable form, so it is wiped as soon as the sink has
        // been given it.
        WipeText(line);
    }
    WipeText(cleanedPassword);
    CloseAndClearDialog(this);
}

void TAddUsrFrm::CancelAddusrClick() { CloseAndClearDialog(this); }
void TAddUsrFrm::PclosebtnClick() { CloseAndClearDialog(this); }

void TAddUsrFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Serves closes that do not come from the dialog's own buttons, such as one from the window
    // system. The comparison leaves the variable alone when it already refers to another dialog.
    if (event->isAccepted() && AddUsrFrm == this)
        AddUsrFrm = nullptr;
}
