#include "room/window/privates/TPmwindow.h"

#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/ui/MessageBoxText.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatButtons.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/frame/FramePictures.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/privates/core/PrivateRules.h"
#include "room/window/textchat/lines/ChatFragments.h"
#include "room/window/textchat/lines/ChatSending.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

constexpr int MinFontSize = 10;
constexpr int MaxFontSize = 40;

TPmwindow::PictureDialogRunner &PictureRunner()
{
    static TPmwindow::PictureDialogRunner runner;
    return runner;
}

TPmwindow::ColorDialogRunner &ColorRunner()
{
    static TPmwindow::ColorDialogRunner runner;
    return runner;
}

template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

TGlassButton *BarButton(QWidget *parent, const char *name, const QString &picture)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(FramePicture(QStringLiteral("ChatBarMenu/") + picture, QSize(24, 24))));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(30, 28);
    return button;
}

bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }

bool MayPostPictures()
{
    const QString &type = Constant::RegType;
    return type == u"PROTECT" || type == u"GOLD" || type == u"PRIME";
}

// A style word toggled between itself and empty; the button shows it held.
void Toggle(QString &value, QLatin1String word, QAbstractButton *button)
{
    value = value == word ? QString() : QString(word);
    button->setChecked(!value.isEmpty());
}

} // namespace

void TPmwindow::SetPictureDialogRunner(PictureDialogRunner runner) { PictureRunner() = std::move(runner); }
void TPmwindow::SetColorDialogRunner(ColorDialogRunner runner) { ColorRunner() = std::move(runner); }

TPmwindow::TPmwindow(TPmwindowHost host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("TPmwindow"));
    resize(722, 375);
    BuildLayout();
    FormCreate();
}

TPmwindow::~TPmwindow() = default;

