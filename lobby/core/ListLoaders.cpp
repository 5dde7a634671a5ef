/*
 * Three worker threads that turn lists into rows for the UI. Each starts itself on construction,
 * walks its own copy of the list, sees to the row's picture and passes one record at a time
 * through FCurrent and Synchronize to the caller's handler. Category and room lines already hold
 * the record, and their walk ends with a completion call; a favourite is only an account, whose
 * record is requested from the panel first. A set m_stop or a refused Synchronize ends a walk
 * early.
 */
#include "lobby/core/ListLoaders.h"

#include "lobby/core/LobbyConstant.h"
#include "lobby/core/PanelHttpClient.h"
#include "lobby/core/PictureCache.h"

namespace {

// Fetches a list line's picture by the lobby's rule when it is missing.
void FetchListPicture(TPanelHttpClient &client, const QString &address, const QString &folder, const QString &cacheFile)
{
    // The result of the fetch is dropped on purpose: a category or room gets its row with or
    // without a picture.
    if (!cacheFile.isEmpty() && PictureCache::IsListPictureAddress(address) && !PictureCache::IsCached(cacheFile))
        PictureCache::Fetch(client, address, folder, cacheFile);
}

} // namespace

// ---- categories

TCATDOWNLOAD::TCATDOWNLOAD(const QStringList &ACountryLIST, const QString &ALOCALPATH, TCatlistEVENT AOnUpdateVisual,
                           TCatfinishEvent AOnFinishVisual, QObject *parent)
    : TPanelThread(parent), FOnUpdateVisual(std::move(AOnUpdateVisual)), FOnFinishVisual(std::move(AOnFinishVisual)),
      FCountryList(ACountryLIST), FLOCALPATH(ALOCALPATH)
{
    // Must stay last: Execute may run at once on the new thread and reads the members set above.
    start();
}

// The wait belongs here and not in a base destructor, which runs after this class's lists,
// handlers and FCurrent are already destroyed, while Execute could still be using them.
TCATDOWNLOAD::~TCATDOWNLOAD() { StopAndWait(); }

void TCATDOWNLOAD::Execute()
{
    // An empty list ends the thread without the completion call, so a caller cannot rely on
    // FOnFinishVisual to learn that there were no rows.
    if (FCountryList.isEmpty())
        return;
    TPanelHttpClient client(LobbyConstant::PictureUserAgent, m_stop);
    for (const QString &line : std::as_const(FCountryList)) {
        if (m_stop)
            return;
        std::optional<TCategoryFields> fields = PanelAnswers::CategoryLine(line);
        if (!fields)
            continue;
        fields->FOUTIMAGE = PictureCache::CacheFileFor(FLOCALPATH, fields->FCatImage);
        FetchListPicture(client, fields->FCatImage, FLOCALPATH, fields->FOUTIMAGE);
        Pause(LoaderLinePauseMs);
        // Set before Synchronize, since DoUpdateVisual reads it on the UI thread. This thread
        // writes it again only after that call has returned.
        FCurrent = *fields;
        if (!Synchronize([this] { DoUpdateVisual(); }))
            return;
    }
    // Reached even when every line was malformed: the completion means that the walk is over, not
    // that rows were delivered.
    Synchronize([this] { DoFinishVisual(); });
}

void TCATDOWNLOAD::DoUpdateVisual()
{
    // The handler gets FCurrent itself, not a copy; what it changes there lasts until the next
    // line's record overwrites it.
    if (FOnUpdateVisual)
        FOnUpdateVisual(this, FCurrent);
}

void TCATDOWNLOAD::DoFinishVisual()
{
    if (FOnFinishVisual)
        FOnFinishVisual(this);
}

// ---- rooms

TROOMDOWNLOAD::TROOMDOWNLOAD(const QStringList &ACountryLIST, const QString &ALOCALPATH, TROOMlistEVENT AOnUpdateVisual,
                             TfinishEvent AOnFinishVisual, QObject *parent)
    : TPanelThread(parent), FOnUpdateVisual(std::move(AOnUpdateVisual)), FOnFinishVisual(std::move(AOnFinishVisual)),
      FROOMLIST(ACountryLIST), FLOCALPATH(ALOCALPATH)
{
    // Last for the same reason as in TCATDOWNLOAD.
    start();
}

