/*
 * Keeps rooms ordered by the number of people online and paints their rows. AddSorted inserts a
 * record at its place, so the list is never sorted as a whole. At lends out a record that callers
 * may edit; RowChanged must follow such an edit to get the row repainted. The delegate looks up
 * the record, has the row painted and then lays the selection state over it.
 */
#include "lobby/window/RoomList.h"

#include "lobby/window/LobbyIcons.h"
#include "lobby/window/LobbyPainting.h"
#include "lobby/window/LobbyTree.h"
#include "lobby/window/RowPicture.h"

#include <QPainter>

#include <algorithm>

using namespace LobbyPainting;

int ROOMSVDCompareNodes(const TROOMDATACLASS &room1, const TROOMDATACLASS &room2)
{
    if (room1.FonlineNum > room2.FonlineNum)
        return -1;
    if (room1.FonlineNum < room2.FonlineNum)
        return 1;
    return 0;
}

int TRoomListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TRoomListModel::data(const QModelIndex &index, int role) const
{
    const TROOMDATACLASS *d = At(index.row());
    if (!d || role != Qt::DisplayRole)
        return {};
    return d->FROOMNAME;
}

int TRoomListModel::AddSorted(std::unique_ptr<TROOMDATACLASS> record)
{
    // The same order as sorting the whole list after appending the row.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), record,
                                     [](const auto &a, const auto &b) { return ROOMSVDCompareNodes(*a, *b) < 0; });
    // Taken before the insertion, which invalidates the iterator.
    const int row = int(at - m_rows.begin());
    beginInsertRows({}, row, row);
    m_rows.insert(at, std::move(record));
    endInsertRows();
    return row;
}

void TRoomListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

TROOMDATACLASS *TRoomListModel::At(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

void TRoomListModel::RowChanged(int row)
{
    // Announces new contents only; the row keeps its position even if its count has changed.
    const QModelIndex i = index(row);
    emit dataChanged(i, i);
}

void ROOMSVDBeforeCellPaint(QPainter &painter, const QRect &R, int W, const TROOMDATACLASS &D)
{
    // Classes other than the two below keep this colour, which the delegate sets from the
    // palette's base.
    QColor background = painter.background().color();
    if (D.FROOMCLASS == u"MALK")
        background = QColor(0xBF, 0xEB, 0xFF);
    else if (D.FROOMCLASS == u"NOR")
        background = Qt::white;
    const bool adult = D.FRATE == u"R";
    // Comes after the class colours so that the rating overrides them.
    if (adult)
        background = QColor(0xFF, 0xBB, 0xBB);
    painter.fillRect(R, background);

    // Marks at the right are placed from the list's width: with W = 600 this one starts at 500,
    // the star at 546 and the count at 455.
    if (adult)
        painter.drawPixmap(W - 100, R.top() + 10, LobbyIcons::AdultMark());
    if (D.FROOMIMAGE) {
        const QPixmap &frame = D.FROOMIMAGE->FrameAt(AnimationMs());
        if (D.FROOMIMAGE->Stretched())
            painter.drawPixmap(R.left(), R.top() + 1, frame);
        else
            painter.drawPixmap(R.left(), R.top() + 10, frame);
    }
    painter.drawPixmap(W - 54, R.top() + 10,
                       D.FFAVORIT == u"YES" ? LobbyIcons::StarActive() : LobbyIcons::StarInactive());

    // Both an empty text and the word "none" mean no details; the name then starts 16 px down
    // instead of 9, nearer the middle of the row.
    const bool details = D.FDETAILS != u"none" && !D.FDETAILS.isEmpty();
    const int d = details ? 9 : 16;
    DrawTextLine(painter, QRect(QPoint(60, R.top() + d), QPoint(380, R.top() + 36)), D.FROOMNAME,
                 adult ? LobbyFont(14, true) : LobbyFont(13), adult ? QColor(0xFF, 0x3E, 0x3E) : QColor(Qt::black));
    if (details)
        DrawTextLine(painter, QRect(QPoint(60, R.top() + 30), QPoint(440, R.top() + 50)), D.FDETAILS, LobbyFont(12),
                     QColor(0x80, 0x80, 0x80));
    // The text shown is FOnline, while sorting uses FonlineNum, so an update has to set both.
    DrawTextLine(painter, QRect(QPoint(W - 145, R.top() + 18), QPoint(W - 85, R.top() + 50)), D.FOnline,
                 LobbyFont(13, true), QColor(0x00, 0x84, 0x00));
}

void TRoomRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TRoomListModel *>(index.model());
    const TROOMDATACLASS *record = model ? model->At(index.row()) : nullptr;
    if (!record)
        return;
    // Without a widget in the option, the row's own width stands in.
    const int W = option.widget ? option.widget->width() : option.rect.width();
    painter->save();
    painter->setClipRect(option.rect);
    painter->setBackground(option.palette.base());
    ROOMSVDBeforeCellPaint(*painter, option.rect, W, *record);
    PaintRowState(*painter, option);
    painter->restore();
}

QSize TRoomRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {400, LobbyRowHeight};
}
