#include "room/window/chatview/ChatEngine.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Name links ("txt://") lead nowhere: a click on one reaches the view's
// navigation check, which hands it to the program.
class NoPageScheme : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

bool RunningAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

void PrepareChatEngine()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QWebEngineUrlScheme txt("txt");
    txt.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    txt.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(txt);

    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // All chat documents of the process share one renderer.
    flags += " --process-per-site --renderer-process-limit=1";
    // The engine's sandbox refuses to run as root; users are not root.
    if (RunningAsRoot()) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Without the sandbox no zygote is needed to start the renderer.
        flags += " --no-zygote";
    }
    // Lets the views release the memory of old lines at once (page script
    // is off, so nothing else can call it).
    flags += " --js-flags=--expose-gc";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

namespace {
// Every program that links a chat view is prepared before main() runs, so a
// program (or test) that forgets the call still gets the same engine.
const struct PrepareAtStart {
    PrepareAtStart() { PrepareChatEngine(); }
} prepareAtStart;
} // namespace

QWebEngineProfile *ChatEngineProfile()
{
    static QWebEngineProfile *profile = [] {
        // No storage name: off the record, nothing is written to disk.
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        p->installUrlSchemeHandler("txt", new NoPageScheme(p));
        return p;
    }();
    return profile;
}

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
