#pragma once
#include "lobby/core/PanelThread.h"

#include <QString>

#include <functional>

class QObject;

// The answer handler of a text request: the tag and the answer text, empty
// when the request failed.
using TloadinThreadEV = std::function<void(QObject *Sender, QString &TargetLoad, QString &adata)>;

// One GET of a web-panel address on a thread of its own; the whole answer
// text goes back with the tag that says what was asked for ("CAT", "ROOM",
// "MSG", "GLOBROOM"). An answer outside 2xx counts as failed. The owner
// releases the thread once it has ended (never from inside the handler).
class TGRABURIDATA final : public TPanelThread
{
    Q_OBJECT
public:
    TGRABURIDATA(const QString &atarget, const QString &adataURL, TloadinThreadEV AOnUpdateVisual,
                 QObject *parent = nullptr);
    ~TGRABURIDATA() override;

    // Grows with every request made, so an answer can be told from the
    // answer to a newer request of the same tag.
    quint64 Serial() const { return FSerial; }
    static quint64 TakeSerial();

    TloadinThreadEV FOnUpdateVisual;
    QString Fatarget;
    QString Foutdata;
    QString FdataURL;

protected:
    void Execute() override;

private:
    void DoUpdateVisual();

    quint64 FSerial;
    QString FUserAgent;
};
