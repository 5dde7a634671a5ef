// The room's style on the room window: "GSTYLE" (ApplyStyle, then
// ApplyDesign after the users list) and the design notice "UpdDesign".
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/Base64.h"
#include "shared/ExeFolder.h"

#include <QLabel>
#include <QSplitter>
#include <QtTest>

namespace {

// Reads the colour back from the palette role that QLabel paints its text with, so a colour set
// through the palette is what gets compared.
QColor TextColour(QLabel *label) { return label->palette().color(QPalette::WindowText); }

} // namespace

// Sends style fields through the room window and compares the colours, panel styles, title and
// banner request that come out. Tests of the complete design go through ApplyLoginSequence; those
// about the reply to "GSTYLE" call ApplyStyle alone, so that Lines and Calls hold just its
// effects. The design notice is tested on a room that has already logged in, because there the
// difference from a login matters: the chat page must stay as it is. Each test stores its own
// style after init and before the window is asked to apply it.
class tst_RoomStyle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void designColoursTheWindow_data();
    void designColoursTheWindow();
    void titleIsPlainText();
    void styleAsksForSettingsAndRewritesThePage();
    void styleClosesALeftoverErrorWindow();
    void bannerFetchedOnlyFromAnAddress_data();
    void bannerFetchedOnlyFromAnAddress();
    void designNoticeChangesAllButThePage();
    void shortStyleLineStillShowsTheWindow();

private:
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_RoomStyle::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    // The login sequence applies the settings as well, so they are stored here, while the style is
    // left to each test.
    StoreRoomSettings(DemoSettingsFields());
}

void tst_RoomStyle::cleanup()
{
    m_room.reset();
    ResetRoomSession();
}

void tst_RoomStyle::designColoursTheWindow_data()
{
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("frameColour");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("chatStyle");
    QTest::addColumn<QColor>("borderColour");
    QTest::addColumn<QColor>("backgroundColour");
    QTest::addColumn<QColor>("frameRgb");
    QTest::addColumn<QColor>("fontColour");
    QTest::addColumn<bool>("modern");
    // Expected for a field that isn't exactly six hex digits. "-12345" and " FFFFF" below do have
    // six characters, but a sign or a space is no hex digit, even though number parsers often
    // accept both.
    const QColor black(0, 0, 0);
    // Mixes upper and lower case digits; both have to be read.
    QTest::newRow("modern") << "1F3A63" << "d6e0ee" << "A9C1E0" << "FFFFFF" << "Modern" << QColor(0x1f, 0x3a, 0x63)
                            << QColor(0xd6, 0xe0, 0xee) << QColor(0xa9, 0xc1, 0xe0) << QColor(Qt::white) << true;
    QTest::newRow("classic") << "800000" << "FFFFFF" << "00FF00" << "000080" << "Classic" << QColor(0x80, 0, 0)
                             << QColor(Qt::white) << QColor(0, 0xff, 0) << QColor(0, 0, 0x80) << false;
    // "modern" in lower case isn't the word "Modern", so the design falls to the flat look like
    // any other word.
    QTest::newRow("other style word") << "800000" << "FFFFFF" << "00FF00" << "000080" << "modern"
                                      << QColor(0x80, 0, 0) << QColor(Qt::white) << QColor(0, 0xff, 0)
                                      << QColor(0, 0, 0x80) << false;
    // Bad colours paint black and the rest of the design still applies.
    QTest::newRow("not hex digits") << "ZZ0000" << "12345G" << "-12345" << " FFFFF" << "Modern" << black << black
                                    << black << black << true;
    // The four fields are 3, 0, 7 and 1 characters long. The short form "FFF" isn't widened to
    // white.
    QTest::newRow("wrong length") << "FFF" << "" << "FFFFFFF" << "0" << "Modern" << black << black << black << black
                                  << true;
}

