#pragma once
// The HTML fragments of the room's chat lines: a message ("msg"), a picture
// ("Upmsg") and a system line, each in the "Modern" chat style and in the
// other one. Fragments are plain concatenations of the program's markup and
// the sender's fields as ChatFieldRules makes them: names and texts escaped,
// the colour "#RRGGBB" or black, the icon only for "0".."44" (else the icon
// picture is left out), pictures only from http(s). The pictures of the
// program (icons, badges, the alert sign, smileys) are file:// addresses in
// the data folder.
//
// The private chats build their lines from the same pieces (ChatIconAddress,
// ChatBadge, ShownChatText, ChatTimeText, the look).
#include <QString>

class QTime;

// How this client renders every line, whoever sent it: the room's chat
// style and icon set, and the own text style (only the colour travels with
// a message).
struct TChatLineLook {
    bool Modern = true;   // RoomChatStyle "Modern"
    bool NewIcons = true; // IconStyle "NEW": U<n>.png, else M<n>.png
    QString FontSize = QStringLiteral("14");
    QString FontBold;      // "bold" or ""
    QString FontItalic;    // "italic" or ""
    QString FontUnderline; // "underline" or ""
    QString UiconsFolder;  // local path of Uicons/, with a trailing "/"

    // From RoomChatStyle, IconStyle, the Font* values and the data folder.
    // Values read from st.dat are used only in their expected form (a size
    // that is no positive number is 14; a style word other than its own is
    // empty).
    static TChatLineLook FromSession();
};

// The sender's fields as the server line gives them.
struct TChatSender {
    QString Name;
    QString ClassName;
    QString Icon;
    QString Colour;
    QString RegType;
};

// The icon picture's address, "" when the icon field is not "0".."44".
QString ChatIconAddress(const QString &iconField, const TChatLineLook &look);

// The badge of a registration type: two blanks and the picture of "GOLD"
// (P.png), "PROTECT" (R.png) or "PRIME" (PR.png); "" for any other type.
QString ChatBadge(const QString &regType, const TChatLineLook &look);

// The class family of a line: Q0..Q6 for "Modern", e0..e6 otherwise.
QString ChatLineClass(const TChatSender &sender, const TChatLineLook &look);

// The own text style of a message's text, in the given colour.
QString ChatTextStyle(const TChatLineLook &look, const QString &colour);

// The name's paragraph of the other chat style, up to its badge.
QString ChatNameParagraph(const QString &name, const TChatLineLook &look, const QString &colour);

// A message text as shown: escaped, then the room set's smiley codes made
// pictures.
QString ShownChatText(const QString &text);

// The reader is mentioned: the shown text holds the own name followed by
// "," (exact letters). An empty own name is never mentioned.
bool IsMention(const QString &shownText, const QString &myName);

// "msg": the line of a room message.
QString RoomMessageFragment(const TChatSender &sender, const QString &text, const TChatLineLook &look,
                            const QTime &time);

// "Upmsg": the line of a room picture; address is the decoded picture
// address. "" when the address is not an http(s) address (nothing shows).
QString RoomPictureFragment(const TChatSender &sender, const QString &address, const TChatLineLook &look,
                            const QTime &time);

// A notice line: first and last are names (escaped, either may be empty);
// text is the program's own notice and is placed as it is.
QString SystemLineFragment(const QString &first, const QString &text, const QString &last, const TChatLineLook &look);
