/*
 * Runs the accounts page: a list of accounts filled line by line from the server, with filters by
 * class and by name and buttons to add, edit or delete. load() empties the list and requests it,
 * and AdministrationLine() appends a row for each answer. Changes are not made in the list itself:
 * a delete only sends a request, and the server's report of a change empties the list for a fresh
 * one. The filters hide rows in the view and leave the model alone. Add and Edit share one dialog,
 * held in the global AddUsrFrm.
 */
#include "room/admin/accounts/UserEditorFrm.h"

#include "room/admin/accounts/AccountRowDelegate.h"
#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/AddUsrFrm.h"
#include "room/admin/base/AdminTheme.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/admin/core/AccountRules.h"
#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

TGlassButton *BarButton(QWidget *parent, const char *name)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setFixedSize(100, 35);
    return button;
}

// A class filter box with its coloured label.
QCheckBox *FilterBox(QWidget *parent, const char *name, QLabel **label, const char *labelName, const QColor &colour)
{
    auto *box = Named(new QCheckBox(parent), name);
    *label = PlainLabel(parent, labelName);
    QPalette palette = (*label)->palette();
    palette.setColor(QPalette::WindowText, colour);
    (*label)->setPalette(palette);
    (*label)->setFont(AdminFont(11, true));
    return box;
}

// Upper case of the ASCII letters only, as the name search compares.
QString AsciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

} // namespace

