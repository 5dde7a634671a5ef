#pragma once
// The room window's frame: every panel and component of the room window's
// layout, with its name as objectName, and the borderless frame's handlers
// (moving by the title and the bottom labels, sizing by the edge strips,
// minimise, maximise, close, the minimum size). It builds the layout into the
// room window it is given; the pieces of the other parts of the window take
// their widgets from here (users list, chat view host, tabs, bottom labels,
// microphone and message-bar buttons) and add their behaviour.
//
// Handlers: closeBtnClick, minBtnClick, maxibtnClick, lgnlblMouseDown (title
// and the four bottom labels), TopDragMouseDown, PnlBottomDragMouseDown,
// LPanelMouseDown, RpanelMouseDown, FormCanResize, and the frame's half of
// ArrangeFloatingPanels.
// Reads Constant: IconStyle, MyIcon.
#include <QObject>
#include <QSize>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSplitter;
class QTreeView;
class QVBoxLayout;
class QWidget;
class TGlassButton;
class TRoomTabBar;
class TVistaPanel;
class TVistaProBar;

class TRoomFrame : public QObject
{
    Q_OBJECT
public:
    // The client area the window opens with, and the smallest it may become.
    static constexpr QSize DesignSize{1131, 672};
    static constexpr QSize MinimumSize{500, 600};
    static constexpr int UsersSideWidth = 326;

    // Builds the layout into form (the room window), which owns the widgets.
    explicit TRoomFrame(QWidget *form);

    // A requested size raised to the minimum (FormCanResize).
    static QSize FormCanResize(QSize requested);

    // Frame handlers.
    void closeBtnClick();
    void minBtnClick();
    void maxibtnClick();
    void lgnlblMouseDown(Qt::MouseButton button);
    void TopDragMouseDown(Qt::MouseButton button);
    void PnlBottomDragMouseDown(Qt::MouseButton button);
    void LPanelMouseDown(Qt::MouseButton button);
    void RpanelMouseDown(Qt::MouseButton button);

    // The pause panel and the audio panel float over the chat view and the
    // users list; they are placed again after every resize and splitter move.
    void ArrangeFloatingPanels();

    // "R" puts the users side right of the chat, anything else left.
    void SetUsersSide(bool right);
    bool UsersSideRight() const;

    // The image list of the icon set: the "U" icons for "NEW", else "M".
    bool NewIconSet() const { return m_newIconSet; }
    void ChooseIconSet(bool newSet);
    // mebtnmain shows the own icon when MyIcon is 0..44.
    void ShowOwnIcon();

    // The smiley button's picture (20, 21 or 22 of the message bar's list).
    void SetSmileyPicture(int picture);
    int SmileyPicture() const { return m_smileyPicture; }

    // The chat view takes the place of the placeholder inside ChatCore.
    void PlaceChatView(QWidget *view);
    QVBoxLayout *ChatCoreLayout() const { return m_chatCoreLayout; }
    QVBoxLayout *PrivateContainLayout() const { return m_privateLayout; }

    QWidget *Form() const { return m_form; }

    // ---- Components (names as in the layout) ----------------------------
    TVistaPanel *LPanel = nullptr;
    TVistaPanel *Rpanel = nullptr;

    TVistaPanel *Topmenu = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *lgnlbl = nullptr;
    TGlassButton *minBtn = nullptr;
    TGlassButton *maxibtn = nullptr;
    TGlassButton *closeBtn = nullptr;
    QWidget *TopDrag = nullptr;

    TVistaPanel *FILEPNL = nullptr;
    TGlassButton *filebtn = nullptr;
    TGlassButton *optbtn = nullptr;
    TGlassButton *helpbtn = nullptr;
    TGlassButton *Varneskbt = nullptr;

