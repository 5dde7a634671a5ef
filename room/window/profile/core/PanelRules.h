#pragma once
// The room control panel's rules: the icon set entries and the "Change"
// line.
#include <QString>

// "LoginStyle" entries: 0 "NEW", 1 "OLD".
int IconStyleEntry(const QString &iconStyle); // "NEW" gives 0, anything else 1
QString IconWordOfEntry(int entry);           // 0 gives "NEW", anything else "OLD"

// The details as they travel: no carriage return, line feed, "|" or "&",
// trimmed.
QString CleanRoomDetails(const QString &details);

// What "Change" does with the code, the details and the chosen entry: with
// no code it asks for one and sends nothing; otherwise it sends
// "1UPDTMAINROOM|" + Base64 of the JSON + "|". The code travels as typed
// (inside JSON and Base64), the details cleaned, the picture address as it
// stands.
struct TPanelChange {
    bool NeedsCode = false;
    QString Line;
};
TPanelChange PanelChange(const QString &code, const QString &details, int iconEntry, const QString &pictureUrl);

// "Write the Security Code " in the interface language.
QString WriteSecurityCodeText();