// Stops the thread while the members it uses still exist.
TROOMDOWNLOAD::~TROOMDOWNLOAD() { StopAndWait(); }

void TROOMDOWNLOAD::Execute()
{
    // As with categories, no completion call follows an empty list.
    if (FROOMLIST.isEmpty())
        return;
    TPanelHttpClient client(LobbyConstant::PictureUserAgent, m_stop);
    for (const QString &line : std::as_const(FROOMLIST)) {
        if (m_stop)
            return;
        std::optional<TRoomFields> fields = PanelAnswers::RoomLine(line);
        if (!fields)
            continue;
        // The name is filled in before the fetch and stays when the fetch fails, so it does not
        // prove that the file exists.
        fields->FOUTIMAGE = PictureCache::CacheFileFor(FLOCALPATH, fields->FROOMIMAGE);
        FetchListPicture(client, fields->FROOMIMAGE, FLOCALPATH, fields->FOUTIMAGE);
        Pause(LoaderLinePauseMs);
        FCurrent = *fields;
        if (!Synchronize([this] { DoUpdateVisual(); }))
            return;
    }
    Synchronize([this] { DoFinishVisual(); });
}

void TROOMDOWNLOAD::DoUpdateVisual()
{
    if (FOnUpdateVisual)
        FOnUpdateVisual(this, FCurrent);
}

void TROOMDOWNLOAD::DoFinishVisual()
{
    if (FOnFinishVisual)
        FOnFinishVisual(this);
}

// ---- favourites

TFAVDOWNLOAD::TFAVDOWNLOAD(const QStringList &ACountryLIST, const QString &ALOCALPATH, TFAVROOMEVENT AOnUpdateVisual,
                           QObject *parent)
    : TPanelThread(parent), FOnUpdateVisual(std::move(AOnUpdateVisual)), FROOMFAVLIST(ACountryLIST),
      FLOCALPATH(ALOCALPATH), FFavouriteRoomUrl(LobbyConstant::FavouriteRoomUrl),
      FUserAgent(LobbyConstant::PanelUserAgent)
{
    // The address and user agent were copied above, on the constructing thread, because the worker
    // must not read the LobbyConstant globals.
    start();
}

TFAVDOWNLOAD::~TFAVDOWNLOAD() { StopAndWait(); }

void TFAVDOWNLOAD::Execute()
{
    if (FROOMFAVLIST.isEmpty())
        return;
    TPanelHttpClient client(FUserAgent, m_stop);
    for (const QString &account : std::as_const(FROOMFAVLIST)) {
        if (m_stop)
            return;
        const TPanelHttpClient::Answer answer =
            client.Get(PanelAnswers::WithValue(FFavouriteRoomUrl, account), MaxTextAnswerBytes);
        // A failed request is parsed as an empty text, so it takes the same path as an unusable
        // answer.
        std::optional<TRoomFields> fields =
            PanelAnswers::FavouriteAnswer(answer.ok ? TPanelHttpClient::BodyText(answer) : QString());
        if (fields) {
            fields->FOUTIMAGE = PictureCache::CacheFileFor(FLOCALPATH, fields->FROOMIMAGE);
            bool listed = PictureCache::IsCached(fields->FOUTIMAGE);
            // Only NotAPicture drops the favourite. Any other result lists it, so a row can appear
            // although its picture file is missing.
            if (!listed)
                listed = PictureCache::Fetch(client, fields->FROOMIMAGE, FLOCALPATH, fields->FOUTIMAGE)
                         != PictureCache::FetchResult::NotAPicture;
            if (listed) {
                FCurrent = *fields;
                if (!Synchronize([this] { DoUpdateVisual(); }))
                    return;
            }
        }
        // Outside the condition, so accounts that give no row are spaced out too and the panel is
        // not asked for them back to back.
        Pause(LoaderLinePauseMs);
    }
}

void TFAVDOWNLOAD::DoUpdateVisual()
{
    if (FOnUpdateVisual)
        FOnUpdateVisual(this, FCurrent);
}
