#pragma once
#include "lobby/core/CategoryRecord.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

// The category list's rows; the model owns its records.
class TCategoryListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void Append(std::unique_ptr<TCATDATACLASS> record);
    void Clear();
    const TCATDATACLASS *At(int row) const;

private:
    std::vector<std::unique_ptr<TCATDATACLASS>> m_rows;
};

// Paints a category row (CATVDTBeforeCellPaint).
class TCategoryRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The row painting itself: R the row, C its record.
void CATVDTBeforeCellPaint(QPainter &painter, const QRect &R, const TCATDATACLASS &C);
