#include "room/window/chatview/ChatBrowser.h"

#include "room/window/chatview/ChatEngine.h"
#include "room/window/chatview/ChatScript.h"
#include "shared/ExeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// Appends sent to the document in one go at most; more wait for the next.
constexpr int MaxOpsPerRun = 400;

// What the chat document may fetch: its own text, pictures from the data
// folder and over http(s). Everything else (frames, style sheets, scripts,
// other files, pings) is refused. Each request carries the view's name.
class ChatRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    // The slash added to the folder keeps the prefix test to whole names: with /app/data/ as the
    // folder, /app/database/x.png does not match.
    ChatRequestFilter(QByteArray userAgent, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_userAgent(std::move(userAgent)),
          m_dataFolder(QDir::cleanPath(GetDataFolder()) + u'/')
    { }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        info.setHttpHeader("User-Agent", m_userAgent);
        info.block(!allowed(info));
    }

private:
    bool allowed(const QWebEngineUrlRequestInfo &info) const
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        // setHtml hands its text to the engine as a data address, so the written documents arrive
        // here with that scheme.
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return scheme == u"data" || url == QUrl(QStringLiteral("about:blank"));
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeImage)
            return false;
        if (scheme == u"http" || scheme == u"https")
            return !url.host().isEmpty();
        if (scheme == u"file") {
            // Cleaning resolves dot segments before the comparison: /app/data/../x.png becomes
            // /app/x.png and fails the prefix test.
            const QString path = QDir::cleanPath(url.toLocalFile());
            return path.startsWith(m_dataFolder);
        }
        return false;
    }

    QByteArray m_userAgent;
    QString m_dataFolder;
};

} // namespace

class ChatPage : public QWebEnginePage
{
public:
    ChatPage(ChatBrowser *view) : QWebEnginePage(ChatEngineProfile(), view), m_view(view) { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Only the program's own loads (the blank page and written documents).
        if (isMainFrame && type == NavigationTypeTyped
            && (url.scheme() == u"data" || url == QUrl(QStringLiteral("about:blank"))))
            return true;
        // The click is passed to the view and the navigation still refused below, so the chat
        // document stays in place.
        if (type == NavigationTypeLinkClicked)
            m_view->onLinkClicked(url);
        return false;
    }

    // Returning null refuses the new window that a link or script asks for.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override { }

private:
    // The view is also the page's parent, so it is there for as long as the page handles events.
    ChatBrowser *m_view;
};

ChatBrowser::ChatBrowser(Kind kind, QWidget *parent) : QWebEngineView(parent), m_kind(kind)
{
    m_page = new ChatPage(this);
    m_page->setUrlRequestInterceptor(new ChatRequestFilter(userAgent(), m_page));
    QWebEngineSettings *s = m_page->settings();
    // This turns off scripts in the page's own world, so script text inside a chat line does not
    // run. The helper and the runJavaScript calls here use ApplicationWorld and are not affected.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    // The documents have the local data folder as their base address. This setting and the next
    // let them load pictures from the web and from files; the request filter then narrows that
    // down.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    s->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    QWebEngineScript helper;
    helper.setName(QStringLiteral("chat"));
    helper.setSourceCode(ChatWorldScript());
    // Must be the same world as in the runJavaScript calls, or they would not find window.__chat.
    // Injecting at document creation has the helper in place before loadFinished asks for it.
    helper.setWorldId(QWebEngineScript::ApplicationWorld);
    helper.setInjectionPoint(QWebEngineScript::DocumentCreation);
    helper.setRunsOnSubFrames(false);
    m_page->scripts().insert(helper);

    setPage(m_page);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] { onLoadFinished(); });

    // After scrolling, far blocks of lines give their elements up and near
    // ones take theirs back.
    m_settle.setSingleShot(true);
    // Each scroll step restarts the timer, so the work is done once, 150 ms after the last
    // movement, and not during scrolling.
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (m_ready)
            RunInDocument(QStringLiteral("window.__chat && __chat.settle()"));
    });
    connect(m_page, &QWebEnginePage::scrollPositionChanged, this, [this] { m_settle.start(); });

    // Once a stream of lines has passed, the memory it took here goes back.
    m_release.setSingleShot(true);
    m_release.setInterval(2000);
    connect(&m_release, &QTimer::timeout, this, [] { ReturnFreedMemory(); });
}

