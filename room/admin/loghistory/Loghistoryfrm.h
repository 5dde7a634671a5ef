#pragma once
// The Log History page of the Room Manager: the room's log of logouts and
// disconnections and its list of global logins, each paged by 50 rows (one
// panel shown at a time). From a log row a moderator bans the user four
// ways, takes the user off the safe list, looks at the user's details or
// clears the log; a global login is approved or deleted. Rows keep arrival
// order; the ban actions leave the row, approve, delete and clear change
// the list at once.
//
// Reads Constant: MyRightSlots (BAN), MyLevel (the row menu's items),
// UiLanguage, RoomFrameColor and RoomFontColor (the details alert).
#include "room/admin/base/AdminLists.h"
#include "room/admin/base/AdminPage.h"
#include "room/admin/base/RecordListModel.h"
#include "room/admin/core/AdminPageRows.h"
#include "room/admin/core/ListPaging.h"

#include <QPointer>

class QAction;
class QMenu;

class TLoghistoryfrm : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"LOG";

    explicit TLoghistoryfrm(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;
    void ApplyTheme(const QColor &frame, const QColor &font) override;

    // Count lines: the first page of the log / of the global logins (which
    // then shows its panel).
    void LogcountShow(const QString &lgcount);
    void GlogcountShow(const QString &lgcount);
    // Row lines, fields in wire order.
    void ADDLOGUSER(const QString &aid, const QString &ausername, const QString &aclass, const QString &auserLevel,
                    const QString &aip, const QString &atime, const QString &alocation, const QString &abnormaldc);
    void AddGlogUser(const QString &aid, const QString &ausername, const QString &aip, const QString &adateenter,
                     const QString &acountry, const QString &aapproved);
    // The items of the log's row menu by the own BAN right and level.
    void ApplyMenuRights();

    // Handlers.
    void loginlogbuttonClick();
    void logoutlogbtnClick();
    void NextBtnClick();
    void prvPagebtnClick();
    void logoutnextbtnClick();
    void logoutprevbtnClick();
    void B2Click();
    void B3Click();
    void B4Click();
    void B5Click();
    void R1Click();
    void C1Click();
    void U1Click();
    void Approve1Click();
    void Delete1Click();

    TRecordListModel<TLoGdata> &Logs() const { return *m_logs; }
    TRecordListModel<TGlobalLogins> &GlobalLogins() const { return *m_globals; }
    const TListPaging &LogPaging() const { return m_logPaging; }
    const TListPaging &GlobalPaging() const { return m_globalPaging; }

    QWidget *pnlLoghistory = nullptr;
    QTreeView *LogList = nullptr;
    TPagingBar LogBar; // PnlButtom: lblLoginCount, lblpagenumber, Totalpageslbl, NextBtn, prvPagebtn
    TGlassButton *loginlogbutton = nullptr;
    QWidget *GlogPanel = nullptr;
    QTreeView *logoutvdt = nullptr;
    TPagingBar
        GlobalBar; // logoutbottompnl: gloglblcount, logoutpagenumber, lblglogpagescount, logoutnextbtn, logoutprevbtn
    TGlassButton *logoutlogbtn = nullptr;

    QMenu *Logmenus = nullptr;
    QMenu *B1 = nullptr; // "Ban Options": B2 .. B5
    QAction *B2 = nullptr;
    QAction *B3 = nullptr;
    QAction *B4 = nullptr;
    QAction *B5 = nullptr;
    QAction *U1 = nullptr;
    QAction *C1 = nullptr;
    QAction *R1 = nullptr;
    QMenu *loginlogmenu = nullptr;
    QAction *Approve1 = nullptr;
    QAction *Delete1 = nullptr;

protected:
    void AdministrationLine(ServerWord word, const TServerLine &line) override;
    void FormClose() override;

private:
    void BanFocused(const char16_t *kind);
    void ShowLogPanel(bool log);

    TRecordListModel<TLoGdata> *m_logs = nullptr;
    TRecordListModel<TGlobalLogins> *m_globals = nullptr;
    TListPaging m_logPaging;
    TListPaging m_globalPaging;
};

inline QPointer<TLoghistoryfrm> Loghistoryfrm;
