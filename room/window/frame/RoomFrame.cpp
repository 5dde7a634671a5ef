/*
 * Builds the widgets of the room window inside a given form and handles what belongs to the frame
 * itself: moving and resizing by mouse, the window buttons, the side of the users list and the
 * icon set. The constructor builds the bars and edges, then the splitter with the users side and
 * the chat side, and joins them in nested layouts. A few widgets stay outside the layouts, namely
 * the drag strips and the floating panels; the event filter places these whenever one of the four
 * watched panels changes.
 */
#include "room/window/frame/RoomFrame.h"

#include "room/core/Constant.h"
#include "room/ui/IconSets.h"
#include "room/window/frame/FramePictures.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/VistaProBar.h"
#include "room/window/theme/WindowDrag.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 33;
constexpr int kToolbarHeight = 28;
constexpr int kBottomHeight = 31;
constexpr int kEdgeWidth = 6;
// The thickness of the strips that lie over the top and bottom bars and resize the window.
constexpr int kDragStrip = 5;
constexpr int kBannerHeight = 58;

// Returns the widget in its own type, so creating, naming and storing it fit in one expression.
// The object name is what findChild looks for, so renaming a widget can break a lookup by name.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *PlainLabel(QWidget *parent, const char *name)
{
    auto *label = Named(new QLabel(parent), name);
    // Room titles and user names come from the server.
    label->setTextFormat(Qt::PlainText);
    return label;
}

TGlassButton *TextButton(QWidget *parent, const char *name, int width, int height = 22)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(width, height);
    return button;
}

// A button showing a picture of the program (":/room/<path>.png").
TGlassButton *PictureButton(QWidget *parent, const char *name, const QString &picture, QSize pictureSize,
                            QSize buttonSize)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(FramePicture(picture, pictureSize)));
    button->setIconSize(pictureSize);
    button->setFixedSize(buttonSize);
    return button;
}

// The row is installed as the panel's own layout, and a widget can have only one, so call this
// once for a panel. Rows nested in another layout are created without a parent instead.
QHBoxLayout *Row(QWidget *panel, int left, int top, int right, int bottom, int spacing)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(left, top, right, bottom);
    row->setSpacing(spacing);
    return row;
}

} // namespace

// The form becomes the parent, so it deletes the frame together with itself.
TRoomFrame::TRoomFrame(QWidget *form) : QObject(form), m_form(form)
{
    // Set before any part is built, because the labels inherit this font and the bold or larger
    // variants below are made from copies of it.
    QFont font = form->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    form->setFont(font);
    form->resize(DesignSize);
    form->setMinimumSize(MinimumSize);

    BuildTitleBar();
    BuildToolbar();
    BuildBottomBar();
    BuildEdges();

    // The splitter must exist before BuildUsersSide and BuildChatSide, which create their panels
    // as its children.
    ChatPanel = Named(new TVistaPanel(form), "ChatPanel");
    ChatPanel->SetFill(QColor(0xe9, 0xee, 0xf5));
    ChatSplit = Named(new QSplitter(Qt::Horizontal, ChatPanel), "ChatSplit");
    // Neither side can be dragged down to nothing; the users side also stops at its minimum width.
    ChatSplit->setChildrenCollapsible(false);
    ChatSplit->setHandleWidth(5);
    BuildUsersSide();
    BuildChatSide();
    ChatSplit->addWidget(CLEFTPNL);
    ChatSplit->addWidget(ChatMainBox);
    // Extra width goes to the chat when the window grows. The factor is kept in each widget's size
    // policy, so it still holds after SetUsersSide swaps the two.
    ChatSplit->setStretchFactor(0, 0);
    ChatSplit->setStretchFactor(1, 1);
    ChatSplit->setSizes({UsersSideWidth, DesignSize.width() - UsersSideWidth});
    auto *middle = new QVBoxLayout(ChatPanel);
    middle->setContentsMargins(0, 4, 0, 4);
    middle->addWidget(ChatSplit);

    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addWidget(LPanel);
    centre->addWidget(ChatPanel, 1);
    centre->addWidget(Rpanel);

    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Topmenu);
    outer->addWidget(FILEPNL);
    outer->addLayout(centre, 1);
    outer->addWidget(PnlBottom);

    // Installed last, because the filter uses the drag strips, the floating panels and the widgets
    // they are aligned to, all of which must exist when the first event arrives.
    for (QWidget *watched : {static_cast<QWidget *>(Topmenu), static_cast<QWidget *>(PnlBottom),
                             static_cast<QWidget *>(CLEFTPNL), static_cast<QWidget *>(ChatMainBox)})
        watched->installEventFilter(this);
}

