// The connection to the room server; the room session fills these.
#include "room/window/Tchatu.h"

void Tchatu::SendDataLine(const QString &adata) { Q_UNUSED(adata); }

void Tchatu::ConnectRoom(const QString &host, const QString &port)
{
    Q_UNUSED(host);
    Q_UNUSED(port);
}

void Tchatu::CloseConnection() {}
