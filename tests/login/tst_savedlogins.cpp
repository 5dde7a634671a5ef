// Saved logins: names and icons in the settings, passwords in the system
// keychain. Runs once with a keyring and once without any.
#include "LoginTestSupport.h"

#include "room/core/LoginScrambler.h"
#include "room/core/RegistrySettings.h"
#include "room/core/SavedLoginStore.h"
#include "room/window/Tchatu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Drives a real login form through its named widgets and checks what ends up in the settings, the
// keychain and the boxes. Every test starts with emptied settings and a new form. Tests then save
// or select a name and wait for the store's saveFinished signal or for the password boxes, because
// keychain answers arrive through the event loop. Destroying the form and building another shows
// what a later window would read back. This environment variable decides which keychain tests are
// skipped, so a full check needs both runs.
static bool HaveKeyring() { return qEnvironmentVariableIsSet("VARNESK_IN_KEYRING_SESSION"); }

class tst_SavedLogins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveTwiceKeepsFirstPassword();
    void unknownNameEmptiesBoxes();
    void deletingTheLastLeavesTheListEmpty();
    void namesWithSeparatorsStayOneEntry();
    void listIsSortedIgnoringCase();
    void scrambledPasswordsMoveToTheKeychain();
    void withoutKeychainScrambledPasswordsStay();
    void withoutKeychainTheUserIsTold();

private:
    // Acts like typing into the editable name box; the text need not be in the list. Setting the
    // text it already holds signals no change, so tests pick another name first when they want a
    // saved login loaded again.
    void SelectName(const QString &name);
    // Polls both boxes together for up to 5 seconds while events run. It returns at once if they
    // already hold the expected text.
    bool WaitForPasswords(const QString &room, const QString &name);
    std::unique_ptr<TLoginFrm> m_form;
};

void tst_SavedLogins::initTestCase() { LoadShippedDeployment(); }

// Empties the settings before building the form, so no saved name from an earlier test shows up in
// it. Keychain entries are not cleared here, so a test that saves a password needs a name no other
// test in the same run uses.
void tst_SavedLogins::init()
{
    auto settings = OpenRegistrySettings();
    for (const QString &group : settings->childGroups())
        settings->remove(group);
    Constant::UiLanguage = QStringLiteral("0");
    Constant::LoginStarted.clear();
    m_form.reset(NewLoginForm());
    m_form->show();
}

void tst_SavedLogins::cleanup() { m_form.reset(); }

void tst_SavedLogins::SelectName(const QString &name)
{
    Child<QComboBox>(m_form.get(), "UserNEd")->setEditText(name);
}

bool tst_SavedLogins::WaitForPasswords(const QString &room, const QString &name)
{
    auto *roomBox = Child<QLineEdit>(m_form.get(), "MemberPass");
    auto *nameBox = Child<QLineEdit>(m_form.get(), "RegPass");
    return QTest::qWaitFor([&] { return roomBox->text() == room && nameBox->text() == name; }, 5000);
}

void tst_SavedLogins::saveTwiceKeepsFirstPassword()
{
    if (!HaveKeyring())
        QSKIP("needs a keyring");
    QSignalSpy saved(m_form->Store(), &SavedLoginStore::saveFinished);
    m_form->SaveLogin("alice", "room-pw", "5", "name-pw");
    QVERIFY(saved.wait(5000));
    // Argument 1 of saveFinished tells whether the save succeeded. takeFirst() also empties the
    // spy, so the count of 1 below stands for the second save alone.
    QCOMPARE(saved.takeFirst().at(1).toBool(), true);
    // Empty passwords mean no change here: the stored pair survives while the icon goes from 5 to
    // 7.
    m_form->SaveLogin("alice", "", "7", "");
    QTRY_COMPARE(saved.size(), 1);

    SelectName("someone else");
    SelectName("alice");
    QVERIFY(WaitForPasswords("room-pw", "name-pw"));
    QCOMPARE(m_form->IconIndex(), 7);

    // A new form sees the same saved login.
    m_form.reset(NewLoginForm());
    m_form->show();
    QCOMPARE(Child<QComboBox>(m_form.get(), "UserNEd")->currentText(), QStringLiteral("alice"));
    QVERIFY(WaitForPasswords("room-pw", "name-pw"));
}

