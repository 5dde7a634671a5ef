#pragma once
// The Manage Accounts page of the Room Manager: the room's accounts with
// their class, machine lock and rights, a class filter, a name search, and
// Add, Edit and Delete, which open the account dialog or ask the server.
// The list only changes from the server's lines: "GAUList" adds a row, and
// after "USRADDED", "UPDUSER" or "DELUSER" (own level 4 or more) the list is
// cleared and the session asks for it again.
//
// Reads Constant: MyRightSlots, MyLevel, UiLanguage, RoomBorderColor,
// RoomFrameColor (the dialog's colours).
#include "room/admin/base/AdminPage.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeView;
class TAccountRowDelegate;
class TAccountsModel;
class TAdminUserList;
class TGlassButton;
class TVistaPanel;

class TuserEditorFrm : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"MACCOUNTS";

    explicit TuserEditorFrm(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;
    void ApplyTheme(const QColor &frame, const QColor &font) override;

    // One "GAUList" line's fields 1 to 10: a row at the end of the list.
    void ADDUser(const QString &aid, const QString &ausername, const QString &apassword, const QString &auclass,
                 const QString &aucolor, const QString &aaccess, const QString &aBlock, const QString &aBlink,
                 const QString &aprotect, const QString &auserLevel);
    // The list emptied (its records freed).
    void ClearAccounts();
    void ShowTotalCount();
    // Node steps over every row: by level (0 shows every row), by the start
    // of the name (upper-cased text; empty shows every row).
    void FilterNodeByLevel(int row, int level);
    void FilterNodeByName(int row, const QString &upperText);

    // Handlers.
    void UsersVstClick(); // the current row changed: Edit and Delete follow the rights
    void AddUsrClick();
    void EditUsrClick();
    void DelUserClick();
    void memsearchClick();
    void AdmnsrchClick();
    void superadmsrchClick();
    void mstrsrchClick();
    void searchbtnClick();
    void searchedChange();
    void CancelsearchClick();

    TAccountsModel &Accounts() const { return *m_model; }
    // The record of the focused row, or null.
    const TAdminUserList *FocusedAccount() const;
    bool RowHidden(int row) const;

    QTreeView *UsersVst = nullptr;
    QWidget *pnlbuttomsearch = nullptr;
    QLabel *lblSearchText = nullptr;
    QLineEdit *searched = nullptr;
    TGlassButton *Cancelsearch = nullptr;
    TVistaPanel *PnlButtom = nullptr;
    TGlassButton *searchbtn = nullptr;
    QCheckBox *memsearch = nullptr;
    QCheckBox *Admnsrch = nullptr;
    QCheckBox *superadmsrch = nullptr;
    QCheckBox *mstrsrch = nullptr;
    QLabel *Members = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblTotalCount = nullptr;
    TGlassButton *AddUsr = nullptr;
    TGlassButton *EditUsr = nullptr;
    TGlassButton *DelUser = nullptr;

protected:
    void AdministrationLine(ServerWord word, const TServerLine &line) override;
    void FormClose() override;

private:
    void ClassFilterClicked(QCheckBox *clicked, int level);
    void OpenAccountDialog(const TAdminUserList *account);

    TAccountsModel *m_model = nullptr;
    TAccountRowDelegate *m_delegate = nullptr;
};

inline QPointer<TuserEditorFrm> userEditorFrm;
