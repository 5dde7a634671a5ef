#pragma once
// The error window: the server's login refusals. Filled by the room window's
// ShowErrorBox. Its Ok button is there only after a refusal that ends the
// room (the close flag) and then closes the room window; its close picture
// closes the room window whatever the flag says, which is how a user gives
// up a room whose login keeps being refused.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TGlassButton;

class TErrorFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TErrorFrm(QWidget *parent = nullptr);

    bool CanCloseAppL = false;

    // Shakes the window and decides whether Ok is offered. Runs when the
    // window is shown and again whenever it is refilled while open.
    void FormShow();

    // Handlers.
    void closeBtnClick();
    void errorokbtnClick();

    QWidget *Topmenu = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *lgnlbl = nullptr;
    TGlassButton *closeBtn = nullptr;
    QWidget *ErrorPNL = nullptr;
    QLabel *ERRORLBL = nullptr;
    QLabel *lblerrormsg = nullptr;
    QLabel *LOGOERROR = nullptr;
    TGlassButton *errorokbtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // FormClose
    void paintEvent(QPaintEvent *event) override;
};

inline QPointer<TErrorFrm> ErrorFrm;

// Fills and shows the error window (created when missing, reused when open):
// Ok is offered, and the window shaken, anew on every call.
TErrorFrm *FillErrorWindow(const QString &title, const QString &message, bool canCloseApp);
