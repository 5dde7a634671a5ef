#pragma once
// The list views of the administration pages and their paging bars.
#include <QList>
#include <QString>

class QAbstractItemModel;
class QColor;
class QLabel;
class QMenu;
class QPoint;
class QTreeView;
class QWidget;
class TGlassButton;
class TListPaging;
class TVistaPanel;

// A list with header columns (their widths in pixels, the last one
// stretching), rows of a fixed height, one row selected at a time, no
// editing, Tahoma 13 px, hand cursor.
QTreeView *AdminListView(QWidget *parent, const char *name, QAbstractItemModel *model, const QList<int> &widths,
                         int rowHeight = 32);

// The row of a list under a point of its viewport, -1 over no row.
int RowAt(const QTreeView *list, const QPoint &viewportPoint);
// The focused row, -1 for none.
int FocusedRow(const QTreeView *list);

// A row menu that opens only over a row: the row under the mouse becomes
// the focused one first.
void OpenRowMenuOver(QTreeView *list, QMenu *menu);

// The teal bottom bar of a paged list: the count label, the page label and
// the page indicator on the left, the page buttons on the right.
struct TPagingBar {
    TVistaPanel *Bar = nullptr;
    QLabel *Count = nullptr;
    QLabel *PageLabel = nullptr;
    QLabel *Indicator = nullptr;
    TGlassButton *Next = nullptr;
    TGlassButton *Previous = nullptr;

    // The bar's widgets with their names; the page adds its own buttons.
    static TPagingBar Make(QWidget *parent, const char *barName, const char *countName, const char *pageLabelName,
                           const char *indicatorName, const char *nextName, const char *previousName);
    // The labels and the buttons' enabled state from the paging state.
    void Show(const TListPaging &paging) const;
    // After a page move: the indicator and the buttons only.
    void ShowMove(const TListPaging &paging) const;
    void SetButtonCaptions() const;
    void PaintTheme(const QColor &frame, const QColor &font) const;
};