void tst_SavedLogins::unknownNameEmptiesBoxes()
{
    if (!HaveKeyring())
        QSKIP("needs a keyring");
    QSignalSpy saved(m_form->Store(), &SavedLoginStore::saveFinished);
    m_form->SaveLogin("bob", "pw", "9", "");
    QVERIFY(saved.wait(5000));
    QVERIFY(WaitForPasswords("pw", ""));
    QCOMPARE(m_form->IconIndex(), 9);
    SelectName("nobody");
    // Checked without waiting: the boxes and the icon must be emptied during the name change
    // itself.
    QCOMPARE(Child<QLineEdit>(m_form.get(), "MemberPass")->text(), QString());
    QCOMPARE(Child<QLineEdit>(m_form.get(), "RegPass")->text(), QString());
    QCOMPARE(m_form->IconIndex(), 0);
    // A late keychain answer for "bob" must not fill the boxes of "nobody".
    QTest::qWait(200);
    QCOMPARE(Child<QLineEdit>(m_form.get(), "MemberPass")->text(), QString());
}

void tst_SavedLogins::deletingTheLastLeavesTheListEmpty()
{
    QSignalSpy saved(m_form->Store(), &SavedLoginStore::saveFinished);
    m_form->SaveLogin("carol", "", "1", "");
    m_form->SaveLogin("dave", "", "2", "");
    // No wait: a save without passwords has nothing for the keychain, so both signals have arrived
    // when SaveLogin() returns, with or without a keyring.
    QCOMPARE(saved.size(), 2);
    auto *box = Child<QComboBox>(m_form.get(), "UserNEd");
    QCOMPARE(box->count(), 2);
    for (const QString &name : {QStringLiteral("carol"), QStringLiteral("dave")}) {
        SelectName(name);
        QTest::mouseClick(Child<QPushButton>(m_form.get(), "delname"), Qt::LeftButton);
    }
    QCOMPARE(box->count(), 0);
    QVERIFY(m_form->Store()->Names().isEmpty());
}

void tst_SavedLogins::namesWithSeparatorsStayOneEntry()
{
    // QSettings takes '/' as a group separator, so this name stored raw would break up into nested
    // groups. It must come back whole and take one top-level group.
    const QString name = QStringLiteral("a/b\\c%d عربي");
    m_form->SaveLogin(name, "", "3", "");
    QCOMPARE(m_form->Store()->Names(), QStringList{name});
    QCOMPARE(OpenRegistrySettings()->childGroups().size(), 1);
    SelectName("x");
    SelectName(name);
    QCOMPARE(m_form->IconIndex(), 3);
}

void tst_SavedLogins::listIsSortedIgnoringCase()
{
    // A case-sensitive order would give Bob, Carl, alice, zed, as capitals sort before small
    // letters.
    for (const char *name : {"zed", "Bob", "alice", "Carl"})
        m_form->SaveLogin(QString::fromLatin1(name), "", "0", "");
    QCOMPARE(m_form->Store()->Names(), (QStringList{"alice", "Bob", "Carl", "zed"}));
    m_form.reset(NewLoginForm());
    m_form->show();
    QCOMPARE(Child<QComboBox>(m_form.get(), "UserNEd")->currentText(), QStringLiteral("alice"));
}

