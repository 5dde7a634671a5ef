#pragma once
#include <atomic>
#include <memory>
#include <string>

class TConnection;

// The connection record: one per publishing encoder, outliving every
// connection it makes.
struct tagCONN_INFO {
    static constexpr size_t kMaxText = 511;
    static constexpr int kDefaultSendTimeoutMs = 5000;

    tagCONN_INFO();
    ~tagCONN_INFO();
    tagCONN_INFO(const tagCONN_INFO&) = delete;
    tagCONN_INFO& operator=(const tagCONN_INFO&) = delete;

    void* pMediaPlayer = nullptr;
    std::unique_ptr<TConnection> pConn;
    void* hWndPlayer = nullptr;
    bool bHasAudio = false;
    std::string strUrl;        // tcUrl: the address up to its last "/"
    std::string strServerIP;   // host, or host ":" port
    std::string strAppName;
    std::string strStreamName;
    std::string strLoginName;   // extra "connect" arguments; empty here
    std::string strLoginPswd;

    // A send that makes no progress for this long fails and closes the
    // connection.
    std::atomic<int> nSendTimeoutMs{kDefaultSendTimeoutMs};
    // Set once the owner stops: every wait of this record's connections ends
    // at once, and connecting and sending fail from then on.
    std::atomic<bool> bAbort{false};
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