void tst_RoomStyle::designColoursTheWindow()
{
    QFETCH(QString, border);
    QFETCH(QString, background);
    QFETCH(QString, frameColour);
    QFETCH(QString, font);
    QFETCH(QString, chatStyle);
    QFETCH(QColor, borderColour);
    QFETCH(QColor, backgroundColour);
    QFETCH(QColor, frameRgb);
    QFETCH(QColor, fontColour);
    QFETCH(bool, modern);
    QStringList style = DemoStyleFields();
    // The positions in the style line: 0 border, 1 background, 3 frame, 4 font, 7 chat style. The
    // fields between them keep their demo values.
    style[0] = border;
    style[1] = background;
    style[3] = frameColour;
    style[4] = font;
    style[7] = chatStyle;
    StoreRoomStyle(style);
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    TRoomFrame &frame = m_room->Frame();

    // These three bars are flat in the border colour in every row, modern or not.
    for (TVistaPanel *panel : {frame.Topmenu, frame.ChatCore, frame.PnlBottom}) {
        QCOMPARE(panel->PanelStyle(), TVistaPanel::TPanelStyle::Flat);
        QCOMPARE(panel->Colors()[0], borderColour);
    }
    QCOMPARE(frame.ChatPanel->Colors()[0], backgroundColour);
    // The bar between the two panes is handle 1; QSplitter keeps handle 0, before the first pane,
    // hidden.
    QCOMPARE(frame.ChatSplit->handle(1)->palette().color(QPalette::Window), backgroundColour);

    for (QLabel *label : {frame.lgnlbl, frame.lblRCount, frame.lblUserName, frame.lblTalker, frame.lblRoomName,
                          frame.lblTlkTimer, frame.lblReconn})
        QCOMPARE(TextColour(label), fontColour);
    for (TGlassButton *button : {frame.filebtn, frame.optbtn, frame.helpbtn, frame.micbutton, frame.Sendbtn,
                                 frame.mebtnmain, frame.mutbtn})
        QCOMPARE(button->FontColor(), fontColour);

    const TVistaPanel::TPanelStyle panelStyle =
        modern ? TVistaPanel::TPanelStyle::Gradient : TVistaPanel::TPanelStyle::Flat;
    // The modern look runs from white into the frame colour. In the "modern" row this gives white
    // and then three times A9C1E0; in the "classic" row all four are 00FF00, which leaves nothing
    // to blend.
    const std::array<QColor, 4> toolColours = {modern ? QColor(Qt::white) : frameRgb, frameRgb, frameRgb, frameRgb};
    for (TVistaPanel *panel : {frame.FILEPNL, frame.FontPnl, frame.USERMENUTOP, frame.USERMENUBOTTOM,
                               frame.ChatBarMenu}) {
        QCOMPARE(panel->PanelStyle(), panelStyle);
        QCOMPARE(panel->Colors(), toolColours);
    }
    // The frame line isn't the same for all tool panels: these two take the frame colour, while
    // the group below takes the border colour.
    QCOMPARE(frame.FILEPNL->FrameColor(), frameRgb);
    QCOMPARE(frame.FontPnl->FrameColor(), frameRgb);
    for (TVistaPanel *panel : {frame.USERMENUTOP, frame.USERMENUBOTTOM, frame.ChatBarMenu, frame.CLEFTPNL,
                               frame.ChatMainBox})
        QCOMPARE(panel->FrameColor(), borderColour);

    QCOMPARE(frame.ChatTabs->StartColor(), frameRgb);
    // The tabs blend the other way round from the panels, from the frame colour to white.
    QCOMPARE(frame.ChatTabs->StopColor(), modern ? QColor(Qt::white) : frameRgb);
    QCOMPARE(frame.ChatTabs->BorderColor(), frameRgb);
    QCOMPARE(frame.ChatTabs->TabFontColor(), fontColour);
    // The selected tab's text stays black whatever font colour the style names.
    QCOMPARE(frame.ChatTabs->SelectedFontColor(), QColor(Qt::black));
    // Colouring the font panel must not open it.
    QVERIFY(frame.FontPnl->isHidden());
}

void tst_RoomStyle::titleIsPlainText()
{
    QStringList style = DemoStyleFields();
    // Field 5 is the title, here with tags and an ampersand.
    style[5] = QStringLiteral("<b>Lounge</b> & <img src=x>");
    StoreRoomStyle(style);
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    QLabel *title = m_room->Frame().lgnlbl;
    QCOMPARE(title->text(), style[5]);
    // QLabel's default format would guess rich text from the tags and render them, or load the
    // image. PlainText shows the title letter by letter.
    QCOMPARE(title->textFormat(), Qt::PlainText);
}

void tst_RoomStyle::styleAsksForSettingsAndRewritesThePage()
{
    QStringList style = DemoStyleFields();
    // The two addresses, fields 2 and 10, travel as Base64, so the test encodes them the way the
    // line carries them.
    style[2] = EncodeBase64(QStringLiteral("http://127.0.0.1/bg.png"));
    style[10] = EncodeBase64(QStringLiteral("none"));
    StoreRoomStyle(style);
    m_room = NewRecordingRoom();
    m_room->ApplyStyle();
    // Lines and Calls are compared as whole lists: one request for the settings goes out and the
    // page is written once. The banner "none" adds no download to Calls.
    QCOMPARE(m_room->Lines, QStringList{"1GSETTINGS|"});
    QCOMPARE(m_room->Calls, QStringList{"WriteChatPage"});
    // Both addresses decoded in place.
    QCOMPARE(Constant::RoomBgImageUrl, QStringLiteral("http://127.0.0.1/bg.png"));
    QCOMPARE(Constant::RoomBannerUrl, QStringLiteral("none"));
}

