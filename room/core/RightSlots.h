#pragma once
// The own rights as the windows test them: the login answer's list of right
// words, split on "," into the 18 slots in the fixed order of RightWords. A
// right is held when its slot holds its word; anything else ("0", empty, a
// missing slot) is not granted.
//
// Reads Constant: MyRights, MyRightSlots. Writes Constant: MyRightSlots.
#include <QString>
#include <QStringView>

#include <array>

// Element k of a rights list into slot k; slots past the list are empty and
// elements past slot 18 are ignored.
std::array<QString, 18> SplitRightSlots(const QString &rights);

// MyRights into MyRightSlots.
void StoreMyRightSlots();

// The slot of a right word (0 to 17), or -1 for a word that is no right.
int RightSlotOf(QStringView right);

// Whether the own slots grant a right; false for a word that is no right.
bool HoldsRight(QStringView right);
