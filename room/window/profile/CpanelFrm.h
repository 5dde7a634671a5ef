#pragma once
// The room control panel: a room manager changes the room's details, its
// icon set and its picture. "Change" sends the three with the security code
// ("1UPDTMAINROOM"); "Upload Image" posts a picture with the code to the
// web panel, whose answer is the picture's new address (RoomImageUrl).
// Created on first use into CpanelFrm, freed when closed.
//
// Reads Constant: RoomDetails, IconStyle, RoomImageUrl, RoomBorderColor,
// UiLanguage. Writes RoomSecurityCode and, after an upload, RoomImageUrl.
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TGlassButton;
class TVistaPanel;

class TCpanelFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TCpanelFrm(QWidget *parent = nullptr);
    ~TCpanelFrm() override;

    static constexpr QSize DesignSize{409, 268};

    void ApplyLanguage();
    void ChangeBtnClick();
    void CloseBtnClick();
    void PclosebtnClick();
    void ShowCodeChkClick();
    void UploadImageBtnClick();
    void PictureDownloaded(const QString &target, const QString &fileName);
    void PictureUploaded(const QString &target, const QString &answer);
    void ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType,
                     int icon);

    TVistaPanel *CPanel = nullptr;
    TVistaPanel *TopPnl = nullptr;
    QLabel *Label1 = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    QWidget *Containers = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *DetailPnl = nullptr;
    QWidget *LineCol = nullptr;
    QLineEdit *EdMsg = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *LoginStyle = nullptr;
    QLabel *Label4 = nullptr;
    QWidget *SecurePnl = nullptr;
    QWidget *Panel1 = nullptr;
    QLineEdit *EDSEC = nullptr;
    QCheckBox *ShowCodeChk = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *ImgProfile = nullptr;
    TGlassButton *UploadImageBtn = nullptr;
    TVistaPanel *BottomPanel = nullptr;
    TGlassButton *ChangeBtn = nullptr;
    TGlassButton *CloseBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void StartPictureDownload(const QString &url);
};

inline QPointer<TCpanelFrm> CpanelFrm;

// Picture handler of an upload of the panel: RoomImageUrl takes an address
// also when the panel has closed meanwhile; the panel, when still open,
// shows the new picture or the answer's alert.
void RoomPictureUploaded(const QPointer<TCpanelFrm> &panel, const QString &target, const QString &answer);
