#pragma once
#include <memory>
#include <string>

class TConnection;

// The connection record: one per publishing encoder, outliving every
// connection it makes.
struct tagCONN_INFO {
    static constexpr size_t kMaxText = 511;

    tagCONN_INFO();
    ~tagCONN_INFO();
    tagCONN_INFO(const tagCONN_INFO&) = delete;
    tagCONN_INFO& operator=(const tagCONN_INFO&) = delete;

    void* pMediaPlayer = nullptr;
    std::unique_ptr<TConnection> pConn;
    void* hWndPlayer = nullptr;
    bool bHasAudio = false;
    std::string strUrl;          // tcUrl: the address up to its last "/"
    std::string strServerIP;     // host, or host ":" port
    std::string strAppName;
    std::string strStreamName;
    std::string strLoginName;    // extra "connect" arguments; empty here
    std::string strLoginPswd;
};

// Filled by the result callbacks on the receive thread, read by the waiting
// thread; the connection guards it with its result lock.
struct tagCALL_RESULT {
    int nInvokeID = 0;
    bool bInvokeComplete = false;
    bool bInvokeSuccess = false;
    bool bPublishStarted = false;   // "NetStream.Publish.Start" seen
    const char* strInvokeName = nullptr;
    std::string* strResult = nullptr;
    size_t nResultBufLen = 0;
};
