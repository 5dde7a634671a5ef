/*
 * Turns a command name or a control request into an RTMP message, split into chunks and ready to
 * send. Two paths lead there: MakeCode works on the caller's TRTMP and takes its values from the
 * connection record, while the public Encode methods build on a short-lived TRTMP of their own.
 * Both first fill the channel's header, then add the AMF values in wire order, and call Packet
 * last, because the body must be complete before it is chunked. The transaction counter is the one
 * piece of state shared between calls, and it is atomic.
 */
#include "room/camera/CodecFactory.h"

#include "room/camera/ConnInfo.h"
#include "room/camera/Rtmp.h"
#include "room/camera/RtmpHeader.h"

#include <atomic>
#include <string>
#include <strings.h>

namespace {
// Starts at 1 and hands out the value before the increment, so the first command of the process
// carries 1 and the next 2, whichever connection sends them.
std::atomic<uint32_t> g_invokeCounter{1};

// Without a connection record the encoders read from a default one, so they need no null checks.
const tagCONN_INFO& Info(TRTMP& rtmp)
{
    static const tagCONN_INFO empty;
    return rtmp.m_pServerInfo ? *rtmp.m_pServerInfo : empty;
}

void PrepareHeader(TRTMP& rtmp, int nChannelID, int nStreamID, int nType = RtmpType::Command)
{
    tagHeader& h = rtmp.GetHeader(nChannelID);
    h.bCreate = true;
    h.nAMFType = nType;
    h.nAMFSize = 0;
    h.nTimer = 0;
    h.nStreamID = nStreamID;
}

void Begin(TInvokeBuffer& b, const char* name, double id)
{
    b.AddParam(name);
    b.SetInvokeID(id);
}

// Name, transaction id and the null command object.
void BeginNull(TInvokeBuffer& b, const char* name, double id)
{
    Begin(b, name, id);
    b.SetMapNull();
}

// A message built on a state of its own, so it leaves with a type-0 header:
// the values come from addValues, then the body is chunked.
template <typename AddValues>
void EncodeStandalone(TInvokeBuffer& invoke, int nChannelID, int nStreamID, int nType, AddValues&& addValues)
{
    TRTMP rtmp;
    PrepareHeader(rtmp, nChannelID, nStreamID, nType);
    addValues();
    invoke.Packet(rtmp, nChannelID);
}

// The short form for commands; a data message has to name its type.
template <typename AddValues>
void EncodeStandalone(TInvokeBuffer& invoke, int nChannelID, int nStreamID, AddValues&& addValues)
{
    EncodeStandalone(invoke, nChannelID, nStreamID, RtmpType::Command, addValues);
}
}   // namespace

uint32_t TCodecFactory::PeekInvokeID() { return g_invokeCounter.load(); }

uint32_t TCodecFactory::NextInvokeID() { return g_invokeCounter.fetch_add(1); }

// An unknown or null name returns false before a header, _out or the transaction counter is
// touched. For a known name the order is fixed: header, values, Packet.
bool TCodecFactory::MakeCode(TRTMP& rtmp, int nChannelID, TInvokeBuffer& _out, const char* strInvoke)
{
    if (!strInvoke)
        return false;
    const auto is = [&](const char* n) { return strcasecmp(strInvoke, n) == 0; };
    if (is("connect")) {
        PrepareHeader(rtmp, nChannelID, 0);
        // This exact login name, compared with case, selects the other connect form; it is still
        // sent as the first extra argument.
        if (Info(rtmp).strLoginName == "NetConnect.Ver8")
            EncodeConnectVer8(rtmp, _out);
        else
            EncodeConnect(rtmp, _out);
    } else if (is("createStream")) {
        PrepareHeader(rtmp, nChannelID, 0);
        EncodeCreateStream(rtmp, _out);
    } else if (is("publish")) {
        // Stream commands go out on message stream 1. The id is fixed here and not taken from the
        // server's createStream answer, while connect and createStream use stream 0, the
        // connection itself.
        PrepareHeader(rtmp, nChannelID, 1);
        EncodePublish(rtmp, _out);
    } else if (is("play")) {
        PrepareHeader(rtmp, nChannelID, 1);
        EncodePlay(rtmp, _out);
    } else if (is("closeStream")) {
        PrepareHeader(rtmp, nChannelID, 1);
        EncodeCloseStream(rtmp, _out);
    } else {
        return false;
    }
    _out.Packet(rtmp, nChannelID);
    return true;
}

void TCodecFactory::EncodeConnect(TRTMP& rtmp, TInvokeBuffer& b)
{
    const tagCONN_INFO& info = Info(rtmp);
    const std::string host = kPlayerHost;
    Begin(b, "connect", NextInvokeID());
    b.SetMap();
    b.AddParam("app", info.strAppName.c_str());
    b.AddParam("flashVer", "WIN 9,0,115,0");
    b.AddParam("swfUrl", (host + "/Quorvel.swf").c_str());
    b.AddParam("pageUrl", (host + "/Quorvel.html").c_str());
    b.AddParam("tcUrl", info.strUrl.c_str());
    b.AddParam("fpad", false);
    b.AddParam("capabilities", 15.0);
    b.AddParam("audioCodecs", 3191.0);
    b.AddParam("videoCodecs", 252.0);
    b.AddParam("videoFunction", 1.0);
    b.AddParam("objectEncoding", 0.0);
    b.EndParam();
    // EndParam has closed the command object, so these two follow it as separate, unnamed
    // arguments. They are added even when empty.
    b.AddParam(info.strLoginName.c_str());
    b.AddParam(info.strLoginPswd.c_str());
}