void tst_SavedLogins::scrambledPasswordsMoveToTheKeychain()
{
    if (!HaveKeyring())
        QSKIP("needs a keyring");
    {
        // Writes the scrambled entry directly, and the block ends so that the settings object is
        // gone before the new form reads. The form from init() was built before this entry
        // existed, hence the new one below.
        auto settings = OpenRegistrySettings();
        settings->beginGroup(SavedLoginStore::GroupOf("olduser"));
        settings->setValue("PWD", ScrambleText("old-room-pw", LoginScrambleStartKey));
        settings->setValue("RPWD", ScrambleText("قديم", LoginScrambleStartKey));
        settings->setValue("ICNPO", "4");
    }
    m_form.reset(NewLoginForm());
    m_form->show();
    SelectName("olduser");
    QVERIFY(WaitForPasswords("old-room-pw", "قديم"));
    // Removed once the keychain has stored them.
    const QString group = SavedLoginStore::GroupOf("olduser");
    QTRY_VERIFY(!OpenRegistrySettings()->contains(group + "/PWD"));
    QTRY_VERIFY(!OpenRegistrySettings()->contains(group + "/RPWD"));
    QCOMPARE(OpenRegistrySettings()->value(group + "/ICNPO").toString(), QStringLiteral("4"));
    // Now it comes from the keychain alone.
    SelectName("x");
    SelectName("olduser");
    QVERIFY(WaitForPasswords("old-room-pw", "قديم"));
}

void tst_SavedLogins::withoutKeychainScrambledPasswordsStay()
{
    if (HaveKeyring())
        QSKIP("runs without a keyring");
    const QString group = SavedLoginStore::GroupOf("olduser");
    const QString scrambled = ScrambleText("old-room-pw", LoginScrambleStartKey);
    {
        auto settings = OpenRegistrySettings();
        settings->setValue(group + "/PWD", scrambled);
        settings->setValue(group + "/ICNPO", "4");
    }
    m_form.reset(NewLoginForm());
    m_form->show();
    SelectName("olduser");
    // Used as before, kept where it was, and the user is told.
    QVERIFY(WaitForPasswords("old-room-pw", ""));
    QTRY_COMPARE(Child<QLabel>(m_form.get(), "StatusLBL")->text(), SavedLoginStore::ScrambledKeptText());
    QCOMPARE(OpenRegistrySettings()->value(group + "/PWD").toString(), scrambled);
    // Selecting the name again shows that the first read neither used up nor rewrote the scrambled
    // value.
    SelectName("x");
    SelectName("olduser");
    QVERIFY(WaitForPasswords("old-room-pw", ""));
    QCOMPARE(OpenRegistrySettings()->value(group + "/PWD").toString(), scrambled);
}

void tst_SavedLogins::withoutKeychainTheUserIsTold()
{
    if (HaveKeyring())
        QSKIP("runs without a keyring");
    QSignalSpy saved(m_form->Store(), &SavedLoginStore::saveFinished);
    m_form->SaveLogin("erin", "pw", "2", "");
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.takeFirst().at(1).toBool(), false);
    QCOMPARE(Child<QLabel>(m_form.get(), "StatusLBL")->text(), SavedLoginStore::KeychainUnavailableText());
    // The name and icon are still kept, and what was typed stays in the box.
    QCOMPARE(m_form->Store()->Names(), QStringList{"erin"});
    QCOMPARE(m_form->IconIndex(), 2);
    QVERIFY(WaitForPasswords("pw", ""));
    QTest::qWait(200);
    QCOMPARE(Child<QLineEdit>(m_form.get(), "MemberPass")->text(), QStringLiteral("pw"));
    // Read back in a new window, nothing was stored.
    m_form.reset(NewLoginForm());
    m_form->show();
    QCOMPARE(Child<QComboBox>(m_form.get(), "UserNEd")->currentText(), QStringLiteral("erin"));
    // Leaves time for a possible keychain answer; an empty box checked at once would prove
    // nothing.
    QTest::qWait(200);
    QCOMPARE(Child<QLineEdit>(m_form.get(), "MemberPass")->text(), QString());
}

QTEST_MAIN(tst_SavedLogins)
#include "tst_savedlogins.moc"
