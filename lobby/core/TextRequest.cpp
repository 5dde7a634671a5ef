/*
 * Fetches one text answer on a thread that starts in the constructor, then hands it to the handler
 * on the owner's thread. A failed request still calls the handler, with empty text, unless a stop
 * was requested.
 */
#include "lobby/core/TextRequest.h"

#include "lobby/core/LobbyConstant.h"
#include "lobby/core/PanelHttpClient.h"

#include <atomic>

namespace {
std::atomic<quint64> g_serial{0};
}

quint64 TGRABURIDATA::TakeSerial() { return ++g_serial; }

TGRABURIDATA::TGRABURIDATA(const QString &atarget, const QString &adataURL, TloadinThreadEV AOnUpdateVisual,
                           QObject *parent)
    : TPanelThread(parent), FOnUpdateVisual(std::move(AOnUpdateVisual)), Fatarget(atarget), FdataURL(adataURL),
      FSerial(TakeSerial()), FUserAgent(LobbyConstant::PanelUserAgent)
{
    // Comes last, because Execute may run at once and reads the members set above.
    start();
}

TGRABURIDATA::~TGRABURIDATA() { StopAndWait(); }

void TGRABURIDATA::Execute()
{
    if (m_stop)
        return;
    QString text;
    {
        // The block destroys the client before the wait for the owner's thread.
        TPanelHttpClient client(FUserAgent, m_stop);
        const TPanelHttpClient::Answer answer = client.Get(FdataURL, MaxTextAnswerBytes);
        if (answer.ok)
            text = TPanelHttpClient::BodyText(answer);
    }
    // The text is copied because a stop can end Execute while the handler is still running.
    Synchronize([this, text] {
        Foutdata = text;
        DoUpdateVisual();
    });
}

void TGRABURIDATA::DoUpdateVisual()
{
    if (FOnUpdateVisual)
        FOnUpdateVisual(this, Fatarget, Foutdata);
}
