#pragma once
// The rows of the accounts list, one record per "GAUList" line, in the order
// the lines arrive (no sorting). Columns: user name, class (as shown in the
// interface language), machine lock, rights; the last two are pictures that
// the row delegate draws.
#include "room/admin/core/AdminUserList.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class TAccountsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { UserNameColumn, ClassColumn, LockColumn, RightsColumn, ColumnCount };

    explicit TAccountsModel(QObject *parent = nullptr);
    ~TAccountsModel() override;

    // One row at the end (a list update of its own).
    void Append(std::unique_ptr<TAdminUserList> row);
    // Every row freed.
    void Clear();
    const TAdminUserList *Row(int row) const;
    int Count() const { return int(m_rows.size()); }
    void SetHeaders(const QStringList &captions);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // UsersVstGetText and UsersVstPaintText: names and classes bold, in the
    // account's colour.
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::unique_ptr<TAdminUserList>> m_rows;
    QStringList m_headers;
};
