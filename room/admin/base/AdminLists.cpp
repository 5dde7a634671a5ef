#include "room/admin/base/AdminLists.h"

#include "room/admin/base/AdminTheme.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/admin/core/ListPaging.h"
#include "room/core/UiText.h"
#include "room/ui/IconSets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Rows of one height.
class TRowHeightDelegate final : public QStyledItemDelegate
{
public:
    TRowHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) { }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height;
};

TGlassButton *PageButton(QWidget *parent, const char *name, const char *picture)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setFixedSize(120, 33);
    button->setIcon(QIcon(RoomPicture(QString::fromLatin1(picture), QSize(20, 20))));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

QTreeView *AdminListView(QWidget *parent, const char *name, QAbstractItemModel *model, const QList<int> &widths,
                         int rowHeight)
{
    auto *list = Named(new QTreeView(parent), name);
    list->setModel(model);
    list->setItemDelegate(new TRowHeightDelegate(rowHeight, list));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->setFont(AdminFont(13));
    list->setCursor(Qt::PointingHandCursor);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette black = list->palette();
    black.setColor(QPalette::Text, Qt::black);
    black.setColor(QPalette::Base, Qt::white);
    list->setPalette(black);
    QHeaderView *header = list->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->setFixedHeight(28);
    // The widths once the columns are there (the captions come with the language).
    auto applyWidths = [header, widths] {
        for (int column = 0; column < widths.size() && column < header->count(); ++column)
            header->resizeSection(column, widths[column]);
    };
    QObject::connect(header, &QHeaderView::sectionCountChanged, list, [applyWidths](int before, int after) {
        if (before == 0 && after > 0)
            applyWidths();
    });
    applyWidths();
    return list;
}

int RowAt(const QTreeView *list, const QPoint &viewportPoint)
{
    const QModelIndex index = list->indexAt(viewportPoint);
    return index.isValid() ? index.row() : -1;
}

int FocusedRow(const QTreeView *list)
{
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void OpenRowMenuOver(QTreeView *list, QMenu *menu)
{
    QObject::connect(list, &QWidget::customContextMenuRequested, menu, [list, menu](const QPoint &point) {
        const QModelIndex index = list->indexAt(point);
        if (!index.isValid())
            return;
        list->setCurrentIndex(index);
        menu->popup(list->viewport()->mapToGlobal(point));
    });
}

TPagingBar TPagingBar::Make(QWidget *parent, const char *barName, const char *countName, const char *pageLabelName,
                            const char *indicatorName, const char *nextName, const char *previousName)
{
    TPagingBar bar;
    bar.Bar = Named(new TVistaPanel(parent), barName);
    bar.Bar->setFixedHeight(41);
    bar.Bar->SetFill(QColor(0x00, 0x80, 0x80));
    bar.Count = PlainLabel(bar.Bar, countName);
    bar.PageLabel = PlainLabel(bar.Bar, pageLabelName);
    bar.Indicator = PlainLabel(bar.Bar, indicatorName);
    for (QLabel *label : {bar.Count, bar.PageLabel, bar.Indicator}) {
        label->setFont(AdminFont(11, true));
        PaintTextColour(label, Qt::white);
    }
    // "p / N" reads left to right in both languages.
    bar.Indicator->setLayoutDirection(Qt::LeftToRight);
    bar.Previous = PageButton(bar.Bar, previousName, "Prevbtn");
    bar.Next = PageButton(bar.Bar, nextName, "NextBtn");
    auto *row = new QHBoxLayout(bar.Bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    row->addWidget(bar.Count);
    row->addSpacing(12);
    row->addWidget(bar.PageLabel);
    row->addWidget(bar.Indicator);
    row->addStretch(1);
    row->addWidget(bar.Previous);
    row->addWidget(bar.Next);
    return bar;
}

void TPagingBar::Show(const TListPaging &paging) const
{
    Count->setText(paging.CountText());
    PageLabel->setText(TListPaging::PageLabelText());
    ShowMove(paging);
}

void TPagingBar::ShowMove(const TListPaging &paging) const
{
    Indicator->setText(paging.Indicator());
    Next->setEnabled(paging.NextEnabled);
    Previous->setEnabled(paging.PreviousEnabled);
}

void TPagingBar::SetButtonCaptions() const
{
    Next->setText(Tr(u"Next Page", u"التالي"));
    Previous->setText(Tr(u"Previous Page", u"السابق"));
}

void TPagingBar::PaintTheme(const QColor &frame, const QColor &font) const
{
    PaintPanelColour(Bar, frame);
    for (QWidget *widget : std::initializer_list<QWidget *>{Next, Previous, Count, PageLabel})
        PaintTextColour(widget, font);
}