void TPmwindow::BuildLayout()
{
    ChatWBPrivate = Named(new ChatBrowser(ChatBrowser::Kind::Private, this), "ChatWBPrivate");
    // The browser's own menu never shows.
    ChatWBPrivate->setContextMenuPolicy(Qt::NoContextMenu);
    connect(ChatWBPrivate, &ChatBrowser::linkClicked, this, &TPmwindow::ChatWBPrivateBeforeNavigate2);

    ChatBarMenu = Named(new TVistaPanel(this), "ChatBarMenu");
    Smilebtn = BarButton(ChatBarMenu, "Smilebtn", QStringLiteral("20"));
    fontbtn = BarButton(ChatBarMenu, "fontbtn", QStringLiteral("fontbtn"));
    FontPnl = Named(new TVistaPanel(ChatBarMenu), "FontPnl");
    boldbtn = BarButton(FontPnl, "boldbtn", QStringLiteral("boldbtn"));
    ItlBtn = BarButton(FontPnl, "ItlBtn", QStringLiteral("ItlBtn"));
    strikebtn = BarButton(FontPnl, "strikebtn", QStringLiteral("strikebtn"));
    sizebtn = BarButton(FontPnl, "sizebtn", QStringLiteral("sizebtn"));
    smallbtnsz = BarButton(FontPnl, "smallbtnsz", QStringLiteral("smallbtnsz"));
    normalszbtn = BarButton(FontPnl, "normalszbtn", QStringLiteral("normalszbtn"));
    colorfntbtn = BarButton(FontPnl, "colorfntbtn", QStringLiteral("colorfntbtn"));
    for (TGlassButton *style : {boldbtn, ItlBtn, strikebtn})
        style->setCheckable(true);
    auto *fonts = new QHBoxLayout(FontPnl);
    fonts->setContentsMargins(2, 1, 2, 1);
    fonts->setSpacing(2);
    for (TGlassButton *button : {boldbtn, ItlBtn, strikebtn, sizebtn, smallbtnsz, normalszbtn, colorfntbtn})
        fonts->addWidget(button);
    FontPnl->hide();
    qoutbtn = BarButton(ChatBarMenu, "qoutbtn", QStringLiteral("qoutbtn"));
    savebtn = BarButton(ChatBarMenu, "savebtn", QStringLiteral("savebtn"));
    cleanbtn = BarButton(ChatBarMenu, "cleanbtn", QStringLiteral("cleanbtn"));
    lockbtn = BarButton(ChatBarMenu, "lockbtn", QStringLiteral("lockbtn"));
    lockbtn->setCheckable(true);
    uploadImgBtn = BarButton(ChatBarMenu, "uploadImgBtn", QStringLiteral("uploadImgBtn"));

    auto *tools = new QHBoxLayout;
    tools->setSpacing(2);
    for (QWidget *tool :
         {static_cast<QWidget *>(Smilebtn), static_cast<QWidget *>(fontbtn), static_cast<QWidget *>(FontPnl),
          static_cast<QWidget *>(qoutbtn), static_cast<QWidget *>(savebtn), static_cast<QWidget *>(cleanbtn),
          static_cast<QWidget *>(lockbtn), static_cast<QWidget *>(uploadImgBtn)})
        tools->addWidget(tool);
    tools->addStretch(1);

    EdMessage = Named(new QLineEdit(ChatBarMenu), "EdMessage");
    EdMessage->setFixedHeight(28);
    EdMessage->installEventFilter(this);
    PnlDisableText = Named(new TVistaPanel(ChatBarMenu), "PnlDisableText");
    PnlDisableText->SetFill(QColor(0xff, 0xf4, 0xc2));
    PnlDisableText->SetFrameColor(QColor(0xd9, 0xb8, 0x4a));
    PnlDisableText->setFixedHeight(28);
    lblDisableTxt = Named(new QLabel(PnlDisableText), "lblDisableTxt");
    lblDisableTxt->setTextFormat(Qt::PlainText);
    QFont bold = lblDisableTxt->font();
    bold.setBold(true);
    lblDisableTxt->setFont(bold);
    auto *lockRow = new QHBoxLayout(PnlDisableText);
    lockRow->setContentsMargins(8, 2, 8, 2);
    lockRow->addWidget(lblDisableTxt, 1);
    Sendbtn = Named(new TGlassButton(ChatBarMenu), "Sendbtn");
    Sendbtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Sendbtn->setFixedSize(72, 28);
    auto *message = new QHBoxLayout;
    message->setSpacing(4);
    message->addWidget(EdMessage, 1);
    message->addWidget(PnlDisableText, 1);
    message->addWidget(Sendbtn);

    auto *bar = new QVBoxLayout(ChatBarMenu);
    bar->setContentsMargins(4, 3, 4, 4);
    bar->setSpacing(3);
    bar->addLayout(tools);
    bar->addLayout(message);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ChatWBPrivate, 1);
    column->addWidget(ChatBarMenu);

    poptxt = Named(new QMenu(this), "poptxt");
    Copy2 = poptxt->addAction(QString());
    Copy2->setObjectName(QStringLiteral("Copy2"));
    ClearText1 = poptxt->addAction(QString());
    ClearText1->setObjectName(QStringLiteral("ClearText1"));

    connect(Sendbtn, &QAbstractButton::clicked, this, &TPmwindow::SendbtnClick);
    connect(uploadImgBtn, &QAbstractButton::clicked, this, &TPmwindow::uploadImgBtnClick);
    connect(lockbtn, &QAbstractButton::clicked, this, &TPmwindow::lockbtnClick);
    connect(boldbtn, &QAbstractButton::clicked, this, &TPmwindow::boldbtnClick);
    connect(ItlBtn, &QAbstractButton::clicked, this, &TPmwindow::ItlBtnClick);
    connect(strikebtn, &QAbstractButton::clicked, this, &TPmwindow::strikebtnClick);
    connect(colorfntbtn, &QAbstractButton::clicked, this, &TPmwindow::colorfntbtnClick);
    connect(normalszbtn, &QAbstractButton::clicked, this, &TPmwindow::normalszbtnClick);
    connect(sizebtn, &QAbstractButton::clicked, this, &TPmwindow::sizebtnClick);
    connect(smallbtnsz, &QAbstractButton::clicked, this, &TPmwindow::smallbtnszClick);
    connect(fontbtn, &QAbstractButton::clicked, this, &TPmwindow::fontbtnClick);
    connect(Smilebtn, &QAbstractButton::clicked, this, &TPmwindow::SmilebtnClick);
    connect(qoutbtn, &QAbstractButton::clicked, this, &TPmwindow::qoutbtnClick);
    connect(savebtn, &QAbstractButton::clicked, this, &TPmwindow::savebtnClick);
    connect(cleanbtn, &QAbstractButton::clicked, this, &TPmwindow::cleanbtnClick);
    connect(Copy2, &QAction::triggered, this, &TPmwindow::Copy2Click);
    connect(ClearText1, &QAction::triggered, this, &TPmwindow::ClearText1Click);
}

