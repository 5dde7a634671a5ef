/*
 * Keeps the request rows for a Qt list view and paints them. The model owns the records and
 * answers the standard roles, while the delegate's painting bypasses those roles and reads the
 * whole record through Row(). Rows change only through Append and Remove, which wrap each change
 * in Qt's begin and end calls so that attached views stay in step.
 */
#include "room/camera/window/CamRequestList.h"

#include <QAbstractItemView>
#include <QPainter>

// A valid parent asks for the children of a row, and a flat list has none.
int TCamRequestModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TCamRequestModel::data(const QModelIndex& index, int role) const
{
    const TcameraData* row = Row(index.row());
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->FuserName;
    case Qt::ToolTipRole:
        return row->Fcountry;
    case Qt::SizeHintRole:
        return QSize(0, kRowHeight);
    default:
        return {};
    }
}

int TCamRequestModel::Append(std::unique_ptr<TcameraData> row)
{
    // The new row's index is the old size: with 3 rows, the insert is announced as 3 to 3 and 3 is
    // returned.
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return at;
}

void TCamRequestModel::Remove(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Erasing frees the record, so a pointer taken earlier from Row() for it dangles. Pointers to
    // the other records stay valid, but the indexes of later rows drop by one.
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

TcameraData* TCamRequestModel::Row(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

int TCamRequestModel::Find(const QString& userId) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->Fid.compare(userId, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TCamRequestDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // With any other model type, a proxy included, the cast gives null and the cell stays
    // unpainted.
    const auto* model = qobject_cast<const TCamRequestModel*>(index.model());
    const TcameraData* row = model ? model->Row(index.row()) : nullptr;
    if (!row)
        return;
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, Qt::white);
    painter->setClipRect(cell);

    QFont name = option.font;
    name.setBold(true);
    name.setPixelSize(13);
    painter->setFont(name);
    // Measured after setFont because the icon's offset follows the bold name font: a text height
    // of 16 puts the icon (24 - 16) / 2 = 4 px down.
    const int textHeight = painter->fontMetrics().height();
    if (!row->FuserImage.isNull())
        painter->drawPixmap(QRect(cell.left() + 2, cell.top() + (24 - textHeight) / 2, 24, 24), row->FuserImage);

    // up to the list's right edge: a box of the list's width less 180 leaves
    // no room for a name in a list as narrow as this window's
    const QRect nameBox(cell.left() + 32, cell.top() + 11, qMax(0, cell.width() - 36), 36);
    painter->setPen(row->Fshowcolor);
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(row->FuserName, Qt::ElideRight, nameBox.width()));

    QFont country(QStringLiteral("Tahoma"));
    country.setPixelSize(12);
    painter->setFont(country);
    painter->setPen(QColor(0x80, 0x80, 0x80));
    painter->drawText(QRect(cell.left() + 30, cell.top() + 32, 380, 50),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, row->Fcountry);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so without
        // the shrink its right and bottom edges would be clipped.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize TCamRequestDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    return QSize(option.rect.width(), TCamRequestModel::kRowHeight);
}
