// The saved-login store without a window or a keychain: names and icons in
// the settings, passwords in a vault that answers later, or fails.
#include "room/core/Constant.h"
#include "room/core/LoginScrambler.h"
#include "room/core/RegistrySettings.h"
#include "room/core/SavedLoginStore.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Answers on the next turn of the event loop, as a keychain does; can be
// told to refuse every write and read, as without a keychain.
class FakeVault final : public PasswordVault
{
public:
    // The map belongs to the test, not to the vault. Its entries can therefore still be inspected
    // after the store and its vault are gone.
    explicit FakeVault(QMap<QString, QString> *entries) : m_entries(entries) {}
    bool available = true;

    void Write(const QString &key, const QString &password, QObject *context, std::function<void(bool)> done) override
    {
        // The outcome is fixed at the time of the call. Changing available afterwards does not
        // alter an answer that is already queued.
        const bool ok = available;
        if (ok)
            (*m_entries)[key] = password;
        // The entry is written at once; only the answer waits. Qt drops the call when context is
        // destroyed first, which is how answers to a vanished receiver are lost.
        QTimer::singleShot(0, context, [done, ok] { done(ok); });
    }
    void Read(const QString &key, QObject *context, std::function<void(QString)> done) override
    {
        // An unknown key and a refused read give the same empty string, so the caller cannot tell
        // them apart.
        const QString value = available ? m_entries->value(key) : QString();
        QTimer::singleShot(0, context, [done, value] { done(value); });
    }
    void Remove(const QString &key) override
    {
        // Has no answer to give: without the vault the entry simply stays.
        if (available)
            m_entries->remove(key);
    }

private:
    QMap<QString, QString> *m_entries;
};

// Reads the settings past the store, to show what is really kept there. A missing value gives an
// empty string.
QString Stored(const QString &name, const QString &field)
{
    return OpenRegistrySettings()->value(SavedLoginStore::GroupOf(name) + '/' + field).toString();
}

// Sets up a login in the old form: both passwords scrambled in the settings, an icon, and nothing
// in the vault.
void PutScrambled(const QString &name, const QString &room, const QString &namePassword)
{
    auto settings = OpenRegistrySettings();
    settings->beginGroup(SavedLoginStore::GroupOf(name));
    settings->setValue("PWD", ScrambleText(room, LoginScrambleStartKey));
    settings->setValue("RPWD", ScrambleText(namePassword, LoginScrambleStartKey));
    settings->setValue("ICNPO", "4");
}

} // namespace

// Every test starts with empty settings, an empty map and a new store. The store keeps names and
// icons in the settings and hands passwords to the vault, so its results come as signals that a
// test must wait for, while names, icons and the raw settings can be read directly.
class tst_SavedLoginStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveAndLoad();
    void emptyPasswordKeepsTheStoredOne();
    void failedWriteIsReported();
    void scrambledPasswordsMove();
    void scrambledPasswordsStayWithoutVault();
    void newPasswordReplacesAKeptScrambledOne();
    void namesAreSortedAndEncoded();
    void removeForgetsEverything();
    void answersAfterTheStoreIsGoneAreDropped();
    void userTexts_data();
    void userTexts();

private:
    // The passwords loadPasswords gives for name.
    QPair<QString, QString> Load(const QString &name);
    // Declared before m_store, and therefore destroyed after it, because the vault inside the
    // store points to this map.
    QMap<QString, QString> m_entries;
    // Belongs to the store and is valid only as long as m_store is. It is kept to switch available
    // during a test.
    FakeVault *m_vault = nullptr;
    std::unique_ptr<SavedLoginStore> m_store;
};

void tst_SavedLoginStore::init()
{
    auto settings = OpenRegistrySettings();
    settings->clear();
    m_entries.clear();
    auto vault = std::make_unique<FakeVault>(&m_entries);
    // Taken before the move, after which the local pointer is empty.
    m_vault = vault.get();
    m_store = std::make_unique<SavedLoginStore>(std::move(vault));
}

void tst_SavedLoginStore::cleanup() { m_store.reset(); }

QPair<QString, QString> tst_SavedLoginStore::Load(const QString &name)
{
    // The spy is attached before the call, so even an answer given at once is recorded.
    QSignalSpy loaded(m_store.get(), &SavedLoginStore::passwordsLoaded);
    m_store->LoadPasswords(name);
    // wait() looks for a further signal, so it is called only when none has come yet; otherwise it
    // would sit out the full 2 s.
    if (loaded.isEmpty() && !loaded.wait(2000))
        return {"<none>", "<none>"};
    const QList<QVariant> args = loaded.takeFirst();
    if (args.at(0).toString() != name)
        return {"<other name>", "<other name>"};
    return {args.at(1).toString(), args.at(2).toString()};
}

