/*
 * Turns the own rights and level in Constant into what the account windows offer, and prepares the
 * texts they send. Rights are looked up by slot number, so the slot order here, in MyRightSlots
 * and in RightWords must agree.
 */
#include "room/admin/core/AccountRules.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"

namespace {

// A right counts only when its slot holds exactly its own word. The index is not checked, so
// callers pass 0 to 17.
bool Holds(int slot) { return Constant::MyRightSlots[std::size_t(slot)] == Constant::RightWords[std::size_t(slot)]; }

} // namespace

bool MayManageAccount(int accountLevel)
{
    // Own level 5 and up ends here, so the refusal of account levels outside 1 to 4 only applies
    // to lower own levels.
    if (Constant::MyLevel > 4)
        return true;
    switch (accountLevel) {
    case 4: return Holds(SlotMasters);
    case 3: return Holds(SlotSuperAdmins);
    case 2: return Holds(SlotAdmins);
    case 1: return Holds(SlotMembers);
    default: return false;
    }
}

QList<TClassChoice> GivableClasses()
{
    QList<TClassChoice> choices;
    if (Holds(SlotMembers))
        choices.append({Tr(u"Member", u"ممبر"), 1});
    if (Holds(SlotAdmins))
        choices.append({Tr(u"Admin", u"أدمن"), 2});
    if (Holds(SlotSuperAdmins))
        choices.append({Tr(u"SuperAdmin", u"سوبر أدمن"), 3});
    if (Holds(SlotMasters)) {
        choices.append({Tr(u"Master Girl", u"ماستر بنت"), 4});
        choices.append({Tr(u"Master", u"ماستر"), 5});
    }
    // Each further class needs an own level of at least its index: level 7 adds ChatManager (6)
    // and Root (7), but not Support (8).
    const int level = Constant::MyLevel;
    if (level > 5)
        choices.append({Tr(u"ChatManager", u"شات مانجر"), 6});
    if (level > 6)
        choices.append({Tr(u"Root", u"روت"), 7});
    if (level > 7)
        choices.append({Tr(u"Support", u"دعم"), 8});
    if (level > 8)
        choices.append({QStringLiteral("Varnesk"), 9});
    return choices;
}

std::array<bool, 18> PresetEnabledSlots(int classIndex)
{
    std::array<bool, 18> enabled{};
    if (classIndex >= 4) {
        enabled.fill(true);
        return enabled;
    }
    // Class 3 passes both this test and the next, giving 7 + 3 = 10 boxes; class 2 gets 7, and
    // class 1 none.
    if (classIndex >= 2) {
        for (int slot : {SlotBan, SlotUnban, SlotMute, SlotKick, SlotMicOpt, SlotTextAdmin, SlotBroadcast})
            enabled[std::size_t(slot)] = true;
    }
    if (classIndex == 3) {
        for (int slot : {SlotFilter, SlotMeeting, SlotPrivateRoom})
            enabled[std::size_t(slot)] = true;
    }
    return enabled;
}

QList<int> ImpliedSlots(int slot)
{
    switch (slot) {
    case SlotAdmins: return {SlotMembers};
    case SlotSuperAdmins: return {SlotAdmins, SlotMembers};
    case SlotMasters: return {SlotSuperAdmins, SlotAdmins, SlotMembers};
    default: return {};
    }
}

QString RightsListText(const std::array<QString, 18> &slotTexts)
{
    // The last slot gets its comma too, and an empty slot still leaves one, so the text holds 18
    // commas and positions never shift.
    QString text;
    for (const QString &slot : slotTexts)
        text += slot + u',';
    return text;
}

QString CleanAccountText(const QString &text)
{
    QString cleaned = TrimBlanks(text);
    cleaned.removeIf([](QChar c) {
        return c == u'<' || c == u'>' || c == u'\r' || c == u'\n' || c == u'|' || c == u'&';
    });
    return cleaned;
}

QString AccountNameColour(int classIndex, const QString &chosenHex)
{
    if (Constant::MyLevel > 4 && classIndex >= 4)
        return chosenHex;
    return ClassColorHex(ClassNameOfIndex(classIndex));
}
