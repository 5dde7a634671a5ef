#pragma once
// The HTML fragments of the private lines: a message ("msgpr") and a
// picture ("Upmsgprv"), in the "Modern" chat style and in the other one.
// Built from the text chat's pieces, so the fields are made safe the same
// way: names and texts escaped, the colour "#RRGGBB" or black, the icon only
// for "0".."44", pictures only from http(s).
#include "room/window/textchat/lines/ChatFragments.h"

class QTime;

QString PrivateMessageFragment(const TChatSender &sender, const QString &text, const TChatLineLook &look,
                               const QTime &time);

// address is the decoded picture address; "" when it is not http(s).
QString PrivatePictureFragment(const TChatSender &sender, const QString &address, const TChatLineLook &look,
                               const QTime &time);
