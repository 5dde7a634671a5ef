/*
 * Tests the deployment's stored identity texts and turns the first problem found into a message
 * for the user. CheckIdentitySettings opens them all into self-wiping holders, then passes them by
 * position to the codec's check, the key path's check and a test for separators. The opened texts
 * are dropped on return, so later users open them again.
 */
#include "room/identity/IdentitySettings.h"

#include "room/identity/MachineId.h"
#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <memory>

namespace {

struct Opened {
    std::shared_ptr<ISecureString> text;
    bool ok = false;
};

Opened Open(const QString &stored)
{
    Opened opened;
    QString text = OpenStoredText(stored, &opened.ok);
    opened.text = NewSecureString(text);
    return opened;
}

QString Problem(const QString &what)
{
    return QStringLiteral("The settings file deployment.ini is not valid: %1.").arg(what);
}

} // namespace

QString CheckIdentitySettings()
{
    const DeploymentSettings &d = Deployment();
    // The order matters: the checks below use indexes 0 to 3 for the codec settings, 4 for the key
    // path, and 5 and 6 for the single names.
    const struct {
        const char *name;
        const QString &stored;
    } storedTexts[] = {
        {"StreamCipherId", d.StreamCipherId},
        {"BlockCipherId", d.BlockCipherId},
        {"ChainModeId", d.ChainModeId},
        {"CodecPassword", d.CodecPassword},
        {"MachineIdKeyPath", d.MachineIdKeyPath},
        {"MachineIdMarker", d.MachineIdMarker},
        {"MachineIdValueName", d.MachineIdValueName},
    };
    Opened opened[std::size(storedTexts)];
    for (size_t i = 0; i < std::size(storedTexts); ++i) {
        opened[i] = Open(storedTexts[i].stored);
        // Opening to nothing counts as a failure too, so the checks below work on texts of at
        // least one character.
        if (!opened[i].ok || opened[i].text->Length() == 0)
            return Problem(
                QStringLiteral("%1 does not open with the stored passphrase").arg(QLatin1String(storedTexts[i].name)));
    }
    const ProtectedTextError codec = CheckProtectedTextSettings(opened[0].text->Data(), opened[1].text->Data(),
                                                                opened[2].text->Data(), opened[3].text->Data());
    if (codec != ProtectedTextError::None)
        return Problem(ProtectedTextErrorText(codec));
    if (MachineIdGroupPath(opened[4].text->Data()).isEmpty())
        return Problem(QStringLiteral("MachineIdKeyPath has an empty part"));
    for (size_t i = 5; i < 7; ++i) {
        const QString name = opened[i].text->Data();
        if (name.contains(u'/') || name.contains(u'\\'))
            return Problem(QStringLiteral("%1 must be a single name").arg(QLatin1String(storedTexts[i].name)));
    }
    return {};
}
