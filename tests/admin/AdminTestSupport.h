#pragma once
// What the administration tests share: the own user with a rights list, the
// plain message boxes recorded instead of shown, account lines as the
// server sends them, and the form variables checked empty between tests.
#include "room/admin/base/PlainMessage.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"

#include <QStringList>
#include <QTest>

inline const QString AllRightsList = QStringLiteral(
    "BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,MACCOUNTS,MROOM,MFILTER,ADMREPORTS,MADMIN,"
    "MSUPERADMIN,MMASTER,MMEMBERS");

// The own rights: the granted words at their slots, "0" elsewhere.
inline QString RightsWith(const QStringList &granted)
{
    QStringList slotTexts;
    for (const QString &word : Constant::RightWords)
        slotTexts.append(granted.contains(word) ? word : QStringLiteral("0"));
    return slotTexts.join(u',') + u',';
}

inline void GiveOwnRights(const QString &rights, int level)
{
    Constant::MyRights = rights;
    StoreMyRightSlots();
    Constant::MyLevel = level;
}

// Plain message boxes go into Texts while it lives.
struct TMessageBoxes {
    TMessageBoxes()
    {
        SetPlainMessageRecorder([this](const QString &text) { Texts.append(text); });
    }
    ~TMessageBoxes() { SetPlainMessageRecorder({}); }
    QStringList Texts;
};

// One "GAUList" line.
inline QString AccountLine(const QString &id, const QString &name, const QString &password, const QString &className,
                           const QString &colour, const QString &rights, const QString &level,
                           const QString &lock = QStringLiteral("NO"))
{
    return QStringList{QStringLiteral("GAUList"), id,   name, password, className, colour, rights, QStringLiteral("NO"),
                       QStringLiteral("NO"),      lock, level}
               .join(u'|')
           + u'|';
}

// Accounts of the four listed classes and one above them.
inline QStringList DemoAccountLines()
{
    return {
        AccountLine("1", "Sami", "member1", "Member", "92499E", RightsWith({}), "1"),
        AccountLine("2", "Hala", "admin1", "Admin", "1B0EBE", RightsWith({"BAN", "UNBAN", "LOG"}), "2", "YES"),
        AccountLine("3", "Lina", "super1", "SuperAdmin", "279002", RightsWith({"BAN", "MFILTER"}), "3"),
        AccountLine("4", "Maya", "masterg1", "MasterG", "F92FDE", RightsWith({"MADMIN", "MROOM"}), "4"),
        AccountLine("5", "Owner", "owner1", "Master", "CA0404", AllRightsList + u',', "4"),
        AccountLine("6", "Samira", "samira1", "Member", "92499E", RightsWith({}), "1"),
        AccountLine("7", "Rami", "manager1", "ChatManager", "CA0404", AllRightsList + u',', "5"),
    };
}

// A column of the current test row, inside an expression.
template <typename T> T Fetched(const char *name) { return *static_cast<T *>(QTest::qData(name, qMetaTypeId<T>())); }
