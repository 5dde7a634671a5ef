#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/core/SettingsFile.h"
#include "room/login/LoginFrm.h"
#include "room/ui/AlertSound.h"
#include "room/ui/IconSets.h"
#include "room/window/privates/TPrivateWindows.h"
#include "room/window/WindowLog.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/alerts/RoomWindowLink.h"
#include "room/window/frame/RoomCaptions.h"
#include "room/window/frame/RoomDataFiles.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>

Tchatu::Tchatu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chatu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(Constant::RoomName);
    SetAlertRoomWindow(this);

    m_frame = new TRoomFrame(this);
    m_menus = new TRoomMenus(this);
    m_quick = new QuickMessages(this, m_frame->qoutbtn, m_menus->popQuote);
    m_quick->setRoomMessageBox(m_frame->EdMessage);
    m_quick->setChatBarMenu(m_frame->ChatBarMenu);
    m_smileys = new RoomSmileys(this);
    m_smileys->setRoomMessageBox(m_frame->EdMessage);
    m_smileys->setSmilebtn(m_frame->Smilebtn);
    m_smileys->setChatBarMenu(m_frame->ChatBarMenu);
    m_smileys->setChoiceHandler([this](const QString &code) { setSmiley(code); });
    // Shown maximised; restored, it sits at the desktop's centre.
    CentreOnDesktop(this);

    // The frame and its menus.
    TRoomFrame &frame = *m_frame;
    connect(&frame, &TRoomFrame::beforeDrag, this, &Tchatu::HideForms);
    connect(frame.ChatSplit, &QSplitter::splitterMoved, this, &Tchatu::ChatSplitMoved);
    connect(frame.filebtn, &QToolButton::clicked, m_menus, &TRoomMenus::filebtnClick);
    connect(frame.optbtn, &QToolButton::clicked, m_menus, &TRoomMenus::optbtnClick);
    connect(frame.helpbtn, &QToolButton::clicked, m_menus, &TRoomMenus::helpbtnClick);
    connect(frame.mebtnmain, &QToolButton::clicked, this, &Tchatu::mebtnmainClick);
    connect(frame.Smilebtn, &QToolButton::clicked, this, &Tchatu::SmilebtnClick);
    connect(m_menus, &TRoomMenus::sendLine, this, &Tchatu::SendDataLine);
    connect(m_menus, &TRoomMenus::languageChanged, this, [this] {
        savelangeset();
        ApplyLanguage();
    });
    connect(m_menus, &TRoomMenus::alertSwitchesChanged, this, &Tchatu::savelangeset);
    connect(m_menus, &TRoomMenus::changePasswordChosen, this, &Tchatu::C4Click);
    connect(m_menus, &TRoomMenus::controlPanelChosen, this, &Tchatu::C6Click);
    connect(m_menus, &TRoomMenus::reportChosen, this, &Tchatu::R5Click);
    // "Disable Sound Alert While Talking" asks this window whether it records.
    SetMicCaptureProbe([this] { return RecRunning(); });
    // The voice thread, which is the session's UDP channel, then the session
    // with the room server, before FormCreate connects it.
    CreateVoice();
    CreateSession();
    CreateVoiceControls();
    // The users list on the frame's list, fed by the session.
    CreateUsersList();
    // The text chat on the frame's message bar, fed by the session.
    CreateTextChat();
    // The users list's "Private Call" and the call dialogs.
    CreatePrivateCalls();
    // The Talk button, the talk timers and the microphone commands.
    CreateMicQueue();
    // The small dialogs' toolbar button, menu items and invitation.
    CreateDialogOpeners();
    // The moderation tools on the frame and menus, fed by the session.
    CreateModeration();
    CreateCameras();
    // The tabs of the private chats and the lock button.
    CreatePrivateChats();

    FormCreate();
}

Tchatu::~Tchatu()
{
    // The alert and error windows must not reach a window being destroyed.
    SetAlertRoomWindow(nullptr);
    SetMicCaptureProbe({});
    FormDestroy();
}

