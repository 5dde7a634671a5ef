/*
 * Connects the room window's voice widgets to TVoice and to the line sink. Device and volume
 * changes go straight to TVoice, and muting changes the local flag and tells the server. A quality
 * choice is only a request: the menu check moves when TVoice reports the new quality through
 * recQualityChanged.
 */
#include "room/window/voicectl/VoiceControls.h"

#include "room/core/Constant.h"
#include "room/session/LineSink.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceDevices.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

namespace {

// Refilling does not emit activated, which is for choices by the user, so it does not by itself
// switch the device in use.
void FillList(QComboBox *list, const QList<QAudioDevice> &devices)
{
    list->clear();
    for (const QAudioDevice &device : devices)
        list->addItem(device.description(), device.id());
}

QByteArray SelectedId(const QComboBox *list)
{
    return list->currentIndex() < 0 ? QByteArray() : list->currentData(TVoiceControls::DeviceIdRole).toByteArray();
}

} // namespace

// The widget pointers are used without a null check, here and in the handlers, so the caller must
// set them all.
TVoiceControls::TVoiceControls(TVoice &voice, const TVoiceControlWidgets &widgets, ILineSink &lines, QObject *parent)
    : QObject(parent), m_voice(voice), m_w(widgets), m_lines(lines)
{
    // Selections by the user; the window applies its first selection itself.
    connect(m_w.AudioInList, &QComboBox::activated, this, &TVoiceControls::AudioInListChange);
    connect(m_w.AudioOutList, &QComboBox::activated, this, &TVoiceControls::AudioOutListChange);
    connect(m_w.MicLevel, &QSlider::valueChanged, this, &TVoiceControls::MicLevelChange);
    connect(m_w.SoundLevel, &QSlider::valueChanged, this, &TVoiceControls::SoundLevelChange);
    connect(m_w.btnVol, &QAbstractButton::clicked, this, &TVoiceControls::btnVolClick);
    // The button would latch by itself; mutbtnClick decides its state.
    connect(m_w.mutbtn, &QAbstractButton::clicked, this, [this](bool checked) {
        // The click has already flipped a checkable button. Putting the old state back silently
        // lets mutbtnClick see the state before the click and flip it once; without this the
        // button and the mute would run opposite to the click.
        if (m_w.mutbtn->isCheckable()) {
            const QSignalBlocker block(m_w.mutbtn);
            m_w.mutbtn->setChecked(!checked);
        }
        mutbtnClick();
    });
    connect(m_w.H1, &QAction::triggered, this, &TVoiceControls::H1Click);
    connect(m_w.M1, &QAction::triggered, this, &TVoiceControls::M1Click);
    connect(m_w.L1, &QAction::triggered, this, &TVoiceControls::L1Click);
    connect(&m_voice, &TVoice::recQualityChanged, this, &TVoiceControls::CheckQualityItem);
    // Makes the three items checkable and leaves them unchecked until a quality is reported.
    CheckQualityItem(QString());
}

void TVoiceControls::FillAudioInList() { FillList(m_w.AudioInList, VoiceInputDevices()); }

void TVoiceControls::FillAudioOutList() { FillList(m_w.AudioOutList, VoiceOutputDevices()); }

void TVoiceControls::AudioInListChange() { m_voice.SetRecDevice(SelectedId(m_w.AudioInList)); }

void TVoiceControls::AudioOutListChange() { m_voice.SetPlayDevice(SelectedId(m_w.AudioOutList)); }

// Position 0 gives volume 100, position 25 gives 75.
void TVoiceControls::MicLevelChange() { m_voice.SetMicVolume(100 - m_w.MicLevel->value()); }

void TVoiceControls::SoundLevelChange() { m_voice.SetSoundVolume(100 - m_w.SoundLevel->value()); }

void TVoiceControls::btnVolClick()
{
    QWidget *panel = m_w.AudioInputs;
    const QRect list = m_w.USERLISTVD->geometry();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: a list at x 0 and
    // 300 wide has right() 299, so a panel 200 wide goes to x 100. Both positions are relative to
    // a parent, so the corners meet only if the two widgets share one.
    panel->move(list.right() + 1 - panel->width(), list.bottom() + 1 - panel->height());
    panel->raise();
    panel->setVisible(!panel->isVisible());
}

void TVoiceControls::mutbtnClick()
{
    QAbstractButton *button = m_w.mutbtn;
    const bool down = button->isCheckable() ? button->isChecked() : button->isDown();
    if (button->isCheckable())
        button->setChecked(!down);
    // down is the state before the switch: a button that was down has just come up, so sound
    // returns. SoundOn changes at once, without waiting for the server.
    if (down) {
        Constant::SoundOn = 1;
        m_lines.SendDataLine(BuildClientLine(u"MUTEMYAUD", {QStringLiteral("UnMute")}));
    } else {
        Constant::SoundOn = 0;
        m_lines.SendDataLine(BuildClientLine(u"MUTEMYAUD", {QStringLiteral("Mute")}));
    }
}

void TVoiceControls::RequestQuality(const QString &letter)
{
    // A checkable menu item checks itself when chosen; the check stays
    // where the own quality is until the server answers.
    CheckQualityItem(m_checkedQuality);
    m_lines.SendDataLine(BuildClientLine(u"updQ", {letter}));
}

void TVoiceControls::H1Click() { RequestQuality(QStringLiteral("H")); }

void TVoiceControls::M1Click() { RequestQuality(QStringLiteral("M")); }

void TVoiceControls::L1Click() { RequestQuality(QStringLiteral("L")); }

// Leaves at most one item checked; a letter other than "H", "M" or "L" leaves none.
void TVoiceControls::CheckQualityItem(const QString &menuLetter)
{
    // RequestQuality passes m_checkedQuality itself, so this can be a self-assignment, which
    // QString allows.
    m_checkedQuality = menuLetter;
    for (QAction *item : {m_w.H1, m_w.M1, m_w.L1}) {
        item->setCheckable(true);
        // Only the check changes are silent; setCheckable stays before the blocker, so its change
        // is still signalled.
        const QSignalBlocker block(item);
        item->setChecked(false);
    }
    QAction *checked = menuLetter == u"H"   ? m_w.H1
                       : menuLetter == u"M" ? m_w.M1
                       : menuLetter == u"L" ? m_w.L1
                                            : nullptr;
    if (checked) {
        const QSignalBlocker block(checked);
        checked->setChecked(true);
    }
}

void TVoiceControls::SetUserMuteAudio(const QString &userId, const QString &flag)
{
    // Until a handler is set, the message has no effect.
    if (m_userMuteAudio)
        m_userMuteAudio(userId, flag);
}
