/*
 * Keeps the user records in hand order and tells attached views about changes. Two containers
 * describe the same records: m_rows owns them and sets the order, m_byId finds them by case-folded
 * id without owning them, so adding, removing and clearing change both between the begin and end
 * signals. The records live on the heap, so their addresses survive moves within m_rows, and a
 * plain pointer to one stays valid until it is removed.
 */
#include "room/window/users/UsersModel.h"

#include <algorithm>

namespace {
bool HandBefore(const std::unique_ptr<TUSERDATACLASS> &a, const std::unique_ptr<TUSERDATACLASS> &b)
{
    return a->Fuserhand < b->Fuserhand;
}
} // namespace

TUsersModel::TUsersModel(QObject *parent) : QAbstractListModel(parent) { }

TUsersModel::~TUsersModel() = default;

int TUsersModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Count(); }

QVariant TUsersModel::data(const QModelIndex &index, int role) const
{
    const TUSERDATACLASS *user = UserAt(index.row());
    if (!user || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return user->Fusername;
    case Qt::SizeHintRole: return QSize(0, user->IsGoldOrPrime() ? TallRowHeight : RowHeight);
    default: return {};
    }
}

TUSERDATACLASS *TUsersModel::AddUserNode(std::unique_ptr<TUSERDATACLASS> user)
{
    // The rows are in hand order, so inserting after the last row whose hand
    // is not greater gives what a stable sort of the appended row gives.
    const auto place = std::upper_bound(m_rows.begin(), m_rows.end(), user, HandBefore);
    const int row = int(place - m_rows.begin());
    // Kept because user is empty once it has been moved into the vector.
    TUSERDATACLASS *added = user.get();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(place, std::move(user));
    m_byId.insert(Key(added->Fuserid), added);
    endInsertRows();
    return added;
}

TUSERDATACLASS *TUsersModel::FindUserNode(const QString &userId) const { return m_byId.value(Key(userId)); }

bool TUsersModel::RemoveUserNode(const QString &userId)
{
    // An unknown id gives a null record, and RowOf turns that into -1.
    const int row = RowOf(FindUserNode(userId));
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    // The record goes after the views have let go of its row.
    std::unique_ptr<TUSERDATACLASS> removed = std::move(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    m_byId.remove(Key(removed->Fuserid));
    endRemoveRows();
    return true;
}

void TUsersModel::Clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    // The old records live until this function returns, so slots run by endResetModel may still
    // hold pointers to them.
    std::vector<std::unique_ptr<TUSERDATACLASS>> removed;
    removed.swap(m_rows);
    m_byId.clear();
    endResetModel();
}

TUSERDATACLASS *TUsersModel::UserAt(int row) const
{
    return row >= 0 && row < Count() ? m_rows[size_t(row)].get() : nullptr;
}

// Searches row by row and compares addresses only, so the record itself is never read.
int TUsersModel::RowOf(const TUSERDATACLASS *user) const
{
    if (!user)
        return -1;
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [user](const auto &row) { return row.get() == user; });
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

QModelIndex TUsersModel::IndexOf(const TUSERDATACLASS *user) const
{
    const int row = RowOf(user);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void TUsersModel::Changed(const TUSERDATACLASS *user)
{
    const QModelIndex at = IndexOf(user);
    if (at.isValid())
        emit dataChanged(at, at);
}

void TUsersModel::Sort()
{
    if (std::is_sorted(m_rows.begin(), m_rows.end(), HandBefore))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, since views may create persistent indexes while handling it.
    const QModelIndexList before = persistentIndexList();
    // Row numbers are about to change, so each index is remembered by its record.
    std::vector<const TUSERDATACLASS *> held;
    held.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        held.push_back(UserAt(index.row()));
    // Hands 5, 2, 5 of A, B, C become B, A, C; an index on A then moves from row 0 to row 1.
    std::stable_sort(m_rows.begin(), m_rows.end(), HandBefore);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(held[size_t(i)] ? index(RowOf(held[size_t(i)]), before[i].column()) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TUsersModel::SetHand(TUSERDATACLASS *user, int hand)
{
    if (!user)
        return;
    user->Fuserhand = hand;
    Sort();
    // Needed even if the row stayed put, since the hand value also decides which pictures the row
    // shows.
    Changed(user);
}

void TUsersModel::ProfilePictureLoaded(TUSERDATACLASS *user)
{
    // Only GOLD and PRIME rows take pictures, and theirs are tall already.
    Changed(user);
    // Changed looks the record up by address, so a frame arriving for one no longer listed does
    // nothing.
    if (user && user->FProfileMovie)
        connect(user->FProfileMovie.get(), &QMovie::frameChanged, this, [this, user] { Changed(user); });
}
