#pragma once
#include "lobby/core/RoomRecord.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

// Room order: negative when room 1 sorts before room 2 (more people
// online), 0 for equal counts.
int ROOMSVDCompareNodes(const TROOMDATACLASS &room1, const TROOMDATACLASS &room2);

// The room list's rows, kept in ROOMSVDCompareNodes order; a new row goes
// after the rows it compares equal to. The model owns its records.
class TRoomListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Returns the row it went to.
    int AddSorted(std::unique_ptr<TROOMDATACLASS> record);
    void Clear();
    TROOMDATACLASS *At(int row) const;
    void RowChanged(int row);

private:
    std::vector<std::unique_ptr<TROOMDATACLASS>> m_rows;
};

// Paints a room row (ROOMSVDBeforeCellPaint).
class TRoomRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The row painting itself: R the row, W the room list's width, D its record.
void ROOMSVDBeforeCellPaint(QPainter &painter, const QRect &R, int W, const TROOMDATACLASS &D);