void tst_RoomStyle::styleClosesALeftoverErrorWindow()
{
    StoreRoomStyle(DemoStyleFields());
    m_room = NewRecordingRoom();
    m_room->ShowErrorBox("You are on The Gate", "Wait for the Admin Approval !", false);
    // A second pointer to the same window is kept because ErrorFrm is cleared at once, after which
    // it can't tell whether the window itself was freed.
    QPointer<TErrorFrm> error = ErrorFrm.data();
    QVERIFY(error && error->isVisible());
    m_room->ApplyStyle();
    QVERIFY(!ErrorFrm);
    // The window is deleted later by the event loop, which QTRY_VERIFY keeps running while it
    // waits. A plain QVERIFY would look too early.
    QTRY_VERIFY(!error);
}

void tst_RoomStyle::bannerFetchedOnlyFromAnAddress_data()
{
    QTest::addColumn<QString>("banner");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("http") << "http://127.0.0.1:8080/img/banner.png" << true;
    QTest::newRow("https") << "https://panel.example/b.jpg" << true;
    QTest::newRow("none") << "none" << false;
    QTest::newRow("empty") << "" << false;
    // The scheme is matched with its case, so this address isn't fetched.
    QTest::newRow("upper case") << "HTTP://panel.example/b.jpg" << false;
    QTest::newRow("no scheme") << "panel.example/b.jpg" << false;
}

void tst_RoomStyle::bannerFetchedOnlyFromAnAddress()
{
    QFETCH(QString, banner);
    QFETCH(bool, fetched);
    QStringList style = DemoStyleFields();
    style[10] = EncodeBase64(banner);
    StoreRoomStyle(style);
    m_room = NewRecordingRoom();
    m_room->ApplyStyle();
    // The exact call expected for a banner: the cacheF folder inside the data folder as target,
    // then the decoded address, then the word "Banner".
    const QString download = "ProfileImageDownload|0|" + GetDataFolder() + "cacheF/|" + banner + "|Banner";
    QCOMPARE(m_room->Calls.contains(download), fetched);
    // Counting by name closes two gaps that the exact match leaves: a download with other
    // arguments in the rows that expect none, and a second download in the rows that expect one.
    QCOMPARE(m_room->Calls.filter("ProfileImageDownload").size(), fetched ? 1 : 0);
}

void tst_RoomStyle::designNoticeChangesAllButThePage()
{
    StoreRoomStyle(DemoStyleFields());
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    // Removes the login's own page write and settings request, so that the lists below show the
    // notice alone.
    m_room->Calls.clear();
    m_room->Lines.clear();

    // All eleven fields are given and the tested ones have results that can be told apart: "R"
    // puts the users' side second and "Classic" makes the tool panels flat.
    QStringList style = {"800000", "FFFFFF", EncodeBase64("http://127.0.0.1/new-bg.png"), "00FF00", "000080",
                         "New Title", "Hi", "Classic", "R", "EEEEEE", EncodeBase64("http://127.0.0.1/new.png")};
    // The notice carries only the actor, so the new style must be stored before DesignUpdated
    // reads it.
    StoreRoomStyle(style);
    m_room->DesignUpdated(QStringLiteral("Moderator"));
    TRoomFrame &frame = m_room->Frame();
    QCOMPARE(frame.lgnlbl->text(), QStringLiteral("New Title"));
    QCOMPARE(frame.Topmenu->Colors()[0], QColor(0x80, 0, 0));
    QCOMPARE(frame.ChatSplit->indexOf(frame.CLEFTPNL), 1);
    QCOMPARE(frame.FILEPNL->PanelStyle(), TVistaPanel::TPanelStyle::Flat);
    // The banner first, then the notice; the chat page is not written again.
    QCOMPARE(m_room->Calls,
             (QStringList{"ProfileImageDownload|0|" + GetDataFolder() + "cacheF/|http://127.0.0.1/new.png|Banner",
                          "AddSystemLine|| Change Design |Moderator"}));
    // Unlike ApplyStyle, the notice doesn't ask for the settings again.
    QVERIFY(m_room->Lines.isEmpty());
    // The new background address is decoded and kept even though the page isn't written with it
    // now.
    QCOMPARE(Constant::RoomBgImageUrl, QStringLiteral("http://127.0.0.1/new-bg.png"));
}

void tst_RoomStyle::shortStyleLineStillShowsTheWindow()
{
    // A "GSTYLE" line with only two fields: the rest reads as empty texts.
    StoreRoomStyle({"1F3A63", "D6E0EE"});
    m_room = NewRecordingRoom();
    // Applying must get through although nine of the eleven fields are absent.
    ApplyLoginSequence(*m_room);
    m_room->show();
    QVERIFY(m_room->isVisible());
    QCOMPARE(m_room->Frame().PnlBottom->Colors()[0], QColor(0x1f, 0x3a, 0x63));
    // The absent frame colour is an empty text and so paints black. The absent chat style isn't
    // "Modern", so the first colour is that black and not the white of the gradient.
    QCOMPARE(m_room->Frame().FILEPNL->Colors()[0], QColor(0, 0, 0));
    QCOMPARE(m_room->Lines, QStringList{"1GSETTINGS|"});
}

QTEST_MAIN(tst_RoomStyle)
#include "tst_roomstyle.moc"
