#pragma once
#include "room/camera/ByteBuffer.h"

// Where FLV tag bodies go: a connection, or a test's capture.
class TTagWriter {
public:
    virtual ~TTagWriter() = default;
    // bufTag in read mode; dataType 8 (audio), 9 (video) or 18 (data).
    virtual bool WriteTag(TByteBuffer& bufTag, int dataType, int timeStamp) = 0;
};
