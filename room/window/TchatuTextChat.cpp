// Text chat in the room; the text chat fills this.
#include "room/window/Tchatu.h"

void Tchatu::AddSystemLine(const QString &lead, const QString &text, const QString &tail)
{
    Q_UNUSED(lead);
    Q_UNUSED(text);
    Q_UNUSED(tail);
}
