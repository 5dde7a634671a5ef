#pragma once
#include <QString>

// The user-class table: level, account-editor index, default name colour,
// chat style digit and Arabic name of each class. Names compare exactly;
// an unknown name counts as "Guest".
int LevelOfClass(const QString &className);
int ClassIndex(const QString &className);
QString ClassNameOfIndex(int index);
QString ClassColorHex(const QString &className);
QString ClassNameArabic(const QString &className);
QString ClassStyleName(const QString &prefix, const QString &className);
