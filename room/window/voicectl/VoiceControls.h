#pragma once
// The room window's voice controls: the two device lists (a device is
// chosen by its id), the microphone and sound sliders, the incoming-voice
// mute (mutbtn, "1MUTEMYAUD"), the audio panel's button (btnVol), the
// quality menu (H1, M1, L1, "1updQ") and the "MuteAud" handler. The frame
// builds the widgets; this piece gives them their behaviour over TVoice.
//
// Reads Constant: VoiceQuality. Writes Constant: SoundOn.
#include <QObject>
#include <QString>

#include <functional>

class ILineSink;
class QAbstractButton;
class QAction;
class QComboBox;
class QSlider;
class QWidget;
class TVoice;

struct TVoiceControlWidgets {
    QWidget *AudioInputs = nullptr; // the audio panel, floating over the users list
    QComboBox *AudioInList = nullptr;
    QComboBox *AudioOutList = nullptr;
    QSlider *MicLevel = nullptr;
    QSlider *SoundLevel = nullptr;
    QAbstractButton *mutbtn = nullptr;
    QAbstractButton *btnVol = nullptr;
    QWidget *USERLISTVD = nullptr; // the panel sits at its bottom right
    QAction *H1 = nullptr;
    QAction *M1 = nullptr;
    QAction *L1 = nullptr;
};

class TVoiceControls final : public QObject
{
    Q_OBJECT
public:
    // The list item's data holds the device id.
    static constexpr int DeviceIdRole = Qt::UserRole;

    // lines is where "1MUTEMYAUD" and "1updQ" go (the room session); none
    // is owned.
    TVoiceControls(TVoice &voice, const TVoiceControlWidgets &widgets, ILineSink &lines, QObject *parent = nullptr);

    // The users list's half of "MuteAud": finds the user by id and stores
    // the flag in its record (nothing for an unknown id).
    void SetUserMuteAudioHandler(std::function<void(const QString &userId, const QString &flag)> handler)
    {
        m_userMuteAudio = std::move(handler);
    }

    // The device lists: the system's default device first, then the others
    // by their full names.
    void FillAudioInList();
    void FillAudioOutList();
    // The selected entry's device; the default device when none is selected.
    void AudioInListChange();
    void AudioOutListChange();
    // Volume = 100 - position: the left end is full volume.
    void MicLevelChange();
    void SoundLevelChange();
    // Places the audio panel at the bottom right of the users list and shows
    // or hides it.
    void btnVolClick();
    // Incoming voice off (mutbtn down, "Mute") or on (up, "UnMute"); the
    // players keep running.
    void mutbtnClick();
    // Ask the server for another quality; the menu changes only when the
    // server answers ("updQ" through TVoice::SetRecQuality).
    void H1Click();
    void M1Click();
    void L1Click();
    // "MuteAud": field 1 the user id, field 2 the flag as it stands.
    void SetUserMuteAudio(const QString &userId, const QString &flag);

    // The checked quality item ("H", "M", "L"; none before the first).
    QString CheckedQuality() const { return m_checkedQuality; }

private:
    void CheckQualityItem(const QString &menuLetter);
    void RequestQuality(const QString &letter);

    TVoice &m_voice;
    TVoiceControlWidgets m_w;
    ILineSink &m_lines;
    std::function<void(const QString &, const QString &)> m_userMuteAudio;
    QString m_checkedQuality;
};