void TRoomFrame::BuildTitleBar()
{
    Topmenu = Named(new TVistaPanel(m_form), "Topmenu");
    Topmenu->setFixedHeight(kTitleHeight);
    Topmenu->SetFill(QColor(0x1f, 0x3a, 0x63));
    Image2 = Named(new QLabel(Topmenu), "Image2");
    Image2->setPixmap(FramePicture(QStringLiteral("Image2"), QSize(28, 28)));
    lgnlbl = PlainLabel(Topmenu, "lgnlbl");
    QFont title = lgnlbl->font();
    title.setPixelSize(13);
    title.setBold(true);
    lgnlbl->setFont(title);
    minBtn = PictureButton(Topmenu, "minBtn", QStringLiteral("minBtn"), QSize(24, 22), QSize(26, 24));
    maxibtn = PictureButton(Topmenu, "maxibtn", QStringLiteral("maxibtn"), QSize(24, 22), QSize(26, 24));
    closeBtn = PictureButton(Topmenu, "closeBtn", QStringLiteral("closeBtn"), QSize(24, 22), QSize(26, 24));
    for (TGlassButton *button : {minBtn, maxibtn, closeBtn})
        button->SetFlat(true);
    connect(minBtn, &QToolButton::clicked, this, &TRoomFrame::minBtnClick);
    connect(maxibtn, &QToolButton::clicked, this, &TRoomFrame::maxibtnClick);
    connect(closeBtn, &QToolButton::clicked, this, &TRoomFrame::closeBtnClick);
    auto *row = Row(Topmenu, 6, 2, 4, 2, 4);
    row->addWidget(Image2);
    // The title takes all spare width, which keeps the buttons at the right and makes the whole
    // middle of the bar a handle for moving the window.
    row->addWidget(lgnlbl, 1);
    row->addWidget(minBtn);
    row->addWidget(maxibtn);
    row->addWidget(closeBtn);

    // Kept out of the row, which would give it a place beside the buttons. It lies over the bar's
    // top edge instead, and eventFilter sets its geometry.
    TopDrag = Named(new QWidget(Topmenu), "TopDrag");
    TopDrag->setCursor(Qt::SizeVerCursor);
    new TDragHandle(TopDrag, [this] { TopDragMouseDown(Qt::LeftButton); });
    new TDragHandle(lgnlbl, [this] { lgnlblMouseDown(Qt::LeftButton); });
}

void TRoomFrame::BuildToolbar()
{
    FILEPNL = Named(new TVistaPanel(m_form), "FILEPNL");
    FILEPNL->setFixedHeight(kToolbarHeight);
    filebtn = TextButton(FILEPNL, "filebtn", 72);
    optbtn = TextButton(FILEPNL, "optbtn", 72);
    helpbtn = TextButton(FILEPNL, "helpbtn", 72);
    // The site button has no action.
    Varneskbt = PictureButton(FILEPNL, "Varneskbt", QStringLiteral("Varneskbt"), QSize(96, 22), QSize(100, 24));
    Varneskbt->SetFlat(true);
    auto *row = Row(FILEPNL, 6, 3, 6, 3, 4);
    row->addWidget(filebtn);
    row->addWidget(optbtn);
    row->addWidget(helpbtn);
    row->addStretch(1);
    row->addWidget(Varneskbt);
}

