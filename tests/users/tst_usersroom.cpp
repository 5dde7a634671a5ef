// The users list against the stand-in's demo room over real sockets: the
// room window and a second client that speaks the protocol by hand see each
// other with their class colours and icons, statuses travel, the leave of
// the other shows its line; a registered name's row fetches its picture and
// its profile card is answered.
#include "RoomServer.h"
#include "UsersRoom.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "shared/DeploymentSettings.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QLabel>
#include <QTcpSocket>
#include <QUuid>
#include <QtTest>

namespace {

// A second user of the room, on a plain socket.
class TOtherClient
{
public:
    // The connection completes later, in the event loop, and the socket buffers what is written
    // before that. Lines therefore collect only while the test waits in qWaitFor or a QTRY macro.
    explicit TOtherClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            // One read may bring several lines or only part of one. From "A|1\nB|" the loop stores
            // "A|1" and keeps "B|" in pending until its line end arrives.
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    // Gives the oldest match, since lines are never removed, and an empty string when there is
    // none.
    QString Find(const QString &prefix) const
    {
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                return line;
        return {};
    }
    // Logs in and joins: type "Gue", "Mem" or "Reg".
    bool Enter(const QString &name, const QString &type, const QString &password, const QString &icon)
    {
        // The password goes into one of two fields depending on the type. For "Gue" both stay
        // empty, whatever was passed.
        const QString roomPass = type == u"Mem" ? password : QString();
        const QString regPass = type == u"Reg" ? password : QString();
        const QStringList fields = {"Login", name, roomPass, regPass, type, "demo", "dev", "machine", icon,
                                    "100",   "DES", "1",     "NO",    "UnMute"};
        // The login goes out encrypted behind a '2', while the other requests in this test are
        // plain text behind a '1'.
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        // Any of the three answers counts as logged in, so a login that gets none of them ends as
        // false when the wait runs out.
        if (!QTest::qWaitFor([this] { return !Find("GLogged|").isEmpty() || !Find("ULogged|").isEmpty()
                                              || !Find("RLogged|").isEmpty(); }))
            return false;
        Send("1GULIST|");
        if (!QTest::qWaitFor([this] { return !Find("GULISTReady|").isEmpty(); }))
            return false;
        // The join is sent without waiting for its effect. True means only that the request was
        // written, so callers have to poll for the new user.
        Send("1Join|");
        return true;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};

// The text the room's chat view shows.
QString ChatText(Tchatu &room)
{
    QString text;
    bool done = false;
    // The answer comes through a callback, so the function keeps the event loop running until done
    // is set. It reads innerText, the text as rendered: tags that the page took as markup do not
    // appear in it.
    room.ChatWB->RunInDocument(QStringLiteral("document.getElementById('chatC').innerText"),
                               [&](const QVariant &value) {
                                   text = value.toString();
                                   done = true;
                               });
    if (!QTest::qWaitFor([&done] { return done; }, 20000))
        return QStringLiteral("(no answer)");
    return text;
}

QStringList Names(const TUsersModel &model)
{
    QStringList names;
    model.ForEachUser([&names](const TUSERDATACLASS &user) { names << user.Fusername; });
    return names;
}

} // namespace

// QtTest calls init before each test slot and cleanup after it, so each test gets a new server on
// its own port. Tests call OpenRoom themselves, which lets another client enter before the window
// exists.
class tst_UsersRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachSeesTheOther();
    void registeredNameWithPicture();

private:
    void OpenRoom();
    std::unique_ptr<TRoomServer> m_server;
    std::unique_ptr<TUsersRoom> m_room;
};

