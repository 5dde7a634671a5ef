// Private calls; the private calls fill this.
#include "room/window/Tchatu.h"

void Tchatu::CallStopped(const QString &partnerId) { Q_UNUSED(partnerId); }
