/*
 * Ties the users list together: a model holding the records, a delegate painting them and the view
 * the user clicks in. The focus runs one way: a row chosen by mouse, keyboard or SetFocusedUser
 * makes the selection model report a new current index, and CurrentChanged turns that into
 * m_focused. The ignore command and the row menu then work with m_focused. Since that is a bare
 * pointer to a record the model owns, it has to be cleared when the record goes.
 */
#include "room/window/users/UsersList.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/users/UserLines.h"
#include "room/window/users/UserMenu.h"
#include "room/window/users/UserRowDelegate.h"
#include "room/window/users/UsersModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTreeView>

TUsersList::TUsersList(QTreeView &USERLISTVD, TRoomMenus &menus, QObject *parent)
    : QObject(parent), m_view(&USERLISTVD), m_menus(menus)
{
    m_model = new TUsersModel(this);
    m_delegate = new TUserRowDelegate(*m_model, this);

    QTreeView &view = USERLISTVD;
    view.setModel(m_model);
    view.setItemDelegate(m_delegate);
    // Rows are 39 or 55 pixels tall, so the view has to ask for each height.
    view.setUniformRowHeights(false);
    view.setRootIsDecorated(false);
    view.setIndentation(0);
    view.setItemsExpandable(false);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.verticalScrollBar()->setSingleStep(50);
    view.header()->setStretchLastSection(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    view.setFont(font);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    view.setPalette(palette);
    view.setContextMenuPolicy(Qt::CustomContextMenu);

    // setModel creates the selection model, so this connection has to come after it.
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { CurrentChanged(current); });
    // An item view focuses its first row when it takes the keyboard focus
    // with none; the focused user is only ever one the user chose.
    view.setCurrentIndex(QModelIndex());
    // A reset drops the current index without a currentChanged signal, so the pointer is cleared
    // here by hand.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_focused = nullptr;
        m_view->setCurrentIndex(QModelIndex());
    });
    connect(&view, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        if (QMenu *menu = USERLISTVDGetPopupMenu(position))
            menu->popup(m_view->viewport()->mapToGlobal(position));
    });
}

TUsersList::~TUsersList()
{
    // The view may outlive this piece for a moment while the window goes.
    if (m_view && m_view->model() == m_model)
        m_view->setModel(nullptr);
}

// An invalid index has row -1, for which UserAt gives null, so losing the current row clears the
// focus.
void TUsersList::CurrentChanged(const QModelIndex &current) { m_focused = m_model->UserAt(current.row()); }

void TUsersList::SetFocusedUser(TUSERDATACLASS *user)
{
    const QModelIndex index = m_model->IndexOf(user);
    if (index.isValid()) {
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // clear() reports a change only if there was a current row, so the pointer is also reset
        // directly.
        m_view->selectionModel()->clear();
        m_focused = nullptr;
    }
}

TUSERDATACLASS *TUsersList::AddUserRecord(const TServerLine &line, bool newIconSet)
{
    std::unique_ptr<TUSERDATACLASS> user = TUSERDATACLASS::FromUserFields(line, newIconSet);
    // A duplicate's new record is freed on return and the listed one stays untouched.
    if (!user || m_model->FindUserNode(user->Fuserid))
        return nullptr;
    // Someone ignored before (and who left and came back) stays ignored.
    if (IsIgnored(user->Fusername))
        user->FIGNOREUSER = QStringLiteral("YES");
    return m_model->AddUserNode(std::move(user));
}

bool TUsersList::RemoveUserNode(const QString &userId)
{
    TUSERDATACLASS *user = m_model->FindUserNode(userId);
    if (!user)
        return false;
    // Has to be asked before the removal: afterwards the record is deleted and m_focused may
    // already point to a neighbour.
    const bool focused = user == m_focused;
    m_model->RemoveUserNode(userId);
    // The view would move the focus to a neighbour; a removed user's focus
    // is simply gone.
    if (focused)
        SetFocusedUser(nullptr);
    return true;
}

void TUsersList::ClearUsersList()
{
    m_model->Clear();
    m_focused = nullptr;
}

void TUsersList::UpdateRoomLabels(TRoomFrame &frame) const
{
    frame.lblRCount->setText(RoomCountText(m_model->Count()));
    frame.lblRoomName->setText(RoomNameText(Constant::RoomName));
    frame.lblUserName->setText(UserNameText(Constant::MyName));
}

void TUsersList::i1Click()
{
    TUSERDATACLASS *user = m_focused;
    // Without an ignore list nothing changes, not even the flag, so the two stay in step.
    if (!user || !Constant::IgnoreList)
        return;
    QStringList &ignored = *Constant::IgnoreList;
    if (user->FIGNOREUSER == u"YES") {
        ignored.removeAll(user->Fusername);
        user->FIGNOREUSER = QStringLiteral("NO");
    } else {
        if (!ignored.contains(user->Fusername))
            ignored.append(user->Fusername);
        user->FIGNOREUSER = QStringLiteral("YES");
    }
    m_model->Changed(user);
}

QMenu *TUsersList::USERLISTVDGetPopupMenu(const QPoint &position)
{
    const QModelIndex index = m_view->indexAt(position);
    TUSERDATACLASS *user = m_model->UserAt(index.row());
    if (!index.isValid() || !user) {
        ApplyUserMenu(m_menus, TUserMenuChoice());
        return nullptr;
    }
    // A right click focuses the row it is on.
    if (user != m_focused)
        SetFocusedUser(user);
    // An empty probe must not be called; it counts as not recording.
    const bool recording = m_recording && m_recording();
    return ApplyUserMenu(m_menus, ChooseUserMenu(user, TUserMenuContext::FromSession(recording)));
}

void TUsersList::RepaintList()
{
    if (m_view)
        m_view->viewport()->update();
}