void tst_UsersRoom::initTestCase()
{
    DeploymentSettings settings;
    // An empty return value counts as success here; only then are the settings put in force for
    // the tests.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_UsersRoom::init()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    // The start of the picture address that registeredNameWithPicture expects in the user's row.
    m_server->Room().PictureRoot = QStringLiteral("http://127.0.0.1:9");
    // Port 0 leaves the choice of a free port to the system, so the real number is read back
    // through Port() below.
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

void tst_UsersRoom::cleanup()
{
    // The room goes before the server it is connected to, and the session state is reset once both
    // are gone.
    m_room.reset();
    m_server.reset();
    ResetRoomSession();
}

void tst_UsersRoom::OpenRoom()
{
    m_room = std::make_unique<TUsersRoom>();
    // m_room owns the window. If closing also deleted it, the unique_ptr would delete it a second
    // time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    m_room->Connected = true;
    m_room->RealChat = true;
    chatu = m_room.get();
    QTRY_VERIFY(m_room->isVisible());
}

void tst_UsersRoom::eachSeesTheOther()
{
    TOtherClient sami(m_server->Port());
    QVERIFY(sami.Enter("Sami", "Mem", "member1", "4"));
    OpenRoom();
    const TUsersModel &model = m_room->Users().Model();
    // Sami's join may still be on its way when the window opens, so the count is polled. Once it
    // is 2, the names can be compared directly.
    QTRY_COMPARE(model.Count(), 2);
    QCOMPARE(Names(model), (QStringList{"Sami", "Tester"}));
    QCOMPARE(m_room->Frame().lblRCount->text(), QStringLiteral("Room Count 2"));

    // Sami as this window shows it: the Member colour and icon 4.
    const TUSERDATACLASS *row = nullptr;
    model.ForEachUser([&row](const TUSERDATACLASS &user) {
        if (user.Fusername == u"Sami")
            row = &user;
    });
    QVERIFY(row);
    QCOMPARE(row->Fuserclass, QStringLiteral("Member"));
    QCOMPARE(row->Fshowcolor, HexToColor(ClassColorHex("Member")));
    QCOMPARE(row->Fusericon, QStringLiteral("4"));
    QVERIFY(!row->FusericonImg.isNull());
    // The id is copied so that later steps can look the user up afresh instead of holding on to
    // the row pointer.
    const QString samiId = row->Fuserid;
    // And this window's user as Sami's client receives it.
    QTRY_VERIFY(!sami.Find("Join|Tester|").isEmpty());
    // Field 0 is "Join" and field 1 the name. value() gives an empty string for a missing field,
    // so a line that is too short fails the comparison.
    const QStringList joined = sami.Find("Join|Tester|").split(u'|');
    QCOMPARE(joined.value(2), QStringLiteral("Guest"));
    QCOMPARE(joined.value(4), QStringLiteral("3"));
    QCOMPARE(joined.value(6), ClassColorHex("Guest"));

    // Statuses travel to the room, the own one included.
    sami.Send("1STATUS|2|");
    QTRY_COMPARE(m_room->FindUserNode(samiId)->Fuserstatus, QStringLiteral("2"));
    // The other direction: the status is set through the window's own menu, then checked in its
    // own row and in the line Sami's client receives.
    m_room->Menus().StatusItemClick(QStringLiteral("3"));
    QTRY_COMPARE(m_room->FindUserNode(Constant::MyUserId)->Fuserstatus, QStringLiteral("3"));
    QTRY_VERIFY(!sami.Find(QStringLiteral("STATUS|%1|3|").arg(Constant::MyUserId)).isEmpty());

    // A newcomer whose name holds markup: the join line shows it as text.
    TOtherClient zed(m_server->Port());
    QVERIFY(zed.Enter("<b>Zed</b>", "Gue", QString(), "5"));
    QTRY_COMPARE(model.Count(), 3);
    // If the page had taken the name as markup, innerText would read "Zed has joined the room."
    // without the tags. Each retry asks the document again.
    QTRY_VERIFY(ChatText(*m_room).contains(u"<b>Zed</b> has joined the room."));
    zed.tcp.disconnectFromHost();
    QTRY_COMPARE(model.Count(), 2);
    QTRY_VERIFY(ChatText(*m_room).contains(u"<b>Zed</b> has left the room."));

    // Sami leaves: the line, the sound, one row left.
    m_room->Calls.clear();
    sami.tcp.disconnectFromHost();
    QTRY_COMPARE(model.Count(), 1);
    QCOMPARE(m_room->Calls.filter(QStringLiteral("Chat|")).size(), 1);
    QVERIFY(m_room->Calls.filter(QStringLiteral("Chat|")).first().contains(u"<B>Sami</B>  has left the room. "));
    QVERIFY(m_room->Calls.contains(QStringLiteral("Sound|LEAVE")));
    QCOMPARE(m_room->Frame().lblRCount->text(), QStringLiteral("Room Count 1"));
    // The recorded line has bold tags and two spaces after the name. Rendered, the tags vanish and
    // the spaces collapse into one.
    QTRY_VERIFY(ChatText(*m_room).contains(u"Sami has left the room."));
}

void tst_UsersRoom::registeredNameWithPicture()
{
    TOtherClient nour(m_server->Port());
    QVERIFY(nour.Enter("Nour", "Reg", "nour1", "12"));
    OpenRoom();
    QTRY_VERIFY(m_room->Users().Model().Count() == 2);
    TUSERDATACLASS *gold = m_room->Users().Model().UserAt(0);
    QCOMPARE(gold->Fusername, QStringLiteral("Nour"));
    // Enter sent neither this class nor the title or picture, only name, type, password and icon.
    QCOMPARE(gold->FregisteredClass, QStringLiteral("GOLD"));
    QCOMPARE(gold->FregisteredTitle, QStringLiteral("Singer"));
    QCOMPARE(gold->RowBackgroundNumber(), 5);
    const QString url = QStringLiteral("http://127.0.0.1:9/Smileys/S3/7.gif");
    QCOMPARE(gold->FprofileimageUrl, url);
    // Checks that the download was asked for with the right user, folder and address; no picture
    // has to arrive for the test to pass.
    QVERIFY(m_room->Calls.contains(
        QStringList{"ProfileImageDownload", gold->Fuserid, GetDataFolder() + "cacheF/", url, "UserImage"}.join(u'|')));
    // "View Profile": the card opens and the server's answer fills it.
    m_room->Users().SetFocusedUser(gold);
    m_room->Menus().Item("V1")->trigger();
    // The request is recorded during trigger(), so it is checked at once. The card needs the
    // server's answer and is polled.
    QVERIFY(m_room->Lines.contains(QStringLiteral("1GetUserRegData|%1|").arg(gold->Fuserid)));
    QTRY_VERIFY(!m_room->Calls.filter(QStringLiteral("FillProfileCard|")).isEmpty());
    const QStringList card = m_room->Calls.filter(QStringLiteral("FillProfileCard|")).first().split(u'|');
    QCOMPARE(card.value(1), QStringLiteral("Nour"));
    // The line break lies inside one field, since the record is split only at '|'.
    QCOMPARE(card.value(8), QStringLiteral("A registered name of the demo room.\r\nSay hello!"));
}

// The moc output is included after this because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_UsersRoom)
#include "tst_usersroom.moc"
