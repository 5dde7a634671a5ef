/*
 * Builds the font that the administration windows share.
 */
#include "room/admin/base/AdminWidgets.h"

QFont AdminFont(int pixelSize, bool bold)
{
    // The static initialiser registers the substitutes once, however many fonts are requested.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