void Tchatu::FormCreate()
{
    using namespace Constant;
    TRoomFrame &frame = *m_frame;

    SoundOn = 1;
    frame.ChooseIconSet(IsNewIconStyle(IconStyle));
    if (!PrivateWindows)
        PrivateWindows = std::make_unique<TPrivateWindows>(PrivateWindowHost());
    MyStatus = QStringLiteral("0");
    const bool blockPrivate = BlockPrivate == u"YES";
    frame.lockbtn->setChecked(blockPrivate);
    m_menus->Item(QStringLiteral("R6"))->setChecked(blockPrivate);
    RefreshAlertMenuChecks();
    frame.MainPrivateContain->hide();
    StopReconnect = 0;
    TalkerIgnored = 0;
    TalkerIgnoredMulti = 0;

    if (!IgnoreList)
        IgnoreList = std::make_unique<QStringList>();
    QuickMessages::LoadSavedMessagesFile();
    const QString dataFolder = GetDataFolder();
    if (!PrivatePartners)
        PrivatePartners = std::make_unique<QStringList>();

    // Chat lines, private windows and the users list refer to these by path.
    if (!QFileInfo::exists(dataFolder + QStringLiteral("Uicons")) && !WriteUiconsFolderWhenMissing(dataFolder))
        qCWarning(lcWindow) << "the Uicons folder could not be written";

    QDir().mkpath(dataFolder + QStringLiteral("Smileys"));
    for (const char *set : {"S1", "S2", "S3"}) {
        const QString folder = dataFolder + QStringLiteral("Smileys/") + QString::fromLatin1(set) + u'/';
        if (!QFileInfo::exists(folder))
            SmileyUnpack(folder, QString::fromLatin1(set));
    }

    // The users list keeps one user record per row (the users list's model).
    ApplyFontState();
    ApplyDeviceLists();
    frame.AudioInputs->hide();
    ApplyLanguage();
    OpenBlankPage();
    ConnectRoom(ServerHost, QString::number(ServerPort));
}

void Tchatu::ApplyFontState()
{
    using namespace Constant;
    TRoomFrame &frame = *m_frame;
    frame.ItlBtn->setChecked(FontItalic == u"italic");
    frame.strikebtn->setChecked(FontUnderline == u"underline");
    frame.boldbtn->setChecked(FontBold == u"bold");

    // A size that is no number takes the lobby's default.
    bool ok = false;
    FontSizeValue = FontSize.toInt(&ok);
    if (!ok || FontSizeValue <= 0)
        FontSizeValue = 14;
    QFont font = frame.EdMessage->font();
    font.setPixelSize(FontSizeValue);
    frame.EdMessage->setFont(font);
    if (FontColor.size() == 6) {
        QPalette palette = frame.EdMessage->palette();
        palette.setColor(QPalette::Text, StyleColor(FontColor));
        frame.EdMessage->setPalette(palette);
    }
}

void Tchatu::ApplyDeviceLists()
{
    FillAudioInList();
    FillAudioOutList();
    for (QComboBox *list : {m_frame->AudioInList, m_frame->AudioOutList}) {
        if (list->count() > 0)
            list->setCurrentIndex(0);
    }
    AudioInListChange();
    AudioOutListChange();
}

void Tchatu::FormDestroy()
{
    using namespace Constant;
    CloseConnection();
    // The worker threads end before the windows they report to close.
    EndPictureThreads();
    EndSmileyUnpack();
    IgnoreList.reset();
    SavedMessages.reset();
    PrivatePartners.reset();
    CloseSatelliteWindows();
    if (PrivateWindows) {
        PrivateWindows->clearWindow();
        PrivateWindows.reset();
    }
}

void Tchatu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void Tchatu::FormShow()
{
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
    loadSavedMsgList();
    m_frame->SoundLevel->setValue(0);
    m_frame->MicLevel->setValue(0);
}

void Tchatu::closeEvent(QCloseEvent *event)
{
    // FormClose: the window is freed (WA_DeleteOnClose) and chatu cleared now.
    QWidget::closeEvent(event);
    if (event->isAccepted() && chatu == this)
        chatu = nullptr;
}

void Tchatu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ArrangeFloatingPanels();
}

void Tchatu::ChatSplitMoved() { ArrangeFloatingPanels(); }

void Tchatu::ArrangeFloatingPanels()
{
    m_frame->ArrangeFloatingPanels();
    ArrangeSmileyPickers();
}

void Tchatu::ApplyLanguage()
{
    ApplyRoomCaptions(*m_frame, *m_menus);
    // The open private windows follow at once, not only when next shown.
    if (Constant::PrivateWindows)
        for (int i = 0; i < Constant::PrivateWindows->Count(); ++i)
            Constant::PrivateWindows->Items(i)->ApplyLanguage();
    UpdateRoomLabels();
}

void Tchatu::savelangeset()
{
    // The login window made the list; without it nothing is written.
    if (Constant::SettingsLines) {
        *Constant::SettingsLines = CurrentSettingsLines();
        if (!WriteSettingsLines(SettingsFilePath(), *Constant::SettingsLines))
            qCWarning(lcWindow) << "st.dat could not be written";
    }
    RefreshAlertMenuChecks();
}

void Tchatu::RefreshAlertMenuChecks() { m_menus->RefreshAlertMenuChecks(); }

void Tchatu::SetChatView(QWidget *ChatWB) { m_frame->PlaceChatView(ChatWB); }

void OpenRoomWindowOnLogin()
{
    TLoginFrm::OpenRoomWindow = [] {
        // Hidden until the whole users list has arrived.
        if (!chatu)
            chatu = new Tchatu();
    };
}
