/*
 * Answers class lookups from one constant table. RowOf turns a name into a row number, which is
 * also the editor index, and the other functions read a column of that row; ClassNameOfIndex goes
 * the opposite way. Row 0 is the fallback in both directions, so no lookup fails.
 */
#include "room/core/ClassTable.h"

#include <array>

namespace {

// Row, level and style digit are independent: Root is row 7 with level 6, and MasterG and Master
// share level 4 but have digits 5 and 4.
struct ClassRow {
    const char16_t *name;
    int level;
    const char16_t *colour;
    int styleDigit;
    const char16_t *arabic;
};

// In account-editor index order.
const std::array<ClassRow, 11> kClasses = {{
    {u"Guest", 0, u"000000", 0, u"زائر"},
    {u"Member", 1, u"92499E", 1, u"ممبر"},
    {u"Admin", 2, u"1B0EBE", 2, u"أدمن"},
    {u"SuperAdmin", 3, u"279002", 3, u"سوبر أدمن"},
    {u"MasterG", 4, u"F92FDE", 5, u"ماستر بنت"},
    {u"Master", 4, u"CA0404", 4, u"ماستر"},
    {u"ChatManager", 5, u"CA0404", 6, u"شات مانجر"},
    {u"Root", 6, u"ffd129", 6, u"روت"},
    {u"Support", 7, u"ffd129", 6, u"دعم"},
    {u"Varnesk", 8, u"ffd129", 6, u"Varnesk"},
    {u"Server", 9, u"ffd129", 6, u"سرفر"},
}};

int RowOf(const QString &className)
{
    for (std::size_t i = 0; i < kClasses.size(); ++i) {
        if (className == QStringView(kClasses[i].name))
            return int(i);
    }
    // Guest's row, so an unknown name gets level 0.
    return 0;
}

} // namespace

int LevelOfClass(const QString &className) { return kClasses[RowOf(className)].level; }

int ClassIndex(const QString &className) { return RowOf(className); }

QString ClassNameOfIndex(int index)
{
    if (index < 0 || index >= int(kClasses.size()))
        index = 0;
    return QString::fromUtf16(kClasses[index].name);
}

QString ClassColorHex(const QString &className)
{
    return QString::fromUtf16(kClasses[RowOf(className)].colour);
}

QString ClassNameArabic(const QString &className)
{
    return QString::fromUtf16(kClasses[RowOf(className)].arabic);
}

QString ClassStyleName(const QString &prefix, const QString &className)
{
    return prefix + QString::number(kClasses[RowOf(className)].styleDigit);
}
