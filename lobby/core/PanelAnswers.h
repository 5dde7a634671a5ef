#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The fields of one categories-answer line, named as the category loader
// keeps them. FOUTIMAGE is the picture's cache file ("" for none).
struct TCategoryFields {
    QString FCatCountry;
    QString FCatImage; // the picture's address
    QString FCatRoomCount;
    QString FCatUserCount;
    QString FARCAT;
    QString FOUTIMAGE;
};

// The fifteen fields of one room line, named as the room loader keeps them.
struct TRoomFields {
    QString FACCOUNT;
    QString FROOMNAME;
    QString FROOMCLASS;
    QString FRATE;
    QString FDETAILS;
    QString FROOMIMAGE; // the picture's address
    QString FOnline;
    QString FCHATSERVER;
    QString FCHATPORT;
    QString FAudioServer;
    QString FAudioPort;
    QString FCAMSERVER;
    QString FCAMFPS;
    QString FCAMQUALITY;
    QString FaloginIcons;
    QString FOUTIMAGE; // the picture's cache file ("" for none)
};

namespace PanelAnswers {

inline constexpr int CategoryFieldCount = 5;
inline constexpr int RoomFieldCount = 15;

// The lines of an answer as a string list reads them: split at CRLF, LF or
// CR; a final line break ends the last line rather than adding one.
QStringList SplitLines(const QString &text);

// A categories or rooms answer worth listing: not "ERR" and holding "~".
bool IsListAnswer(const QString &text);

// The fields of a line; nothing for a line with too few fields.
std::optional<TCategoryFields> CategoryLine(const QString &line);
std::optional<TRoomFields> RoomLine(const QString &line);

// One favourite's answer: the fifteen fields, each followed by "~" (sixteen
// parts); nothing for "ERR", a failed request or any other shape.
std::optional<TRoomFields> FavouriteAnswer(const QString &text);

// The totals answer "rooms~users~": the two counts, or nothing when it does
// not split into exactly three parts.
std::optional<std::pair<QString, QString>> Totals(const QString &text);

// The decimal value of an online count; 0 when it is not a number.
qint32 OnlineNumber(const QString &count);

// The address with the value appended, percent-encoded as UTF-8.
QString WithValue(const QString &address, const QString &value);

} // namespace PanelAnswers
