#include "room/window/quickmsgs/QuickMessages.h"

#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/ui/MessageBoxText.h"
#include "room/window/quickmsgs/SavedMessagesFile.h"
#include "room/window/theme/VistaPanel.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {
// Menus take "&" as a mnemonic mark; a message shows it as written.
QString MenuCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

QuickMessages::QuickMessages(QWidget *roomWindow, QToolButton *qoutbtn, QMenu *popQuote)
    : QObject(roomWindow), m_room(roomWindow), m_button(qoutbtn), m_menu(popQuote)
{
    setObjectName(QStringLiteral("QuickMessages"));
    if (!m_menu) {
        m_menu = new QMenu(roomWindow);
        m_menu->setObjectName(QStringLiteral("popQuote"));
    }
    // Taken before anything is inserted, so present.value(0) below still means the former first
    // item. In an empty menu it is null, and the insertions append instead. Either way the order
    // becomes Edit, separator, former items.
    const auto present = m_menu->actions();
    for (QAction *action : present)
        if (action->objectName() == QLatin1String("Edit1"))
            m_edit = action;
    if (!m_edit) {
        m_edit = new QAction(m_menu);
        m_edit->setObjectName(QStringLiteral("Edit1"));
        m_menu->insertAction(present.value(0), m_edit);
        m_menu->insertSeparator(present.value(0));
    }
    connect(m_edit, &QAction::triggered, this, &QuickMessages::Edit1Click);

    if (!m_button) {
        m_button = new QToolButton(roomWindow);
        m_button->setObjectName(QStringLiteral("qoutbtn"));
        m_button->setIcon(QIcon(QStringLiteral(":/room/ChatBarMenu/qoutbtn.png")));
        m_button->setIconSize(QSize(24, 24));
        m_button->setAutoRaise(true);
    }
    m_button->setMenu(m_menu);
    // The drop-down needs room for its arrow beside the picture.
    if (m_button->minimumWidth() == m_button->maximumWidth())
        m_button->setFixedWidth(m_button->width() + 14);
    // Splits the button: a click on the picture emits clicked and opens the editor, while the
    // arrow opens the menu.
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QToolButton::clicked, this, &QuickMessages::qoutbtnClick);

    ApplyLanguage();
}

QuickMessages::~QuickMessages() { closeEditor(); }

QList<QAction *> QuickMessages::messageItems() const
{
    // Whatever is neither "Edit" nor a separator counts as a message, including items that an
    // adopted menu already had.
    QList<QAction *> items;
    const auto actions = m_menu->actions();
    for (QAction *action : actions)
        if (action != m_edit && !action->isSeparator())
            items << action;
    return items;
}

QWidget *QuickMessages::roomMessageBox() const
{
    // A box that was set wins. Once it is destroyed the QPointer is null and the search by name
    // takes over.
    if (m_messageBox)
        return m_messageBox;
    const auto found = m_room->findChildren<QWidget *>(QStringLiteral("EdMessage"));
    for (QWidget *widget : found) {
        bool inPrivate = false;
        // Looks at each ancestor below the room window, since the box may sit several levels deep
        // in a private window.
        for (QWidget *up = widget->parentWidget(); up && up != m_room; up = up->parentWidget())
            inPrivate = inPrivate || up->property("userid").isValid();
        if (!inPrivate)
            return widget;
    }
    return nullptr;
}

void QuickMessages::LoadSavedMessagesFile()
{
    if (!Constant::SavedMessages)
        Constant::SavedMessages = std::make_unique<QStringList>();
    *Constant::SavedMessages = ReadSavedMessagesFile(SavedMessagesFilePath());
}

void QuickMessages::loadSavedMsgList()
{
    if (!Constant::SavedMessages)
        return;
    // Compared by the stored text, not the caption, in which "&" is doubled. With "Hi" in the menu
    // and "Hi", "Bye" saved, only "Bye" is added.
    QStringList present;
    for (QAction *item : messageItems())
        present << item->data().toString();
    for (const QString &text : SavedMessageMenuTexts(*Constant::SavedMessages)) {
        if (present.contains(text))
            continue;
        QAction *item = m_menu->addAction(MenuCaption(text));
        item->setData(text);
        connect(item, &QAction::triggered, this, [this, item] { InsertSavedMessage(item); });
        present << text;
    }
}

void QuickMessages::InsertSavedMessage(QAction *item)
{
    if (!item)
        return;
    AppendToMessageBox(m_targetBox ? m_targetBox() : roomMessageBox(), item->data().toString());
}

void QuickMessages::qoutbtnClick()
{
    // The editor deletes itself on closing, which empties Qfrm, so the next click builds a new
    // one. An open editor is reused with whatever has been typed in it.
    if (!Qfrm) {
        Qfrm = new TQfrm; // no owner: a window of its own
        // First shown over the middle of the room window.
        const QRect room = m_room->window()->geometry();
        // A room of 1000 by 700 at (100, 100) has its centre at (599, 449); the editor of 380 by
        // 440 then goes to (409, 229).
        Qfrm->move(room.center() - QPoint(Qfrm->width() / 2, Qfrm->height() / 2));
    }
    const QColor frameColor = ToQColor(HexToColor(Constant::RoomFrameColor));
    if (m_chatBarMenu) {
        Qfrm->applyTheme(*m_chatBarMenu, frameColor);
    } else {
        TVistaPanel bar;
        bar.SetRoomStyle(Constant::RoomChatStyle == QLatin1String("Modern"), frameColor,
                         ToQColor(HexToColor(Constant::RoomBorderColor)));
        Qfrm->applyTheme(bar, frameColor);
    }
    Qfrm->show();
    Qfrm->raise();
    Qfrm->activateWindow();
}

void QuickMessages::ApplyLanguage() { m_edit->setText(Tr(u"Edit", u"تعديل")); }

void QuickMessages::closeEditor()
{
    // The editor has no parent, so it would outlive the room window if it were not deleted here.
    if (Qfrm)
        delete Qfrm.data();
}
