#include "room/window/moderation/lines/ModerationRights.h"

#include "room/core/RightSlots.h"

namespace {

bool Registered(const QString &regType) { return regType == u"PROTECT" || regType == u"GOLD" || regType == u"PRIME"; }

// The submenus of the two "Admin" menus and the help menu.
const QHash<QString, QString> &Parents()
{
    static const QHash<QString, QString> parents = [] {
        QHash<QString, QString> p;
        const struct {
            const char *parent;
            QStringList children;
        } menus[] = {
            {"A3", {"M9", "M3", "B2", "K1", "R1", "S2", "C1", "G1", "B3", "M8", "P3", "M4"}},
            {"M9", {"N6", "u1", "F1"}},
            {"M3", {"M6", "M11", "M5", "M7", "M10", "UnMuteALL1"}},
            {"B2", {"E2", "B4", "C2", "B5"}},
            {"R1", {"R2", "R3", "R4", "L3", "M2"}},
            {"M8", {"I2", "J1"}},
            {"A1", {"t1", "J2"}},
            {"helpbtn", {"R5"}},
        };
        for (const auto &menu : menus)
            for (const QString &child : menu.children)
                p.insert(child, QString::fromLatin1(menu.parent));
        return p;
    }();
    return parents;
}

int IconOf(const QString &text)
{
    // A whole number 0..44 in plain decimal.
    if (text.isEmpty() || text.size() > 2 || (text.size() == 2 && text.at(0) == u'0'))
        return -1;
    int number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= 44 ? number : -1;
}

} // namespace

const QStringList &ModerationItems()
{
    static const QStringList items = {"A3",  "A1", "M2", "F1", "M6", "M11",        "M5", "t1", "B2", "E2",
                                      "B4",  "B5", "C2", "M3", "K1", "S2",         "C1", "G1", "M4", "M7",
                                      "M10", "R5", "M8", "I2", "J1", "J2",         "P3", "M9", "N6", "u1",
                                      "R1",  "R2", "R3", "R4", "L3", "UnMuteALL1", "B3"};
    return items;
}

const QStringList &ModerationButtons()
{
    static const QStringList buttons = {"KickButton",   "BanButton",  "UserinfoButton", "ClearButton",
                                        "BroadcButton", "GateButton", "AdminButton",    "backrmbtn"};
    return buttons;
}

QString ParentOfItem(const QString &item) { return Parents().value(item); }

TRightsView DecideRights(const TRightsInput &input)
{
    TRightsView view;
    // 1 and 5: everything off.
    for (const QString &item : ModerationItems())
        view.ItemVisible.insert(item, false);
    for (const QString &button : ModerationButtons())
        view.ButtonEnabled.insert(button, false);
    // 2, 3, 4.
    view.OwnIcon = IconOf(input.Icon);
    const bool registered = Registered(input.RegType);
    view.UploadVisible = registered;
    view.Slots = SplitRightSlots(input.Rights);
    auto holds = [&view](const char16_t *word) {
        const int slot = RightSlotOf(word);
        return slot >= 0 && view.Slots[std::size_t(slot)] == QStringView(word);
    };
    auto show = [&view](std::initializer_list<const char *> items) {
        for (const char *item : items)
            view.ItemVisible.insert(QString::fromLatin1(item), true);
    };
    auto enable = [&view](const char *button) { view.ButtonEnabled.insert(QString::fromLatin1(button), true); };

    // 6: by level and registration.
    const int level = input.Level;
    if (level >= 2) {
        enable("UserinfoButton");
        enable("GateButton");
        show({"A3", "A1", "S2", "G1"});
    }
    if (level >= 1) {
        show({"R5"});
        view.HelpButtonVisible = true;
        view.C4Enabled = true;
    }
    if (registered) {
        show({"R5"});
        view.HelpButtonVisible = true;
    }
    if (level >= 5) {
        show({"t1"});
        view.C6Enabled = true;
    }

    // 7: by right, in the table's order.
    if (holds(u"BAN")) {
        enable("BanButton");
        show({"B2", "E2", "B4"});
        if (level >= 5)
            show({"C2"});
        if (level >= 7)
            show({"B5"});
    }
    if (holds(u"UNBAN"))
        enable("AdminButton");
    if (holds(u"MUTE"))
        show({"M3", "M5", "M6", "M11", "M7", "M10", "UnMuteALL1"});
    if (holds(u"KICK")) {
        enable("KickButton");
        show({"K1"});
    }
    if (holds(u"MICOPT"))
        show({"M2", "F1", "M9", "N6", "u1", "R1", "R2", "R3", "R4", "L3"});
    if (holds(u"TEXTADMIN")) {
        enable("ClearButton");
        show({"C1"});
    }
    if (holds(u"BROADCAST")) {
        enable("BroadcButton");
        show({"B3"});
    }
    if (holds(u"LOG")) {
        enable("AdminButton");
        show({"M4"});
    }
    if (holds(u"MEETING"))
        show({"M8", "I2", "J1", "J2"});
    if (holds(u"PRVROOM"))
        show({"P3"});
    for (const char16_t *word : {u"MACCOUNTS", u"MROOM", u"MFILTER", u"ADMREPORTS"})
        if (holds(word))
            enable("AdminButton");

    // Only the meeting room has the way back.
    view.ButtonEnabled.insert(QStringLiteral("backrmbtn"), input.InMeetingRoom);

    // What sits in a hidden menu cannot be reached: hidden as well.
    const QHash<QString, bool> own = view.ItemVisible;
    for (auto it = view.ItemVisible.begin(); it != view.ItemVisible.end(); ++it) {
        for (QString parent = ParentOfItem(it.key()); it.value() && !parent.isEmpty(); parent = ParentOfItem(parent)) {
            if (parent == u"helpbtn")
                it.value() = view.HelpButtonVisible;
            else
                it.value() = own.value(parent);
        }
    }
    return view;
}
