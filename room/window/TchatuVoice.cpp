// Voice: the voice thread, its controls on the frame's widgets, and the
// voice routines other parts call by name.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/session/RoomSession.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/voice/Voice.h"
#include "room/window/voicectl/VoiceControls.h"

#include <QTreeView>

void Tchatu::CreateVoice() { m_voice = new TVoice(this); }

// Dereferences the frame, the menus, the session and the voice object, so all four must exist by
// now; CreateVoice therefore has to run first.
void Tchatu::CreateVoiceControls()
{
    TRoomFrame &frame = *m_frame;
    TVoiceControlWidgets widgets;
    widgets.AudioInputs = frame.AudioInputs;
    widgets.AudioInList = frame.AudioInList;
    widgets.AudioOutList = frame.AudioOutList;
    widgets.MicLevel = frame.MicLevel;
    widgets.SoundLevel = frame.SoundLevel;
    widgets.mutbtn = frame.mutbtn;
    widgets.btnVol = frame.btnVol;
    widgets.USERLISTVD = frame.USERLISTVD;
    // These three are looked up by name in the menus instead of being read from the frame, so the
    // strings must match the names used there.
    widgets.H1 = m_menus->Item(QStringLiteral("H1"));
    widgets.M1 = m_menus->Item(QStringLiteral("M1"));
    widgets.L1 = m_menus->Item(QStringLiteral("L1"));
    m_voiceControls = new TVoiceControls(*m_voice, widgets, *m_session, this);
}

void Tchatu::Stoprec(bool isrecactive) { m_voice->Stoprec(isrecactive); }

void Tchatu::SetPlyActive(bool on) { m_voice->SetPlyActive(on); }

void Tchatu::SetUPlyActive(bool on) { m_voice->SetUPlyActive(on); }

// TalkerQualities is asked again on each call, so the voice object gets the value worked out at
// that moment.
void Tchatu::BackToRoomQuality() { m_voice->BackToRoomQuality(TalkerQualities()); }

void Tchatu::SetUserMuteAudio(const QString &userId, const QString &flag)
{
    m_voiceControls->SetUserMuteAudio(userId, flag);
}

// Acts on the MuteAud word and ignores others silently. Field 1 of the line goes on as the user id
// and field 2 as the flag, neither of them interpreted here.
void Tchatu::VoiceLine(ServerWord word, const TServerLine &line)
{
    if (word == ServerWord::MuteAud)
        SetUserMuteAudio(line.Field(1), line.Field(2));
}

// The four list routines go to m_voiceControls, so CreateVoiceControls must have run; the quality
// setters below need only CreateVoice.
void Tchatu::FillAudioInList() { m_voiceControls->FillAudioInList(); }

void Tchatu::FillAudioOutList() { m_voiceControls->FillAudioOutList(); }

void Tchatu::AudioInListChange() { m_voiceControls->AudioInListChange(); }

void Tchatu::AudioOutListChange() { m_voiceControls->AudioOutListChange(); }

void Tchatu::SetRecQuality(const QString &quality) { m_voice->SetRecQuality(quality); }

void Tchatu::SetPlyQuality(const QString &quality) { m_voice->SetPlyQuality(quality); }

void Tchatu::SetUPlyQuality(const QString &quality) { m_voice->SetUPlyQuality(quality); }

bool Tchatu::RecRunning() const { return m_voice->IsRecActive(); }
