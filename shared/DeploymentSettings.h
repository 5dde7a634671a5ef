#pragma once
#include <QByteArray>
#include <QString>

// Values that differ per deployment, read from deployment.ini beside the
// programs. The codec settings and the machine identifier's names are kept
// as stored texts (opened by the room client); the passphrase that opens
// them is kept scrambled with a key of 26 capital letters.
struct DeploymentSettings
{
    QString PanelRootUrl;      // web panel root, no trailing slash
    QString LobbyPanelRootUrl; // the same for the lobby, ending with "/"
    QString PanelUserAgent;    // four letters

    // Stored texts (Base64).
    QString StreamCipherId;
    QString BlockCipherId;
    QString ChainModeId;
    QString CodecPassword;
    QString MachineIdKeyPath;
    QString MachineIdMarker;
    QString MachineIdValueName;

    QString StoredTextScrambled; // 11 characters
    QString StoredTextKey;       // 26 capital letters
};

inline constexpr int StoredTextScrambledLength = 11;
inline constexpr int StoredTextKeyLength = 26;

// Parses the file's text. Returns an empty text on success, otherwise a
// message naming the line or setting at fault; out is then unchanged.
QString ParseDeploymentSettings(const QByteArray &fileText, DeploymentSettings &out);

// Reads and parses one file; the message names the file when it fails.
QString ReadDeploymentSettings(const QString &path, DeploymentSettings &out);

// Reads GetExeFolder() + "deployment.ini" into the process-wide settings.
// Returns an empty text on success, otherwise a message to show the user
// before the program quits.
QString LoadDeploymentSettings();

// The process-wide settings (empty until loaded).
const DeploymentSettings &Deployment();
void SetDeployment(const DeploymentSettings &settings);
