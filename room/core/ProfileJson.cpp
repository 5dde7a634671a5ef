/*
 * Builds compact JSON objects from name and value pairs, with the members in the order the caller
 * lists them. The two Build functions supply the pairs, one from the session's registration values
 * and one from its arguments, and OrderedJsonObject joins them. Every value is written as a JSON
 * string, numbers and switches included.
 */
#include "room/core/ProfileJson.h"

#include "room/core/Constant.h"

#include <QJsonArray>
#include <QJsonDocument>

static QString JsonString(const QString &value)
{
    // Let Qt apply the JSON escaping rules, then strip the array brackets.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The array holds a single string, so dropping the first and last byte leaves the quoted,
    // escaped value: ["a\"b"] becomes "a\"b".
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString OrderedJsonObject(const QList<QPair<QString, QString>> &members)
{
    // An empty list gives "{}". Names are not checked for duplicates, so a name listed twice is
    // written twice.
    QString json = QStringLiteral("{");
    for (qsizetype i = 0; i < members.size(); ++i) {
        // The comma goes before each member but the first, so none trails at the end.
        if (i)
            json += QLatin1Char(',');
        json += JsonString(members[i].first) + QLatin1Char(':') + JsonString(members[i].second);
    }
    return json + QLatin1Char('}');
}

QString BuildProfileJson()
{
    using namespace Constant;
    return OrderedJsonObject({
        {QStringLiteral("realName"), RegRealName},
        {QStringLiteral("Gender"), RegGender},
        {QStringLiteral("birthplace"), RegBirthPlace},
        {QStringLiteral("livesin"), RegLivesIn},
        {QStringLiteral("birthday"), RegBirthday},
        {QStringLiteral("relation"), RegRelation},
        {QStringLiteral("work"), RegWork},
        {QStringLiteral("registeredTitle"), RegTitle},
        {QStringLiteral("namebgcolor"), RegNameBgColor},
        {QStringLiteral("about"), RegAbout},
        {QStringLiteral("ProfileImage"), RegProfileImage},
        {QStringLiteral("userColorReg"), RegUserColor},
        {QStringLiteral("registereduserBlink"), RegBlink},
        {QStringLiteral("namgbgimg"), RegNameBgImage},
        {QStringLiteral("nameframe"), RegNameFrame},
    });
}

QString BuildRoomPanelJson(const QString &code, const QString &iconSetWord, const QString &details,
                           const QString &pictureUrl)
{
    return OrderedJsonObject({
        {QStringLiteral("ManagePass"), code},
        {QStringLiteral("Loginicons"), iconSetWord},
        {QStringLiteral("details"), details},
        {QStringLiteral("image"), pictureUrl},
    });
}
