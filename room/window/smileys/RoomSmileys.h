#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class SmileyExtraction;
class SmileyPicker;

// The name of the property that carries a private chat window's partner id.
inline constexpr char PrivateWindowUserIdProperty[] = "userid";

// The room window's smiley piece: the three pickers over the room window,
// the routing of a chosen code into the message box of the chat in front,
// and the extraction of the smiley files. The room window forwards its
// methods of the same names here.
//
// Seams: the room's message box, its smiley button and its message bar
// are given with the setters, or else found by their names ("EdMessage",
// "Smilebtn", "ChatBarMenu") in the room window outside private windows.
// A private window carries its partner's id in its "userid" property and is
// found by the finder the room window gives (none without one); a chosen
// code goes to its invokable SmileySet(QString), or else to its own
// "EdMessage".
class RoomSmileys : public QObject
{
    Q_OBJECT
public:
    // dataFolder: where "Smileys/" lives (the data folder when empty).
    explicit RoomSmileys(QWidget *roomWindow, const QString &dataFolder = QString());
    ~RoomSmileys() override;

    void setRoomMessageBox(QWidget *box) { m_messageBox = box; }
    void setSmilebtn(QWidget *button) { m_smilebtn = button; }
    void setChatBarMenu(QWidget *bar) { m_chatBarMenu = bar; }
    // Replaces the lookup of a private window by partner id.
    void setPrivateWindowFinder(std::function<QWidget *(const QString &userId)> finder)
    {
        m_findPrivate = std::move(finder);
    }

    // Where a picture's click goes; this piece's setSmiley unless given
    // (the room window routes it through its own setSmiley and HideForms).
    void setChoiceHandler(std::function<void(const QString &code)> handler) { m_onChosen = std::move(handler); }

    QWidget *roomMessageBox() const;
    QWidget *smilebtn() const;
    QWidget *chatBarMenu() const;
    QWidget *findPrivateWindow(const QString &userId) const;

    // Shows the picker of the room's set just above the pressed smiley
    // button (the room's own or a private window's); nothing for any
    // other set word.
    void showsmileysfrm(QWidget *button);
    // The room window's smiley button.
    void SmilebtnClick();
    // From every picture of every picker: the code into the chat in front,
    // then all pickers hidden.
    void setSmiley(const QString &sSmiley);
    // The code into the room's box, or into the private window in front.
    void SmileySet(const QString &Smiley);
    // Hides every picker that exists (they are not freed).
    void HideForms();
    // Places every existing picker again above the room's smiley button.
    void ArrangeFloatingPanels();
    // Closes (frees) the three pickers.
    void closePickers();

    // The extraction threads: started by the window's creation, stopped and
    // waited for by its destruction.
    void startExtraction(int pauseMs = 20);
    void stopExtraction();
    SmileyExtraction *extraction() const { return m_extraction.get(); }

    // Where a picker goes for a button at buttonRect (room window
    // coordinates): left 35 to the left of the button; top above it by
    // SmContainer's height and the message bar's (S1) or 4 pixels (S2, S3).
    QPoint pickerPlace(const SmileyPicker *picker, const QRect &buttonRect) const;

private:
    SmileyPicker *pickerFor(const QString &setWord, bool create);
    QRect rectInRoom(const QWidget *widget) const;
    QWidget *roomChild(const char *name) const;
    void place(SmileyPicker *picker, const QRect &buttonRect);

    QWidget *const m_room;
    const QString m_dataFolder;
    QPointer<QWidget> m_messageBox;
    QPointer<QWidget> m_smilebtn;
    QPointer<QWidget> m_chatBarMenu;
    std::function<QWidget *(const QString &)> m_findPrivate;
    std::function<void(const QString &)> m_onChosen;
    std::unique_ptr<SmileyExtraction> m_extraction;
};
