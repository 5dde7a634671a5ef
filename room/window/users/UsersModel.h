#pragma once
// The rows of the users list: one record per row, owned here, in the order
// of their hand values (ascending; rows with equal hands keep the order in
// which they came). The model is the list's node handling: add, find by id
// (letters compared without regard to case), remove, walk, re-sort.
//
// Other parts change a record's fields directly (Tchatu::FindUserNode gives
// the record) and then call Changed(record) to repaint its row at once, or
// leave it to the room window's repaint tick. Whoever writes Fuserhand calls
// Sort() afterwards, so the rows stay in hand order (SetHand does both).
#include "room/window/users/UserRecord.h"

#include <QAbstractListModel>
#include <QHash>

#include <memory>
#include <vector>

class TUsersModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Row heights: registered GOLD and PRIME users get the tall row.
    static constexpr int RowHeight = 39;
    static constexpr int TallRowHeight = 55;

    explicit TUsersModel(QObject *parent = nullptr);
    ~TUsersModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Takes the record and inserts it where the hand order puts it (after
    // every row with the same hand value). The id must not be listed yet.
    TUSERDATACLASS *AddUserNode(std::unique_ptr<TUSERDATACLASS> user);
    // The record of a user id, letters compared without regard to case;
    // null when there is none.
    TUSERDATACLASS *FindUserNode(const QString &userId) const;
    // Deletes the row and its record; false when the id is not listed.
    bool RemoveUserNode(const QString &userId);
    // Deletes every row and record.
    void Clear();

    int Count() const { return int(m_rows.size()); }
    // The record of a row (list order), null outside the list.
    TUSERDATACLASS *UserAt(int row) const;
    // The row of a record, -1 when it is not listed.
    int RowOf(const TUSERDATACLASS *user) const;
    QModelIndex IndexOf(const TUSERDATACLASS *user) const;
    // Every record in list order.
    template <typename F> void ForEachUser(F &&visit) const
    {
        for (const auto &row : m_rows)
            visit(*row);
    }

    // Repaints the row of a record whose fields changed.
    void Changed(const TUSERDATACLASS *user);
    // Sorts the rows by hand value, stable; rows that move keep their
    // selection and focus.
    void Sort();
    // Fuserhand := hand, then Sort().
    void SetHand(TUSERDATACLASS *user, int hand);
    // A profile picture was loaded into the record: its row repaints with
    // every frame of an animated one.
    void ProfilePictureLoaded(TUSERDATACLASS *user);

private:
    static QString Key(const QString &userId) { return userId.toCaseFolded(); }

    std::vector<std::unique_ptr<TUSERDATACLASS>> m_rows;
    QHash<QString, TUSERDATACLASS *> m_byId;
};
