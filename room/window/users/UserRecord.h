#pragma once
// One user present in the room, as the users list shows it. The list owns
// its records (one per row); other parts of the room window find a record by
// user id and change its fields, then ask the list to repaint or re-sort
// (see UsersModel.h).
//
// Flags hold "YES" or "NO" as the server sends them. The state pictures,
// badges and row backgrounds are one set for the whole list (UserPictures.h);
// a record keeps only its own icon and profile picture.
#include "room/core/ColorText.h"

#include <QMovie>
#include <QPixmap>
#include <QString>

#include <memory>

class TServerLine;

class TUSERDATACLASS
{
public:
    // Fields in the order of the record; the comments give their source
    // field of "GULIST", "Join" and "CHRMLIST".
    QString Fusername;                                      // 1 (and "UserUpdated")
    QString Fuserclass;                                     // 2 class word
    QString FCamstatus;                                     // 20 "YES" while the camera is on
    int Fuserclassint = 0;                                  // level of the class
    QString Fuserid;                                        // 3 the key of every lookup
    QString Fusericon;                                      // 4 icon number as text
    int Fuserhand = 503;                                    // 5 place in the microphone queue; 503 = no hand
    QString Fusercolor;                                     // 6 name colour, six hex digits
    QString FuserBlink;                                     // 7 kept, not drawn
    QString FregBlink;                                      // 24 "YES": the name blinks grey
    QString FuserTitle;                                     // 8 kept, not drawn
    QString FBlockMyPrivate;                                // 21 refuses private chats
    QString Fmutemyaudio;                                   // 22 incoming voice off
    QString FregisteredClass;                               // 9 "PROTECT", "GOLD", "PRIME" or none
    QString FregisteredTitle;                               // 10 drawn under GOLD and PRIME names
    QString FprofileimageUrl;                               // 11, decoded
    QString FProFileImageDownloaded;                        // not used
    QString FmuteText;                                      // 12
    QString Fmutepm;                                        // 13
    QString Fmutevoice;                                     // 14
    QString Fuserstatus;                                    // 15 status digit "0".."5"
    QString FuserTalking;                                   // 16 holds the main microphone
    QString FUserTalkingMulti;                              // 17 holds the second microphone
    QString FMutecam;                                       // 18
    QString FaudioQuality;                                  // 19 "H", "M" or "L"
    QString FDownloadImageCompleted = QStringLiteral("NO"); // "YES" once FProfileimage is loaded
    QString FIGNOREUSER = QStringLiteral("NO");             // "YES" while the own user ignores this one
    // The downloaded profile picture, already at the size it is drawn; an
    // animated one plays in FProfileMovie.
    QPixmap FProfileimage;
    std::unique_ptr<QMovie> FProfileMovie;
    // The icon of the room's icon set; empty for an icon field that names none.
    QPixmap FusericonImg;
    TColorValue Fshowcolor = 0;            // name colour (black by default)
    TColorValue FMynameBGColor = 0xFFFFFF; // row background of registered users (white by default)
    QString FFramebg;                      // 26 kept, not drawn
    QString Fimgbg;                        // 25 row background number of registered users

    // PROTECT, GOLD or PRIME.
    bool IsRegistered() const;
    // GOLD or PRIME: the tall row with title, picture and row background.
    bool IsGoldOrPrime() const;
    bool IsTalking() const;
    // The row background to draw: 1..35, or 0 for none.
    int RowBackgroundNumber() const;
    // The picture drawn in place of the icon, when one is loaded.
    QPixmap ProfilePicture() const;

    // A record from the 26 user fields of "GULIST", "Join" or "CHRMLIST";
    // null when the hand value is not a decimal integer (the user is not
    // added). newIconSet: the room's "NEW" icon set, else the older one.
    static std::unique_ptr<TUSERDATACLASS> FromUserFields(const TServerLine &line, bool newIconSet);

    // "UserUpdated" fields 2-5 and "UPDREG" fields 2-8 on this record.
    void ApplyUserUpdated(const TServerLine &line);
    void ApplyRegistration(const TServerLine &line);
    // Sets the name colour from six hex digits (black for anything else).
    void SetNameColour(const QString &hex);
    // Sets the icon field and picture.
    void SetIcon(const QString &icon, bool newIconSet);
    // Takes a downloaded picture file; false when it cannot be read.
    bool LoadProfilePicture(const QString &fileName);
};

// ---- Field rules (server text is outside input) ----
// A decimal integer: an optional sign and ASCII digits, within 32 bits.
bool ParseDecimal(QStringView text, int *value);
// One of "0".."44" as written in plain decimal; -1 for anything else.
int IconNumber(QStringView text);
// Six hexadecimal digits.
bool IsHexColour(QStringView text);
// The name background: six hex digits, white otherwise.
TColorValue NameBackground(const QString &hex);
// A picture address that may be fetched: http or https with a host.
bool IsFetchableAddress(const QString &url);
// Common words shared between records instead of a copy in each.
QString SharedWord(QStringView text);