TuserEditorFrm::TuserEditorFrm(const TAdminLinks &links) : TAdminPage(links, QStringLiteral("userEditorFrm"))
{
    m_model = new TAccountsModel(this);
    m_delegate = new TAccountRowDelegate(m_model, this);
    UsersVst = Named(new QTreeView(this), "UsersVst");
    // The model has to be set before the header sections are sized and before selectionModel() is
    // connected below, because both come into being with it.
    UsersVst->setModel(m_model);
    UsersVst->setItemDelegate(m_delegate);
    UsersVst->setRootIsDecorated(false);
    UsersVst->setUniformRowHeights(true);
    UsersVst->setSelectionBehavior(QAbstractItemView::SelectRows);
    UsersVst->setSelectionMode(QAbstractItemView::SingleSelection);
    UsersVst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UsersVst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UsersVst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UsersVst->setAllColumnsShowFocus(true);
    UsersVst->setFont(AdminFont(13));
    QPalette black = UsersVst->palette();
    black.setColor(QPalette::Text, Qt::black);
    UsersVst->setPalette(black);
    QHeaderView *header = UsersVst->header();
    header->setFixedHeight(32);
    // The last section takes up the width left over, so its 451 below is only a starting value.
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->resizeSection(TAccountsModel::UserNameColumn, 122);
    header->resizeSection(TAccountsModel::ClassColumn, 116);
    header->resizeSection(TAccountsModel::LockColumn, 80);
    header->resizeSection(TAccountsModel::RightsColumn, 451);

    pnlbuttomsearch = Named(new QWidget(this), "pnlbuttomsearch");
    pnlbuttomsearch->setFixedHeight(40);
    lblSearchText = PlainLabel(pnlbuttomsearch, "lblSearchText");
    searched = Named(new QLineEdit(pnlbuttomsearch), "searched");
    Cancelsearch = Named(new TGlassButton(pnlbuttomsearch), "Cancelsearch");
    Cancelsearch->setFixedSize(80, 28);
    Cancelsearch->SetGlassColor(QColor(0x6b, 0x7b, 0x91));
    auto *search = new QHBoxLayout(pnlbuttomsearch);
    search->setContentsMargins(8, 4, 8, 4);
    search->addWidget(lblSearchText);
    search->addWidget(searched, 1);
    search->addWidget(Cancelsearch);

    PnlButtom = Named(new TVistaPanel(this), "PnlButtom");
    PnlButtom->setFixedHeight(41);
    searchbtn = BarButton(PnlButtom, "searchbtn");
    // The label numbers do not follow the order of the classes: Label1 goes with admins, Label3
    // with super admins and Label2 with masters. The captions in ApplyLanguage() and the pairs
    // given to filterColumn rely on this.
    memsearch = FilterBox(PnlButtom, "memsearch", &Members, "Members", QColor(0x97, 0x00, 0x97));
    Admnsrch = FilterBox(PnlButtom, "Admnsrch", &Label1, "Label1", QColor(0x00, 0x00, 0xff));
    superadmsrch = FilterBox(PnlButtom, "superadmsrch", &Label3, "Label3", QColor(0x00, 0x80, 0x00));
    mstrsrch = FilterBox(PnlButtom, "mstrsrch", &Label2, "Label2", QColor(0x80, 0x00, 0x00));
    lblTotalCount = PlainLabel(PnlButtom, "lblTotalCount");
    lblTotalCount->setFont(AdminFont(11, true));
    AddUsr = BarButton(PnlButtom, "AddUsr");
    EditUsr = BarButton(PnlButtom, "EditUsr");
    DelUser = BarButton(PnlButtom, "DelUser");
    auto *bar = new QHBoxLayout(PnlButtom);
    bar->setContentsMargins(4, 3, 4, 3);
    bar->setSpacing(4);
    bar->addWidget(searchbtn);
    // Stacks two boxes with their labels in one grid, so four filters fit into the 41 pixel bar as
    // two columns.
    auto filterColumn = [&](QCheckBox *upper, QLabel *upperLabel, QCheckBox *lower, QLabel *lowerLabel) {
        auto *column = new QGridLayout;
        column->setContentsMargins(6, 0, 0, 0);
        column->setHorizontalSpacing(3);
        column->setVerticalSpacing(0);
        column->addWidget(upper, 0, 0);
        column->addWidget(upperLabel, 0, 1);
        column->addWidget(lower, 1, 0);
        column->addWidget(lowerLabel, 1, 1);
        bar->addLayout(column);
    };
    filterColumn(memsearch, Members, Admnsrch, Label1);
    filterColumn(superadmsrch, Label3, mstrsrch, Label2);
    bar->addSpacing(10);
    bar->addWidget(lblTotalCount, 1);
    bar->addWidget(AddUsr);
    bar->addWidget(EditUsr);
    bar->addWidget(DelUser);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(UsersVst, 1);
    page->addWidget(pnlbuttomsearch);
    page->addWidget(PnlButtom);

    connect(UsersVst->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TuserEditorFrm::UsersVstClick);
    // A reset drops the current row without sending currentRowChanged, so the buttons need this
    // second trigger to go off when the list is emptied.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TuserEditorFrm::UsersVstClick);
    connect(AddUsr, &QToolButton::clicked, this, &TuserEditorFrm::AddUsrClick);
    connect(EditUsr, &QToolButton::clicked, this, &TuserEditorFrm::EditUsrClick);
    connect(DelUser, &QToolButton::clicked, this, &TuserEditorFrm::DelUserClick);
    // clicked, not toggled: clearing the other boxes runs no filter of theirs.
    connect(memsearch, &QCheckBox::clicked, this, &TuserEditorFrm::memsearchClick);
    connect(Admnsrch, &QCheckBox::clicked, this, &TuserEditorFrm::AdmnsrchClick);
    connect(superadmsrch, &QCheckBox::clicked, this, &TuserEditorFrm::superadmsrchClick);
    connect(mstrsrch, &QCheckBox::clicked, this, &TuserEditorFrm::mstrsrchClick);
    connect(searchbtn, &QToolButton::clicked, this, &TuserEditorFrm::searchbtnClick);
    connect(searched, &QLineEdit::textChanged, this, &TuserEditorFrm::searchedChange);
    connect(Cancelsearch, &QToolButton::clicked, this, &TuserEditorFrm::CancelsearchClick);
    // No row is current yet, so this starts Edit and Delete disabled.
    UsersVstClick();
}

void TuserEditorFrm::load()
{
    // FormShow: captions, an empty list, the request.
    ApplyLanguage();
    // Emptied before the request goes out, because the answers are appended and would otherwise
    // follow the old rows.
    ClearAccounts();
    SendLine(BuildClientLine(u"GAUList"));
}