void TRoomFrame::BuildBottomBar()
{
    PnlBottom = Named(new TVistaPanel(m_form), "PnlBottom");
    PnlBottom->setFixedHeight(kBottomHeight);
    PnlBottom->SetFill(QColor(0x1f, 0x3a, 0x63));
    lblRCount = PlainLabel(PnlBottom, "lblRCount");
    lblUserName = PlainLabel(PnlBottom, "lblUserName");
    lblTalker = PlainLabel(PnlBottom, "lblTalker");
    lblRoomName = PlainLabel(PnlBottom, "lblRoomName");
    lbload = PlainLabel(PnlBottom, "lbload");
    QFont bold = lbload->font();
    bold.setBold(true);
    lbload->setFont(bold);
    // Starts hidden; a hidden widget takes no room in the row.
    lbload->hide();
    auto *row = Row(PnlBottom, 10, 2, 10, 4, 24);
    for (QLabel *label : {lblRCount, lblUserName, lblTalker, lblRoomName}) {
        row->addWidget(label);
        // The bottom labels move the window as the title does.
        new TDragHandle(label, [this] { lgnlblMouseDown(Qt::LeftButton); });
    }
    row->addStretch(1);
    row->addWidget(lbload);

    // Like TopDrag, this strip is no part of the row and is placed along the lower edge by
    // eventFilter.
    PnlBottomDrag = Named(new QWidget(PnlBottom), "PnlBottomDrag");
    PnlBottomDrag->setCursor(Qt::SizeVerCursor);
    new TDragHandle(PnlBottomDrag, [this] { PnlBottomDragMouseDown(Qt::LeftButton); });
}

// The two edge panels are real columns of the centre row, so unlike the top and bottom strips they
// need no placing by hand.
void TRoomFrame::BuildEdges()
{
    LPanel = Named(new TVistaPanel(m_form), "LPanel");
    Rpanel = Named(new TVistaPanel(m_form), "Rpanel");
    for (TVistaPanel *edge : {LPanel, Rpanel}) {
        edge->SetFill(QColor(0xe9, 0xee, 0xf5));
        edge->setFixedWidth(kEdgeWidth);
        edge->setCursor(Qt::SizeHorCursor);
    }
    new TDragHandle(LPanel, [this] { LPanelMouseDown(Qt::LeftButton); });
    new TDragHandle(Rpanel, [this] { RpanelMouseDown(Qt::LeftButton); });
}

