#include "room/window/profile/core/PanelRules.h"

#include "room/core/ProfileJson.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "shared/Base64.h"

int IconStyleEntry(const QString &iconStyle) { return iconStyle == QLatin1String("NEW") ? 0 : 1; }

QString IconWordOfEntry(int entry) { return entry == 0 ? QStringLiteral("NEW") : QStringLiteral("OLD"); }

QString CleanRoomDetails(const QString &details) { return SanitizeField(details); }

TPanelChange PanelChange(const QString &code, const QString &details, int iconEntry, const QString &pictureUrl)
{
    TPanelChange change;
    if (code.isEmpty()) {
        change.NeedsCode = true;
        return change;
    }
    const QString json = BuildRoomPanelJson(code, IconWordOfEntry(iconEntry), CleanRoomDetails(details), pictureUrl);
    change.Line = BuildClientLine(u"UPDTMAINROOM", {EncodeBase64(json)});
    return change;
}

QString WriteSecurityCodeText() { return Tr(u"Write the Security Code ", u"أكتب كود الحماية "); }
