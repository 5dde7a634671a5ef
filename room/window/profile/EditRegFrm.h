#pragma once
// The "Manage Profile" page: the registered name's profile, each edit bound
// to its session value at every change; the nickname's colours and flash
// (PRIME), its background picture (GOLD and PRIME; PROTECT sees the list
// disabled) and the profile picture's upload. OK sends the profile.
//
// Reads and writes Constant: the Reg* profile values; reads RegType,
// RegExpiry.
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TGlassButton;
class TProfileImageDownload;

class TEditRegFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TEditRegFrm(QWidget *parent = nullptr);
    ~TEditRegFrm() override;

    static constexpr int UploadInterval = 80;

    void FormShow();
    void EdAboutChange();
    void namebglistChange();
    void pnlcolorClick();
    void UserColorPnlClick();
    void FlashChkClick();
    void UploadImageBtnClick();
    void TmruploadTimer();
    void PictureDownloaded(const QString &target, const QString &fileName);
    void PictureUploaded(const QString &target, const QString &answer);
    void ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType,
                     int icon);

    QLabel *lblexpire = nullptr;
    QLabel *lblRealName = nullptr, *lblGender = nullptr, *lblBirthday = nullptr, *lblBirthPlace = nullptr,
           *lblLivesIn = nullptr, *lblRelation = nullptr, *lblWork = nullptr, *lblTitle = nullptr, *lblAbout = nullptr,
           *lblProfileImage = nullptr;
    QLineEdit *EdRealName = nullptr, *Edgender = nullptr, *Edbirthday = nullptr, *EdBirthPlace = nullptr,
              *Edlivsin = nullptr, *Edrelation = nullptr, *EdWork = nullptr, *EdTitle = nullptr;
    QPlainTextEdit *EdAbout = nullptr;
    QLabel *ImgProfile = nullptr;
    TGlassButton *UploadImageBtn = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr;
    QFrame *pnlcolor = nullptr, *UserColorPnl = nullptr;
    QCheckBox *FlashChk = nullptr;
    QLabel *lblnamebg = nullptr;
    QComboBox *namebglist = nullptr;
    QProgressBar *uploadproge = nullptr;
    QTimer *Tmrupload = nullptr;

private:
    void PaintPanel(QFrame *panel, const QString &hex);
    void AskColour(QFrame *panel, QString &value);
    void StartPictureDownload(const QString &url);
};

inline QPointer<TEditRegFrm> EditRegFrm;

// Picture handler of the page's upload: RegProfileImage takes an address
// also when the page has closed meanwhile.
void ProfilePictureUploaded(const QPointer<TEditRegFrm> &page, const QString &target, const QString &answer);
