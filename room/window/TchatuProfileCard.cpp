// The profile card of another user; the profile windows fill this.
#include "room/window/Tchatu.h"

void Tchatu::OpenProfileCard(const QString &name, const QString &pictureUrl)
{
    Q_UNUSED(name);
    Q_UNUSED(pictureUrl);
}

void Tchatu::FillProfileCard(const QStringList &texts) { Q_UNUSED(texts); }
