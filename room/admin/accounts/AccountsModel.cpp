/*
 * Holds the account records and serves them to a view. Append and Clear enclose their changes in
 * the begin and end calls that keep attached views in step. The model owns the records, so a
 * pointer from Row() is valid until Clear() or the model's end.
 */
#include "room/admin/accounts/AccountsModel.h"

#include <QColor>
#include <QFont>

TAccountsModel::TAccountsModel(QObject *parent) : QAbstractTableModel(parent) {}

TAccountsModel::~TAccountsModel() = default;

void TAccountsModel::Append(std::unique_ptr<TAdminUserList> row)
{
    const int at = int(m_rows.size());
    // First and last new index, both inclusive: with three rows present, one more is announced as
    // 3 to 3.
    beginInsertRows({}, at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void TAccountsModel::Clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

const TAdminUserList *TAccountsModel::Row(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].get() : nullptr;
}

void TAccountsModel::SetHeaders(const QStringList &captions)
{
    m_headers = captions;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

// Cells of a table have no children, so a valid parent gets 0.
int TAccountsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TAccountsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TAccountsModel::data(const QModelIndex &index, int role) const
{
    const TAdminUserList *row = Row(index.row());
    // The picture columns give no data for any role; the delegate reads the record itself.
    if (!row || index.column() > ClassColumn)
        return {};
    switch (role) {
    case Qt::DisplayRole: return index.column() == UserNameColumn ? row->Fusername : row->FuclassAr;
    case Qt::ForegroundRole: return QColor(ToQColor(row->Fshowcolor));
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    default: return {};
    }
}

QVariant TAccountsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
