#pragma once
// The "User Profile" window: the own profile on up to three pages, one at a
// time inside MainPage, each built afresh from the session values when its
// tab is chosen and deleted at the next tab change: "General" (icon, status,
// private block), and for a registered name "Manage Profile" and "Change
// Password". OK sends the page in front; the window then closes, except
// after a failed password check. Created on first use into EditProfileFrm,
// freed when closed; the password texts are wiped then.
//
// Reads Constant: RegType, RoomFrameColor, RoomFontColor, MyName.
#include <QPointer>
#include <QWidget>

class QLabel;
class TGlassButton;
class TRoomTabBar;
class TVistaPanel;

class TEditProfileFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TEditProfileFrm(QWidget *parent = nullptr);
    ~TEditProfileFrm() override;

    // The client size of each page (General, Manage Profile, Change Password).
    static constexpr QSize StatusSize{366, 243};
    static constexpr QSize EditRegSize{405, 600};
    static constexpr QSize ChangePassSize{366, 280};

    // "Status", "EditPrfl" or "EditPass": the page in front.
    QString TargetPage;

    void ShowStatusPage();
    void ShowEditRegPage();
    void ShowChangePassPage();
    void ClosePages();
    void ProfileTabsTabSelected(int index);
    void okbtnClick();
    void CloseProfileClick();
    void PclosebtnClick();

    TVistaPanel *Prflbg = nullptr;
    TVistaPanel *PrflPnlTop = nullptr;
    QLabel *Label1 = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    QWidget *MainProfileContainer = nullptr;
    TRoomTabBar *ProfileTabs = nullptr;
    QWidget *MainPage = nullptr;
    TVistaPanel *ProfileBottomPanel = nullptr;
    TGlassButton *okbtn = nullptr;
    TGlassButton *CloseProfile = nullptr;

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void PlacePage(QWidget *page, QSize size);
    void SendStatus();
    void SendProfile();
    bool SendPasswordChange();
};

inline QPointer<TEditProfileFrm> EditProfileFrm;