void TRoomFrame::BuildUsersSide()
{
    CLEFTPNL = Named(new TVistaPanel(ChatSplit), "CLEFTPNL");
    CLEFTPNL->SetFill(Qt::white);
    CLEFTPNL->setMinimumWidth(UsersSideWidth);

    USERMENUTOP = Named(new TVistaPanel(CLEFTPNL), "USERMENUTOP");
    // The height less the two margins of 3 leaves 30, exactly the height of the buttons in this
    // row.
    USERMENUTOP->setFixedHeight(36);
    mebtnmain = Named(new TGlassButton(USERMENUTOP), "mebtnmain");
    mebtnmain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mebtnmain->setFixedSize(74, 30);
    mebtnmain->setIconSize(QSize(24, 24));
    auto *top = Row(USERMENUTOP, 4, 3, 4, 3, 3);
    top->addWidget(mebtnmain);
    // Each entry points at the member to fill. Its name serves both as object name and as picture
    // name, so a new button needs a picture of the same name. The order here is the order on
    // screen.
    const struct {
        TGlassButton **button;
        const char *name;
        const char *hint;
    } tools[] = {{&KickButton, "KickButton", "KickOut"},
                 {&BanButton, "BanButton", "Banned"},
                 {&UserinfoButton, "UserinfoButton", "User Info"},
                 {&ClearButton, "ClearButton", "Clear Text"},
                 {&BroadcButton, "BroadcButton", "BroadCast Message"},
                 {&GateButton, "GateButton", "Room Gate"},
                 {&AdminButton, "AdminButton", "Room Manager"},
                 {&backrmbtn, "backrmbtn", "Back To Room"}};
    // All the tool buttons start hidden, and the visible ones close up to the left because hidden
    // widgets take no room.
    for (const auto &tool : tools) {
        *tool.button =
            PictureButton(USERMENUTOP, tool.name, QString::fromLatin1(tool.name), QSize(24, 24), QSize(30, 30));
        (*tool.button)->setToolTip(QString::fromLatin1(tool.hint));
        (*tool.button)->hide();
        top->addWidget(*tool.button);
    }
    top->addStretch(1);

    USERLISTVD = Named(new QTreeView(CLEFTPNL), "USERLISTVD");
    USERLISTVD->setFrameShape(QFrame::NoFrame);
    USERLISTVD->setRootIsDecorated(false);
    USERLISTVD->header()->hide();

    USERMENUBOTTOM = Named(new TVistaPanel(CLEFTPNL), "USERMENUBOTTOM");
    // Here too the margins, 4 above and 4 below, leave 30 for the buttons.
    USERMENUBOTTOM->setFixedHeight(38);
    micbutton = TextButton(USERMENUBOTTOM, "micbutton", 78, 30);
    micbutton->setIcon(QIcon(FramePicture(QStringLiteral("MIC"), QSize(14, 22))));
    micbutton->setIconSize(QSize(14, 22));
    micbutton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    micbutton->setCheckable(true);
    camerabtn = PictureButton(USERMENUBOTTOM, "camerabtn", QStringLiteral("ucam"), QSize(22, 22), QSize(32, 30));
    mutbtn = TextButton(USERMENUBOTTOM, "mutbtn", 64, 30);
    mutbtn->setCheckable(true);
    btnVol = PictureButton(USERMENUBOTTOM, "btnVol", QStringLiteral("btnVol"), QSize(22, 22), QSize(32, 30));
    lblTlkTimer = PlainLabel(USERMENUBOTTOM, "lblTlkTimer");
    QFont bold = lblTlkTimer->font();
    bold.setBold(true);
    lblTlkTimer->setFont(bold);
    lblTlkTimer->setAlignment(Qt::AlignCenter);
    // "Unlimited Time" takes two lines rather than pushing the buttons.
    lblTlkTimer->setWordWrap(true);
    // The countdown and the level meter both start hidden, while their column keeps the spare
    // width at the right of the buttons.
    lblTlkTimer->hide();
    Talkprog = Named(new TVistaProBar(USERMENUBOTTOM), "Talkprog");
    Talkprog->SetBarColor(QColor(0x32, 0xcd, 0x32));
    Talkprog->setFixedSize(70, 10);
    Talkprog->hide();
    auto *bottom = Row(USERMENUBOTTOM, 4, 4, 4, 4, 4);
    bottom->addWidget(micbutton);
    bottom->addWidget(camerabtn);
    bottom->addWidget(mutbtn);
    bottom->addWidget(btnVol);
    // The countdown over the level meter: both fit beside the buttons in
    // the narrowest users side.
    auto *talk = new QVBoxLayout;
    talk->setContentsMargins(0, 0, 0, 0);
    talk->setSpacing(1);
    talk->addWidget(lblTlkTimer);
    talk->addWidget(Talkprog, 0, Qt::AlignHCenter);
    bottom->addLayout(talk, 1);

    BannerPNL = Named(new QWidget(CLEFTPNL), "BannerPNL");
    BannerPNL->setFixedHeight(kBannerHeight);
    BannerIMG = Named(new QLabel(BannerPNL), "BannerIMG");
    // The picture is stretched to the label's size, whatever its own proportions are.
    BannerIMG->setScaledContents(true);
    auto *banner = new QVBoxLayout(BannerPNL);
    banner->setContentsMargins(0, 0, 0, 0);
    banner->addWidget(BannerIMG);

    auto *column = new QVBoxLayout(CLEFTPNL);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(USERMENUTOP);
    // The list alone has a stretch factor, so it takes the height that the fixed panels leave.
    column->addWidget(USERLISTVD, 1);
    column->addWidget(USERMENUBOTTOM);
    column->addWidget(BannerPNL);

    // The audio panel floats over the bottom of the users list.
    AudioInputs = Named(new TVistaPanel(CLEFTPNL), "AudioInputs");
    // Created as a child of CLEFTPNL but not added to its column, so it covers part of the list
    // instead of pushing it. ArrangeFloatingPanels relies on this fixed size and on the parent it
    // shares with the list.
    AudioInputs->setFixedSize(230, 96);
    AudioInList = Named(new QComboBox(AudioInputs), "AudioInList");
    AudioOutList = Named(new QComboBox(AudioInputs), "AudioOutList");
    MicLevel = Named(new QSlider(Qt::Horizontal, AudioInputs), "MicLevel");
    SoundLevel = Named(new QSlider(Qt::Horizontal, AudioInputs), "SoundLevel");
    for (QSlider *slider : {MicLevel, SoundLevel}) {
        slider->setRange(0, 100);
        slider->setSingleStep(3);
        slider->setTickPosition(QSlider::NoTicks);
    }
    auto *audio = new QVBoxLayout(AudioInputs);
    audio->setContentsMargins(6, 4, 6, 4);
    audio->setSpacing(2);
    audio->addWidget(AudioInList);
    audio->addWidget(MicLevel);
    audio->addWidget(AudioOutList);
    audio->addWidget(SoundLevel);
    AudioInputs->hide();
}

