/*
 * Runs connecting, publishing and media writes on the TConnection owned by a record. Connect and
 * publish work alike: a result on the stack is handed to the connection with a callback, the reply
 * lines fill it in, and the caller waits for it and then detaches it. A stream must be connected
 * before SetStreamMode can publish on it, and media is accepted only while the connection runs.
 */
#include "room/camera/RtmpSession.h"

#include "room/camera/Connection.h"
#include "room/camera/RtmpHeader.h"
#include "room/camera/RtmpLog.h"
#include "room/camera/RtmpUrl.h"

#include <cstring>
#include <strings.h>

namespace RtmpSession {
namespace {
bool Is(const char* line, const char* text) { return strcasecmp(line, text) == 0; }
}   // namespace

// The code line gives the verdict and the CallResult line marks the answer as complete. A failed
// CallResult completes it too but leaves the verdict as it stands.
int ConnectResultCallback(tagCALL_RESULT* result, const char* line, int length)
{
    if (!result || !line || length == 0)
        return 0;
    if (Is(line, "code=NetConnection.Connect.Success"))
        result->bInvokeSuccess = true;
    else if (Is(line, "code=NetConnection.Connect.Rejected") || Is(line, "code=NetConnection.Connect.Closed"))
        result->bInvokeSuccess = false;
    else if (Is(line, "CallResult=Quorvel.Call.Success") || Is(line, "CallResult=Quorvel.Call.Failed"))
        result->bInvokeComplete = true;
    return 1;
}

int PublishResultCallback(tagCALL_RESULT* result, const char* line, int length)
{
    if (!result || !line || length == 0)
        return 0;
    // Only the publish status decides: the createStream answer and other
    // successful replies before it do not end the wait.
    if (Is(line, "code=NetStream.Publish.Start")) {
        result->bPublishStarted = true;
    } else if (Is(line, "CallResult=Quorvel.Call.Success")) {
        // A success reply counts only once Publish.Start has been seen; an earlier one, such as
        // that for createStream, leaves the wait running.
        if (result->bPublishStarted) {
            result->bInvokeSuccess = true;
            result->bInvokeComplete = true;
        }
    } else if (Is(line, "CallResult=Quorvel.Call.Failed")) {
        result->bInvokeSuccess = false;
        result->bInvokeComplete = true;
    }
    // The extra 1 is the comma. With a limit of 20 and 10 characters held, a line of 8 fits (19)
    // and one of 9 is left out whole.
    if (result->strResult && result->strResult->size() + static_cast<size_t>(length) + 1 < result->nResultBufLen) {
        result->strResult->append(",");
        result->strResult->append(line, static_cast<size_t>(length));
    }
    return 1;
}

bool ConnectUrl(tagCONN_INFO& record, const char* url)
{
    // The old connection goes first, so an abort or a bad URL leaves the record without one. The
    // false returned when there was none does not matter here.
    SetStreamMode(record, 0);
    if (record.bAbort)
        return false;
    if (!ParseRtmpUrl(record, url))
        return false;
    return ConnectSession(record);
}

bool ConnectSession(tagCONN_INFO& record)
{
    record.pConn = std::make_unique<TConnection>();
    TConnection& conn = *record.pConn;
    tagCALL_RESULT result;
    conn.SetResultCallback(&ConnectResultCallback, &result);
    bool ok = conn.Connect(&record);
    if (ok) {
        conn.WaitForResult(result, kAnswerWaitMs);
        // Completion alone is not enough, since a failed call completes as well.
        ok = result.bInvokeComplete && result.bInvokeSuccess;
        if (!ok)
            RtmpLog(TRtmpLogLevel::Warning, "the camera server did not accept the connect");
    }
    // The connection holds a pointer to the local result, so it must be detached on every path
    // before this function returns.
    conn.ClearResultCallback();
    if (!ok)
        SetStreamMode(record, 0);
    return ok;
}

bool SetStreamMode(tagCONN_INFO& record, int mode)
{
    if (!record.pConn)
        return false;
    TConnection& conn = *record.pConn;
    switch (mode) {
    case 0:
        // The conn reference dangles from here on.
        record.pConn.reset();
        return true;
    case 1:
        conn.Play();
        return true;
    case 2:
        conn.CloseStream();
        return true;
    case 8:
    case 9:
    case 10: {
        conn.SetStreamType(mode == 8 ? "record" : mode == 9 ? "live" : "append");
        tagCALL_RESULT result;
        conn.SetResultCallback(&PublishResultCallback, &result);
        bool ok = conn.Publish();
        if (ok) {
            conn.WaitForResult(result, kAnswerWaitMs);
            ok = result.bInvokeComplete && result.bInvokeSuccess;
        }
        conn.ClearResultCallback();
        if (!ok) {
            RtmpLog(TRtmpLogLevel::Warning, "the camera server did not start the publish; the connection is closed");
            // Unlike a failed connect, this keeps the TConnection object in pConn; a later
            // ConnectUrl or mode 0 frees it.
            conn.CloseSocket();   // refused or unanswered: the caller reconnects or gives up
        }
        return ok;
    }
    default:
        return true;
    }
}

bool IsConnected(const tagCONN_INFO& record) { return record.pConn && record.pConn->IsRunning(); }

bool WriteMediaData(tagCONN_INFO& record, const uint8_t* data, int32_t size, int typeId, int timestamp)
{
    if (!record.pConn || !data || size <= 0)
        return false;
    // A negative time is sent as 0 rather than refused.
    if (timestamp < 0)
        timestamp = 0;
    TConnection& conn = *record.pConn;
    if (!conn.IsRunning())
        return false;
    switch (typeId) {
    case RtmpType::Audio:
        return conn.WriteAudio(data, size, typeId, timestamp);
    case RtmpType::Video:
        return conn.WriteVideo(data, size, typeId, timestamp);
    default:
        return false;
    }
}
}   // namespace RtmpSession
