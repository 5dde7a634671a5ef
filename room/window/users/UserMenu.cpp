/*
 * Decides what a click on a users list row may offer, then puts that decision on the shared menu.
 * The session values are first gathered into a context; the choice is computed from the record and
 * that context alone, without touching a menu, and is applied in a separate step. Since one menu
 * serves all rows, applying starts by hiding the per-user items.
 */
#include "room/window/users/UserMenu.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/users/UserRecord.h"

#include <QAction>
#include <QMenu>

namespace {
bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }

// A right counts as granted when the own slot holds exactly the word listed for the same slot, so
// both arrays must keep the same order.
bool Granted(int slot) { return Constant::MyRightSlots[size_t(slot)] == Constant::RightWords[size_t(slot)]; }

constexpr int MuteSlot = 2;
constexpr int MicOptSlot = 4;
} // namespace

TUserMenuContext TUserMenuContext::FromSession(bool recording)
{
    // The values are copied, so a later change of rights or level needs a new context.
    TUserMenuContext context;
    context.MyUserId = Constant::MyUserId;
    context.MyLevel = Constant::MyLevel;
    context.MuteGranted = Granted(MuteSlot);
    context.MicOptGranted = Granted(MicOptSlot);
    context.OwnRecording = recording;
    context.OwnDuplexMic = Yes(Constant::DuplexMic);
    return context;
}

const QStringList &PerUserItems()
{
    static const QStringList items = {QStringLiteral("M9"), QStringLiteral("N6"),         QStringLiteral("u1"),
                                      QStringLiteral("F1"), QStringLiteral("UnMuteALL1"), QStringLiteral("R1"),
                                      QStringLiteral("R2"), QStringLiteral("R3"),         QStringLiteral("R4"),
                                      QStringLiteral("L3"), QStringLiteral("M2"),         QStringLiteral("S2")};
    return items;
}

TUserMenuChoice ChooseUserMenu(const TUSERDATACLASS *user, const TUserMenuContext &context)
{
    TUserMenuChoice choice;
    // No record leaves the kind at None, for which no menu opens.
    if (!user)
        return choice;
    // The own row is settled before any right is looked at, so nobody gets moderation items for
    // themselves.
    if (user->Fuserid == context.MyUserId) {
        choice.Kind = TUserMenuKind::Status;
        return choice;
    }
    choice.Kind = TUserMenuKind::User;
    // A single "&" in an action's text marks a shortcut letter and is not shown, so "A&B" is
    // written "A&&B". The replacement works on a copy; the record keeps the real name.
    choice.NameCaption = QString(user->Fusername).replace(u'&', QStringLiteral("&&"));
    // An own level of 3 shows the item for a user of level 2 but not for one of level 3. An own
    // level of 1 never shows it, even for a user of level 0.
    if (user->Fuserclassint < context.MyLevel && context.MyLevel > 1)
        choice.Shown << QStringLiteral("S2");
    if (user->IsRegistered())
        choice.Shown << QStringLiteral("V1");
    // One item stands for all four mutes, so any one of them is enough.
    const bool anyMute = Yes(user->FmuteText) || Yes(user->Fmutevoice) || Yes(user->Fmutepm) || Yes(user->FMutecam);
    if (anyMute && context.MuteGranted)
        choice.Shown << QStringLiteral("UnMuteALL1");
    choice.ViewCamEnabled = Yes(user->FCamstatus);
    choice.IgnoreCaption = Yes(user->FIGNOREUSER) ? Tr(u"Unignore", u"رفع التجاهل") : Tr(u"ignore", u"تجاهل");
    if (context.MicOptGranted) {
        const bool talking = user->IsTalking();
        if (talking)
            choice.Shown << QStringLiteral("M9") << QStringLiteral("N6") << QStringLiteral("u1")
                         << QStringLiteral("F1");
        // 503 means no raised hand, so a place of 2 qualifies. Talkers are left out, so the talker
        // items and the queue items never show together.
        if (user->Fuserhand < 503 && !talking) {
            choice.Shown << QStringLiteral("R1") << QStringLiteral("R2") << QStringLiteral("R3") << QStringLiteral("R4")
                         << QStringLiteral("L3");
            // M2 needs the hand items' conditions too, as it sits inside their branch.
            if (context.OwnRecording && !context.OwnDuplexMic)
                choice.Shown << QStringLiteral("M2");
        }
    }
    return choice;
}

QMenu *ApplyUserMenu(TRoomMenus &menus, const TUserMenuChoice &choice)
{
    // Without this, items shown for the previous user would stay visible. It runs for every kind,
    // even when no menu opens.
    for (const QString &name : PerUserItems())
        if (QAction *item = menus.Item(name))
            item->setVisible(false);
    switch (choice.Kind) {
    case TUserMenuKind::None: return nullptr;
    case TUserMenuKind::Status: return menus.StatusPop;
    case TUserMenuKind::User: break;
    }
    const auto set = [&menus](const char *name, auto apply) {
        // A name the menus do not hold is skipped, so a missing item does no harm to the others.
        if (QAction *item = menus.Item(QString::fromLatin1(name)))
            apply(*item);
    };
    set("Q1", [&](QAction &item) { item.setText(choice.NameCaption); });
    set("V1", [&](QAction &item) { item.setVisible(choice.Shown.contains(u"V1")); });
    set("ViewCam1", [&](QAction &item) { item.setEnabled(choice.ViewCamEnabled); });
    set("i1", [&](QAction &item) { item.setText(choice.IgnoreCaption); });
    // V1 is not among the per-user items, which is why it is set both ways above; these only need
    // showing, as they were hidden at the start.
    for (const QString &name : PerUserItems())
        if (choice.Shown.contains(name))
            if (QAction *item = menus.Item(name))
                item->setVisible(true);
    return menus.UserpopUp;
}