void TRoomFrame::BuildChatSide()
{
    ChatMainBox = Named(new TVistaPanel(ChatSplit), "ChatMainBox");
    ChatMainBox->SetFill(Qt::white);

    ChatTabs = Named(new TRoomTabBar(ChatMainBox), "ChatTabs");
    ChatTabs->setIconSize(QSize(20, 20));
    // The first tab is created without a caption and stays at index 0, where ChooseIconSet sets
    // its icon.
    ChatTabs->addTab(QString());

    ChatCore = Named(new TVistaPanel(ChatMainBox), "ChatCore");
    ChatCore->SetFill(QColor(0x1f, 0x3a, 0x63));
    m_chatCoreLayout = new QVBoxLayout(ChatCore);
    m_chatCoreLayout->setContentsMargins(1, 1, 1, 1);
    m_chatPlaceholder = new QWidget(ChatCore);
    m_chatPlaceholder->setAutoFillBackground(true);
    QPalette white = m_chatPlaceholder->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_chatPlaceholder->setPalette(white);
    m_chatCoreLayout->addWidget(m_chatPlaceholder);

    // An empty container for private chats, hidden at first. It has the same stretch factor as
    // ChatCore in the column below, so ChatCore has the whole area while this is hidden, and the
    // two would share it equally if both were shown.
    MainPrivateContain = Named(new QWidget(ChatMainBox), "MainPrivateContain");
    m_privateLayout = new QVBoxLayout(MainPrivateContain);
    m_privateLayout->setContentsMargins(0, 0, 0, 0);
    MainPrivateContain->hide();

    ChatBOXMENU = Named(new QWidget(ChatMainBox), "ChatBOXMENU");
    reconbar = Named(new TVistaProBar(ChatBOXMENU), "reconbar");
    reconbar->SetBarColor(QColor(0xd0, 0x20, 0x20));
    reconbar->setFixedHeight(6);
    reconbar->hide();
    ChatBarMenu = Named(new TVistaPanel(ChatBOXMENU), "ChatBarMenu");

    const QSize picture(24, 24), button(30, 28);
    // Adds the folder to the picture name: "boldbtn" is looked up as "ChatBarMenu/boldbtn".
    auto barButton = [&](QWidget *parent, const char *name, const char *pictureName) {
        return PictureButton(parent, name, QStringLiteral("ChatBarMenu/") + QString::fromLatin1(pictureName), picture,
                             button);
    };
    Smilebtn = barButton(ChatBarMenu, "Smilebtn", "20");
    fontbtn = barButton(ChatBarMenu, "fontbtn", "fontbtn");
    FontPnl = Named(new TVistaPanel(ChatBarMenu), "FontPnl");
    boldbtn = barButton(FontPnl, "boldbtn", "boldbtn");
    ItlBtn = barButton(FontPnl, "ItlBtn", "ItlBtn");
    strikebtn = barButton(FontPnl, "strikebtn", "strikebtn");
    sizebtn = barButton(FontPnl, "sizebtn", "sizebtn");
    smallbtnsz = barButton(FontPnl, "smallbtnsz", "smallbtnsz");
    normalszbtn = barButton(FontPnl, "normalszbtn", "normalszbtn");
    colorfntbtn = barButton(FontPnl, "colorfntbtn", "colorfntbtn");
    // These three stay pressed to show that a style is on; the other font buttons are plain
    // actions.
    for (TGlassButton *style : {boldbtn, ItlBtn, strikebtn})
        style->setCheckable(true);
    auto *fonts = Row(FontPnl, 2, 1, 2, 1, 2);
    for (TGlassButton *fontButton : {boldbtn, ItlBtn, strikebtn, sizebtn, smallbtnsz, normalszbtn, colorfntbtn})
        fonts->addWidget(fontButton);
    // The font tools stand in the same row as the other tools, so showing them moves the buttons
    // to their right.
    FontPnl->hide();
    qoutbtn = barButton(ChatBarMenu, "qoutbtn", "qoutbtn");
    savebtn = barButton(ChatBarMenu, "savebtn", "savebtn");
    cleanbtn = barButton(ChatBarMenu, "cleanbtn", "cleanbtn");
    lockbtn = barButton(ChatBarMenu, "lockbtn", "lockbtn");
    lockbtn->setCheckable(true);
    uploadImgBtn = barButton(ChatBarMenu, "uploadImgBtn", "uploadImgBtn");
    // Not made by barButton, because its picture name carries no folder.
    pausbtn = PictureButton(ChatBarMenu, "pausbtn", QStringLiteral("pausbtn"), picture, button);
    pausbtn->setCheckable(true);
    lblReconn = PlainLabel(ChatBarMenu, "lblReconn");
    QFont bold = lblReconn->font();
    bold.setBold(true);
    lblReconn->setFont(bold);

    // Created without a parent because ChatBarMenu gets its own layout further down, and addLayout
    // there takes over both rows.
    auto *tools = new QHBoxLayout;
    tools->setSpacing(2);
    for (QWidget *tool :
         {static_cast<QWidget *>(Smilebtn), static_cast<QWidget *>(fontbtn), static_cast<QWidget *>(FontPnl),
          static_cast<QWidget *>(qoutbtn), static_cast<QWidget *>(savebtn), static_cast<QWidget *>(cleanbtn),
          static_cast<QWidget *>(lockbtn), static_cast<QWidget *>(uploadImgBtn), static_cast<QWidget *>(pausbtn)})
        tools->addWidget(tool);
    tools->addStretch(1);
    tools->addWidget(lblReconn);

    EdMessage = Named(new QLineEdit(ChatBarMenu), "EdMessage");
    EdMessage->setFixedHeight(28);
    Sendbtn = TextButton(ChatBarMenu, "Sendbtn", 72, 28);
    auto *message = new QHBoxLayout;
    message->setSpacing(4);
    message->addWidget(EdMessage, 1);
    message->addWidget(Sendbtn);

    auto *bar = new QVBoxLayout(ChatBarMenu);
    bar->setContentsMargins(4, 3, 4, 4);
    bar->setSpacing(3);
    bar->addLayout(tools);
    bar->addLayout(message);

    auto *box = new QVBoxLayout(ChatBOXMENU);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(reconbar);
    box->addWidget(ChatBarMenu);

    auto *column = new QVBoxLayout(ChatMainBox);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(ChatTabs);
    column->addWidget(ChatCore, 1);
    column->addWidget(MainPrivateContain, 1);
    column->addWidget(ChatBOXMENU);

    // The pause panel floats over the bottom of the chat view.
    PausePnl = Named(new TVistaPanel(ChatMainBox), "PausePnl");
    PausePnl->SetFill(QColor(0xff, 0xf4, 0xc2));
    PausePnl->SetFrameColor(QColor(0xd9, 0xb8, 0x4a));
    lblTextPause = PlainLabel(PausePnl, "lblTextPause");
    PnlCountPaus = PlainLabel(PausePnl, "PnlCountPaus");
    PnlCountPaus->setText(QStringLiteral("0"));
    PnlCountPaus->setFont(bold);
    auto *pause = Row(PausePnl, 8, 2, 8, 2, 8);
    pause->addWidget(lblTextPause);
    pause->addWidget(PnlCountPaus);
    PausePnl->setFixedHeight(24);
    PausePnl->hide();
}

