/*
 * Shows the smiley pickers over the room window and carries a chosen code into the chat in front.
 * A button press makes the picker of the room's set on first use, places it above the button and
 * shows it. Its signal later reaches setSmiley, or the handler given instead; setSmiley writes the
 * code and hides the pickers. The pickers are held in the shared variables S1Frm, S2Frm and S3Frm,
 * which turn null when a picker is freed, so they are tested before use.
 */
#include "room/window/smileys/RoomSmileys.h"

#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/ui/MessageBoxText.h"
#include "room/window/smileys/SmileyExtraction.h"
#include "room/window/smileys/SmileyPickers.h"
#include "shared/ExeFolder.h"

#include <QMetaObject>
#include <QWidget>

namespace {
bool IsPrivateWindow(const QWidget *widget) { return widget->property(PrivateWindowUserIdProperty).isValid(); }
} // namespace

RoomSmileys::RoomSmileys(QWidget *roomWindow, const QString &dataFolder)
    : QObject(roomWindow), m_room(roomWindow), m_dataFolder(dataFolder.isEmpty() ? GetDataFolder() : dataFolder),
      m_extraction(std::make_unique<SmileyExtraction>())
{
    setObjectName(QStringLiteral("RoomSmileys"));
}

// Defined here because the unique_ptr needs the complete SmileyExtraction type to free it. The
// threads are ended before any member goes.
RoomSmileys::~RoomSmileys() { stopExtraction(); }

QWidget *RoomSmileys::roomChild(const char *name) const
{
    // The room's own control, not the one of the same name inside a
    // private window embedded in the room window.
    const auto found = m_room->findChildren<QWidget *>(QString::fromLatin1(name));
    for (QWidget *widget : found) {
        bool inPrivate = false;
        // The walk starts at the parent and ends below the room window, so the property on the
        // widget itself or on the room window does not count.
        for (QWidget *up = widget->parentWidget(); up && up != m_room; up = up->parentWidget())
            inPrivate = inPrivate || IsPrivateWindow(up);
        if (!inPrivate)
            return widget;
    }
    return nullptr;
}

// The setters' pointers are QPointers: a control destroyed since it was given reads as null and
// the search by name takes over.
QWidget *RoomSmileys::roomMessageBox() const { return m_messageBox ? m_messageBox.data() : roomChild("EdMessage"); }
QWidget *RoomSmileys::smilebtn() const { return m_smilebtn ? m_smilebtn.data() : roomChild("Smilebtn"); }
QWidget *RoomSmileys::chatBarMenu() const { return m_chatBarMenu ? m_chatBarMenu.data() : roomChild("ChatBarMenu"); }

QWidget *RoomSmileys::findPrivateWindow(const QString &userId) const
{
    // The room window looks its private windows up (TPrivateWindows).
    return m_findPrivate ? m_findPrivate(userId) : nullptr;
}

QRect RoomSmileys::rectInRoom(const QWidget *widget) const
{
    if (widget == m_room)
        return m_room->rect();
    // mapTo works only towards an ancestor, so a button in another top-level window is converted
    // through screen coordinates.
    const QPoint topLeft = m_room->isAncestorOf(widget) ? widget->mapTo(m_room, QPoint(0, 0))
                                                        : m_room->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    return QRect(topLeft, widget->size());
}

QPoint RoomSmileys::pickerPlace(const SmileyPicker *picker, const QRect &buttonRect) const
{
    int lift = 4;
    if (picker->setWord() == QLatin1String("S1")) {
        const QWidget *bar = chatBarMenu();
        lift = bar ? bar->height() : 0;
    }
    // With a button at (300, 500) and a container 200 high, S2 gives (265, 296); S1 with a bar 30
    // high gives (265, 270).
    return QPoint(buttonRect.left() - 35, buttonRect.top() - picker->SmContainer()->height() - lift);
}

void RoomSmileys::place(SmileyPicker *picker, const QRect &buttonRect)
{
    QPoint at = pickerPlace(picker, buttonRect);
    // The picker lives inside the room window: keep it there whole.
    at.setX(qMax(0, qMin(at.x(), m_room->width() - picker->width())));
    // The lower bound is applied last, so a picker larger than the room sits at 0 and keeps its
    // top left corner in view. In a room 600 high, a picker 250 high asked for at 400 goes to 350.
    at.setY(qMax(0, qMin(at.y(), m_room->height() - picker->height())));
    picker->move(at);
}

