#pragma once
// The "User Profile" window's rules: what the registration type unlocks,
// the nickname background list, the about text's line breaks, the icon
// chooser's steps and the lines its pages send.
//
// Reads and writes Constant: RegType, the Reg* profile values, MyIcon,
// MyStatus, BlockPrivate.
#include <QString>
#include <QStringList>

// What a registration type unlocks. Any word other than "PROTECT", "GOLD"
// and "PRIME" (letter case counts) is no registration.
struct TRegShape {
    bool Registered = false;    // the tab bar and the two other pages
    QStringList BgEntries;      // "namebglist": "none" then the numbers
    bool BgEnabled = false;     // the list may be changed (GOLD, PRIME)
    bool PrimeControls = false; // the two colour panels and "Flash My Nick"
};
TRegShape RegShape(const QString &regType);

// The entry of "namebglist" that equals RegNameBgImage, or -1 when none
// does ("null" and "" select nothing).
int BgSelection(const QStringList &entries, const QString &nameBgImage);

// The about text as the memo shows it: every "amp;lt;bramp;gt;", then every
// "<br>" (any letter case) becomes a carriage return and line feed.
QString AboutForEdit(const QString &about);
// The about text as it travels: carriage returns removed, each line feed
// "amp;lt;bramp;gt;", no "|" or "&", trimmed.
QString AboutForSend(const QString &about);

// Cleans the profile values in place as "1EditPrfl" sends them, and gives
// "1EditPrfl|" + Base64 of the profile's JSON + "|".
QString CleanedProfileLine();

// "1ChngPrf|" MyIcon, MyStatus, BlockPrivate.
QString StatusLine();

// The icon index of a MyIcon text: 0..44, or -1 when it is not one.
int IconIndex(const QString &myIcon);
// The next and the previous icon, wrapping at both ends; a MyIcon that is
// not 0..44 counts as 0.
QString NextIcon(const QString &myIcon);
QString PrevIcon(const QString &myIcon);

// The six statuses: "0" Available .. "5" Sleeping.
inline constexpr int StatusCount = 6;
QString StatusCaption(int status);
