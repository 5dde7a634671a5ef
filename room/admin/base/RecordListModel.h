#pragma once
// The model of an administration list: its records in arrival order, one
// per row, each cell's text taken from the record by the page's function.
// Cells are shown as plain text. The page may add a colour and a bold font
// to some cells.
#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

template <typename Record> class TRecordListModel final : public QAbstractTableModel
{
public:
    using CellText = std::function<QString(const Record &, int column)>;
    // Any role but the display role, for a cell (QVariant() for none).
    using CellStyle = std::function<QVariant(const Record &, int column, int role)>;

    explicit TRecordListModel(CellText cell, QObject *parent = nullptr) : QAbstractTableModel(parent), m_cell(cell) { }

    void SetHeaders(const QStringList &captions)
    {
        const bool more = captions.size() != m_headers.size();
        if (more)
            beginResetModel();
        m_headers = captions;
        if (more)
            endResetModel();
        else if (!m_headers.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, int(m_headers.size()) - 1);
    }
    void SetCellStyle(CellStyle style) { m_style = std::move(style); }

    // A row at the end, as one insertion.
    void Append(Record record)
    {
        const int at = Count();
        beginInsertRows({}, at, at);
        m_rows.push_back(std::move(record));
        endInsertRows();
    }
    void Clear()
    {
        if (m_rows.empty())
            return;
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    void Remove(int row)
    {
        if (row < 0 || row >= Count())
            return;
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }
    // The row's cells changed.
    void Repaint(int row)
    {
        if (row >= 0 && row < Count())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    int Count() const { return int(m_rows.size()); }
    const Record *Row(int row) const { return row >= 0 && row < Count() ? &m_rows[std::size_t(row)] : nullptr; }
    Record *Row(int row) { return row >= 0 && row < Count() ? &m_rows[std::size_t(row)] : nullptr; }
    QString Text(int row, int column) const
    {
        const Record *record = Row(row);
        return record ? m_cell(*record, column) : QString();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Count(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_headers.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const Record *record = Row(index.row());
        if (!record)
            return {};
        if (role == Qt::DisplayRole)
            return m_cell(*record, index.column());
        return m_style ? m_style(*record, index.column(), role) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headers.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    CellText m_cell;
    CellStyle m_style;
    QStringList m_headers;
    std::vector<Record> m_rows;
};
