#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;
class QFrame;
class SavedLoginStore;

// The room client's first window and its main window for the whole process:
// reads the launch argument and the settings file, takes the login type,
// name, passwords and icon, keeps saved logins, and creates the room window.
class TLoginFrm : public QWidget
{
    Q_OBJECT
public:
    // commandLine: the process's command line as ProcessCommandLine gives it.
    explicit TLoginFrm(const QString &commandLine, QWidget *parent = nullptr);
    ~TLoginFrm() override;

    // False when the launch argument was refused; the launch error has then
    // been shown and the program is ending.
    bool LaunchAccepted() const { return m_launchAccepted; }

    void SaveLogin(const QString &userName, const QString &roomPassword, const QString &iconIndex,
                   const QString &namePassword);
    void LoadSavedLogins();
    void ApplyLanguage();

    int IconIndex() const { return m_iconIndex; }
    SavedLoginStore *Store() const { return m_store; }

    // The box that shows the launch error; tests replace it.
    static void (*ShowLaunchError)(const QString &text);

    // Opens the room window once a login is accepted. The room window sits
    // in a layer above this one, so the program sets it at start.
    static std::function<void()> OpenRoomWindow;

    // Handlers, named after their component and event.
    void loginbtnClick();
    void cancelbtnClick();
    void closeBtnClick();
    void LoginTabTabSelected(int tab, bool selected);
    void UserNEdChange();
    void savenameClick();
    void delnameClick();
    void ProfileimageBtnClick();
    void PrevbtnClick();
    void NextBtnClick();
    void listiconsClick();
    void buynmbtnClick();
    void errorokbtnClick();
    void Timer1Timer();
    void tmrprogeTimer();
    void FormHide();
    // True when the press started moving the window.
    bool lgnlblMouseDown(Qt::MouseButton button);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool FormCreate(const QString &commandLine);
    void FormShow();
    void FormDestroy();
    void BuildComponents();
    void Relayout();
    void ShowInputError(const QString &title, const QString &message);
    void SetIconIndex(int index);
    void SaveFinished(const QString &userName, bool ok);
    void GrowBy(int delta);
    bool UseNewIcons() const;

    bool m_launchAccepted = false;
    int m_iconIndex = 0;
    int m_currentTab = 0;
    int m_alpha = 0;
    SavedLoginStore *m_store = nullptr;
    QPair<QString, QString> m_typedPasswords; // room, name: while a save is under way

    QLabel *m_topBar = nullptr;
    QLabel *lgnlbl = nullptr;
    QPushButton *closeBtn = nullptr;
    QTabBar *LoginTab = nullptr;
    QLabel *lblUserName = nullptr;
    QComboBox *UserNEd = nullptr;
    QWidget *psspnl = nullptr;
    QLabel *lblroompass = nullptr;
    QLineEdit *MemberPass = nullptr;
    QWidget *regpasPnl = nullptr;
    QLabel *lblNamepass = nullptr;
    QLineEdit *RegPass = nullptr;
    QPushButton *ProfileimageBtn = nullptr;
    QPushButton *Prevbtn = nullptr;
    QPushButton *NextBtn = nullptr;
    QListWidget *listicons = nullptr;
    QPushButton *loginbtn = nullptr;
    QPushButton *cancelbtn = nullptr;
    QPushButton *savename = nullptr;
    QPushButton *delname = nullptr;
    QPushButton *buynmbtn = nullptr;
    QLabel *StatusLBL = nullptr;
    QProgressBar *proge = nullptr;
    QTimer *tmrproge = nullptr;
    QTimer *Timer1 = nullptr;
    QFrame *ErrorPNL = nullptr;
    QLabel *ERRORLBL = nullptr;
    QLabel *lblerrormsg = nullptr;
    QPushButton *errorokbtn = nullptr;
};

inline QPointer<TLoginFrm> LoginFrm;
