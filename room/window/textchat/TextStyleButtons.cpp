/*
 * Turns clicks on the font panel into the session's own text style, which
 * TChatLineLook::FromSession reads again for each rendered line. Every handler writes its value
 * into Constant first or last but never to disk; the save happens when fontbtnClick closes the
 * panel. Size changes all pass through SetFontSize, which keeps the stored forms and the message
 * box in step.
 */
#include "room/window/textchat/TextStyleButtons.h"

#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"

#include <QColorDialog>
#include <QLineEdit>

namespace {
TTextStyleButtons::ColorDialogRunner &DialogRunner()
{
    static TTextStyleButtons::ColorDialogRunner runner;
    return runner;
}

// A style word toggled between itself and empty; the button shows it held.
void Toggle(QString &value, QLatin1String word, QAbstractButton *button)
{
    // Anything but the exact word counts as off: "bold" becomes empty, while empty or an unknown
    // value becomes "bold". The button is then set from the value, whatever state the click itself
    // left it in.
    value = value == word ? QString() : QString(word);
    button->setChecked(!value.isEmpty());
}
} // namespace

void TTextStyleButtons::SetColorDialogRunner(ColorDialogRunner runner) { DialogRunner() = std::move(runner); }

TTextStyleButtons::TTextStyleButtons(TRoomFrame &frame, std::function<void()> savelangeset, QObject *parent)
    : QObject(parent), m_frame(frame), m_savelangeset(std::move(savelangeset))
{
    connect(frame.boldbtn, &QAbstractButton::clicked, this, &TTextStyleButtons::boldbtnClick);
    connect(frame.ItlBtn, &QAbstractButton::clicked, this, &TTextStyleButtons::ItlBtnClick);
    connect(frame.strikebtn, &QAbstractButton::clicked, this, &TTextStyleButtons::strikebtnClick);
    connect(frame.sizebtn, &QAbstractButton::clicked, this, &TTextStyleButtons::sizebtnClick);
    connect(frame.smallbtnsz, &QAbstractButton::clicked, this, &TTextStyleButtons::smallbtnszClick);
    connect(frame.normalszbtn, &QAbstractButton::clicked, this, &TTextStyleButtons::normalszbtnClick);
    connect(frame.colorfntbtn, &QAbstractButton::clicked, this, &TTextStyleButtons::colorfntbtnClick);
    connect(frame.fontbtn, &QAbstractButton::clicked, this, &TTextStyleButtons::fontbtnClick);
}

void TTextStyleButtons::SetFontSize(int size)
{
    // The number serves the limit checks of the size buttons and the text goes into the fragments'
    // style, so the two must change together.
    Constant::FontSizeValue = size;
    Constant::FontSize = QString::number(size);
    QFont font = m_frame.EdMessage->font();
    // Pixels match the "px" written into the chat lines, so the box shows the size the text will
    // have there.
    font.setPixelSize(size);
    m_frame.EdMessage->setFont(font);
}

void TTextStyleButtons::boldbtnClick() { Toggle(Constant::FontBold, QLatin1String("bold"), m_frame.boldbtn); }

void TTextStyleButtons::ItlBtnClick() { Toggle(Constant::FontItalic, QLatin1String("italic"), m_frame.ItlBtn); }

void TTextStyleButtons::strikebtnClick()
{
    // The third button underlines.
    Toggle(Constant::FontUnderline, QLatin1String("underline"), m_frame.strikebtn);
}

void TTextStyleButtons::sizebtnClick() { SetFontSize(14); }

void TTextStyleButtons::smallbtnszClick()
{
    // The limit is tested before the step: 11 goes to 10, and at 10 the click does nothing.
    if (Constant::FontSizeValue > MinFontSize)
        SetFontSize(Constant::FontSizeValue - 1);
}

void TTextStyleButtons::normalszbtnClick()
{
    if (Constant::FontSizeValue < MaxFontSize)
        SetFontSize(Constant::FontSizeValue + 1);
}

void TTextStyleButtons::colorfntbtnClick()
{
    QColorDialog crlFnt(m_frame.EdMessage->window());
    crlFnt.setObjectName(QStringLiteral("crlFnt"));
    // Only the length is checked here; with any other length the dialog keeps its own starting
    // colour.
    if (Constant::FontColor.size() == 6)
        crlFnt.setCurrentColor(StyleColor(Constant::FontColor));
    QColor chosen;
    if (DialogRunner())
        chosen = DialogRunner()(crlFnt);
    else if (crlFnt.exec() == QDialog::Accepted)
        chosen = crlFnt.selectedColor();
    // A cancelled dialog leaves the colour invalid, and neither the box nor the stored value
    // changes.
    if (!chosen.isValid())
        return;
    QPalette palette = m_frame.EdMessage->palette();
    palette.setColor(QPalette::Text, chosen);
    m_frame.EdMessage->setPalette(palette);
    Constant::FontColor = ColorToHex(chosen);
}

void TTextStyleButtons::fontbtnClick()
{
    TVistaPanel *panel = m_frame.FontPnl;
    if (panel->isVisible()) {
        panel->hide();
        m_savelangeset();
        return;
    }
    panel->show();
    // Raised so that overlapping sibling widgets do not cover the panel.
    panel->raise();
}