void TPmwindow::FormCreate()
{
    using namespace Constant;
    PnlDisableText->hide();
    EdMessage->show();
    ItlBtn->setChecked(FontItalic == u"italic");
    strikebtn->setChecked(FontUnderline == u"underline");
    boldbtn->setChecked(FontBold == u"bold");
    bool ok = false;
    const int size = FontSize.toInt(&ok);
    QFont font = EdMessage->font();
    font.setPixelSize(ok && size > 0 ? size : 14);
    EdMessage->setFont(font);
    if (FontColor.size() == 6) {
        QPalette palette = EdMessage->palette();
        palette.setColor(QPalette::Text, StyleColor(FontColor));
        EdMessage->setPalette(palette);
    }
    int picture = 20;
    if (RoomSmileySet == u"S2")
        picture = 21;
    else if (RoomSmileySet == u"S3")
        picture = 22;
    Smilebtn->setIcon(QIcon(FramePicture(QStringLiteral("ChatBarMenu/%1").arg(picture), QSize(24, 24))));
    Smilebtn->setEnabled(RoomSmileySet == u"S1" || RoomSmileySet == u"S2" || RoomSmileySet == u"S3");
    ::OpenBlankPage(ChatWBPrivate);
    ::WriteChatPage(ChatWBPrivate);
    ApplyLanguage();
}

void TPmwindow::FormShow()
{
    lockbtn->setChecked(Yes(Constant::BlockPrivate));
    uploadImgBtn->setVisible(MayPostPictures());
    ApplyLanguage();
}

void TPmwindow::ApplyLanguage()
{
    Sendbtn->setText(PrivateSendCaption());
    EdMessage->setPlaceholderText(PrivateMessageHint());
    Copy2->setText(PrivateCopyCaption());
    ClearText1->setText(PrivateClearTextCaption());
}

// ---- Writing ------------------------------------------------------------

void TPmwindow::SendbtnClick()
{
    using namespace Constant;
    const TPrivateSendPlan plan = PlanPrivateMessage(EdMessage->text(), PrivateMuted, RoomPrivatePolicy, MyLevel,
                                                     userid, PrivatePartners.get(), FontColor);
    if (plan.Refusal != TPrivateRefusal::None)
        AddSystemLine(QString(), PrivateRefusalNotice(plan.Refusal), QString());
    // The own line shows only when the server sends it back.
    if (!plan.Line.isEmpty() && m_host.SendDataLine)
        m_host.SendDataLine(plan.Line);
    if (plan.ClearBox)
        EdMessage->clear();
}

void TPmwindow::EdMessageClick()
{
    if (FontPnl->isVisible()) {
        FontPnl->hide();
        if (m_host.savelangeset)
            m_host.savelangeset();
    }
    // As in the room's box: a click in the box puts the pickers away.
    if (m_host.HideForms)
        m_host.HideForms();
}

bool TPmwindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdMessage) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !EdMessage->text().isEmpty()) {
                SendbtnClick();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            EdMessageClick();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPmwindow::SmileySet(const QString &Smiley) { AppendToMessageBox(EdMessage, Smiley); }

void TPmwindow::SmilebtnClick()
{
    if (m_host.showsmileysfrm)
        m_host.showsmileysfrm(Smilebtn);
}

void TPmwindow::qoutbtnClick()
{
    if (m_host.ShowSavedMessages)
        m_host.ShowSavedMessages(qoutbtn);
}

// ---- Pictures -------------------------------------------------------------

void TPmwindow::uploadImgBtnClick()
{
    if (Yes(Constant::PrivateMuted)) {
        AddSystemLine(QString(), PrivatePictureMutedNotice(), QString());
        return;
    }
    QFileDialog dialog(window());
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("JPEG Image File (*.jpeg)"),
                           QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("PNG (*.png)"),
                           QStringLiteral("GIF (*.gif)")});
    QString file;
    if (PictureRunner())
        file = PictureRunner()(dialog);
    else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        file = dialog.selectedFiles().constFirst();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    StartPictureUpload(file);
}

void TPmwindow::StartPictureUpload(const QString &file)
{
    // The answer comes back only while this window exists: a window closed
    // during the upload drops it.
    StartImageUpload(
        QStringLiteral("MSGPRV"), Constant::ChatImageUploadUrl(), file, this,
        [this](TUPLOADTHR *, QString &target, QString &answer) { PictureUploaded(target, answer); },
        QStringLiteral("MSG"));
}

void TPmwindow::PictureUploaded(const QString &target, const QString &answer)
{
    if (Yes(Constant::PrivateMuted)) {
        AddSystemLine(QString(), PrivatePictureMutedNotice(), QString());
        return;
    }
    if (target != u"MSGPRV")
        return;
    const TChatUploadAnswer read = ReadChatUploadAnswer(answer);
    if (read.kind == TChatUploadAnswer::Address && m_host.SendDataLine)
        m_host.SendDataLine(PrivatePictureLine(read.Url, Constant::FontColor, userid));
}

