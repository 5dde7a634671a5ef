#pragma once
// The Room Settings page of the Room Manager: the room's style and settings
// on six tabs. "Apply Settings" writes the values of the tab being shown
// into the session state and sends them as that tab's one line; the page
// then reloads every tab from the session state. The server announces the
// change to the room with the matching notice, which the room window shows.
//
// Reads Constant: the room style and settings, the five talk times,
// MyLevel, UiLanguage. Writes Constant: the style and settings values of
// the applied tab.
#include "room/admin/base/AdminPage.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TColorPanel;
class TGlassButton;
class TRoomTabBar;
class TVistaPanel;

class TMngRoom : public TAdminPage
{
    Q_OBJECT
public:
    static constexpr const char16_t *RequiredRight = u"MROOM";

    explicit TMngRoom(const TAdminLinks &links = {});

    void load() override; // FormShow
    void ApplyLanguage() override;
    void ApplyTheme(const QColor &frame, const QColor &font) override;
    void LoadRoomSettings();

    // Handlers.
    void RoomManageDesignTabTabSelected(int tab);
    void PnlBorderclrClick();
    void PnlBgcolorClick();
    void PnlbgTextColorClick();
    void PnlFrameColorClick();
    void PnlfontcolorClick();
    void SmileyListChange();
    void ApplybtnClick();

    // The key of the tab being shown: "Design", "Voice", "Cam", "Smiley",
    // "messages" or "Advanced".
    QString TargetDes;

    TRoomTabBar *RoomManageDesignTab = nullptr;
    QWidget *RoomDesignPanel = nullptr;
    QWidget *RoomVoicePanel = nullptr;
    QWidget *RoomCamPanel = nullptr;
    QWidget *RoomSmilyesPanel = nullptr;
    QWidget *RoomMessagesPanel = nullptr;
    QWidget *RoomAdvancedPanel = nullptr;
    TVistaPanel *PnlButtom = nullptr;
    TGlassButton *Applybtn = nullptr;

    // Design.
    QLabel *lblBorderColor = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr;
    TColorPanel *PnlBorderclr = nullptr, *PnlBgcolor = nullptr, *PnlbgTextColor = nullptr,
                *PnlFrameColor = nullptr, *Pnlfontcolor = nullptr;
    QComboBox *chatStylelist = nullptr;
    QComboBox *ListDirBox = nullptr;
    QLineEdit *RTitleED = nullptr;
    QPlainTextEdit *RMsgMem = nullptr;
    QLineEdit *RbgimgUrl = nullptr;
    QLineEdit *RBannerURL = nullptr;
    // Voice.
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr;
    QRadioButton *AllusrTlk = nullptr, *MemAdminsTlk = nullptr, *AdminsTlk = nullptr, *DisableTlk = nullptr;
    QLineEdit *GTimeED = nullptr, *MemTimeED = nullptr, *AdTimeED = nullptr, *SuperTimeED = nullptr,
              *MasterTimeED = nullptr;
    QComboBox *QualityList = nullptr;
    QCheckBox *AllowQuality = nullptr;
    // Cam.
    QLabel *Label21 = nullptr;
    QRadioButton *rcamall = nullptr, *rcamMemadmin = nullptr, *rcamadminonly = nullptr, *rcamDisable = nullptr;
    // Smiley.
    QLabel *Label22 = nullptr;
    QComboBox *SmileyList = nullptr;
    TGlassButton *Smileybutton = nullptr;
    // Messaging.
    QLabel *Label23 = nullptr, *Label24 = nullptr;
    QRadioButton *PrAllusers = nullptr, *PrAdminAndMem = nullptr, *PrAdminsonly = nullptr, *prDisable = nullptr;
    QRadioButton *TexAll = nullptr, *TexMemAdmins = nullptr, *TexAdminsonly = nullptr, *TexDisable = nullptr;
    // Advanced.
    QLabel *Label25 = nullptr, *label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr;
    QRadioButton *RlockAllusers = nullptr, *RlockMemb = nullptr, *RlockAdminsOnly = nullptr,
                 *RlockDisable = nullptr;
    QCheckBox *RGate = nullptr;
    QCheckBox *rprotect = nullptr;
    QLineEdit *EDCloseMsg = nullptr;

protected:
    QString InputProblem() override;
    void Save() override;
    void FormClose() override;

private:
    void BuildDesignPanel();
    void BuildVoicePanel();
    void BuildCamPanel();
    void BuildSmileyPanel();
    void BuildMessagesPanel();
    void BuildAdvancedPanel();
    QList<QWidget *> Panels() const;
    void SaveDesign();
    void SaveVoice();
    void ShowSmileyPicture();

    QButtonGroup *m_talk = nullptr;
    QButtonGroup *m_cam = nullptr;
    QButtonGroup *m_private = nullptr;
    QButtonGroup *m_text = nullptr;
    QButtonGroup *m_lock = nullptr;
};

inline QPointer<TMngRoom> MngRoom;
