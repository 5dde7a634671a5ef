#pragma once
#include <QObject>
#include <QString>

#include <vector>

class QProcess;
class TROOMDATACLASS;

// The launch argument for a room row: its twelve launch fields, each
// followed by "~", as Base64 of the UTF-8 text.
QString BuildRoomLaunchText(const TROOMDATACLASS &room);
QString BuildRoomLaunchArgument(const TROOMDATACLASS &room);

// Starts the room client from the lobby's folder as a direct child of the
// lobby (so its launch guard finds the lobby as its parent), with the launch
// argument as its only argument and no shell in between. Every launch
// starts one more room client; each is reaped when it ends. Room clients
// still running when the lobby ends are left running.
class TRoomLauncher : public QObject
{
    Q_OBJECT
public:
    explicit TRoomLauncher(const QString &programFolder, QObject *parent = nullptr);
    ~TRoomLauncher() override;

    void SetProgramFolder(const QString &folder) { m_folder = folder; }
    QString ProgramPath() const;

    // False when the program could not be started (nothing is shown).
    bool Launch(const QString &argument);

    // Room clients started and not yet ended.
    int RunningCount() const { return int(m_running.size()); }

signals:
    void RoomStarted(qint64 pid);
    void RoomEnded(qint64 pid);

private:
    void Release(QProcess *process);

    QString m_folder;
    std::vector<QProcess *> m_running;
};
