#pragma once
// The profile card: a read-only card about another user of the room. The
// room window opens it (name and picture address), asks the server for the
// user's registration data and fills the card when the answer arrives;
// until then the card shows its loading panel. Opened again for another
// user while it is shown, it waits again and fetches that user's picture.
// Created on first use into ProfileFrm, freed when closed.
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TGlassButton;
class TProfileImageDownload;
class TVistaPanel;

class TProfileFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TProfileFrm(QWidget *parent = nullptr);
    ~TProfileFrm() override;

    static constexpr QSize DesignSize{441, 581};
    static constexpr int LoadingInterval = 80;

    // The shown user's picture address.
    QString userPofileImage;

    // Captions, the loading panel and its timer, the picture download
    // (FormShow; also when the card is opened again while shown).
    void FormShow();
    // The answer: real name, gender, birth date, birth place, lives in,
    // relationship, work, about (with its line breaks), visitors,
    // availability, talk time, bans. The loading panel goes.
    void ShowRegData(const QStringList &texts);
    bool Waiting() const;

    void loadingtmrTimer();
    void CloseProfileClick();
    void PclosebtnClick();
    void PictureDownloaded(const QString &target, const QString &fileName);

    TVistaPanel *Prflbg = nullptr;
    TVistaPanel *PrflPnlTop = nullptr;
    QLabel *Label1 = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    QWidget *MainProfileContainer = nullptr;
    QWidget *imageProfilePnl = nullptr;
    QLabel *BlurProfileIMG = nullptr;
    QWidget *PrflImgContain = nullptr;
    QLabel *ProfileImg = nullptr;
    QLabel *lblProfileName = nullptr;
    QLabel *CounterStrip = nullptr;
    QLabel *VCount = nullptr, *ACount = nullptr, *TCount = nullptr, *BCount = nullptr;
    QLabel *lblVisits = nullptr, *lblAvailable = nullptr, *lblTalkTime = nullptr, *lblBans = nullptr;
    QLabel *lblRealName = nullptr, *lblRealnamedata = nullptr;
    QLabel *lblGender = nullptr, *GenderData = nullptr;
    QLabel *Birthdatelbl = nullptr, *BirthdateData = nullptr;
    QLabel *lblBirthplace = nullptr, *BirthPlaceData = nullptr;
    QLabel *lblLivesin = nullptr, *livesinData = nullptr;
    QLabel *lblRelation = nullptr, *Relationdata = nullptr;
    QLabel *lblword = nullptr, *Workdata = nullptr;
    QPlainTextEdit *AboutMemo = nullptr;
    QWidget *LoadingPanel = nullptr;
    QLabel *LoadingCaption = nullptr;
    QProgressBar *loadingprog = nullptr;
    TVistaPanel *ProfileBottomPanel = nullptr;
    TGlassButton *CloseProfile = nullptr;
    QTimer *loadingtmr = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // FormClose
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyLanguage();
    QPointer<TProfileImageDownload> m_download;
};

inline QPointer<TProfileFrm> ProfileFrm;