void TuserEditorFrm::ApplyLanguage()
{
    // An explicit hide keeps the search bar closed when the page itself is shown. It also closes
    // an open bar whenever the language is applied.
    pnlbuttomsearch->hide();
    m_model->SetHeaders({Tr(u"UserName", u"الأسم"), Tr(u"Class", u"الفئة"), Tr(u"Lock", u"قفل الأسم"),
                         Tr(u"Permissions", u"الصلاحيات")});
    lblSearchText->setText(Tr(u"Search For Names", u"يحث عن أسم"));
    Cancelsearch->setText(Tr(u"Cancel", u"الغاء"));
    searchbtn->setText(Tr(u"Search", u"بحث"));
    AddUsr->setText(Tr(u"Add", u"أضافة"));
    EditUsr->setText(Tr(u"Edit", u"تعديل"));
    DelUser->setText(Tr(u"Delete", u"حذف"));
    Members->setText(Tr(u"Members", u"ممبر"));
    Label1->setText(Tr(u"Admins", u"أدمن"));
    Label3->setText(Tr(u"SuperAdmins", u"سوبر أدمن"));
    Label2->setText(Tr(u"Masters", u"ماستر"));
    ShowTotalCount();
}

// Cancelsearch is left out and keeps the fixed glass colour given in the constructor.
void TuserEditorFrm::ApplyTheme(const QColor &frame, const QColor &font)
{
    PaintPanelColour(PnlButtom, frame);
    for (QWidget *button : std::initializer_list<QWidget *>{DelUser, EditUsr, AddUsr, searchbtn})
        PaintTextColour(button, font);
}

void TuserEditorFrm::AdministrationLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::GAUList:
        // One line carries one account. Fields 1 to 10 are passed on in the order id, name,
        // password, class, colour, access, block, blink, protect, level.
        ADDUser(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5), line.Field(6),
                line.Field(7), line.Field(8), line.Field(9), line.Field(10));
        break;
    case ServerWord::USRADDED:
    case ServerWord::UPDUSER:
    case ServerWord::DELUSER:
        // The session asks for the list again.
        ClearAccounts();
        break;
    default:
        break;
    }
}

void TuserEditorFrm::ADDUser(const QString &aid, const QString &ausername, const QString &apassword,
                             const QString &auclass, const QString &aucolor, const QString &aaccess,
                             const QString &aBlock, const QString &aBlink, const QString &aprotect,
                             const QString &auserLevel)
{
    m_model->Append(TAdminUserList::FromFields(aid, ausername, apassword, auclass, aucolor, aaccess, aBlock, aBlink,
                                               aprotect, auserLevel));
    ShowTotalCount();
}

void TuserEditorFrm::ClearAccounts()
{
    m_model->Clear();
    ShowTotalCount();
}

// The label is not bound to the model, so each change of the row count here is followed by a call,
// as is a change of language.
void TuserEditorFrm::ShowTotalCount()
{
    // Hidden rows count too.
    lblTotalCount->setText(Tr(u"Total : ", u"العدد الكلي : ") + QString::number(m_model->Count()));
}

// Null when no row is current. Callers fetch the account at the moment of use and do not keep the
// pointer, since the list can be emptied by any server report.
const TAdminUserList *TuserEditorFrm::FocusedAccount() const
{
    const QModelIndex current = UsersVst->currentIndex();
    return current.isValid() ? m_model->Row(current.row()) : nullptr;
}

bool TuserEditorFrm::RowHidden(int row) const { return UsersVst->isRowHidden(row, {}); }

void TuserEditorFrm::UsersVstClick()
{
    // Edit and Delete follow the own rights over the focused account's level;
    // the server judges either way.
    const TAdminUserList *account = FocusedAccount();
    // Without a focused account this is false before the level is read, so both buttons go off.
    const bool mayManage = account && MayManageAccount(account->FuserLevel);
    EditUsr->setEnabled(mayManage);
    DelUser->setEnabled(mayManage);
}

void TuserEditorFrm::FilterNodeByLevel(int row, int level)
{
    const TAdminUserList *account = m_model->Row(row);
    // Level 0 means no filter and shows the row. Otherwise the level must match exactly: with 2
    // chosen, an account of level 3 is hidden, as is a row without an account.
    UsersVst->setRowHidden(row, {}, level != 0 && (!account || account->FuserLevel != level));
}

void TuserEditorFrm::FilterNodeByName(int row, const QString &upperText)
{
    const TAdminUserList *account = m_model->Row(row);
    // Compares the start of the name only: typing "ad" arrives as "AD" and keeps "Adam" but hides
    // "Nadia". Empty text shows the row. The caller must pass the text already in upper case.
    UsersVst->setRowHidden(row, {},
                           !upperText.isEmpty() && (!account || !AsciiUpper(account->Fusername).startsWith(upperText)));
}

