/*
 * Splits the comma list of rights into fixed slots and tests rights against them.
 * StoreMyRightSlots must run after MyRights changes, because HoldsRight reads just the stored
 * slots.
 */
#include "room/core/RightSlots.h"

#include "room/core/Constant.h"

std::array<QString, 18> SplitRightSlots(const QString &rights)
{
    std::array<QString, 18> slotTexts;
    qsizetype start = 0;
    // The "<=" lets a trailing comma yield one more empty slot; after the last element, start is
    // size + 1 and the loop ends.
    for (std::size_t slot = 0; slot < slotTexts.size() && start <= rights.size(); ++slot) {
        qsizetype end = rights.indexOf(u',', start);
        if (end < 0)
            end = rights.size();
        const QStringView part = QStringView(rights).mid(start, end - start);
        // The granted words share the one constant text.
        slotTexts[slot] = part == Constant::RightWords[slot] ? Constant::RightWords[slot] : part.toString();
        start = end + 1;
    }
    return slotTexts;
}

void StoreMyRightSlots() { Constant::MyRightSlots = SplitRightSlots(Constant::MyRights); }

int RightSlotOf(QStringView right)
{
    for (std::size_t slot = 0; slot < Constant::RightWords.size(); ++slot)
        if (right == Constant::RightWords[slot])
            return int(slot);
    return -1;
}

bool HoldsRight(QStringView right)
{
    // A right word standing in another right's slot grants nothing.
    const int slot = RightSlotOf(right);
    return slot >= 0 && Constant::MyRightSlots[std::size_t(slot)] == right;
}