ChatBrowser::~ChatBrowser()
{
    // The page answers its pending scripts as it goes; it goes while this
    // view is whole, and the answers find an old generation and do nothing.
    m_generation = -1;
    delete m_page;
    m_page = nullptr;
}

// Called from the constructor to set up the request filter, so it may rely only on m_kind, which
// is initialised by then.
QByteArray ChatBrowser::userAgent() const
{
    return m_kind == Kind::Room ? QByteArrayLiteral("Chatbox") : QByteArrayLiteral("Private");
}

void ChatBrowser::LoadBlank()
{
    m_generation = 0;
    m_ready = false;
    m_inFlight = false;
    m_ops.clear();
    // An empty document of the same kind as the chat documents, so writing
    // one next stays in the same renderer.
    m_page->setHtml(QString(), QUrl::fromLocalFile(GetDataFolder()));
}

void ChatBrowser::WriteDocument(const QString &styleSheet)
{
    // Raised before anything else, so that answers still on their way from the previous document
    // no longer match.
    ++m_generation;
    m_ready = false;
    m_inFlight = false;
    // What was queued for the document before belongs to it and goes with it;
    // a pending read gets an empty answer.
    const QList<Op> dropped = std::exchange(m_ops, {});
    // m_ops is already empty here, so an operation queued by one of these callbacks joins the new
    // document's queue and does not disturb this loop.
    for (const Op &op : dropped) {
        if (op.done)
            op.done(QVariant());
    }
    // No DOCTYPE: the document renders in the compatibility mode, in which
    // colours written without "#" still apply. Lines go into blocks of their
    // own (class chatLines, see ChatWorldScript).
    const QString html =
        QStringLiteral("<html data-chat-page=\"%1\"><head><meta charset=\"utf-8\"><style>").arg(m_generation)
        + styleSheet + QStringLiteral(".chatLines{display:flow-root}\n")
        + QStringLiteral("</style></head><body style=\"margin-top: 0px; margin-left: 0px;\">"
                         "<div id=\"chatC\"></div></body></html>");
    m_page->setHtml(html, QUrl::fromLocalFile(GetDataFolder()));
}

void ChatBrowser::onLoadFinished()
{
    // The blank page also ends in loadFinished, and the signal may come again for a document
    // already marked ready; neither needs an answer.
    if (!hasDocument() || m_ready)
        return;
    const int generation = m_generation;
    QPointer<ChatBrowser> self(this);
    m_page->runJavaScript(
        QStringLiteral("window.__chat ? __chat.ready(%1) : false").arg(JsString(QString::number(generation))),
        QWebEngineScript::ApplicationWorld, [self, generation](const QVariant &ready) {
            if (!self || self->m_generation != generation || self->m_ready || !ready.toBool())
                return;
            // Set before the signal, so operations queued by its direct receivers are sent by the
            // flush that follows.
            self->m_ready = true;
            emit self->documentReady();
            self->flush();
        });
}

void ChatBrowser::onLinkClicked(const QUrl &url)
{
    QPointer<ChatBrowser> self(this);
    // A clicked link takes the focus, so its udata attribute is read from the active element, with
    // an empty text when there is none. The call bypasses the queue and linkClicked is emitted
    // only once the answer is back.
    m_page->runJavaScript(QStringLiteral("(function(){var e=document.activeElement;"
                                         "return e && e.getAttribute ? (e.getAttribute('udata') || '') : '';})()"),
                          QWebEngineScript::ApplicationWorld, [self, url](const QVariant &udata) {
                              if (self)
                                  emit self->linkClicked(url, udata.toString());
                          });
}

