// The machine identifier kept in the user's settings and the device
// identifier built from the firmware values.
#include "room/core/Constant.h"
#include "room/identity/DeviceId.h"
#include "room/identity/MachineId.h"
#include "room/identity/ProtectedText.h"
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Has to fit StoredTextScrambled and StoredTextKey in TestDeployment(); otherwise the texts sealed
// there do not open and nearly every test fails.
const QString Passphrase = QStringLiteral("Varnesk2026");

// Fills in only what the identity code needs. The structure is built directly and not parsed, so
// the panel addresses can stay empty, and a test can put in values that the parser would refuse.
DeploymentSettings TestDeployment()
{
    DeploymentSettings d;
    d.StoredTextScrambled = QStringLiteral("Lwvexqe2026");
    d.StoredTextKey = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
    d.StreamCipherId = SealStoredText(u"StreamToBlock"_qs, Passphrase);
    d.BlockCipherId = SealStoredText(u"AES-256"_qs, Passphrase);
    d.ChainModeId = SealStoredText(u"GCM"_qs, Passphrase);
    d.CodecPassword = SealStoredText(u"identity test"_qs, Passphrase);
    // Written with a backslash; in the settings file this becomes the group Test/Identity, which
    // the tests below look into.
    d.MachineIdKeyPath = SealStoredText(u"Test\\Identity"_qs, Passphrase);
    d.MachineIdMarker = SealStoredText(u"Issued"_qs, Passphrase);
    d.MachineIdValueName = SealStoredText(u"MachineId"_qs, Passphrase);
    return d;
}

