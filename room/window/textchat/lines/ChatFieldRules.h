#pragma once
// How the fields of a server line enter a chat fragment. Every field is
// outside input: names and texts are escaped, and the fields that land
// inside attributes of the program's own markup (colour, icon number,
// picture address) are used only in their one expected form.
#include <QString>

class QTime;

// Server text for a fragment: "<", ">" and '"' written as entities, "&" left
// as it is (so the "&lt;" and "&gt;" a sending client writes show as "<" and
// ">"). Safe in element content and inside a double-quoted attribute.
QString EscapeChatField(const QString &text);

// A sender's colour for a style attribute: "#" + the six hex digits when the
// field is exactly six hex digits, otherwise black ("#000000").
QString ChatColorOf(const QString &field);

// An icon number "0".."44" in plain decimal; -1 for anything else.
int ChatIconOf(const QString &field);

// A picture address: the text when it is an http or https address with a
// host (strictly parsed), already escaped for an attribute; "" otherwise.
QString ChatPictureUrlOf(const QString &address);

// The time stamp of a chat line: the two-digit hour of the 12-hour clock,
// ":", two-digit minutes, " - ", then "am" or "pm" ("09:41 - pm").
QString ChatTimeText(const QTime &time);

// The file:// address of a file in a folder (the data folder's Uicons/ for
// the chat pictures), with everything that could end an attribute
// percent-encoded.
QString ChatFileUrl(const QString &folder, const QString &file);
