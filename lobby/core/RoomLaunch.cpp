#include "lobby/core/RoomLaunch.h"

#include "lobby/core/LobbyConstant.h"
#include "lobby/core/LobbyLog.h"
#include "lobby/core/RoomRecord.h"
#include "shared/Base64.h"

#include <QProcess>
#include <QVariant>

#include <algorithm>

QString BuildRoomLaunchText(const TROOMDATACLASS &r)
{
    const QString fields[] = {r.FACCOUNT,   r.FROOMNAME, r.FCHATSERVER, r.FCHATPORT,    r.FAudioServer,  r.FAudioPort,
                              r.FCAMSERVER, r.FCAMFPS,   r.FCAMQUALITY, r.FaLoginicons, r.FroomImageURl, r.FDETAILS};
    QString text;
    for (const QString &field : fields)
        text += field + u'~';
    return text;
}

QString BuildRoomLaunchArgument(const TROOMDATACLASS &room) { return EncodeBase64(BuildRoomLaunchText(room)); }

TRoomLauncher::TRoomLauncher(const QString &programFolder, QObject *parent) : QObject(parent), m_folder(programFolder)
{ }

TRoomLauncher::~TRoomLauncher()
{
    // A QProcess ends its child when destroyed; room clients outlive the
    // lobby, so the ones still running are let go instead. They are
    // reparented to the system when the lobby's process ends.
    for (QProcess *process : m_running) {
        process->disconnect(this);
        process->setParent(nullptr);
    }
    m_running.clear();
}

QString TRoomLauncher::ProgramPath() const
{
    QString folder = m_folder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + LobbyConstant::RoomProgramName;
}

bool TRoomLauncher::Launch(const QString &argument)
{
    auto *process = new QProcess(this);
    // The room client shares the lobby's terminal and has no pipes to it,
    // so it keeps running unchanged when the lobby ends.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(process, &QProcess::finished, this, [this, process] {
        emit RoomEnded(process->property("roomPid").toLongLong());
        Release(process);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Release(process);
    });
    m_running.push_back(process);
    process->start(ProgramPath(), {argument});
    if (!process->waitForStarted(5000)) {
        qCDebug(lcLobby) << "the room client did not start:" << process->errorString();
        Release(process);
        return false;
    }
    process->setProperty("roomPid", process->processId());
    emit RoomStarted(process->processId());
    return true;
}

void TRoomLauncher::Release(QProcess *process)
{
    const auto found = std::find(m_running.begin(), m_running.end(), process);
    if (found == m_running.end())
        return;
    m_running.erase(found);
    process->disconnect(this);
    process->deleteLater();
}