// Width and height are limited separately: a request that is too narrow but tall enough gets the
// minimum width and keeps its own height.
QSize TRoomFrame::FormCanResize(QSize requested) { return requested.expandedTo(MinimumSize); }

// The common start of the drag handlers. Any button but the left is refused without a signal;
// otherwise beforeDrag is emitted first, so directly connected slots finish before the move or
// resize begins.
bool TRoomFrame::BeginDrag(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return false;
    emit beforeDrag();
    return true;
}

void TRoomFrame::lgnlblMouseDown(Qt::MouseButton button)
{
    if (BeginDrag(button))
        StartWindowMove(m_form);
}

// Only the left edge is passed on, so the right side of the window stays where it is. The next
// three handlers do the same for their edges.
void TRoomFrame::LPanelMouseDown(Qt::MouseButton button)
{
    if (BeginDrag(button))
        StartWindowResize(m_form, Qt::LeftEdge);
}

void TRoomFrame::RpanelMouseDown(Qt::MouseButton button)
{
    if (BeginDrag(button))
        StartWindowResize(m_form, Qt::RightEdge);
}

void TRoomFrame::TopDragMouseDown(Qt::MouseButton button)
{
    if (BeginDrag(button))
        StartWindowResize(m_form, Qt::TopEdge);
}

