/*
 * Carries a page from construction to close. The constructor subscribes to the session's lines,
 * each non-spontaneous show runs load(), apply() runs the subclass's check and save, and an
 * accepted close cuts the subscription before FormClose().
 */
#include "room/admin/base/AdminPage.h"

#include "room/admin/base/AdminWidgets.h"
#include "room/admin/base/PlainMessage.h"
#include "room/session/RoomSession.h"

#include <QCloseEvent>
#include <QShowEvent>

TAdminPage::TAdminPage(const TAdminLinks &links, const QString &objectName) : m_links(links)
{
    setObjectName(objectName);
    // Created without an owner; freed when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    page.setColor(QPalette::WindowText, Qt::black);
    setPalette(page);
    setFont(AdminFont(11));
    if (m_links.Feed)
        m_feed = connect(m_links.Feed, &TRoomSession::administrationLine, this, &TAdminPage::AdministrationLine);
}

// Also covers a page deleted without being closed; cutting a connection that is already gone does
// nothing.
TAdminPage::~TAdminPage() { disconnect(m_feed); }

bool TAdminPage::apply()
{
    const QString problem = InputProblem();
    if (!problem.isEmpty()) {
        ShowInputProblem(problem);
        return false;
    }
    Save();
    return true;
}

void TAdminPage::ApplyTheme(const QColor &, const QColor &) {}

void TAdminPage::AdministrationLine(ServerWord, const TServerLine &) {}

void TAdminPage::SendLine(const QString &line) const
{
    if (m_links.Sink)
        m_links.Sink->SendDataLine(line);
}

void TAdminPage::ShowInputProblem(const QString &text) { ShowPlainMessage(this, text); }

void TAdminPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // must not reload the page over the user's edits.
    if (!event->spontaneous())
        load();
}

void TAdminPage::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A refused close leaves the page open, so it keeps its lines.
    if (!event->isAccepted())
        return;
    // From here on no line reaches the page, although it is freed later.
    disconnect(m_feed);
    FormClose();
}
