/*
 * Turns server lines into user records and keeps the derived values in step with the text they
 * come from. A record is created from a full set of fields and later changed in place by shorter
 * update lines, which number their fields differently. Colours, icon numbers and the hand place
 * pass strict parsers first; bad colours and icons fall back to defaults, while a bad hand place
 * refuses the record. The profile picture is loaded separately from a file, as a still image or as
 * a running animation.
 */
#include "room/window/users/UserRecord.h"

#include "room/core/ClassTable.h"
#include "room/session/ServerLine.h"
#include "room/window/users/UserPictures.h"
#include "shared/Base64.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <array>
#include <limits>

namespace {

// Profile pictures are drawn at their size up to this height; taller ones
// are stretched into 50 x 46.
constexpr int UnscaledPictureHeight = 54;
constexpr QSize StretchedPictureSize{50, 46};
// A picture file bigger than this is not a profile picture.
constexpr int MaxPictureSide = 4096;

// The match is exact: an empty flag or "yes" in small letters counts as no.
bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }

} // namespace

// The target is written only on success. "+7" gives 7; an empty text, a lone sign, a space or a
// decimal point is refused.
bool ParseDecimal(QStringView text, int *value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c - u'0');
        // One more than the largest int is let through because -2147483648 is first read without
        // its sign; the check after the sign refuses +2147483648. Stopping here also keeps long
        // digit strings from overflowing 64 bits.
        if (number > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return false;
    *value = int(number);
    return true;
}

// "0", "7" and "44" give their number; "45", "007" and "-1" give -1.
int IconNumber(QStringView text)
{
    // The picture is "U"/"M" + the field, so "07" or "+7" name none.
    if (text.isEmpty() || text.size() > 2 || (text.size() == 2 && text[0] == u'0'))
        return -1;
    int number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= 44 ? number : -1;
}

