#pragma once
// The room window for the profile tests: lines are kept only while the
// session counts as connected (as the real send drops them otherwise).
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"

class TProfileRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    void SendDataLine(const QString &adata) override
    {
        if (Constant::TcpConnected.load() != 0)
            Lines.append(adata);
    }
};
