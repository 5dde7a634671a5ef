/*
 * Shows the administration reports one page at a time. Opening the page sends "RepC"; the count
 * that comes back restarts the paging and asks for the rows at offset 0, and each "GetReports"
 * line then adds one row. The paging buttons move the same m_paging state and send a new request
 * only when it yields an offset.
 */
#include "room/admin/filterreports/AdmReportFrm.h"

#include "room/admin/base/AdminWidgets.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QTreeView>
#include <QVBoxLayout>

TadmReportFrm::TadmReportFrm(const TAdminLinks &links)
    : TAdminPage(links, QStringLiteral("admReportFrm")), m_paging(u"Reports Count ", u"العدد الكلي ")
{
    // The model is a child of the page, which deletes it. The four cases here must stay in step
    // with the column widths below and the captions in ApplyLanguage.
    m_reports = new TRecordListModel<TReportData>(
        [](const TReportData &row, int column) {
            switch (column) {
            case 0: return row.FAdmin;
            case 1: return row.Faction;
            case 2: return row.FsTarget;
            case 3: return row.FsDate;
            default: return QString();
            }
        },
        this);
    AdminRepList = AdminListView(this, "AdminRepList", m_reports, {153, 221, 158, 88});
    Bar = TPagingBar::Make(this, "PnlButtom", "lblrepCount", "lblpagenumber", "Totalpageslbl", "NextBtn", "prvPagebtn");
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(AdminRepList, 1);
    page->addWidget(Bar.Bar);
    connect(Bar.Next, &QToolButton::clicked, this, &TadmReportFrm::NextBtnClick);
    connect(Bar.Previous, &QToolButton::clicked, this, &TadmReportFrm::prvPagebtnClick);
}

void TadmReportFrm::load()
{
    // Needed before any row arrives: the model counts its columns by its captions and has none
    // until they are set.
    ApplyLanguage();
    SendLine(BuildClientLine(u"RepC"));
}

void TadmReportFrm::ApplyLanguage()
{
    // Only captions change here; rows already listed keep the action texts they were built with.
    m_reports->SetHeaders(
        {Tr(u"Admin", u"المشرف"), Tr(u"Action", u"الحركه"), Tr(u"Applied On", u"طبقت على"), Tr(u"Date", u"التاريخ")});
    Bar.SetButtonCaptions();
}

void TadmReportFrm::ApplyTheme(const QColor &frame, const QColor &font) { Bar.PaintTheme(frame, font); }

void TadmReportFrm::AdministrationLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::RepC: ReportCountshow(line.Field(1)); break;
    case ServerWord::GetReports:
        AddReport(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5));
        break;
    default: break;
    }
}

void TadmReportFrm::Ask(int offset)
{
    // Rows are only ever appended, so without this the new page would follow the old one.
    m_reports->Clear();
    SendLine(BuildClientLine(u"GetReports", {QString::number(offset)}));
}

void TadmReportFrm::ReportCountshow(const QString &lgcount)
{
    const int offset = m_paging.Start(lgcount);
    Bar.Show(m_paging);
    Ask(offset);
}

void TadmReportFrm::AddReport(const QString &aid, const QString &sadmin, const QString &saction, const QString &starget,
                              const QString &sdate)
{
    m_reports->Append(TReportData::FromFields(aid, sadmin, saction, starget, sdate));
}

void TadmReportFrm::NextBtnClick()
{
    // With a count of "120" there are 3 pages: two clicks ask for offsets 50 and 100, and a third
    // yields no offset.
    const std::optional<int> offset = m_paging.Next();
    // Runs even when the move is refused, because the refusal has just changed NextEnabled.
    Bar.ShowMove(m_paging);
    if (offset)
        Ask(*offset);
}

void TadmReportFrm::prvPagebtnClick()
{
    const std::optional<int> offset = m_paging.Previous();
    Bar.ShowMove(m_paging);
    if (offset)
        Ask(*offset);
}

void TadmReportFrm::FormClose()
{
    // The shared pointer is cleared only if it still names this page, so another page stored there
    // keeps its place.
    if (admReportFrm == this)
        admReportFrm = nullptr;
}
