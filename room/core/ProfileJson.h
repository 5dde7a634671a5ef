#pragma once
#include <QString>

// Compact JSON of the own registered profile, members in the fixed order
// the web panel expects.
QString BuildProfileJson();

// Compact JSON for the room control panel: ManagePass, Loginicons, details,
// image, in that order.
QString BuildRoomPanelJson(const QString &code, const QString &iconSetWord, const QString &details,
                           const QString &pictureUrl);

// Builds a compact JSON object whose members keep the given order
// (QJsonObject would sort them).
QString OrderedJsonObject(const QList<QPair<QString, QString>> &members);
