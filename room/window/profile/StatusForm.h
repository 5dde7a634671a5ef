#pragma once
// The "General" page of the "User Profile" window: the own icon (the room's
// icon set, wrapping at both ends), the six statuses and the private-chat
// block. Every choice is written into the session at once; OK sends them.
//
// Reads Constant: IconStyle. Writes MyIcon, MyStatus, BlockPrivate.
#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class TGlassButton;

class TstatusForm : public QWidget
{
    Q_OBJECT
public:
    explicit TstatusForm(QWidget *parent = nullptr);
    ~TstatusForm() override;

    void FormShow();
    void PrevbtnClick();
    void NextBtnClick();
    void blckPrivateClick();
    void StatusClick(int status); // btnavClick .. btnsleepClick

    // The status whose button shows the chosen picture; -1 for none.
    int MarkedStatus() const;

    QWidget *pnlUsericon = nullptr;
    TGlassButton *Prevbtn = nullptr;
    TGlassButton *ProfileimageBtn = nullptr;
    TGlassButton *NextBtn = nullptr;
    QCheckBox *blckPrivate = nullptr;
    TGlassButton *btnav = nullptr, *btnaway = nullptr, *btnbusy = nullptr, *btnPhone = nullptr, *btnEating = nullptr,
                 *btnsleep = nullptr;

private:
    void ShowIcon();
    void MarkStatus(int status);
    QList<TGlassButton *> m_statusButtons;
    int m_marked = -1;
};

inline QPointer<TstatusForm> statusForm;
