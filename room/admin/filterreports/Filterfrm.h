#pragma once
// The Filter page of the Room Manager: the room's word filter (a word and
// the word that replaces it in the room's text), paged by 50 pairs, with an
// edit bar to add a pair and a row menu to delete one. The list changes
// only from the server: after an add or a delete by anyone the server says
// "FilterUPDT", and the page asks for the count again, whose answer
// reloads page 1 (with the count it had, a pair beyond the known pages
// could not be reached).
//
// Reads Constant: UiLanguage.
#include "room/admin/base/AdminLists.h"
#include "room/admin/base/AdminPage.h"
#include "room/admin/base/RecordListModel.h"
#include "room/admin/core/AdminPageRows.h"
#include "room/admin/core/ListPaging.h"

#include <QPointer>

class QAction;
class QLineEdit;
class QMenu;

class Tfilterfrm : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"MFILTER";

    explicit Tfilterfrm(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;
    void ApplyTheme(const QColor &frame, const QColor &font) override;

    // "FilterC": the first page.
    void FilterCountshow(const QString &lgcount);
    // "FilterUPDT": page 1 again, and the count asked for anew.
    void GetFilterList();
    // "GetFilter": a pair at the end.
    void AddFilter(const QString &aid, const QString &aoldword, const QString &anewword);

    // Handlers.
    void NextBtnClick();
    void prvPagebtnClick();
    void AddBtnClick();
    void D1Click();

    TRecordListModel<TFilterData> &Filters() const { return *m_filters; }
    const TListPaging &Paging() const { return m_paging; }

    QTreeView *FilterList = nullptr;
    TPagingBar Bar; // PnlButtom: lblFilterCount, lblpagenumber, Totalpageslbl, NextBtn, prvPagebtn
    QWidget *pnlFilterEdit = nullptr;
    QLabel *OldWordTxt = nullptr;
    QLineEdit *oldworded = nullptr;
    QLabel *NewWordTxt = nullptr;
    QLineEdit *NewWordEd = nullptr;
    TGlassButton *AddBtn = nullptr;
    QMenu *FilterMenu = nullptr;
    QAction *D1 = nullptr;

protected:
    void AdministrationLine(ServerWord word, const TServerLine &line) override;
    void FormClose() override;

private:
    void Ask(int offset);

    TRecordListModel<TFilterData> *m_filters = nullptr;
    TListPaging m_paging;
};

inline QPointer<Tfilterfrm> filterfrm;
