#pragma once
// Draws one cell of the accounts list: the texts in their row's colour, a
// horizontal grid line, and for the lock and rights columns the 24 x 24
// pictures at the top of the row, at their fixed distances from the
// column's left edge (scrolling included). Rows are 32 pixels high.
#include <QStyledItemDelegate>

class TAccountsModel;

class TAccountRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 32;

    TAccountRowDelegate(const TAccountsModel *model, QObject *parent = nullptr);

    // UsersVstBeforeCellPaint and UsersVstPaintText.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TAccountsModel *m_model;
};