SmileyPicker *RoomSmileys::pickerFor(const QString &setWord, bool create)
{
    // Takes the shared variable by reference, so a new picker is stored there. The click is
    // connected only at creation, otherwise each show would add another report of the same click.
    // The handler is looked up at click time, so one set later still applies. Gives null when the
    // picker does not exist and create is false.
    auto make = [this, create](auto &form, auto factory) -> SmileyPicker * {
        if (!form && create) {
            form = factory();
            form->hide();
            connect(form.data(), &SmileyPicker::smileyChosen, this, [this](const QString &code) {
                if (m_onChosen)
                    m_onChosen(code);
                else
                    setSmiley(code);
            });
        }
        return form;
    };
    if (setWord == QLatin1String("S1"))
        return make(S1Frm, [this] { return new TS1Frm(m_room); });
    if (setWord == QLatin1String("S2"))
        return make(S2Frm, [this] { return new TS2Frm(m_room, m_dataFolder); });
    if (setWord == QLatin1String("S3"))
        return make(S3Frm, [this] { return new TS3Frm(m_room, m_dataFolder); });
    return nullptr;
}

void RoomSmileys::showsmileysfrm(QWidget *button)
{
    if (!button)
        return;
    const QRect buttonRect = rectInRoom(button);
    SmileyPicker *picker = pickerFor(Constant::RoomSmileySet, true);
    if (!picker)
        return;
    // Files written since the last show fill the boxes that were empty.
    picker->reloadMissing();
    // Placed and coloured while still hidden on first use, so it does not flash up elsewhere;
    // raised last to lie above its sibling widgets.
    place(picker, buttonRect);
    picker->applyFrameColor(ToQColor(HexToColor(Constant::RoomFrameColor)));
    picker->show();
    picker->raise();
}

void RoomSmileys::SmilebtnClick() { showsmileysfrm(smilebtn()); }

void RoomSmileys::setSmiley(const QString &sSmiley)
{
    SmileySet(sSmiley);
    HideForms();
}

void RoomSmileys::SmileySet(const QString &Smiley)
{
    // Any value but 1 means the room's own chat is in front.
    if (Constant::PrivateTabActive != 1) {
        AppendToMessageBox(roomMessageBox(), Smiley);
        return;
    }
    QWidget *window = findPrivateWindow(Constant::ActivePrivateUserId);
    if (!window)
        return; // that conversation is gone: the code is dropped
    // The method is looked up by its exact signature first, since the window is known here only as
    // a QWidget. The direct call finishes before setSmiley hides the pickers.
    if (window->metaObject()->indexOfMethod("SmileySet(QString)") >= 0)
        QMetaObject::invokeMethod(window, "SmileySet", Qt::DirectConnection, Q_ARG(QString, Smiley));
    else
        AppendToMessageBox(window->findChild<QWidget *>(QStringLiteral("EdMessage")), Smiley);
}

void RoomSmileys::HideForms()
{
    // The three variables have different types, so each is cast to the common base to form one
    // list; a picker not yet made is null there.
    for (SmileyPicker *picker :
         {static_cast<SmileyPicker *>(S1Frm), static_cast<SmileyPicker *>(S2Frm), static_cast<SmileyPicker *>(S3Frm)})
        if (picker)
            picker->hide();
}

void RoomSmileys::ArrangeFloatingPanels()
{
    const QWidget *button = smilebtn();
    if (!button)
        return;
    const QRect buttonRect = rectInRoom(button);
    // Hidden pickers are moved too. Needed after the room's size or layout changes, as a picker
    // does not follow the button by itself.
    for (SmileyPicker *picker :
         {static_cast<SmileyPicker *>(S1Frm), static_cast<SmileyPicker *>(S2Frm), static_cast<SmileyPicker *>(S3Frm)})
        if (picker)
            place(picker, buttonRect);
}

void RoomSmileys::closePickers()
{
    // The deletion is immediate, so this must not run from within a picker's own signal. The
    // variables clear themselves and the next show makes a new picker.
    for (SmileyPicker *picker :
         {static_cast<SmileyPicker *>(S1Frm), static_cast<SmileyPicker *>(S2Frm), static_cast<SmileyPicker *>(S3Frm)})
        if (picker)
            delete picker; // as a close that frees it
}

void RoomSmileys::startExtraction(int pauseMs) { m_extraction->start(m_dataFolder, pauseMs); }

void RoomSmileys::stopExtraction()
{
    if (m_extraction)
        m_extraction->stopAndWait();
}
