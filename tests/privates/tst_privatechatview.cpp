// Two clients talk privately in the stand-in's demo room, in the real chat
// views: Sami (a plain socket) writes with a smiley and sends a picture;
// this window answers with a picked smiley and a saved message and sends a
// picture of its own through the web panel; each own line shows only when
// the server sends it back; Sami closes the conversation and it locks.
// With VARNESK_SHOTS set, the window is saved there as a picture.
#include "PrivateChatRoom.h"
#include "RoomServer.h"
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/privates/TPmwindow.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyExtraction.h"
#include "room/window/smileys/SmileyPickers.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "shared/Base64.h"
#include "shared/DeploymentSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

// With VARNESK_SHOTS set, the room window as a picture of that name there.
void Shot(QWidget *room, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("VARNESK_SHOTS"))
        return;
    QTest::qWait(1000);
    QDir().mkpath(qEnvironmentVariable("VARNESK_SHOTS"));
    room->grab().save(qEnvironmentVariable("VARNESK_SHOTS") + u'/' + name);
}

QVariant Eval(ChatBrowser *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->RunInDocument(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QStringLiteral("(no answer)");
    return result;
}

bool PicturesSettled(ChatBrowser *view)
{
    return QTest::qWaitFor(
        [&] {
            return Eval(view, QStringLiteral("Array.prototype.every.call(document.images, function (i) "
                                             "{ return i.complete; })"))
                .toBool();
        },
        20000);
}

// A second user of the room on a plain socket.
class TOtherClient
{
public:
    explicit TOtherClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    bool Has(const QString &line) const { return lines.contains(line); }
    bool Enter(const QString &name, const QString &type, const QString &password, const QString &icon)
    {
        const QStringList fields = {"Login",   name, password, QString(), type, "demo", "dev",
                                    "machine", icon, "100",    "DES",     "1",  "NO",   "UnMute"};
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        Send("1GULIST|");
        if (!QTest::qWaitFor([this] { return Has("GULISTReady|"); }))
            return false;
        Send("1Join|");
        return true;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};

} // namespace

class tst_PrivateChatView : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;
    std::unique_ptr<TPrivateChatRoom> m_room;

private slots:
    void initTestCase();
    void cleanup();
    void twoClientsTalkPrivately();
};

void tst_PrivateChatView::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    QFile art(QStringLiteral(VARNESK_SOURCE_DIR "/resources/room/BG7.png"));
    QVERIFY(art.open(QIODevice::ReadOnly));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/photo.png"), art.readAll()));
}

void tst_PrivateChatView::cleanup()
{
    TPmwindow::SetPictureDialogRunner({});
    m_room.reset();
    ResetRoomSession();
}

