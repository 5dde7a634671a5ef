#pragma once
// The account dialog: a new account or a change to one, opened by the
// accounts page (Add, Edit). The classes offered follow the own management
// rights and level; a class's preset decides which right boxes may be used,
// and only boxes that are enabled and checked grant a right. Save checks the
// input (the plain message box, nothing sent), sends "1ADDUSER" or
// "1UPDATEUSER" and closes the dialog; the server reports the change.
//
// Reads Constant: MyRightSlots, MyLevel, UiLanguage.
#include "room/admin/base/AdminPage.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TColorPanel;
class TGlassButton;
class TVistaPanel;

class TAddUsrFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TAddUsrFrm(const TAdminLinks &links = {});
    ~TAddUsrFrm() override;

    // The dialog's colours: the background in the border colour, the bottom
    // panel in the frame colour.
    void PaintRoomColours(const QColor &border, const QColor &frame);

    void ApplyLanguage();
    void LoadPermissionBoxes();
    // Handlers.
    void EdClassChange();
    void cMADMINchkClick();
    void cMSUPERADMINchkClick();
    void cMMASTERchkClick();
    void AddusrbtnClick();
    void CancelAddusrClick();
    void PclosebtnClick();
    void PnlColorClick();

    // One per right: the right word or "0".
    QString EBAN, EUNBAN, EMUTE, EKICK, EMICOPT, ETEXTADMIN, EBROADCAST, ELOG, EMACCOUNTS, EMROOM, EADMREPORTS,
        EMFILTER, EMADMIN, EMSUPERADMIN, EMMASTER, EMMEMBERS, EMEETING, EPRVROOM;
    bool EDitACCount = false;
    QString userid;
    int userlevel = 0;
    QString username, password, access, Block, Blink, Protect, ucolor;

    TVistaPanel *AddUserBg = nullptr;
    QWidget *PnlTop = nullptr;
    QLabel *sounbtna = nullptr;
    QLabel *lblAdduserTitle = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    TVistaPanel *BottomPanel = nullptr;
    TGlassButton *CancelAddusr = nullptr;
    TGlassButton *Addusrbtn = nullptr;
    QWidget *PanelContainer = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *Eduname = nullptr;
    QLineEdit *Edpassw = nullptr;
    QComboBox *EdClass = nullptr;
    TColorPanel *PnlColor = nullptr;
    QCheckBox *machineChk = nullptr;
    QLabel *lblPermiss = nullptr;
    QCheckBox *CBanchk = nullptr, *unbanchk = nullptr, *cmutechk = nullptr, *cKickchk = nullptr,
              *cMICOPTchk = nullptr, *cTEXTADMINchk = nullptr, *cBROADCASTchk = nullptr, *cLOGchk = nullptr,
              *cMEETINGchk = nullptr, *cPRVROOMchk = nullptr, *cMACCOUNTSchk = nullptr, *cMROOMchk = nullptr,
              *cMFILTERchk = nullptr, *cADMREPORTSchk = nullptr, *cMADMINchk = nullptr, *cMSUPERADMINchk = nullptr,
              *cMMASTERchk = nullptr, *cMMEMBERSchk = nullptr;

    // The box and the E-field of a slot (0 to 17) of the rights list.
    QCheckBox *SlotBox(int slot) const { return m_boxes[std::size_t(slot)]; }
    QString &SlotField(int slot);

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose

private:
    void FormShow();
    void ImplyManagement(int slot);

    TAdminLinks m_links;
    std::array<QCheckBox *, 18> m_boxes{};
};

inline QPointer<TAddUsrFrm> AddUsrFrm;