    TVistaPanel *PnlBottom = nullptr;
    QLabel *lblRCount = nullptr;
    QLabel *lblUserName = nullptr;
    QLabel *lblTalker = nullptr;
    QLabel *lblRoomName = nullptr;
    QLabel *lbload = nullptr;
    QWidget *PnlBottomDrag = nullptr;

    TVistaPanel *ChatPanel = nullptr;
    QSplitter *ChatSplit = nullptr;

    // The users side.
    TVistaPanel *CLEFTPNL = nullptr;
    TVistaPanel *USERMENUTOP = nullptr;
    TGlassButton *mebtnmain = nullptr;
    // The moderation toolbar: hidden until the own rights are applied.
    TGlassButton *KickButton = nullptr;
    TGlassButton *BanButton = nullptr;
    TGlassButton *UserinfoButton = nullptr;
    TGlassButton *ClearButton = nullptr;
    TGlassButton *BroadcButton = nullptr;
    TGlassButton *GateButton = nullptr;
    TGlassButton *AdminButton = nullptr;
    TGlassButton *backrmbtn = nullptr;
    QTreeView *USERLISTVD = nullptr;
    TVistaPanel *AudioInputs = nullptr;
    QComboBox *AudioInList = nullptr;
    QComboBox *AudioOutList = nullptr;
    QSlider *MicLevel = nullptr;
    QSlider *SoundLevel = nullptr;
    TVistaPanel *USERMENUBOTTOM = nullptr;
    TGlassButton *micbutton = nullptr;
    TGlassButton *camerabtn = nullptr;
    TGlassButton *mutbtn = nullptr;
    TGlassButton *btnVol = nullptr;
    QLabel *lblTlkTimer = nullptr;
    TVistaProBar *Talkprog = nullptr;
    QWidget *BannerPNL = nullptr;
    QLabel *BannerIMG = nullptr;

    // The chat side.
    TVistaPanel *ChatMainBox = nullptr;
    TRoomTabBar *ChatTabs = nullptr;
    TVistaPanel *ChatCore = nullptr;
    QWidget *MainPrivateContain = nullptr;
    QWidget *ChatBOXMENU = nullptr;
    TVistaProBar *reconbar = nullptr;
    TVistaPanel *ChatBarMenu = nullptr;
    TGlassButton *Smilebtn = nullptr;
    TGlassButton *fontbtn = nullptr;
    TVistaPanel *FontPnl = nullptr;
    TGlassButton *boldbtn = nullptr;
    TGlassButton *ItlBtn = nullptr;
    TGlassButton *strikebtn = nullptr;
    TGlassButton *sizebtn = nullptr;
    TGlassButton *smallbtnsz = nullptr;
    TGlassButton *normalszbtn = nullptr;
    TGlassButton *colorfntbtn = nullptr;
    TGlassButton *qoutbtn = nullptr;
    TGlassButton *savebtn = nullptr;
    TGlassButton *cleanbtn = nullptr;
    TGlassButton *lockbtn = nullptr;
    TGlassButton *uploadImgBtn = nullptr;
    TGlassButton *pausbtn = nullptr;
    QLabel *lblReconn = nullptr;
    QLineEdit *EdMessage = nullptr;
    TGlassButton *Sendbtn = nullptr;
    TVistaPanel *PausePnl = nullptr;
    QLabel *lblTextPause = nullptr;
    QLabel *PnlCountPaus = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Before every drag of the window: the smiley pickers hide (HideForms).
    void beforeDrag();

private:
    void BuildTitleBar();
    void BuildToolbar();
    void BuildBottomBar();
    void BuildUsersSide();
    void BuildChatSide();
    void BuildEdges();
    bool BeginDrag(Qt::MouseButton button);

    QWidget *m_form = nullptr;
    QWidget *m_chatPlaceholder = nullptr;
    QVBoxLayout *m_chatCoreLayout = nullptr;
    QVBoxLayout *m_privateLayout = nullptr;
    bool m_newIconSet = true;
    int m_smileyPicture = 20;
};
