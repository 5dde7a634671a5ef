#pragma once
// The font panel FontPnl of the room's message bar and its button fontbtn:
// the own text's bold, italic and underline (boldbtn, ItlBtn, strikebtn),
// its size (sizebtn 14, smallbtnsz one smaller down to 10, normalszbtn one
// larger up to 40) and its colour (colorfntbtn, colour dialog crlFnt). Each
// change goes into the session's Font* values at once (size and colour also
// show on the message box); st.dat is written when the panel is closed (savelangeset).
// Only the colour travels with a message; the rest shapes every line this
// client renders.
#include <QObject>

#include <functional>

class QColor;
class QColorDialog;
class TRoomFrame;

class TTextStyleButtons : public QObject
{
    Q_OBJECT
public:
    TTextStyleButtons(TRoomFrame &frame, std::function<void()> savelangeset, QObject *parent = nullptr);

    void boldbtnClick();
    void ItlBtnClick();
    void strikebtnClick();
    void sizebtnClick();
    void smallbtnszClick();
    void normalszbtnClick();
    void colorfntbtnClick();
    void fontbtnClick();

    // The smallest and largest own text size.
    static constexpr int MinFontSize = 10;
    static constexpr int MaxFontSize = 40;

    // Test seam: runs the colour dialog and gives the chosen colour, or an
    // invalid one when cancelled. An empty function restores the real dialog.
    using ColorDialogRunner = std::function<QColor(QColorDialog &crlFnt)>;
    static void SetColorDialogRunner(ColorDialogRunner runner);

private:
    void SetFontSize(int size);

    TRoomFrame &m_frame;
    std::function<void()> m_savelangeset;
};