void tst_PrivateChatView::twoClientsTalkPrivately()
{
    ResetRoomSession();
    FillLaunchState();
    Constant::ChatPaused = QStringLiteral("NO");
    Constant::PanelRootUrl = m_panel.url();
    TRoomServer server;
    QVERIFY(server.Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = server.Port();
    Constant::UdpPort = server.Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    TOtherClient sami(server.Port());
    QVERIFY(sami.Enter("Sami", "Mem", "member1", "12"));

    m_room = std::make_unique<TPrivateChatRoom>();
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    m_room->Connected = true;
    m_room->RealChat = true;
    chatu = m_room.get();
    QTRY_VERIFY_WITH_TIMEOUT(m_room->isVisible(), 20000);
    // The smiley pictures are written on the first start.
    QVERIFY(m_room->Smileys().extraction()->waitForAll(30000));
    m_room->resize(1100, 700);
    m_room->SetPrivateClock([] { return QTime(21, 41); });
    QTRY_VERIFY(!sami.lines.filter("Join|Tester|").isEmpty());
    const QString testerId = server.FindByName("Tester")->UserId;
    const QString samiId = server.FindByName("Sami")->UserId;
    *Constant::SavedMessages = QStringList{QStringLiteral("Good evening")};
    m_room->loadSavedMsgList();

    // Sami writes with a smiley: a new tab, marked, with the sound.
    sami.Send("1msgpr|Hello Tester :3.|E60000|" + testerId + "|");
    QTRY_VERIFY_WITH_TIMEOUT(m_room->PrivateWindowOf(samiId), 20000);
    TRoomTabBar *tabs = m_room->Frame().ChatTabs;
    const int tab = m_room->PrivateTabOf(samiId);
    QCOMPARE(tabs->tabText(tab), QStringLiteral("Sami"));
    QVERIFY(tabs->TabModified(tab));
    QCOMPARE(m_room->Count("Sound|IM"), 1);
    Shot(m_room.get(), QStringLiteral("private-tab-unread.png"));
    // Sami only got the echo of its own line.
    QTRY_VERIFY(sami.Has("msgpr|Sami|Member|12|Hello Tester :3.|E60000||" + testerId + "|"));
    tabs->setCurrentIndex(tab);
    TPmwindow *window = m_room->PrivateWindowOf(samiId);
    ChatBrowser *view = window->ChatWBPrivate;
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && view->isReady(), 30000);
    QCOMPARE(view->userAgent(), QByteArray("Private"));
    QTRY_COMPARE_WITH_TIMEOUT(Eval(view, "document.querySelectorAll('#chatC .Q1').length").toInt(), 1, 20000);
    QVERIFY(Eval(view, "document.querySelector('#chatC .Q1 .t2 img').src").toString().contains("Smileys/S"));
    QCOMPARE(Eval(view, "document.querySelector('#chatC .Q1 .t2').textContent").toString(),
             QStringLiteral("Hello Tester "));

    // And sends a picture.
    sami.Send("1Upmsgprv|" + EncodeBase64(m_panel.url("/pics/photo.png")) + "|E60000|" + testerId + "|");
    QTRY_COMPARE_WITH_TIMEOUT(Eval(view, "document.querySelectorAll('#chatC .Q1').length").toInt(), 2, 20000);
    QVERIFY(PicturesSettled(view));
    QCOMPARE(Eval(view, "(function(){var i=document.querySelectorAll('#chatC .Q1 .t2 img');i=i[i.length-1];"
                        "return i.src + ' ' + (i.naturalWidth > 0);})()")
                 .toString(),
             m_panel.url("/pics/photo.png") + " true");
    // The room's chat has none of it.
    QVERIFY(m_room->Calls.filter(QRegularExpression("^Chat\\|.*Hello Tester")).isEmpty());

    // This window answers: a smiley from the picker over its own button and
    // a saved message, with Enter.
    QTest::mouseClick(window->Smilebtn, Qt::LeftButton);
    QTRY_VERIFY(S1Frm && S1Frm->isVisible());
    m_room->setSmiley(QStringLiteral(":1."));
    QVERIFY(!S1Frm->isVisible());
    m_room->InsertSavedMessage(m_room->SavedMessagesPiece().messageItems().value(0));
    QCOMPARE(window->EdMessage->text(), QStringLiteral(":1.Good evening"));
    QTest::keyClick(window->EdMessage, Qt::Key_Return);
    QCOMPARE(window->EdMessage->text(), QString());
    QTRY_VERIFY(sami.Has("msgpr|Tester|Guest|3|:1.Good evening|000000||" + testerId + "|"));
    // Shown here once the server sends it back, in the same window.
    QTRY_COMPARE_WITH_TIMEOUT(Eval(view, "document.querySelectorAll('#chatC .Q0').length").toInt(), 1, 20000);
    QVERIFY(Eval(view, "document.querySelector('#chatC .Q0 .t2 img').src").toString().contains("Smileys/S"));
    QCOMPARE(tabs->count(), 2);

    // A picture of its own, through the web panel (a registered name).
    Constant::RegType = QStringLiteral("GOLD");
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(tab);
    QVERIFY(window->uploadImgBtn->isVisible());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine.png"));
    QVERIFY(QFile::copy(QStringLiteral(VARNESK_SOURCE_DIR "/resources/room/BG7.png"), file));
    TPmwindow::SetPictureDialogRunner([&](QFileDialog &) { return file; });
    QTest::mouseClick(window->uploadImgBtn, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sami.lines.filter("Upmsgprv|Tester|Guest|3|").isEmpty(), 20000);
    const QString address = DecodeBase64(sami.lines.filter("Upmsgprv|Tester|").constFirst().section(u'|', 4, 4));
    QVERIFY2(address.startsWith(m_panel.url("/uploads/")), qPrintable(address));
    QTRY_COMPARE_WITH_TIMEOUT(Eval(view, "document.querySelectorAll('#chatC .Q0').length").toInt(), 2, 20000);
    QVERIFY(PicturesSettled(view));
    QCOMPARE(Eval(view, "(function(){var i=document.querySelectorAll('#chatC .Q0 .t2 img');i=i[i.length-1];"
                        "return i.src + ' ' + (i.naturalWidth > 0);})()")
                 .toString(),
             address + " true");

    Shot(m_room.get(), QStringLiteral("private-chat.png"));

    // The refusal switch goes to the room; Sami closes the conversation.
    QTest::mouseClick(window->lockbtn, Qt::LeftButton);
    QTRY_VERIFY(sami.Has("ChngPrf|" + testerId + "|0|3|YES|"));
    QVERIFY(m_room->Frame().lockbtn->isChecked());
    sami.Send("1CLSPRV|" + testerId + "|");
    QTRY_VERIFY(window->WritingLocked());
    QCOMPARE(window->lblDisableTxt->text(),
             QStringLiteral("You Cannot Write To This Converstaion The User has Already Closed it  !"));
    Shot(m_room.get(), QStringLiteral("private-chat-locked.png"));
    // Closing the tab while refusing tells Sami.
    m_room->ChatTabsTabClose(m_room->PrivateTabOf(samiId));
    QTRY_VERIFY(sami.Has("CLSPRV|" + testerId + "|"));
    QCOMPARE(tabs->count(), 1);
    Shot(m_room.get(), QStringLiteral("private-chat-closed.png"));
}

QTEST_MAIN(tst_PrivateChatView)
#include "tst_privatechatview.moc"
