#pragma once
// The base of every page of the Room Manager (and of the windows that share
// its conventions). A page is a borderless widget that fills the Room
// Manager's content area; the Room Manager creates it when its button is
// pressed and closes it (freed on close) when another page is chosen.
//
// A page:
//  - load(): its FormShow, run each time it is shown: captions in the
//    interface language, then its controls from the session state or its
//    first request to the server;
//  - apply(): the user's "apply"; InputProblem() checks the input first, and
//    a refusal shows the plain message box and sends nothing; then Save();
//  - ApplyLanguage(), and ApplyTheme() with the room's frame and font
//    colours, run by the Room Manager every time the page is opened;
//  - RequiredRight (a static member of each page class): the right that
//    enables its button, empty for none;
//  - sends only through SendLine() (the room window's line sink);
//  - takes the lines of the session's administration topic in
//    AdministrationLine(). The connection is made in the constructor and
//    cut when the page closes, so a line for a closed page reaches nothing;
//  - clears its form variable (a QPointer) in FormClose().
#include <QMetaObject>
#include <QWidget>

class ILineSink;
class TRoomSession;
class TServerLine;
enum class ServerWord : quint8;

// What the administration windows are given: where the server's lines come
// from and where their own lines go. Either may be null (nothing arrives,
// nothing is sent).
struct TAdminLinks {
    TRoomSession *Feed = nullptr;
    ILineSink *Sink = nullptr;
};

class TAdminPage : public QWidget
{
    Q_OBJECT
public:
    TAdminPage(const TAdminLinks &links, const QString &objectName);
    ~TAdminPage() override;

    // FormShow.
    virtual void load() = 0;
    // Checks, then saves; false when the input was refused.
    bool apply();
    virtual void ApplyLanguage() = 0;
    // The page's colours, read from the room's style when it is opened.
    virtual void ApplyTheme(const QColor &frame, const QColor &font);

    const TAdminLinks &Links() const { return m_links; }

protected:
    // The input check before Save(): the message to show, or empty.
    virtual QString InputProblem() { return {}; }
    virtual void Save() {}
    // A line of the administration topic, while the page is open.
    virtual void AdministrationLine(ServerWord word, const TServerLine &line);
    // Clears the page's form variable.
    virtual void FormClose() = 0;

    // One client line to the server; nothing without a sink.
    void SendLine(const QString &line) const;
    // The plain message box over this page.
    void ShowInputProblem(const QString &text);

    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose

private:
    TAdminLinks m_links;
    QMetaObject::Connection m_feed;
};