void tst_SavedLoginStore::saveAndLoad()
{
    QSignalSpy saved(m_store.get(), &SavedLoginStore::saveFinished);
    m_store->Save("alice", "room-pw", "5", "name-pw");
    QVERIFY(saved.wait(2000));
    // One signal for the whole save, although two passwords were written.
    QCOMPARE(saved.takeFirst(), (QList<QVariant>{"alice", true}));
    QCOMPARE(Load("alice"), qMakePair(QString("room-pw"), QString("name-pw")));
    QCOMPARE(m_store->IconText("alice"), QStringLiteral("5"));
    QCOMPARE(Stored("alice", "PWD"), QString()); // never in the settings
    QCOMPARE(OpenRegistrySettings()->value("UNME").toString(), QStringLiteral("alice"));
    // A name that was not saved still gets an answer, with two empty passwords.
    QCOMPARE(Load("bob"), qMakePair(QString(), QString()));
}

void tst_SavedLoginStore::emptyPasswordKeepsTheStoredOne()
{
    QSignalSpy saved(m_store.get(), &SavedLoginStore::saveFinished);
    m_store->Save("alice", "room-pw", "5", "");
    QVERIFY(saved.wait(2000));
    // Nothing to write: finished at once.
    m_store->Save("alice", "", "", "");
    // The event loop has not turned since the call, so a count of 2 proves that the signal came
    // from within Save itself.
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(1), (QList<QVariant>{"alice", true}));
    QCOMPARE(Load("alice"), qMakePair(QString("room-pw"), QString()));
    // An empty icon text, too, leaves the stored one as it was.
    QCOMPARE(m_store->IconText("alice"), QStringLiteral("5"));
}

void tst_SavedLoginStore::failedWriteIsReported()
{
    m_vault->available = false;
    QSignalSpy saved(m_store.get(), &SavedLoginStore::saveFinished);
    m_store->Save("erin", "pw", "2", "npw");
    QVERIFY(saved.wait(2000));
    // Both writes fail, but the caller gets one combined answer.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(saved.takeFirst(), (QList<QVariant>{"erin", false}));
    // Name and icon are kept; no password is kept anywhere.
    QCOMPARE(m_store->Names(), QStringList{"erin"});
    QCOMPARE(m_store->IconText("erin"), QStringLiteral("2"));
    QCOMPARE(Stored("erin", "PWD"), QString());
    QVERIFY(m_entries.isEmpty());
}

void tst_SavedLoginStore::scrambledPasswordsMove()
{
    // The Arabic password also checks that scrambling and reading back keep letters outside Latin.
    PutScrambled("old", "old-room", "قديم");
    QSignalSpy kept(m_store.get(), &SavedLoginStore::scrambledPasswordsKept);
    QCOMPARE(Load("old"), qMakePair(QString("old-room"), QString("قديم")));
    // The scrambled text may go only once the vault has confirmed its copy, which can be after the
    // passwords were delivered. Hence the waiting check.
    QTRY_VERIFY(!OpenRegistrySettings()->contains(SavedLoginStore::GroupOf("old") + "/PWD"));
    QTRY_VERIFY(!OpenRegistrySettings()->contains(SavedLoginStore::GroupOf("old") + "/RPWD"));
    QCOMPARE(m_entries.value(SavedLoginStore::KeychainKey("old", "PWD")), QStringLiteral("old-room"));
    QCOMPARE(m_entries.value(SavedLoginStore::KeychainKey("old", "RPWD")), QStringLiteral("قديم"));
    // Only the two passwords move; the icon stays in the settings.
    QCOMPARE(Stored("old", "ICNPO"), QStringLiteral("4"));
    QVERIFY(kept.isEmpty());
    // From now on they come from the vault alone.
    QCOMPARE(Load("old"), qMakePair(QString("old-room"), QString("قديم")));
}

void tst_SavedLoginStore::scrambledPasswordsStayWithoutVault()
{
    m_vault->available = false;
    PutScrambled("old", "old-room", "old-name");
    // Kept for an exact comparison below: a failed move must leave the very same text behind.
    const QString scrambled = Stored("old", "PWD");
    QSignalSpy kept(m_store.get(), &SavedLoginStore::scrambledPasswordsKept);
    // Still used, still stored, and the user is told once per reading.
    QCOMPARE(Load("old"), qMakePair(QString("old-room"), QString("old-name")));
    QTRY_COMPARE(kept.size(), 1);
    // Two passwords could not be moved. The extra turns of the event loop give a second signal the
    // chance to show before the count is checked again.
    QTest::qWait(20);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.at(0).at(0).toString(), QStringLiteral("old"));
    QCOMPARE(Stored("old", "PWD"), scrambled);
    QVERIFY(!Stored("old", "RPWD").isEmpty());
    QCOMPARE(Load("old"), qMakePair(QString("old-room"), QString("old-name")));
    QTRY_COMPARE(kept.size(), 2);

    // Once the vault works again, the next reading moves them.
    m_vault->available = true;
    QCOMPARE(Load("old"), qMakePair(QString("old-room"), QString("old-name")));
    QTRY_COMPARE(Stored("old", "PWD"), QString());
    // Still 2 from the earlier readings: a move that works reports nothing.
    QCOMPARE(kept.size(), 2);
}