// Makes the four boxes act as a choice of one or none. Each run sets the hidden state of every row
// afresh, and so does the name search, so whichever ran last decides what is shown.
void TuserEditorFrm::ClassFilterClicked(QCheckBox *clicked, int level)
{
    for (QCheckBox *box : {memsearch, Admnsrch, superadmsrch, mstrsrch})
        if (box != clicked)
            box->setChecked(false);
    // The box has already changed state when clicked arrives. Unticking the active box therefore
    // gives 0 and brings all rows back.
    const int shown = clicked->isChecked() ? level : 0;
    for (int row = 0; row < m_model->Count(); ++row)
        FilterNodeByLevel(row, shown);
}

void TuserEditorFrm::memsearchClick() { ClassFilterClicked(memsearch, 1); }
void TuserEditorFrm::AdmnsrchClick() { ClassFilterClicked(Admnsrch, 2); }
void TuserEditorFrm::superadmsrchClick() { ClassFilterClicked(superadmsrch, 3); }
void TuserEditorFrm::mstrsrchClick() { ClassFilterClicked(mstrsrch, 4); }

// isHidden() reads the bar's own state, not whether the page around it is on screen, so each click
// flips it reliably.
void TuserEditorFrm::searchbtnClick() { pnlbuttomsearch->setVisible(pnlbuttomsearch->isHidden()); }

void TuserEditorFrm::searchedChange()
{
    const QString text = AsciiUpper(searched->text());
    for (int row = 0; row < m_model->Count(); ++row)
        FilterNodeByName(row, text);
}

// Clearing text that is not empty sends textChanged, and searchedChange() then shows all rows
// again. The bar stays open.
void TuserEditorFrm::CancelsearchClick() { searched->clear(); }

void TuserEditorFrm::DelUserClick()
{
    // The slot can also be called directly, without the button, so the enabled state is checked
    // here too.
    if (!DelUser->isEnabled())
        return;
    // Only the id is sent. The row stays until the server's DELUSER line empties the list.
    if (const TAdminUserList *account = FocusedAccount())
        SendLine(BuildClientLine(u"DELUSR", {account->Fid}));
}

void TuserEditorFrm::AddUsrClick() { OpenAccountDialog(nullptr); }

void TuserEditorFrm::EditUsrClick()
{
    if (!EditUsr->isEnabled())
        return;
    if (AddUsrFrm) {
        TAddUsrFrm *open = AddUsrFrm;
        AddUsrFrm = nullptr;
        open->close();
    }
    // Looked up after the old dialog has closed, so the account is the one focused now.
    if (const TAdminUserList *account = FocusedAccount())
        OpenAccountDialog(account);
}

void TuserEditorFrm::OpenAccountDialog(const TAdminUserList *account)
{
    // Another Add or Edit replaces an open dialog; nothing of it survives.
    if (AddUsrFrm) {
        TAddUsrFrm *open = AddUsrFrm;
        // The global is cleared before close(), so code that runs during the closing no longer
        // finds the old dialog there.
        AddUsrFrm = nullptr;
        open->close();
    }
    auto *dialog = new TAddUsrFrm(Links());
    AddUsrFrm = dialog;
    dialog->PaintRoomColours(StyleColor(Constant::RoomBorderColor), StyleColor(Constant::RoomFrameColor));
    if (account) {
        // Taken from the class name, not from FuserLevel, which the rights check and the class
        // filter use.
        dialog->userlevel = ClassIndex(account->Fuclass);
        dialog->username = account->Fusername;
        dialog->password = account->Fpassword;
        dialog->Block = account->FBlock;
        dialog->Blink = account->FBlink;
        dialog->Protect = account->Fprotect;
        dialog->access = account->Faccess;
        dialog->ucolor = account->Fucolor;
        dialog->userid = account->Fid;
        dialog->EDitACCount = true;
    } else {
        dialog->EDitACCount = false;
    }
    // Shown last, because showing runs the dialog's showEvent and the fields above must be filled
    // by then.
    dialog->show();
}

void TuserEditorFrm::FormClose()
{
    // Only the page the global points to may clear it, so closing an older page leaves a newer one
    // registered.
    if (userEditorFrm == this)
        userEditorFrm = nullptr;
}
