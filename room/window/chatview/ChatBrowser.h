#pragma once
// A chat view: one QWebEngineView holding one chat document. The document is
// written and changed only by the program, through a queue of operations
// that run in order once the document has loaded (so lines appended right
// after the document was written are not lost). The page runs no script of
// its own, fetches pictures only from the data folder and over http(s), and
// never navigates: a click on a link comes out as linkClicked.

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>

#include <functional>

class ChatPage;

class ChatBrowser : public QWebEngineView
{
    Q_OBJECT
public:
    // The room's view identifies itself as "Chatbox", a private view as
    // "Private".
    enum class Kind { Room, Private };

    explicit ChatBrowser(Kind kind, QWidget *parent = nullptr);
    ~ChatBrowser() override;

    Kind kind() const { return m_kind; }
    QByteArray userAgent() const;

    // A chat document has been written (it may still be loading).
    bool hasDocument() const { return m_generation > 0; }
    // The last written document has loaded and takes operations.
    bool isReady() const { return m_ready; }

    // Used by the chat document routines.
    void LoadBlank();
    void WriteDocument(const QString &styleSheet);
    void QueueAppend(const QString &fragment, bool scroll);
    void QueueScroll();
    void QueueClear();
    // The document's body as HTML, after every operation queued before.
    void ReadHtml(std::function<void(const QString &)> done);
    // Runs script in the chat world after every operation queued before;
    // done (when given) gets its result. For the parts that read the
    // document (a clicked link's data) and for tests.
    void RunInDocument(const QString &script, std::function<void(const QVariant &)> done = {});

signals:
    // The document written last has loaded.
    void documentReady();
    // A link was clicked; udata is the "udata" attribute of the element
    // that has the focus (the link), empty when it has none.
    void linkClicked(const QUrl &url, const QString &udata);

private:
    friend class ChatPage;
    struct Op {
        char type; // 'a' append, 's' scroll, 'c' clear, 'x' script
        QString text;
        std::function<void(const QVariant &)> done;
    };
    void onLoadFinished();
    void onLinkClicked(const QUrl &url);
    void scheduleFlush();
    void flush();

    Kind m_kind;
    ChatPage *m_page = nullptr;
    int m_generation = 0;
    bool m_ready = false;
    bool m_inFlight = false;
    QList<Op> m_ops;
    QTimer m_settle;
    QTimer m_release;
};
