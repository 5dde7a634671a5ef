/*
 * Lists the room's filter pairs by page and sends requests to add or delete one. A count answer to
 * "FilterC" sets the paging and leads to a "GetFilter" request, whose answers fill the list row by
 * row. Adding and deleting never touch the model directly: they only send a line, and the rows
 * change when the server's "FilterUPDT" starts the count again. Each new request empties the list
 * first, since rows are only appended.
 */
#include "room/admin/filterreports/Filterfrm.h"

#include "room/admin/base/AdminWidgets.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

Tfilterfrm::Tfilterfrm(const TAdminLinks &links)
    : TAdminPage(links, QStringLiteral("filterfrm")), m_paging(u"Filter Count ", u"العدد الكلي ")
{
    // Column 0 is the word looked for; any other column shows its replacement. The captions in
    // ApplyLanguage follow the same order.
    m_filters = new TRecordListModel<TFilterData>(
        [](const TFilterData &row, int column) { return column == 0 ? row.FoldWord : row.Fnewword; }, this);
    FilterList = AdminListView(this, "FilterList", m_filters, {313, 401});
    Bar = TPagingBar::Make(this, "PnlButtom", "lblFilterCount", "lblpagenumber", "Totalpageslbl", "NextBtn",
                           "prvPagebtn");

    pnlFilterEdit = Named(new QWidget(this), "pnlFilterEdit");
    pnlFilterEdit->setFixedHeight(40);
    OldWordTxt = PlainLabel(pnlFilterEdit, "OldWordTxt");
    oldworded = Named(new QLineEdit(pnlFilterEdit), "oldworded");
    NewWordTxt = PlainLabel(pnlFilterEdit, "NewWordTxt");
    NewWordEd = Named(new QLineEdit(pnlFilterEdit), "NewWordEd");
    AddBtn = Named(new TGlassButton(pnlFilterEdit), "AddBtn");
    AddBtn->setFixedSize(100, 30);
    AddBtn->SetGlassColor(QColor(0x00, 0x80, 0x80));
    AddBtn->SetFontColor(Qt::white);
    auto *edit = new QHBoxLayout(pnlFilterEdit);
    edit->setContentsMargins(8, 4, 8, 4);
    edit->addWidget(OldWordTxt);
    edit->addWidget(oldworded, 1);
    edit->addSpacing(8);
    edit->addWidget(NewWordTxt);
    edit->addWidget(NewWordEd, 1);
    edit->addWidget(AddBtn);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(FilterList, 1);
    page->addWidget(Bar.Bar);
    page->addWidget(pnlFilterEdit);

    FilterMenu = Named(new QMenu(this), "FilterMenu");
    D1 = Named(new QAction(FilterMenu), "D1");
    FilterMenu->addAction(D1);
    // The menu acts on the list's focused row, which D1Click reads when the action is triggered.
    OpenRowMenuOver(FilterList, FilterMenu);

    connect(D1, &QAction::triggered, this, &Tfilterfrm::D1Click);
    connect(AddBtn, &QToolButton::clicked, this, &Tfilterfrm::AddBtnClick);
    connect(Bar.Next, &QToolButton::clicked, this, &Tfilterfrm::NextBtnClick);
    connect(Bar.Previous, &QToolButton::clicked, this, &Tfilterfrm::prvPagebtnClick);
}

void Tfilterfrm::load()
{
    // Sets the captions first, as the model has no columns without them.
    ApplyLanguage();
    SendLine(BuildClientLine(u"FilterC"));
}

void Tfilterfrm::ApplyLanguage()
{
    m_filters->SetHeaders({Tr(u"Old word", u"الكلمة القديمة"), Tr(u"New word", u"الكلمة الجديدة")});
    OldWordTxt->setText(Tr(u"Old word", u"الكلمة القديمة"));
    NewWordTxt->setText(Tr(u"New Word", u"الكلمة الجديدة"));
    AddBtn->setText(Tr(u"Add", u"أضافة"));
    D1->setText(Tr(u"Delete", u"مسح"));
    Bar.SetButtonCaptions();
}