void ChatBrowser::QueueAppend(const QString &fragment, bool scroll)
{
    m_ops.append({'a', fragment, {}});
    if (scroll)
        m_ops.append({'s', {}, {}});
    scheduleFlush();
}

void ChatBrowser::QueueScroll()
{
    m_ops.append({'s', {}, {}});
    scheduleFlush();
}

void ChatBrowser::QueueClear()
{
    m_ops.append({'c', {}, {}});
    scheduleFlush();
}

// The read takes its place in the queue, so the text includes the lines queued before it. Without
// a document the callback runs at once, before this method returns.
void ChatBrowser::ReadHtml(std::function<void(const QString &)> done)
{
    if (!hasDocument()) {
        done(QString());
        return;
    }
    RunInDocument(QStringLiteral("window.__chat ? __chat.html() : ''"),
                  [done = std::move(done)](const QVariant &html) { done(html.toString()); });
}

void ChatBrowser::RunInDocument(const QString &script, std::function<void(const QVariant &)> done)
{
    m_ops.append({'x', script, std::move(done)});
    scheduleFlush();
}

// Nothing is posted while the document is loading or a call is running, because both end by
// calling flush themselves. Several posts in one turn are harmless: the first flush marks a call
// as in flight and the others return early.
void ChatBrowser::scheduleFlush()
{
    // Operations queued in one turn of the event loop go together.
    if (m_ready && !m_inFlight)
        QMetaObject::invokeMethod(this, &ChatBrowser::flush, Qt::QueuedConnection);
}

void ChatBrowser::flush()
{
    if (!m_ready || m_inFlight || m_ops.isEmpty())
        return;
    const int generation = m_generation;
    QPointer<ChatBrowser> self(this);
    // Wraps the completion of each call. The in-flight mark is cleared before the caller's
    // callback runs, and flush is called again afterwards, which is how a long queue drains batch
    // by batch.
    auto next = [self, generation](std::function<void(const QVariant &)> done) {
        return [self, generation, done = std::move(done)](const QVariant &result) {
            if (!self || self->m_generation != generation)
                return;
            self->m_inFlight = false;
            if (done)
                done(result);
            self->flush();
        };
    };

    // A script with its own result runs alone, so its answer cannot be mixed up with that of a
    // batch.
    if (m_ops.first().type == 'x') {
        Op op = m_ops.takeFirst();
        m_inFlight = true;
        m_page->runJavaScript(op.text, QWebEngineScript::ApplicationWorld, next(std::move(op.done)));
        return;
    }
    QJsonArray ops;
    int appends = 0;
    // A batch ends at a script, at the end of the queue or after 400 appends; scrolls and clears
    // do not count. With 1000 appends, each followed by a scroll, the runs carry 400, 400 and 200
    // appends, and the scroll after the 400th opens the second run.
    while (!m_ops.isEmpty() && m_ops.first().type != 'x' && appends < MaxOpsPerRun) {
        const Op op = m_ops.takeFirst();
        if (op.type == 'a') {
            ops.append(QJsonArray{QStringLiteral("a"), op.text});
            ++appends;
        } else {
            ops.append(QJsonArray{QString(QChar::fromLatin1(op.type))});
        }
    }
    // One string literal parsed as JSON: cheaper to compile than a literal array.
    const QString json = QString::fromUtf8(QJsonDocument(ops).toJson(QJsonDocument::Compact));
    m_inFlight = true;
    // Each batch with appends restarts the two-second wait, so memory is given back only after the
    // stream has paused.
    if (appends > 0)
        m_release.start();
    m_page->runJavaScript(QStringLiteral("__chat.run(JSON.parse(%1))").arg(JsString(json)),
                          QWebEngineScript::ApplicationWorld, next({}));
}