// Differs from EncodeConnect in the order of the keys and in the values it announces, and leaves
// out swfUrl, pageUrl, capabilities and videoFunction.
void TCodecFactory::EncodeConnectVer8(TRTMP& rtmp, TInvokeBuffer& b)
{
    const tagCONN_INFO& info = Info(rtmp);
    Begin(b, "connect", NextInvokeID());
    b.SetMap();
    b.AddParam("objectEncoding", 0.0);
    b.AddParam("app", info.strAppName.c_str());
    b.AddParam("fpad", false);
    b.AddParam("flashVer", "WIN 8,0,45,0");
    b.AddParam("tcUrl", info.strUrl.c_str());
    b.AddParam("audioCodecs", 615.0);
    b.AddParam("videoCodecs", 76.0);
    b.EndParam();
    b.AddParam(info.strLoginName.c_str());
    b.AddParam(info.strLoginPswd.c_str());
}

void TCodecFactory::EncodeCreateStream(TRTMP&, TInvokeBuffer& b) { BeginNull(b, "createStream", NextInvokeID()); }

void TCodecFactory::EncodePublish(TRTMP& rtmp, TInvokeBuffer& b)
{
    BeginNull(b, "publish", NextInvokeID());
    b.AddParam(Info(rtmp).strStreamName.c_str());
    // The publishing type comes from the TRTMP, not from the connection record, so a caller with a
    // fresh TRTMP must copy it over first.
    b.AddParam(rtmp.m_strStreamType.c_str());
}

void TCodecFactory::EncodePlay(TRTMP& rtmp, TInvokeBuffer& b)
{
    BeginNull(b, "play", NextInvokeID());
    b.AddParam(Info(rtmp).strStreamName.c_str());
}

void TCodecFactory::EncodeCloseStream(TRTMP&, TInvokeBuffer& b) { BeginNull(b, "closeStream", NextInvokeID()); }

// Service[0] is the method name and the rest are string arguments, so params counts the name too:
// {"f", "a", "b"} with 3 gives f, 1, null, "a", "b". The id is a constant 1 and leaves the counter
// alone. With no name the message has an empty body.
void TCodecFactory::EncodeCall(TInvokeBuffer& invoke, const char* const* Service, int params)
{
    EncodeStandalone(invoke, 3, 0, [&] {
        if (Service && params >= 1) {
            BeginNull(invoke, Service[0], 1);
            for (int i = 1; i < params; ++i)
                invoke.AddParam(Service[i]);
        }
    });
}

void TCodecFactory::EncodePause(TInvokeBuffer& invoke, bool bValue, double dValue)
{
    EncodeStandalone(invoke, 3, 0, [&] {
        // Transaction id 0 tells the server that no answer is expected, so the counter is not used
        // here or in the seek and receive commands.
        BeginNull(invoke, "pause", 0);
        invoke.AddParam(bValue);
        invoke.AddParam(dValue);
    });
}

void TCodecFactory::EncodeSeek(TInvokeBuffer& invoke, double dValue)
{
    EncodeStandalone(invoke, 4, 1, [&] {
        BeginNull(invoke, "seek", 0);
        invoke.AddParam(dValue);
    });
}

void TCodecFactory::EncodeReceiveAudio(TInvokeBuffer& invoke, bool bValue)
{
    EncodeStandalone(invoke, 8, 1, [&] {
        BeginNull(invoke, "receiveAudio", 0);
        invoke.AddParam(bValue);
    });
}

void TCodecFactory::EncodeReceiveVideo(TInvokeBuffer& invoke, bool bValue)
{
    EncodeStandalone(invoke, 8, 1, [&] {
        BeginNull(invoke, "receiveVideo", 0);
        invoke.AddParam(bValue);
    });
}

void TCodecFactory::EncodeSetDataFrame(TInvokeBuffer& invoke)
{
    // A data message carries no transaction id and no null object: the two names are followed
    // directly by the metadata object. Its values are constants and do not follow the real picture
    // size or rate.
    EncodeStandalone(invoke, 4, 1, RtmpType::Data, [&] {
        invoke.AddParam("@setDataFrame");
        invoke.AddParam("onMetaData");
        invoke.SetObject();
        for (const char* k : {"author", "copyright", "description", "keywords", "rating", "title"})
            invoke.AddParam(k, "");
        invoke.AddParam("presetname", "Custom");
        invoke.AddParam("creationdate", "Mon Jan 01 00:00:00 2007");
        invoke.AddParam("videodevice", "Camera");
        invoke.AddParam("framerate", 0.0);
        invoke.AddParam("width", 640.0);
        invoke.AddParam("height", 480.0);
        invoke.AddParam("videocodecid", 7.0);
        invoke.AddParam("videodatarate", 200.0);
        invoke.AddParam("avclevel", 31.0);
        invoke.AddParam("avcprofile", 66.0);
        invoke.EndParam();
    });
}