void TRoomFrame::PnlBottomDragMouseDown(Qt::MouseButton button)
{
    if (BeginDrag(button))
        StartWindowResize(m_form, Qt::BottomEdge);
}

// QWidget::close sends a close event, so the form can still refuse to close.
void TRoomFrame::closeBtnClick() { m_form->close(); }

void TRoomFrame::minBtnClick() { m_form->showMinimized(); }

void TRoomFrame::maxibtnClick()
{
    if (m_form->isMaximized())
        m_form->showNormal();
    else
        m_form->showMaximized();
}

// Moves the users list to the given side of the chat. The early return matters: without it, a call
// for the side already in use would swap the two widths.
void TRoomFrame::SetUsersSide(bool right)
{
    if (UsersSideRight() == right)
        return;
    // Read before the move, since the list follows the order of the widgets. Widths of {240, 560}
    // with the users at the left become {560, 240} with them at the right, so each side keeps its
    // own width.
    const QList<int> sizes = ChatSplit->sizes();
    // Inserting a widget that is already in the splitter moves it, so nothing is created or
    // deleted here.
    ChatSplit->insertWidget(right ? 1 : 0, CLEFTPNL);
    if (sizes.size() == 2)
        ChatSplit->setSizes({sizes[1], sizes[0]});
    ArrangeFloatingPanels();
}