void Tfilterfrm::ApplyTheme(const QColor &frame, const QColor &font) { Bar.PaintTheme(frame, font); }

void Tfilterfrm::AdministrationLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::FilterC: FilterCountshow(line.Field(1)); break;
    case ServerWord::FilterUPDT: GetFilterList(); break;
    case ServerWord::GetFilter: AddFilter(line.Field(1), line.Field(2), line.Field(3)); break;
    default: break;
    }
}

void Tfilterfrm::Ask(int offset)
{
    m_filters->Clear();
    SendLine(BuildClientLine(u"GetFilter", {QString::number(offset)}));
}

void Tfilterfrm::FilterCountshow(const QString &lgcount)
{
    // Start has to come before the bar is shown, because it replaces the count, the page number
    // and the button states that the bar displays. A count that is not a number still asks for
    // offset 0, with the indicator reading "1 / 0".
    const int offset = m_paging.Start(lgcount);
    Bar.Show(m_paging);
    Ask(offset);
}

void Tfilterfrm::GetFilterList()
{
    // Page 1 of the pages known so far until the new count comes; the
    // count's answer then loads page 1.
    m_paging.Restart();
    Bar.ShowMove(m_paging);
    // Empties the list at once instead of leaving it to Ask, so that outdated pairs cannot be
    // picked for deletion while the new count is awaited.
    m_filters->Clear();
    SendLine(BuildClientLine(u"FilterC"));
}

void Tfilterfrm::AddFilter(const QString &aid, const QString &aoldword, const QString &anewword)
{
    // The order differs on purpose: the line carries the old word before the new one, while
    // TFilterData declares Fnewword before FoldWord. Passing the arguments straight through would
    // swap the two columns.
    m_filters->Append({aid, anewword, aoldword});
}

void Tfilterfrm::NextBtnClick()
{
    const std::optional<int> offset = m_paging.Next();
    // Shown before the offset is tested, so that a click on the last page still displays Next as
    // disabled.
    Bar.ShowMove(m_paging);
    if (offset)
        Ask(*offset);
}

void Tfilterfrm::prvPagebtnClick()
{
    // From page 3 this gives offset 50, from page 2 offset 0; on page 1 there is no offset and the
    // rows stay as they are.
    const std::optional<int> offset = m_paging.Previous();
    Bar.ShowMove(m_paging);
    if (offset)
        Ask(*offset);
}

void Tfilterfrm::AddBtnClick()
{
    // Tested after the cleaning: a word of removed characters or blanks
    // alone would filter every message.
    const QString oldWord = CleanFilterWord(oldworded->text());
    // The cleaned words are both tested and sent, so "<b>" travels as "b" while the edit still
    // shows what was typed.
    const QString newWord = CleanFilterWord(NewWordEd->text());
    // Typing "<>" as the new word leaves nothing after cleaning, so the pair is refused and no
    // line is sent. If both words are empty, only the old one is reported.
    const QString problem = FilterPairProblem(oldWord, newWord);
    if (!problem.isEmpty()) {
        ShowInputProblem(problem);
        return;
    }
    // The edits keep their text; the list follows the server's "FilterUPDT".
    SendLine(BuildClientLine(u"AddFilter", {oldWord, newWord}));
}

// Deletes by the server's id, not by row number, so the request does not depend on which page is
// shown. Row gives null for an index outside the list, and then nothing is sent.
void Tfilterfrm::D1Click()
{
    // The row stays until the list is reloaded.
    if (const TFilterData *row = m_filters->Row(FocusedRow(FilterList)))
        SendLine(BuildClientLine(u"DelFilter", {row->Fid}));
}

void Tfilterfrm::FormClose()
{
    // Leaves the shared pointer alone when it already names a different page.
    if (filterfrm == this)
        filterfrm = nullptr;
}
