/*
 * Paints the cells of the accounts list. The base class draws the text the model supplies, then
 * paint() adds the grid line and, in the picture columns, images chosen from the account's record.
 */
#include "room/admin/accounts/AccountRowDelegate.h"

#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/RightsPictures.h"

#include <QPainter>

TAccountRowDelegate::TAccountRowDelegate(const TAccountsModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QSize TAccountRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(RowHeight);
    return size;
}

void TAccountRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QRect cell = option.rect;
    // Paired with restore() at the end, so this cell's pen and clip do not carry over to the next.
    painter->save();
    painter->setPen(QColor(0xdd, 0xdd, 0xdd));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    const TAdminUserList *row = m_model->Row(index.row());
    if (row && index.column() >= TAccountsModel::LockColumn) {
        const TRightsPictures &pictures = TRightsPictures::Shared();
        // The offsets are fixed, so in a narrowed column the pictures would run into the
        // neighbouring cell without this clip.
        painter->setClipRect(cell);
        if (index.column() == TAccountsModel::LockColumn) {
            painter->drawPixmap(cell.left() + LockPictureOffset, cell.top(),
                                row->MachineLocked() ? pictures.Fulockimg : pictures.Funlockimg);
        } else {
            for (const TRightPicture &picture : RightsColumnPictures())
                painter->drawPixmap(cell.left() + picture.Offset, cell.top(),
                                    pictures.*(row->Granted(picture.Slot) ? picture.Granted : picture.NotGranted));
        }
    }
    painter->restore();
}
