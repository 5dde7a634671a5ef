#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TVistaPanel;

// "Saved Messages": the borderless editor of the twelve quick messages,
// moved by dragging its title. English captions only.
class TQfrm : public QWidget
{
    Q_OBJECT
public:
    // FormCreate: the fields take the saved messages.
    explicit TQfrm(QWidget *parent = nullptr);

    QLineEdit *edit(int n) const; // Edit1..Edit12
    TVistaPanel *ProfileBottomPanel() const { return m_bottom; }
    QWidget *Prflbg() const { return m_background; }

    // The strip in the look of the room's message bar, the face in the
    // room's frame colour; done at every opening.
    void applyTheme(const TVistaPanel &chatBarMenu, const QColor &frameColor);

    // The fields from SavedMessages: the first lines fill the first fields.
    void LoadSavedMessages();
    // SavedMessages := the twelve field texts, written to Msgs.dat. False
    // (and SavedMessages unchanged) when the file could not be written.
    bool StoreSavedMessages();

    void okbtnClick();
    void CloseProfileClick() { close(); }
    void PclosebtnClick() { close(); }

private:
    QWidget *m_background = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    std::array<QLineEdit *, 12> m_edits{};
    TVistaPanel *m_bottom = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};

// The editor while it is open.
inline QPointer<TQfrm> Qfrm;