// ---- Refusing private messages ------------------------------------------------

void TPmwindow::lockbtnClick()
{
    using namespace Constant;
    BlockPrivate = Yes(BlockPrivate) ? QStringLiteral("NO") : QStringLiteral("YES");
    lockbtn->setChecked(Yes(BlockPrivate));
    if (m_host.savelangeset)
        m_host.savelangeset();
    if (m_host.SetRoomLockbtn)
        m_host.SetRoomLockbtn(Yes(BlockPrivate));
    if (m_host.SendDataLine)
        m_host.SendDataLine(PrivateFlagsLine(MyIcon, MyStatus, BlockPrivate));
}

// ---- Text style -------------------------------------------------------------

void TPmwindow::SetFontSize(int size)
{
    Constant::FontSizeValue = size;
    Constant::FontSize = QString::number(size);
    QFont font = EdMessage->font();
    font.setPixelSize(size);
    EdMessage->setFont(font);
}

void TPmwindow::boldbtnClick() { Toggle(Constant::FontBold, QLatin1String("bold"), boldbtn); }
void TPmwindow::ItlBtnClick() { Toggle(Constant::FontItalic, QLatin1String("italic"), ItlBtn); }
void TPmwindow::strikebtnClick() { Toggle(Constant::FontUnderline, QLatin1String("underline"), strikebtn); }
void TPmwindow::sizebtnClick() { SetFontSize(14); }

void TPmwindow::smallbtnszClick()
{
    if (Constant::FontSizeValue > MinFontSize)
        SetFontSize(Constant::FontSizeValue - 1);
}

void TPmwindow::normalszbtnClick()
{
    if (Constant::FontSizeValue < MaxFontSize)
        SetFontSize(Constant::FontSizeValue + 1);
}

void TPmwindow::colorfntbtnClick()
{
    QColorDialog crlFnt(window());
    crlFnt.setObjectName(QStringLiteral("crlFnt"));
    if (Constant::FontColor.size() == 6)
        crlFnt.setCurrentColor(StyleColor(Constant::FontColor));
    QColor chosen;
    if (ColorRunner())
        chosen = ColorRunner()(crlFnt);
    else if (crlFnt.exec() == QDialog::Accepted)
        chosen = crlFnt.selectedColor();
    if (!chosen.isValid())
        return;
    QPalette palette = EdMessage->palette();
    palette.setColor(QPalette::Text, chosen);
    EdMessage->setPalette(palette);
    Constant::FontColor = ColorToHex(chosen);
}

void TPmwindow::fontbtnClick() { FontPnl->setVisible(!FontPnl->isVisible()); }

// ---- The chat view -------------------------------------------------------------

void TPmwindow::savebtnClick()
{
    // The partner's name without separators or leading dots, as UTF-8.
    ::savebtnClick(ChatWBPrivate, ausername, this);
}

void TPmwindow::cleanbtnClick()
{
    ClearChat(ChatWBPrivate);
    AddSystemLine(QString(), TextClearedNotice(), QString());
}

void TPmwindow::Copy2Click() { QGuiApplication::clipboard()->setText(Constant::LastLinkData); }

void TPmwindow::ChatWBPrivateBeforeNavigate2(const QUrl &url, const QString &udata)
{
    if (!url.toString().contains(QLatin1String("txt://")))
        return;
    Constant::LastLinkData = udata;
    poptxt->popup(QCursor::pos());
}

void TPmwindow::AddSystemLine(const QString &actor, const QString &text, const QString &target)
{
    AppendChatHtml(SystemLineFragment(actor, text, target, TChatLineLook::FromSession()));
}

void TPmwindow::AppendChatHtml(const QString &html)
{
    if (m_host.AppendChatHtml)
        m_host.AppendChatHtml(this, html);
    else
        ::AppendChatHtml(ChatWBPrivate, html);
}

// ---- Locking -----------------------------------------------------------------

void TPmwindow::LockWriting(const QString &text)
{
    EdMessage->hide();
    EdMessage->setEnabled(false);
    Sendbtn->setEnabled(false);
    uploadImgBtn->setEnabled(false);
    lblDisableTxt->setText(text);
    PnlDisableText->show();
}

void TPmwindow::UnlockWriting()
{
    EdMessage->show();
    EdMessage->setEnabled(true);
    Sendbtn->setEnabled(true);
    uploadImgBtn->setEnabled(true);
    PnlDisableText->hide();
    lblDisableTxt->clear();
}

bool TPmwindow::WritingLocked() const { return !EdMessage->isEnabled(); }
