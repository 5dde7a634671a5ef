// The widget-free libraries build, link and run in a program that has no
// widget, multimedia or keychain library: neither linked nor loaded.
#include "lobby/core/PanelAnswers.h"
#include "room/camera/RtmpUrl.h"
#include "room/camera/encoder/RingBuffer.h"
#include "room/core/ColorText.h"
#include "room/core/TextRoutines.h"
#include "room/identity/SecureString.h"
#include "room/session/ServerLine.h"
#include "room/window/voice/codec/ALaw.h"
#include "shared/Base64.h"

#include <QFile>
#include <QGuiApplication>
#include <QtTest>

class tst_WidgetFree : public QObject
{
    Q_OBJECT
private slots:
    void librariesWork();
    void noWidgetLibraryIsLoaded_data();
    void noWidgetLibraryIsLoaded();
};

void tst_WidgetFree::librariesWork()
{
    // The cast gives null for a plain QCoreApplication, which is what the guiless main at the end
    // creates.
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    QCOMPARE(EncodeBase64(QStringLiteral("a~b")), QStringLiteral("YX5i"));
    QCOMPARE(SanitizeField(QStringLiteral(" a|b ")), QStringLiteral("ab"));
    // Red lands in the lowest byte, so FF0000 gives 255 and not 0xFF0000.
    QCOMPARE(HexToColor(QStringLiteral("FF0000")), 255u);
    QByteArray bytes("text");
    QString text;
    QVERIFY(DecodeUtf8AndWipe(bytes, text));
    QCOMPARE(text, QStringLiteral("text"));
    QCOMPARE(TServerLine(QStringLiteral("Word|f1|")).Field(1), QStringLiteral("f1"));
    tagCONN_INFO connection{};
    QVERIFY(ParseRtmpUrl(connection, "rtmp://127.0.0.1:1935/live/"));
    QCOMPARE(PanelAnswers::Totals(QStringLiteral("3~40~"))->second, QStringLiteral("40"));
    _ringbuffer_cb ring;
    QCOMPARE(RingBufferInit(ring, 2), 0);
    // Silence in A-law is not zero: the sign bit 0x80 is XORed with 0x55, giving 0xD5.
    QCOMPARE(ALawEncodeSample(0), quint8(0xD5));
}

void tst_WidgetFree::noWidgetLibraryIsLoaded_data()
{
    QTest::addColumn<QString>("library");
    // These are beginnings of file names, so one entry matches a library in any version and, for
    // WebEngine, its several parts.
    for (const char *name : {"libQt6Widgets", "libQt6Multimedia", "libQt6WebEngine", "libqt6keychain"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_WidgetFree::noWidgetLibraryIsLoaded()
{
    QFETCH(QString, library);
    // On Linux this lists the files mapped into the running process, so it also shows libraries
    // pulled in indirectly by others.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QString loaded = QString::fromLatin1(maps.readAll());
    // Guards the next check: with an empty listing or a statically linked Qt, finding no widget
    // library would prove nothing.
    QVERIFY(loaded.contains(QLatin1String("libQt6Core")));
    QVERIFY2(!loaded.contains(library), qPrintable(library));
}

QTEST_GUILESS_MAIN(tst_WidgetFree)
#include "tst_widgetfree.moc"
