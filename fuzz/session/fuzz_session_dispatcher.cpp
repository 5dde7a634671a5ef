// libFuzzer target: arbitrary bytes from the room server, cut into lines by
// the session's splitter and handed to the dispatcher, with subscribers that
// read fields the way the room window's pieces do.
#include "room/core/Constant.h"
#include "room/session/LineSplitter.h"
#include "room/session/RoomSession.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

namespace {

TRoomSession *g_session = nullptr;

void ReadFields(ServerWord, const TServerLine &line)
{
    for (int i = 0; i < 32; ++i)
        (void)line.View(i).size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("varnesk.session=false"));
    g_session = new TRoomSession(nullptr);
    g_session->SetSatelliteQuery([](SessionSatellite) { return true; });
    for (auto signal : {&TRoomSession::usersLine, &TRoomSession::chatLine, &TRoomSession::voiceLine,
                        &TRoomSession::micQueueLine, &TRoomSession::privateChatLine, &TRoomSession::callLine,
                        &TRoomSession::moderationLine, &TRoomSession::roomLine,
                        &TRoomSession::administrationLine, &TRoomSession::cameraLine})
        QObject::connect(g_session, signal, &ReadFields);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Constant::MyLevel = 9;
    Constant::StopReconnect = 0;
    TLineSplitter splitter;
    splitter.Append(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    splitter.Append("\n");
    QString line;
    while (splitter.TakeLine(line))
        g_session->ProcessServerLine(line);
    return 0;
}
