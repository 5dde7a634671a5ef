/*
 * Forwards lines through one shared sink that looks up chatu on every call, so it can outlive a
 * room window.
 */
#include "room/window/RoomLineSink.h"

#include "room/session/LineSink.h"
#include "room/window/Tchatu.h"

namespace {

class TRoomWindowLineSink final : public ILineSink
{
public:
    void SendDataLine(const QString &line) override
    {
        if (chatu)
            chatu->SendDataLine(line);
    }
};

} // namespace

ILineSink &RoomWindowLineSink()
{
    static TRoomWindowLineSink sink;
    return sink;
}
