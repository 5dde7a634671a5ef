#pragma once
// The texts of the users list: the join and leave lines of the room chat,
// the bottom labels, the talker label, the profile card's about text. The
// chat lines place the name with "<", ">" and the double quote written as
// entities, so a name that holds markup shows as text.
#include <QString>

// Server text for a chat fragment: "<", ">" and '"' as entities, "&" as it is.
QString ChatFieldText(const QString &text);

// modern: the room's chat style is "Modern". uiconsFolder: the folder of
// the chat line pictures IN.png and OUT.png (with a trailing separator).
QString JoinFragment(const QString &name, bool modern, const QString &uiconsFolder);
QString LeaveFragment(const QString &name, bool modern, const QString &uiconsFolder);

QString RoomCountText(int count);
QString RoomNameText(const QString &roomName);
QString UserNameText(const QString &myName);
QString TalkerText(const QString &name);

// The profile card's about text: "amp;lt;bramp;gt;" and then "<br>" become
// line breaks, letters compared without regard to case.
QString AboutText(const QString &about);