// Matches capital hex digits only, and the whole text because of the anchors. Its length is 32
// digits, 4 hyphens and 2 braces, the 38 characters checked in createdOnceThenReused().
const QRegularExpression BracedGuid(QStringLiteral(
    "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
} // namespace

// The tests share two process-wide values, the deployment and Constant::MachineId, so init() sets
// both and cleanup() empties them. The store is a settings file in a temporary folder, except in
// userStore().
class tst_Identity : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString storePath;

private slots:
    void init()
    {
        SetDeployment(TestDeployment());
        Constant::MachineId.clear();
        storePath = dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + u".conf"_qs);
        // The rows of a data-driven test share one function name and so one file; without the
        // removal a row could find what the row before it had stored.
        QFile::remove(storePath);
    }
    void cleanup()
    {
        SetDeployment({});
        Constant::MachineId.clear();
    }

    // ---- machine identifier -------------------------------------------------
    void createdOnceThenReused()
    {
        QSettings store(storePath, QSettings::IniFormat);
        LoadMachineIdIn(store);
        const QString created = Constant::MachineId;
        QVERIFY(!created.isEmpty());
        // The stored identifier is protected text, so it has to be decrypted before its form can
        // be checked.
        const QString guid = DecryptProtectedText(created);
        QCOMPARE(guid.size(), 38);
        QVERIFY2(BracedGuid.match(guid).hasMatch(), qPrintable(guid));

        // The value sits in the key itself; the marker is a sub-key.
        QSettings check(storePath, QSettings::IniFormat);
        QCOMPARE(check.value(u"Test/Identity/MachineId"_qs).toString(), created);
        check.beginGroup(u"Test/Identity"_qs);
        // childGroups() lists sub-keys and not values, so this fails if the marker is written as a
        // plain value beside MachineId.
        QCOMPARE(check.childGroups(), QStringList{u"Issued"_qs});
        check.endGroup();

        // Emptied so that the identifier compared below can only have come from the store.
        Constant::MachineId.clear();
        QSettings again(storePath, QSettings::IniFormat);
        LoadMachineIdIn(again);
        QCOMPARE(Constant::MachineId, created);
    }
    void markerWithoutValueReadsEmpty()
    {
        {
            // The inner block ends this object first, and its destructor writes the marker to the
            // file before the store is opened again.
            QSettings store(storePath, QSettings::IniFormat);
            store.setValue(u"Test/Identity/Issued/Default"_qs, QString());
        }
        QSettings store(storePath, QSettings::IniFormat);
        LoadMachineIdIn(store);
        // The marker alone says that an identifier was issued. With the value gone, the result
        // stays empty and no second identifier is made.
        QVERIFY(Constant::MachineId.isEmpty());
        QVERIFY(!store.contains(u"Test/Identity/MachineId"_qs)); // nothing created
    }
    void valueWithoutMarkerIsReplaced()
    {
        {
            QSettings store(storePath, QSettings::IniFormat);
            // The reverse case: without the marker the value does not count as issued, so a new
            // identifier is made and written over it.
            store.setValue(u"Test/Identity/MachineId"_qs, u"left over"_qs);
        }
        QSettings store(storePath, QSettings::IniFormat);
        LoadMachineIdIn(store);
        QVERIFY(!Constant::MachineId.isEmpty());
        QVERIFY(Constant::MachineId != u"left over");
        QCOMPARE(store.value(u"Test/Identity/MachineId"_qs).toString(), Constant::MachineId);
    }
    void namesThatDoNotOpenTouchNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("key path") << 0;
        QTest::newRow("marker") << 1;
        QTest::newRow("value name") << 2;
    }
    void namesThatDoNotOpenTouchNothing()
    {
        QFETCH(int, which);
        DeploymentSettings d = TestDeployment();
        // The order has to match the numbers in the data rows: 0 key path, 1 marker, 2 value name.
        QString *names[] = {&d.MachineIdKeyPath, &d.MachineIdMarker, &d.MachineIdValueName};
        *names[which] = u"no*good"_qs;
        SetDeployment(d);
        // An old value shows that LoadMachineIdIn() empties the identifier on failure and does not
        // just leave it alone.
        Constant::MachineId = u"stale"_qs;
        QSettings store(storePath, QSettings::IniFormat);
        LoadMachineIdIn(store);
        QVERIFY(Constant::MachineId.isEmpty());
        // Holds for the value name too, so no marker may be written before all three names have
        // opened.
        QVERIFY(store.allKeys().isEmpty());
    }
    void storeThatCannotBeWritten()
    {
        // A store below a plain file can never be created.
        const QString blocker = dir.filePath(u"blocker"_qs);
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QSettings store(blocker + u"/sub/store.conf"_qs, QSettings::IniFormat);
        LoadMachineIdIn(store);
        // An identifier that could not be stored is not handed out, since the next start would not
        // find it again.
        QVERIFY(Constant::MachineId.isEmpty());
    }
    void groupPath_data()
    {
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("group");
        QTest::newRow("backslashes") << u"Software\\Varnesk\\Id"_qs << u"Software/Varnesk/Id"_qs;
        QTest::newRow("one part") << u"Identity"_qs << u"Identity"_qs;
        QTest::newRow("empty") << QString() << QString();
        // One empty part makes the whole path invalid: "\Id" splits into an empty part and "Id",
        // and the result is empty rather than "Id".
        QTest::newRow("leading separator") << u"\\Id"_qs << QString();
        QTest::newRow("double separator") << u"A//B"_qs << QString();
        // A part made only of blanks counts as empty.
        QTest::newRow("blank part") << u"A/ /B"_qs << QString();
    }
    void groupPath()
    {
        QFETCH(QString, keyPath);
        QFETCH(QString, group);
        QCOMPARE(MachineIdGroupPath(keyPath), group);
    }
    // LoadMachineId() is given no store, so storePath plays no part here. An identifier from an
    // earlier run may already be there, so the test asks only that there is one and that a second
    // call gives the same.
    void userStore()
    {
        LoadMachineId();
        const QString created = Constant::MachineId;
        QVERIFY(!created.isEmpty());
        LoadMachineId();
        QCOMPARE(Constant::MachineId, created);
    }

    // ---- device identifier --------------------------------------------------
    void deviceId_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("expected"); // "%GUID%" stands for the machine GUID
        // The bar, the carriage return and the line feeds are dropped without a blank in their
        // place: "AB|12\r\n34" becomes "AB1234".
        QTest::newRow("bar and line breaks removed")
            << u"AB|12\r\n34"_qs << u"Think|Pad\n"_qs << u"-1FD-AB1234-n-ThinkPad-2BD-"_qs;
        QTest::newRow("trimmed, inner blanks stay") << u"  SN 42 "_qs << u" X1 Carbon \n"_qs
                                                    << u"-1FD-SN 42-n-X1 Carbon-2BD-"_qs;
        QTest::newRow("empty serial gives the GUID") << QString() << u"Box"_qs << u"-1FD-%GUID%-n-Box-2BD-"_qs;
        // The serial is empty only after cleaning, so the switch to the GUID has to be decided on
        // the cleaned text.
        QTest::newRow("serial of separators only") << u" |\r\n "_qs << u"Box"_qs << u"-1FD-%GUID%-n-Box-2BD-"_qs;
        // An empty product has no substitute: nothing stands between "-n-" and "-2BD-", which
        // gives "-n--2BD-".
        QTest::newRow("empty product") << u"SN"_qs << QString() << u"-1FD-SN-n--2BD-"_qs;
        QTest::newRow("non-ASCII") << u"Ω-1"_qs << u"جهاز"_qs << u"-1FD-Ω-1-n-جهاز-2BD-"_qs;
    }
    void deviceId()
    {
        QFETCH(QString, serial);
        QFETCH(QString, product);
        QFETCH(QString, expected);
        const QString guid = u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"_qs;
        Constant::MachineId = EncryptProtectedText(guid);
        // The GUID goes in with its braces, as it is stored.
        expected.replace(u"%GUID%"_qs, guid);

        bool ok = false;
        const QString deviceId = BuildDeviceIdFrom({serial, product}, &ok);
        QVERIFY(ok);
        QCOMPARE(DecryptProtectedText(deviceId), expected);
    }
    void deviceIdWithoutReadableMachineId_data()
    {
        QTest::addColumn<QString>("machineId");
        QTest::newRow("empty") << QString();
        QTest::newRow("not protected text") << u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"_qs;
        // Qt Test calls the data function before init() has set a deployment, so the cipher names
        // and password are passed in here. Only the password differs from TestDeployment().
        QTest::newRow("other password")
            << EncryptProtectedTextWith(u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"_qs, u"StreamToBlock"_qs,
                                        u"AES-256"_qs, u"GCM"_qs, u"another deployment"_qs);
    }
    void deviceIdWithoutReadableMachineId()
    {
        QFETCH(QString, machineId);
        Constant::MachineId = machineId;
        bool ok = true;
        // The serial is empty, so the identifier cannot be built without the machine GUID. ok
        // starts as true to show that the failure really sets it.
        QCOMPARE(BuildDeviceIdFrom({QString(), u"Box"_qs}, &ok), QString());
        QVERIFY(!ok);
    }
    void deviceIdFromThisComputer()
    {
        QSettings store(storePath, QSettings::IniFormat);
        // Needed first because a computer that reports no serial falls back on the machine
        // identifier.
        LoadMachineIdIn(store);
        bool ok = false;
        const QString deviceId = BuildDeviceId(&ok);
        QVERIFY(ok);
        const QString plain = DecryptProtectedText(deviceId);
        // The firmware values differ from computer to computer, so only the fixed parts around
        // them are checked.
        QVERIFY(plain.startsWith(u"-1FD-"));
        QVERIFY(plain.endsWith(u"-2BD-"));
        QVERIFY(plain.contains(u"-n-"));
    }
};

QTEST_APPLESS_MAIN(tst_Identity)
#include "tst_identity.moc"
