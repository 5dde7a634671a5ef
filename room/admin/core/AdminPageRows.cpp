/*
 * Turns the fields of server lines into row records ready to show, and cleans or checks filter
 * words and gate icon texts. The shown texts are chosen while a record is built, so a later change
 * of interface language leaves finished rows as they are. A filter pair goes through
 * CleanFilterWord first and FilterPairProblem second.
 */
#include "room/admin/core/AdminPageRows.h"

#include "room/core/ClassTable.h"
#include "room/core/LogActionText.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"

TLoGdata TLoGdata::FromFields(const QString &aid, const QString &ausername, const QString &aclass,
                              const QString &auserLevel, const QString &aip, const QString &atime,
                              const QString &alocation, const QString &abnormaldc)
{
    TLoGdata row;
    row.Fid = aid;
    row.FuserName = ausername;
    row.Fuclass = aclass;
    bool ok = false;
    const int level = auserLevel.toInt(&ok);
    row.FauserLevel = ok ? level : 0;
    row.FUserIp = aip;
    row.FLocation = alocation;
    row.FBtime = atime;
    // The match is exact: "yes" or an empty field counts as an ordinary logout.
    const bool abnormal = abnormaldc == u"YES";
    if (English()) {
        row.FuclassAr = aclass;
        row.FAbnormalDc = abnormal ? QStringLiteral("Disconnected") : QStringLiteral("Logout");
    } else {
        row.FuclassAr = ClassNameArabic(aclass);
        row.FAbnormalDc = abnormal ? QStringLiteral("فصل النت") : QStringLiteral("خروج");
    }
    // Looked up by the received class word, not its Arabic name, so the colour is the same in both
    // languages.
    row.FShowColor = HexToColor(ClassColorHex(aclass));
    return row;
}

TReportData TReportData::FromFields(const QString &aid, const QString &sadmin, const QString &saction,
                                    const QString &starget, const QString &sdate)
{
    return {aid, sadmin, LogActionText(saction), LogActionText(starget), sdate};
}

QString CleanFilterWord(const QString &typed)
{
    QString word = typed;
    for (const char *removed : {"<", ">", "\r", "\n", "|", "&"})
        word = ReplaceAllText(word, QString::fromLatin1(removed), QString());
    // Trimming comes last because a removal can expose blanks: "< bad >" first becomes " bad ",
    // then "bad".
    return TrimBlanks(word);
}

QString FilterPairProblem(const QString &cleanOld, const QString &cleanNew)
{
    if (cleanOld.isEmpty())
        return Tr(u"Old word Cant be Empty", u"الكلمة القديمة فارغة");
    if (cleanNew.isEmpty())
        return Tr(u"New word Cant be Empty", u"الكلمة الجديدة فارغة");
    return {};
}

int GateIconNumber(const QString &iconText)
{
    bool ok = false;
    const int number = iconText.toInt(&ok);
    if (!ok || number < 0 || number > 44)
        return -1;
    // "U" + the text as written names the resource: "05" or "+5" names none.
    return QString::number(number) == iconText ? number : -1;
}
