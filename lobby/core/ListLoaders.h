#pragma once
#include "lobby/core/PanelAnswers.h"
#include "lobby/core/PanelThread.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// Row and completion handlers of the loaders; they run on the UI thread
// while the loader waits. The fields' FOUTIMAGE names the picture's cache
// file: the handler shows the picture when that file exists.
using TCatlistEVENT = std::function<void(QObject *Sender, TCategoryFields &Fields)>;
using TCatfinishEvent = std::function<void(QObject *Sender)>;
using TROOMlistEVENT = std::function<void(QObject *Sender, TRoomFields &Fields)>;
using TfinishEvent = std::function<void(QObject *Sender)>;
using TFAVROOMEVENT = std::function<void(QObject *Sender, TRoomFields &Fields)>;

// Walks the lines of a categories answer: fetches each category's picture
// into the cache when missing, then hands over one row per line (10 ms
// apart), then the completion. Lines with too few fields are skipped. A
// loader told to stop hands over neither further rows nor the completion.
class TCATDOWNLOAD final : public TPanelThread
{
    Q_OBJECT
public:
    TCATDOWNLOAD(const QStringList &ACountryLIST, const QString &ALOCALPATH, TCatlistEVENT AOnUpdateVisual,
                 TCatfinishEvent AOnFinishVisual, QObject *parent = nullptr);
    ~TCATDOWNLOAD() override;

    TCatlistEVENT FOnUpdateVisual;
    TCatfinishEvent FOnFinishVisual;

protected:
    void Execute() override;

private:
    void DoUpdateVisual();
    void DoFinishVisual();

    TCategoryFields FCurrent; // the current line; read by the UI thread only while this thread waits
    QStringList FCountryList;
    QString FLOCALPATH;
};

// The same for the lines of a rooms answer.
class TROOMDOWNLOAD final : public TPanelThread
{
    Q_OBJECT
public:
    TROOMDOWNLOAD(const QStringList &ACountryLIST, const QString &ALOCALPATH, TROOMlistEVENT AOnUpdateVisual,
                  TfinishEvent AOnFinishVisual, QObject *parent = nullptr);
    ~TROOMDOWNLOAD() override;

    TROOMlistEVENT FOnUpdateVisual;
    TfinishEvent FOnFinishVisual;

protected:
    void Execute() override;

private:
    void DoUpdateVisual();
    void DoFinishVisual();

    TRoomFields FCurrent;
    QStringList FROOMLIST;
    QString FLOCALPATH;
};

// Asks the panel for each favourite room's record and hands over one row
// per favourite it can show: one whose picture is cached, or whose picture
// address answers HEAD as a picture. A failed, refused or malformed answer
// skips only that account. No completion.
class TFAVDOWNLOAD final : public TPanelThread
{
    Q_OBJECT
public:
    TFAVDOWNLOAD(const QStringList &ACountryLIST, const QString &ALOCALPATH, TFAVROOMEVENT AOnUpdateVisual,
                 QObject *parent = nullptr);
    ~TFAVDOWNLOAD() override;

    TFAVROOMEVENT FOnUpdateVisual;

protected:
    void Execute() override;

private:
    void DoUpdateVisual();

    TRoomFields FCurrent;
    QStringList FROOMFAVLIST;
    QString FLOCALPATH;
    QString FFavouriteRoomUrl;
    QString FUserAgent;
};

// The loaders' pause per line, which lets rows appear one by one.
inline constexpr int LoaderLinePauseMs = 10;
