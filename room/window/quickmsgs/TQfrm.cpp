/*
 * Builds a fixed-size window of twelve line edits and moves their texts to and from
 * Constant::SavedMessages. The constructor lays everything out by hand and then loads the fields;
 * Save writes the file first and updates the shared list only if that worked. Closing by whichever
 * button destroys the window, so unsaved text is lost and the next opening starts from the shared
 * list.
 */
#include "room/window/quickmsgs/TQfrm.h"

#include "room/core/Constant.h"
#include "room/window/quickmsgs/SavedMessagesFile.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

TQfrm::TQfrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Qfrm"));
    // Requires the window to be created with new, since close() leads to its deletion. The global
    // Qfrm becomes null by itself then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Saved Messages"));
    setFixedSize(380, 440);

    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("Prflbg"));
    // Makes the widget paint its palette's Window colour, which is what applyTheme sets.
    m_background->setAutoFillBackground(true);
    m_background->setGeometry(rect());

    m_title = new QLabel(QStringLiteral("Saved Messages"), m_background);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setTextFormat(Qt::PlainText);
    // Ends at x = 10 + 334 = 344, just short of the close button at 348, so dragging the title
    // does not cover the button.
    m_title->setGeometry(10, 4, width() - 46, 26);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    TDragHandle::MovesWindow(m_title);

    m_close = new QToolButton(m_background);
    m_close->setObjectName(QStringLiteral("Pclosebtn"));
    m_close->setIcon(QIcon(QStringLiteral(":/room/Pclosebtn.png")));
    m_close->setIconSize(QSize(22, 24));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setGeometry(width() - 32, 4, 26, 26);
    connect(m_close, &QToolButton::clicked, this, &TQfrm::PclosebtnClick);

    for (int i = 0; i < SavedMessageSlots; ++i) {
        auto *field = new QLineEdit(m_background);
        field->setObjectName(QStringLiteral("Edit") + QString::number(i + 1));
        // Rows are 28 apart: the twelfth starts at 38 + 11 * 28 = 346 and ends at 370, above the
        // bottom strip at 392. More slots would need a taller window and a larger m_edits.
        field->setGeometry(12, 38 + i * 28, width() - 24, 24);
        m_edits[size_t(i)] = field;
    }

    m_bottom = new TVistaPanel(m_background);
    m_bottom->setObjectName(QStringLiteral("ProfileBottomPanel"));
    m_bottom->setGeometry(0, height() - 48, width(), 48);
    m_closeButton = new QPushButton(QStringLiteral("Close"), m_bottom);
    m_closeButton->setObjectName(QStringLiteral("CloseProfile"));
    m_closeButton->setGeometry(width() - 196, 10, 88, 28);
    connect(m_closeButton, &QPushButton::clicked, this, &TQfrm::CloseProfileClick);
    m_saveButton = new QPushButton(QStringLiteral("Save"), m_bottom);
    m_saveButton->setObjectName(QStringLiteral("okbtn"));
    // Spans 280 to 368, leaving 8 after the Close button and the same margin of 12 as the fields.
    m_saveButton->setGeometry(width() - 100, 10, 88, 28);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &TQfrm::okbtnClick);

    // Comes last because it writes to all twelve fields, which must exist by now.
    LoadSavedMessages();
}

// Numbered from 1 like the object names; 0 and 13 give null.
QLineEdit *TQfrm::edit(int n) const { return n >= 1 && n <= SavedMessageSlots ? m_edits[size_t(n - 1)] : nullptr; }

void TQfrm::applyTheme(const TVistaPanel &chatBarMenu, const QColor &frameColor)
{
    m_bottom->CopyLook(chatBarMenu);
    QPalette palette = m_background->palette();
    palette.setColor(QPalette::Window, frameColor);
    m_background->setPalette(palette);
}

void TQfrm::LoadSavedMessages()
{
    const QStringList fields =
        SavedMessageEditorFields(Constant::SavedMessages ? *Constant::SavedMessages : QStringList());
    for (int i = 0; i < SavedMessageSlots; ++i)
        m_edits[size_t(i)]->setText(fields.at(i));
}

bool TQfrm::StoreSavedMessages()
{
    QStringList fields;
    // Blank fields are kept so that later messages stay in their places. Cleaning the text here
    // makes the list in memory match what is written.
    for (QLineEdit *field : m_edits)
        fields << StoredFieldText(field->text());
    // The file goes first, so a failed write leaves the shared list as it was.
    if (!WriteSavedMessagesFile(SavedMessagesFilePath(), fields))
        return false;
    if (!Constant::SavedMessages)
        Constant::SavedMessages = std::make_unique<QStringList>();
    *Constant::SavedMessages = fields;
    return true;
}

void TQfrm::okbtnClick()
{
    if (!StoreSavedMessages()) {
        // The messages stay in the fields, so nothing typed is lost.
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), QStringLiteral("The messages could not be saved."),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    close();
}