bool IsHexColour(QStringView text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

TColorValue NameBackground(const QString &hex) { return IsHexColour(hex) ? HexToColor(hex) : 0xFFFFFF; }

bool IsFetchableAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

// Returning a listed string shares its data through QString's implicit sharing, so many records
// with "YES" or "NO" hold one buffer. The result always equals the input text; the table affects
// memory only.
QString SharedWord(QStringView text)
{
    static const std::array<QString, 34> words = {QStringLiteral("YES"),         QStringLiteral("NO"),
                                                  QStringLiteral("0"),           QStringLiteral("1"),
                                                  QStringLiteral("2"),           QStringLiteral("3"),
                                                  QStringLiteral("4"),           QStringLiteral("5"),
                                                  QStringLiteral("H"),           QStringLiteral("M"),
                                                  QStringLiteral("L"),           QStringLiteral("none"),
                                                  QStringLiteral("null"),        QStringLiteral("000000"),
                                                  QStringLiteral("FFFFFF"),      QStringLiteral("PROTECT"),
                                                  QStringLiteral("GOLD"),        QStringLiteral("PRIME"),
                                                  QStringLiteral("Guest"),       QStringLiteral("Member"),
                                                  QStringLiteral("Admin"),       QStringLiteral("SuperAdmin"),
                                                  QStringLiteral("MasterG"),     QStringLiteral("Master"),
                                                  QStringLiteral("ChatManager"), QStringLiteral("Root"),
                                                  QStringLiteral("Support"),     QStringLiteral("Varnesk"),
                                                  QStringLiteral("Server"),      QStringLiteral("Mute"),
                                                  QStringLiteral("UnMute"),      QStringLiteral("6"),
                                                  QStringLiteral("7"),           QStringLiteral("8")};
    if (text.isEmpty())
        return QString();
    // The longest listed word, "ChatManager", has 11 characters, so longer texts skip the search.
    // A longer word added to the table needs this limit raised.
    if (text.size() <= 11) {
        for (const QString &word : words)
            if (word.size() == text.size() && word == text)
                return word;
    }
    return text.toString();
}

bool TUSERDATACLASS::IsRegistered() const
{
    return FregisteredClass == u"PROTECT" || FregisteredClass == u"GOLD" || FregisteredClass == u"PRIME";
}

bool TUSERDATACLASS::IsGoldOrPrime() const { return FregisteredClass == u"GOLD" || FregisteredClass == u"PRIME"; }

bool TUSERDATACLASS::IsTalking() const { return Yes(FuserTalking) || Yes(FUserTalkingMulti); }

int TUSERDATACLASS::RowBackgroundNumber() const
{
    // Only a number 1..35 names one of the pictures "BG1".."BG35".
    const int number = IconNumber(Fimgbg);
    // The icon parser accepts 0 to 44, so 0 and 36 to 44 must still be cut off here, as must its
    // -1 for bad text.
    return number >= 1 && number <= 35 ? number : 0;
}

QPixmap TUSERDATACLASS::ProfilePicture() const
{
    // A running animation wins over the still image. The result is the frame of this moment, so it
    // has to be asked for again at each repaint.
    if (FProfileMovie)
        return FProfileMovie->currentPixmap();
    return FProfileimage;
}

void TUSERDATACLASS::SetNameColour(const QString &hex)
{
    // The text is kept even when it is no colour; only the drawn value falls back to 0, black.
    Fusercolor = SharedWord(hex);
    Fshowcolor = IsHexColour(hex) ? HexToColor(hex) : 0;
}

void TUSERDATACLASS::SetIcon(const QString &icon, bool newIconSet)
{
    Fusericon = SharedWord(icon);
    const int number = IconNumber(icon);
    // A bad number assigns an empty pixmap, so the icon of an earlier value does not linger. The
    // set matters only at this call: after a change of icon set the icon must be set again.
    FusericonImg = number >= 0 ? TUserPictures::Get().Icon(newIconSet, number) : QPixmap();
}

std::unique_ptr<TUSERDATACLASS> TUSERDATACLASS::FromUserFields(const TServerLine &line, bool newIconSet)
{
    int hand = 0;
    // The hand is checked before anything is allocated, so a refused line leaves no half-filled
    // record.
    if (!ParseDecimal(line.View(5), &hand))
        return nullptr;
    auto user = std::make_unique<TUSERDATACLASS>();
    TUSERDATACLASS &u = *user;
    const auto word = [&line](int field) { return SharedWord(line.View(field)); };
    u.Fusername = line.Field(1);
    u.Fuserclass = word(2);
    // The level is derived from the class word, so the class must be assigned first and the two
    // always changed together.
    u.Fuserclassint = LevelOfClass(u.Fuserclass);
    u.Fuserid = word(3);
    u.SetIcon(line.Field(4), newIconSet);
    u.Fuserhand = hand;
    u.SetNameColour(line.Field(6));
    u.FuserBlink = word(7);
    u.FuserTitle = line.Field(8);
    u.FregisteredClass = word(9);
    u.FregisteredTitle = line.Field(10);
    // The address is only decoded here, not tested for being fetchable.
    u.FprofileimageUrl = DecodeBase64(line.Field(11));
    u.FmuteText = word(12);
    u.Fmutepm = word(13);
    u.Fmutevoice = word(14);
    u.Fuserstatus = word(15);
    u.FuserTalking = word(16);
    u.FUserTalkingMulti = word(17);
    u.FMutecam = word(18);
    u.FaudioQuality = word(19);
    u.FCamstatus = word(20);
    u.FBlockMyPrivate = word(21);
    u.Fmutemyaudio = word(22);
    // Anything but six hex digits gives white, so a bad field never reaches the colour conversion.
    u.FMynameBGColor = NameBackground(line.Field(23));
    u.FregBlink = word(24);
    u.Fimgbg = word(25);
    u.FFramebg = word(26);
    // The download and ignore flags have no source field and keep their "NO" from the declaration.
    return user;
}

void TUSERDATACLASS::ApplyUserUpdated(const TServerLine &line)
{
    // id, name, class, blink word, name colour
    Fusername = line.Field(2);
    // The id in field 1 is not compared with this record; the caller must have picked the right
    // one. The level follows the new class at once, because the user menu compares levels.
    Fuserclass = SharedWord(line.View(3));
    Fuserclassint = LevelOfClass(Fuserclass);
    FuserBlink = SharedWord(line.View(4));
    SetNameColour(line.Field(5));
}

void TUSERDATACLASS::ApplyRegistration(const TServerLine &line)
{
    // id, registered title, name background, picture address (Base64),
    // name colour, registered blink word, row background number, frame word;
    // the registered class stays.
    FregisteredTitle = line.Field(2);
    FMynameBGColor = NameBackground(line.Field(3));
    // Only the address changes: a picture already loaded stays until another file is taken.
    FprofileimageUrl = DecodeBase64(line.Field(4));
    SetNameColour(line.Field(5));
    FregBlink = SharedWord(line.View(6));
    Fimgbg = SharedWord(line.View(7));
    FFramebg = SharedWord(line.View(8));
}

bool TUSERDATACLASS::LoadProfilePicture(const QString &fileName)
{
    // The size is asked for before any pixels are decoded, so an oversized file, say 5000 x 100,
    // is refused without the memory for its image. A format that cannot report its size is refused
    // too.
    QImageReader reader(fileName);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return false;
    // A height of 53 is kept as it is; from 54 on the picture becomes 50 x 46, whatever its
    // proportions.
    const bool tall = size.height() >= UnscaledPictureHeight;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A count of 1 is a still picture and takes the path below. Other counts go to the movie,
    // including 0, which the reader returns when it cannot tell.
    if (suffix == u"gif" && reader.supportsAnimation() && reader.imageCount() != 1) {
        auto movie = std::make_unique<QMovie>(fileName);
        if (!movie->isValid())
            return false;
        if (tall)
            movie->setScaledSize(StretchedPictureSize);
        // Starting makes the first frame current, so there is a picture to draw at once.
        movie->start();
        // The old picture is given up only after the new one has proved usable; every failure
        // returns earlier and leaves it in place. Clearing the still image keeps just one of the
        // two set.
        FProfileMovie = std::move(movie);
        FProfileimage = QPixmap();
        return true;
    }
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (tall)
        image = image.scaled(StretchedPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The old movie must go, since it would otherwise still be preferred over the new still image.
    FProfileMovie.reset();
    FProfileimage = QPixmap::fromImage(image);
    // Success does not set the download flag; that is left to the caller.
    return true;
}
