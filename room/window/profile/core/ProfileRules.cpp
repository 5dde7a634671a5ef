#include "room/window/profile/core/ProfileRules.h"

#include "room/core/Constant.h"
#include "room/core/ProfileJson.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "shared/Base64.h"

namespace {

constexpr int IconCount = 45;
const QString LineBreakWord = QStringLiteral("amp;lt;bramp;gt;");

QStringList BgNumbers(int last)
{
    QStringList entries{QStringLiteral("none")};
    for (int i = 1; i <= last; ++i)
        entries << QString::number(i);
    return entries;
}

} // namespace

TRegShape RegShape(const QString &regType)
{
    TRegShape shape;
    const bool prime = regType == QLatin1String("PRIME");
    const bool gold = regType == QLatin1String("GOLD");
    shape.Registered = prime || gold || regType == QLatin1String("PROTECT");
    if (!shape.Registered)
        return shape;
    shape.BgEntries = BgNumbers(prime ? 35 : 2);
    shape.BgEnabled = prime || gold;
    shape.PrimeControls = prime;
    return shape;
}

int BgSelection(const QStringList &entries, const QString &nameBgImage)
{
    if (nameBgImage.isEmpty() || nameBgImage == QLatin1String("null"))
        return -1;
    return int(entries.indexOf(nameBgImage));
}

QString AboutForEdit(const QString &about)
{
    const QString crlf = QStringLiteral("\r\n");
    return ReplaceAllText(ReplaceAllText(about, LineBreakWord, crlf), QStringLiteral("<br>"), crlf);
}

QString AboutForSend(const QString &about)
{
    QString text = about;
    text.remove(u'\r');
    text.replace(u'\n', LineBreakWord);
    text.remove(u'|');
    text.remove(u'&');
    return TrimBlanks(text);
}

QString CleanedProfileLine()
{
    using namespace Constant;
    for (QString *value : {&RegRealName, &RegGender, &RegBirthPlace, &RegLivesIn, &RegBirthday, &RegRelation, &RegWork,
                           &RegTitle, &RegNameBgColor, &RegUserColor, &RegBlink, &RegNameBgImage, &RegNameFrame})
        *value = SanitizeField(*value);
    RegAbout = AboutForSend(RegAbout);
    return BuildClientLine(u"EditPrfl", {EncodeBase64(BuildProfileJson())});
}

QString StatusLine()
{
    using namespace Constant;
    return BuildClientLine(u"ChngPrf", {MyIcon, MyStatus, BlockPrivate});
}

int IconIndex(const QString &myIcon)
{
    // Digits only: " 3" and "+3" are no icon.
    for (const QChar c : myIcon)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int index = myIcon.toInt(&ok);
    return ok && index >= 0 && index < IconCount ? index : -1;
}

QString NextIcon(const QString &myIcon)
{
    const int index = qMax(0, IconIndex(myIcon));
    return QString::number((index + 1) % IconCount);
}

QString PrevIcon(const QString &myIcon)
{
    const int index = qMax(0, IconIndex(myIcon));
    return QString::number((index + IconCount - 1) % IconCount);
}

QString StatusCaption(int status)
{
    switch (status) {
    case 0: return Tr(u"Available", u"متاح");
    case 1: return Tr(u"Away", u"بالخارج");
    case 2: return Tr(u"Busy", u"مشغول");
    case 3: return Tr(u"Phone", u"على الهاتف");
    case 4: return Tr(u"Eating", u"يأكل");
    case 5: return Tr(u"Sleeping", u"نائم");
    default: return {};
    }
}
