#pragma once
#include "lobby/core/PanelAnswers.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTimer;
class QToolButton;
class TCATDATACLASS;
class TCATDOWNLOAD;
class TCategoryListModel;
class TFAVDOWNLOAD;
class TGRABURIDATA;
class TLobbyTree;
class TMarquee;
class TROOMDATACLASS;
class TROOMDOWNLOAD;
class TRoomLauncher;
class TRoomListModel;

// The lobby window: the service's categories on the left, the rooms of the
// chosen category (or the favourite rooms) on the right, the message line
// and the totals; a click on a room starts the room client for it.
//
// Everything it lists comes from the web panel through the worker threads
// of the core library, which hand their answers and rows to the handlers
// below on the UI thread. The room list is fed by one loader at a time:
// the room loader or the favourites loader.
class TCatForm : public QWidget
{
    Q_OBJECT
public:
    explicit TCatForm(QWidget *parent = nullptr);
    ~TCatForm() override; // FormDestroy

    TCategoryListModel *CategoryModel() const { return m_categories; }
    TRoomListModel *RoomModel() const { return m_rooms; }
    TRoomLauncher *RoomLauncher() const { return m_launcher; }
    // Text requests, loaders: running or not yet released.
    int RunningRequestCount() const { return m_requests.size(); }
    bool RoomListFed() const;

    // Components, named as their objectName.
    QFrame *TopMenu = nullptr;
    QLabel *Logoimg = nullptr;
    QLabel *minimizeM = nullptr;
    QLabel *maxiIm = nullptr;
    QLabel *CloseIM = nullptr;
    QFrame *AppPNL = nullptr;
    QFrame *Contain = nullptr;
    QFrame *ubbermenu = nullptr;
    QToolButton *GlobeBtn = nullptr;
    QToolButton *BAsicBtn = nullptr;
    QToolButton *FAVBTN = nullptr;
    QFrame *PLINEL = nullptr;
    QLabel *searchfield = nullptr;
    QLineEdit *SearchEd = nullptr;
    QLabel *searchbtn = nullptr;
    TMarquee *marqueP = nullptr;
    QFrame *PLINE = nullptr;
    QLabel *MenuImage = nullptr;
    QFrame *CatPanel = nullptr;
    TLobbyTree *CATVDT = nullptr;
    QFrame *ROOMSPNL = nullptr;
    TLobbyTree *ROOMSVD = nullptr;
    QFrame *CountPnl = nullptr;
    QLabel *USRIMG = nullptr;
    QLabel *lblUser = nullptr;
    QLabel *ROOMUIMG = nullptr;
    QLabel *lblRoom = nullptr;
    QFrame *langPnl = nullptr;
    QLabel *lblLang = nullptr;
    QPushButton *engbtn = nullptr;
    QPushButton *arbtn = nullptr;
    QLabel *Loadingpnl = nullptr; // its text is the panel's caption
    QLabel *Image3 = nullptr;
    QList<QPixmap> PNGIMGS;
    QTimer *Timer1 = nullptr;
    QMenu *MainMenu = nullptr;
    QMenu *l1 = nullptr;
    QAction *E1 = nullptr;
    QAction *N1 = nullptr;
    QAction *B1 = nullptr;
    QAction *T1 = nullptr;

    // Handlers.
    void FormCreate();
    void FormShow();
    void GlobeBtnClick();
    void BAsicBtnClick();
    void FAVBTNClick();
    void CATVDTClick();
    void ROOMSVDMouseDown(QMouseEvent *event);
    void ROOMSVDMouseMove(QMouseEvent *event);
    void Timer1Timer();
    void marquePMouseEnter();
    void marquePMouseLeave();
    void LogoimgMouseDown(QMouseEvent *event);
    void minimizeMClick();
    void maxiImClick();
    void CloseIMClick();
    void MenuImageClick();
    void E1Click();
    void N1Click();
    void engbtnClick();
    void arbtnClick();
    void B1Click();
    void T1Click();

    // Routines.
    void LoadCategories();
    void LoadBasicCategories();
    void LoadRooms(const QString &category);
    void LoadMessages();
    void CategoriesFinished(QObject *Sender);
    void RoomsFinished(QObject *Sender);
    void PanelDataReceived(QObject *Sender, QString &tag, QString &text);
    void CategoryLoaded(QObject *Sender, TCategoryFields &Fields);
    void RoomLoaded(QObject *Sender, TRoomFields &Fields);
    void FavouriteRoomLoaded(QObject *Sender, TRoomFields &Fields);
    void AddCategoryNode(std::unique_ptr<TCATDATACLASS> record);
    void AddRoomNode(std::unique_ptr<TROOMDATACLASS> record);
    bool IsFavourite(const QString &account) const;
    void RemoveFavourite(const QString &account);
    void SaveSettings();
    void ApplyLanguage();
    void FillMarquee();

    // The room row under a point of the room list, or nothing.
    TROOMDATACLASS *RoomAt(const QPoint &listPoint) const;

signals:
    // After a room client was started for a row.
    void RoomLaunched(const QString &argument);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildComponents();
    void ShowViewPictures(int globe, int basic, int fav);
    void StartTextRequest(const QString &tag, const QString &address);
    void ReleaseRequest(TGRABURIDATA *request);
    void StopCategoryLoader();
    void StopRoomListFeed();
    void HideLoading();
    void SaveFavourites();
    void SetLanguageFromChooser(const QString &language);

    TCategoryListModel *m_categories = nullptr;
    TRoomListModel *m_rooms = nullptr;
    TRoomLauncher *m_launcher = nullptr;

    QList<TGRABURIDATA *> m_requests;
    QHash<QString, quint64> m_newestRequest; // per tag
    std::unique_ptr<TCATDOWNLOAD> m_categoryLoader;
    std::unique_ptr<TROOMDOWNLOAD> m_roomLoader;
    std::unique_ptr<TFAVDOWNLOAD> m_favouritesLoader;
    bool m_shown = false;
    bool m_closing = false;
};

// The lobby's one window, while it is open.
inline TCatForm *CatForm = nullptr;
