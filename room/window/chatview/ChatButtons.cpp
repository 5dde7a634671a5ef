/*
 * Runs what happens when the chat's pause and save buttons are clicked. Pausing sets the shared
 * ChatPaused and ChatPauseCount, which the scroll routine of the chat document reads on its next
 * call. Saving asks the view for its HTML and does the rest in the callback: propose a name, run
 * the dialog, write the file, report the result.
 */
#include "room/window/chatview/ChatButtons.h"

#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatDocument.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>

namespace {
ChatSaveDialogRunner &Runner()
{
    // Built on first use and empty until a runner is set, in which case RunDialog falls through to
    // exec().
    static ChatSaveDialogRunner runner;
    return runner;
}

QString RunDialog(QFileDialog &dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
} // namespace

void SetChatSaveDialogRunner(ChatSaveDialogRunner runner) { Runner() = std::move(runner); }

void pausbtnClick(QAbstractButton *pausbtn, QWidget *PausePnl, QLabel *PnlCountPaus, ChatBrowser *roomView)
{
    using namespace Constant;
    // A value other than "YES" counts as running, so a click on an unset state pauses.
    if (ChatPaused != u"YES") {
        ChatPauseCount = 0;
        if (PnlCountPaus)
            PnlCountPaus->setText(QStringLiteral("0"));
        ChatPaused = QStringLiteral("YES");
        if (PausePnl) {
            PausePnl->show();
            PausePnl->raise();
        }
        if (pausbtn)
            pausbtn->setChecked(true);
        return;
    }
    ChatPaused = QStringLiteral("NO");
    if (PausePnl)
        PausePnl->hide();
    if (pausbtn)
        pausbtn->setChecked(false);
    // ChatPaused must already be "NO" here: while it is "YES", ScrollChatToEnd raises the counter
    // instead of scrolling.
    ScrollChatToEnd(roomView);
}

QString ChatSaveFileName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c != u'/' && c != u'\\' && c != QChar(0))
            out += c;
    }
    // Runs after the separators are gone, so "../a" first becomes "..a" and then "a".
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.trimmed();
}

bool SaveChatHtml(const QString &file, const QString &html)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("\xEF\xBB\xBF");
    out.write(html.toUtf8());
    out.write("\n");
    // QSaveFile remembers a failed write, so commit() also returns false for that and leaves an
    // existing file as it was.
    return out.commit();
}

void savebtnClick(ChatBrowser *view, const QString &proposedName, QWidget *dialogParent,
                  std::function<void(bool)> finished)
{
    // The HTML can arrive after the parent is destroyed; the QPointer is then null and the dialog
    // opens without a parent.
    QPointer<QWidget> parent(dialogParent);
    GetChatHtml(view, [parent, proposedName, finished = std::move(finished)](const QString &html) {
        QFileDialog savDialg(parent);
        savDialg.setObjectName(QStringLiteral("savDialg"));
        savDialg.setAcceptMode(QFileDialog::AcceptSave);
        savDialg.setFileMode(QFileDialog::AnyFile);
        savDialg.setDefaultSuffix(QStringLiteral("html"));
        savDialg.setNameFilter(QStringLiteral("HTML file (*.html)"));
        const QString name = ChatSaveFileName(proposedName);
        if (!name.isEmpty())
            savDialg.selectFile(name + QStringLiteral(".html"));
        const QString file = RunDialog(savDialg);
        const bool saved = !file.isEmpty() && SaveChatHtml(file, html);
        if (finished)
            finished(saved);
    });
}