// The position in the splitter is the only record of the side, so there is no separate flag to
// keep in step.
bool TRoomFrame::UsersSideRight() const { return ChatSplit->indexOf(CLEFTPNL) == 1; }

void TRoomFrame::ChooseIconSet(bool newSet)
{
    // Stored before ShowOwnIcon runs, because that function picks the picture from this member.
    m_newIconSet = newSet;
    const QString allTab = newSet ? QStringLiteral("imgiconsList/45") : QStringLiteral("OLDIMGS/45");
    ChatTabs->setTabIcon(0, QIcon(FramePicture(allTab, UserIconSize(newSet))));
    ShowOwnIcon();
}

// Shows the user's own icon from the chosen set. A value that is no number, or lies outside 0 to
// UserIconCount - 1, leaves the previous icon in place.
void TRoomFrame::ShowOwnIcon()
{
    bool ok = false;
    const int icon = Constant::MyIcon.toInt(&ok);
    if (ok && icon >= 0 && icon < UserIconCount)
        mebtnmain->setIcon(QIcon(UserIcon(m_newIconSet, icon)));
}

// Remembers the number and shows the matching picture: 20 loads "ChatBarMenu/20", the one the
// button is built with.
void TRoomFrame::SetSmileyPicture(int picture)
{
    m_smileyPicture = picture;
    Smilebtn->setIcon(QIcon(FramePicture(QStringLiteral("ChatBarMenu/%1").arg(picture), QSize(24, 24))));
}

// Puts the chat view into the chat area, where ChatCore becomes its parent and so its owner. A
// null view is ignored and the placeholder stays.
void TRoomFrame::PlaceChatView(QWidget *view)
{
    if (!view)
        return;
    // True only for the first view; the pointer is cleared after the delete so that a later call
    // does not touch it again.
    if (m_chatPlaceholder) {
        m_chatCoreLayout->removeWidget(m_chatPlaceholder);
        delete m_chatPlaceholder;
        m_chatPlaceholder = nullptr;
    }
    view->setParent(ChatCore);
    m_chatCoreLayout->addWidget(view);
}

// Places the two panels that no layout manages. The coordinates fit without conversion because
// each panel has the same parent as the widget it is aligned to.
void TRoomFrame::ArrangeFloatingPanels()
{
    // Just above the message bar, at the left of the chat box.
    const QRect box = ChatBOXMENU->geometry();
    PausePnl->adjustSize();
    // With the message bar's top at 400 and the panel's height of 24, the panel starts at 374,
    // which leaves a gap of 2.
    PausePnl->move(box.left() + 4, box.top() - PausePnl->height() - 2);
    PausePnl->raise();
    // Bottom right of the users list, under its scroll bar.
    const QRect list = USERLISTVD->geometry();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. A list from x = 1
    // with width 240 has right() = 240, so the panel, 230 wide, starts at 11 and ends flush with
    // the list.
    AudioInputs->move(list.right() + 1 - AudioInputs->width(), list.bottom() + 1 - AudioInputs->height());
    AudioInputs->raise();
}

bool TRoomFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A LayoutRequest also covers changes inside a panel that keeps its size, such as a child
    // being shown or hidden.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        if (watched == Topmenu)
            TopDrag->setGeometry(0, 0, Topmenu->width(), kDragStrip);
        else if (watched == PnlBottom)
            PnlBottomDrag->setGeometry(0, PnlBottom->height() - kDragStrip, PnlBottom->width(), kDragStrip);
        else
            ArrangeFloatingPanels();
        // Raised again each time so that the strips stay above the labels and buttons of their
        // bars and receive the mouse there.
        TopDrag->raise();
        PnlBottomDrag->raise();
    }
    // The filter only watches: it passes the event on, so the panels still handle their own
    // resizing and layout.
    return QObject::eventFilter(watched, event);
}