void tst_SavedLoginStore::newPasswordReplacesAKeptScrambledOne()
{
    PutScrambled("old", "old-room", "old-name");
    QSignalSpy saved(m_store.get(), &SavedLoginStore::saveFinished);
    // Only the room password is given. The empty one means no change, so the name password stays
    // in its scrambled form.
    m_store->Save("old", "new-room", "", "");
    QVERIFY(saved.wait(2000));
    QCOMPARE(saved.takeFirst().at(1).toBool(), true);
    // The old room password must not come back over the new one.
    QCOMPARE(Stored("old", "PWD"), QString());
    // The pair comes from two places: the new room password from the vault, the old name password
    // still from the scrambled text.
    QCOMPARE(Load("old"), qMakePair(QString("new-room"), QString("old-name")));
}

void tst_SavedLoginStore::namesAreSortedAndEncoded()
{
    // Slashes can act as group separators in QSettings, so a name with them must be encoded before
    // it can serve as a group. The percent sign, the space and the Arabic letters have to come
    // back unchanged as well.
    const QString odd = QStringLiteral("a/b\\c%d عربي");
    for (const QString &name : {QString("zed"), QString("Bob"), odd, QString("alice")})
        m_store->Save(name, "", "1", "");
    // Letter case does not count, or "Bob" would come before "alice". The odd name is first
    // because "/" sorts before "l".
    QCOMPARE(m_store->Names(), (QStringList{odd, "alice", "Bob", "zed"}));
    // Four names, four top-level groups: the slash in the odd name opened no nested one. Otherwise
    // a group "a" would exist, which is also why "a" is asked for below.
    QCOMPARE(OpenRegistrySettings()->childGroups().size(), 4);
    QVERIFY(m_store->Contains(odd));
    QVERIFY(!m_store->Contains("a"));
    QVERIFY(!m_store->Contains(""));
    QCOMPARE(m_store->IconText(odd), QStringLiteral("1"));
}

void tst_SavedLoginStore::removeForgetsEverything()
{
    QSignalSpy saved(m_store.get(), &SavedLoginStore::saveFinished);
    m_store->Save("carol", "pw", "3", "npw");
    QTRY_COMPARE(saved.size(), 1);
    // One entry for each of the two passwords.
    QCOMPARE(m_entries.size(), 2);
    m_store->Remove("carol");
    // Checked without waiting: name and passwords must be gone when Remove returns.
    QVERIFY(m_store->Names().isEmpty());
    QVERIFY(m_entries.isEmpty());
    QCOMPARE(Load("carol"), qMakePair(QString(), QString()));
}

void tst_SavedLoginStore::answersAfterTheStoreIsGoneAreDropped()
{
    // No turn of the event loop follows before the store is destroyed, so the answers to both the
    // write and the read are still open then.
    m_store->Save("dave", "pw", "3", "");
    m_store->LoadPasswords("dave");
    m_store.reset();
    // The vault's answers are still queued; they must reach nothing.
    QTest::qWait(20);
    // The write itself had already reached the vault. It is one entry because the name password
    // was empty.
    QCOMPARE(m_entries.size(), 1);
}

void tst_SavedLoginStore::userTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("unavailable");
    QTest::addColumn<QString>("kept");
    QTest::newRow("English") << "0" << "The password was not saved: the system keychain is not available."
                             << "The saved password stays in its old form: the system keychain is not available.";
    QTest::newRow("Arabic") << "1" << "لم يتم حفظ كلمة المرور: خزنة كلمات المرور غير متاحة."
                            << "بقيت كلمة المرور المحفوظة بشكلها القديم: خزنة كلمات المرور غير متاحة.";
    // Only "0" selects English; the value "2" must give the same texts as "1".
    QTest::newRow("any other value is Arabic") << "2" << "لم يتم حفظ كلمة المرور: خزنة كلمات المرور غير متاحة."
                                               << "بقيت كلمة المرور المحفوظة بشكلها القديم: خزنة كلمات المرور غير متاحة.";
}

void tst_SavedLoginStore::userTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, unavailable);
    QFETCH(QString, kept);
    // The texts are static and depend on this shared value alone, so no save or load is needed to
    // check them.
    Constant::UiLanguage = language;
    QCOMPARE(SavedLoginStore::KeychainUnavailableText(), unavailable);
    QCOMPARE(SavedLoginStore::ScrambledKeptText(), kept);
}

QTEST_GUILESS_MAIN(tst_SavedLoginStore)
#include "tst_savedloginstore.moc"
