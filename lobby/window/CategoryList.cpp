/*
 * Supplies the rows of the category list and draws them by hand. The model owns the records and
 * lends them out by row number; the delegate asks the model for the record and hands it to the
 * paint function. Row state and the grid line go on last, over the finished row. The interface
 * language is read again at every paint, so a change shows with the next repaint.
 */
#include "lobby/window/CategoryList.h"

#include "lobby/core/LobbyConstant.h"
#include "lobby/window/LobbyIcons.h"
#include "lobby/window/LobbyPainting.h"
#include "lobby/window/LobbyTree.h"
#include "lobby/window/RowPicture.h"

#include <QFontMetrics>
#include <QPainter>

using namespace LobbyPainting;

int TCategoryListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TCategoryListModel::data(const QModelIndex &index, int role) const
{
    // At checks the range, so an invalid index, whose row is -1, ends here as an empty value.
    const TCATDATACLASS *c = At(index.row());
    if (!c || role != Qt::DisplayRole)
        return {};
    return LobbyConstant::UiLanguage == u"1" ? c->FARCAT : c->FCATNAME;
}

void TCategoryListModel::Append(std::unique_ptr<TCATDATACLASS> record)
{
    // The size before the push is the new row's number, and attached views must hear of it before
    // the vector changes.
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back(std::move(record));
    endInsertRows();
}

void TCategoryListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

const TCATDATACLASS *TCategoryListModel::At(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

void CATVDTBeforeCellPaint(QPainter &painter, const QRect &R, const TCATDATACLASS &C)
{
    const QString &language = LobbyConstant::UiLanguage;
    painter.fillRect(R, C.FCATNAME == u"Featured" ? QColor(0xF3, 0xFC, 0x49) : QColor(Qt::white));

    const QFont rowFont = LobbyFont(13);
    const int h = QFontMetrics(rowFont).height();
    if (C.FCATIMAGE)
        painter.drawPixmap(R.left() + 6, R.top() + (32 - h) / 2, C.FCATIMAGE->FrameAt(AnimationMs()));
    painter.drawPixmap(R.left() + 170, R.top() + (58 - h) / 2, LobbyIcons::RoomsCount());
    painter.drawPixmap(R.left() + 55, R.top() + (58 - h) / 2, LobbyIcons::UsersCount());

    // A language other than "0" or "1" leaves the name empty, and DrawTextLine then draws nothing;
    // the counts below appear without their words.
    const QString name = language == u"0" ? C.FCATNAME : language == u"1" ? C.FARCAT : QString();
    // Both corner points belong to the rectangle, so the name gets 310 - 55 + 1 = 256 px before it
    // is cut.
    DrawTextLine(painter, QRect(QPoint(55, R.top() + 2), QPoint(310, R.top() + 36)), name, rowFont,
                 QColor(0xA6, 0x00, 0x53));

    QString rooms, users;
    if (language == u"0") {
        rooms = QStringLiteral(" Rooms ");
        users = QStringLiteral(" Users ");
    } else if (language == u"1") {
        rooms = QStringLiteral(" غرفة ");
        users = QStringLiteral(" مستخدم ");
    }
    const QFont countFont = LobbyFont(11);
    const QColor countColour(0xB3, 0x00, 0x59);
    DrawTextLine(painter, QRect(QPoint(208, R.top() + 30), QPoint(308, R.top() + 50)), rooms + C.FUSEROOMS, countFont,
                 countColour);
    DrawTextLine(painter, QRect(QPoint(90, R.top() + 30), QPoint(190, R.top() + 50)), users + C.FUSERSCOUNT, countFont,
                 countColour);
}

void TCategoryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Behind a proxy or another model the cast gives null and the row is left unpainted.
    const auto *model = qobject_cast<const TCategoryListModel *>(index.model());
    const TCATDATACLASS *record = model ? model->At(index.row()) : nullptr;
    if (!record)
        return;
    painter->save();
    painter->setClipRect(option.rect);
    CATVDTBeforeCellPaint(*painter, option.rect, *record);
    PaintRowState(*painter, option);
    painter->restore();
}

QSize TCategoryRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {300, LobbyRowHeight};
}
