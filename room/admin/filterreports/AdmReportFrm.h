#pragma once
// The Administration Report page of the Room Manager: who did which action
// to whom and when, paged by 50 rows, read only. The action and its target
// are shown in the interface language where they are action words.
//
// Reads Constant: UiLanguage.
#include "room/admin/base/AdminLists.h"
#include "room/admin/base/AdminPage.h"
#include "room/admin/base/RecordListModel.h"
#include "room/admin/core/AdminPageRows.h"
#include "room/admin/core/ListPaging.h"

#include <QPointer>

class TadmReportFrm : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"ADMREPORTS";

    explicit TadmReportFrm(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;
    void ApplyTheme(const QColor &frame, const QColor &font) override;

    // "RepC": the first page.
    void ReportCountshow(const QString &lgcount);
    // "GetReports": a report at the end.
    void AddReport(const QString &aid, const QString &sadmin, const QString &saction, const QString &starget,
                   const QString &sdate);

    // Handlers.
    void NextBtnClick();
    void prvPagebtnClick();

    TRecordListModel<TReportData> &Reports() const { return *m_reports; }

    QTreeView *AdminRepList = nullptr;
    TPagingBar Bar; // PnlButtom: lblrepCount, lblpagenumber, Totalpageslbl, NextBtn, prvPagebtn

protected:
    void AdministrationLine(ServerWord word, const TServerLine &line) override;
    void FormClose() override;

private:
    void Ask(int offset);

    TRecordListModel<TReportData> *m_reports = nullptr;
    TListPaging m_paging;
};

inline QPointer<TadmReportFrm> admReportFrm;
