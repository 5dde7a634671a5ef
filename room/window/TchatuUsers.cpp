// The users list's routines that reach across the room window: the server
// words of the users list, the join and leave lines with their sounds, the
// talker label, the playback qualities of talkers, the pictures, and the
// steps of a leave in the private windows, calls and cameras.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/window/WindowLog.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserLines.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "room/window/voice/Voice.h"
#include "room/window/voicectl/VoiceControls.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMovie>

namespace {

bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }
bool NoticesOn() { return Constant::DisableRoomNotice == QLatin1String("NO"); }
bool IsQualityLetter(const QString &quality) { return quality == u"H" || quality == u"M" || quality == u"L"; }
bool ModernChat() { return Constant::RoomChatStyle == QLatin1String("Modern"); }
QString UiconsFolder() { return GetDataFolder() + QStringLiteral("Uicons/"); }
QString CacheFolder() { return GetDataFolder() + QStringLiteral("cacheF/"); }

// A client line's field from server text: nothing that ends a field or line.
QString LineField(QString text)
{
    text.remove(u'|');
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// The banner takes a picture file; an animated GIF plays.
void ShowBanner(QLabel &banner, const QString &fileName)
{
    if (QMovie *old = banner.movie()) {
        banner.setMovie(nullptr);
        old->deleteLater();
    }
    QImageReader reader(fileName);
    if (QFileInfo(fileName).suffix().toLower() == u"gif" && reader.supportsAnimation() && reader.imageCount() != 1) {
        auto *movie = new QMovie(fileName, QByteArray(), &banner);
        if (movie->isValid()) {
            banner.setMovie(movie);
            movie->start();
            return;
        }
        delete movie;
    }
    const QImage image = reader.read();
    if (!image.isNull())
        banner.setPixmap(QPixmap::fromImage(image));
}

} // namespace

void Tchatu::CreateUsersList()
{
    m_users = new TUsersList(*m_frame->USERLISTVD, *m_menus, this);
    m_users->SetRecordingProbe([this] { return RecRunning(); });
    connect(m_session, &TRoomSession::usersLine, this, &Tchatu::UsersLineReceived);
    connect(m_menus->Item(QStringLiteral("i1")), &QAction::triggered, this, &Tchatu::i1Click);
    connect(m_menus->Item(QStringLiteral("V1")), &QAction::triggered, this, &Tchatu::V1Click);
    // "MuteAud": the user's incoming voice switch, as it stands.
    m_voiceControls->SetUserMuteAudioHandler([this](const QString &userId, const QString &flag) {
        if (TUSERDATACLASS *user = FindUserNode(userId)) {
            user->Fmutemyaudio = SharedWord(flag);
            m_users->Model().Changed(user);
        }
    });
}

void Tchatu::UsersLineReceived(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::GULIST:
    case ServerWord::CHRMLIST: AddUserRecord(line); break;
    case ServerWord::Join:
        AddUserRecord(line);
        UserJoined(line.Field(1));
        break;
    case ServerWord::Left:
    case ServerWord::LEFTJOIN: UserLeft(line.Field(1), line.Field(2)); break;
    case ServerWord::UserUpdated: UpdateUserRecord(line); break;
    case ServerWord::UPDREG: UpdateUserRegistration(line); break;
    case ServerWord::hand: SetUserHand(line.Field(1), line.Field(2)); break;
    case ServerWord::STATUS: SetUserStatus(line.Field(1), line.Field(2)); break;
    case ServerWord::GetUserRegData: ShowUserRegData(line); break;
    default: break;
    }
}

void Tchatu::AddUserRecord(const TServerLine &line)
{
    TUSERDATACLASS *user = m_users->AddUserRecord(line, m_frame->NewIconSet());
    // A known id is neither added again nor updated; a hand that is no
    // number adds nobody.
    if (!user)
        return;
    if (IsFetchableAddress(user->FprofileimageUrl))
        ProfileImageDownload(user->Fuserid, CacheFolder(), user->FprofileimageUrl, QStringLiteral("UserImage"));
    if (Yes(user->FuserTalking))
        m_frame->lblTalker->setText(TalkerText(user->Fusername));
    if (IsQualityLetter(user->FaudioQuality)) {
        if (Yes(user->FuserTalking))
            SetPlyQuality(user->FaudioQuality);
        if (Yes(user->FUserTalkingMulti))
            SetUPlyQuality(user->FaudioQuality);
    }
    UpdateRoomLabels();
}

TUSERDATACLASS *Tchatu::FindUserNode(const QString &userId) const { return m_users->Model().FindUserNode(userId); }

void Tchatu::RemoveUserNode(const QString &userId)
{
    if (const TUSERDATACLASS *user = FindUserNode(userId)) {
        if (Yes(user->FuserTalking)) {
            StopTalkerCountdown();
            m_frame->lblTlkTimer->hide();
            m_frame->lblTalker->clear();
        }
        m_users->RemoveUserNode(userId);
        if (NoticesOn())
            PlayAlertSound(QStringLiteral("LEAVE"));
    }
    UpdateRoomLabels();
}

void Tchatu::UserJoined(const QString &name)
{
    const QString fragment = JoinFragment(name, ModernChat(), UiconsFolder());
    if (NoticesOn())
        PlayAlertSound(QStringLiteral("ADD"));
    AppendRoomChatHtml(fragment);
    if (RecRunning() && Constant::OwnTalkLimit != 0)
        StartUpdateTlkTimer();
}

void Tchatu::UserLeft(const QString &name, const QString &userId)
{
    // Also for an id that is not listed: the line, the call, the private
    // window and the cameras.
    const QString fragment = LeaveFragment(name, ModernChat(), UiconsFolder());
    AppendRoomChatHtml(fragment);
    CallStopped(userId);
    LockPrivateWindow(userId, fragment);
    StopCamViewOf(userId);
    DeleteCamRequest(userId);
    RemoveUserNode(userId);
}

void Tchatu::UpdateUserRecord(const TServerLine &line)
{
    if (TUSERDATACLASS *user = FindUserNode(line.Field(1))) {
        user->ApplyUserUpdated(line);
        m_users->Model().Changed(user);
    }
}

void Tchatu::UpdateUserRegistration(const TServerLine &line)
{
    TUSERDATACLASS *user = FindUserNode(line.Field(1));
    if (!user)
        return;
    user->ApplyRegistration(line);
    m_users->Model().Changed(user);
    if (IsFetchableAddress(user->FprofileimageUrl))
        ProfileImageDownload(user->Fuserid, CacheFolder(), user->FprofileimageUrl, QStringLiteral("UserImage"));
}

void Tchatu::SetUserHand(const QString &userId, const QString &hand)
{
    int value = 0;
    if (!ParseDecimal(hand, &value))
        return;
    if (TUSERDATACLASS *user = FindUserNode(userId))
        m_users->Model().SetHand(user, value);
    // The own hand in the queue (503 is none): the Talk button shows down.
    if (userId == Constant::MyUserId && value < 503)
        m_frame->micbutton->setChecked(true);
}

void Tchatu::SetUserStatus(const QString &userId, const QString &status)
{
    if (TUSERDATACLASS *user = FindUserNode(userId)) {
        user->Fuserstatus = SharedWord(status);
        m_users->Model().Changed(user);
    }
}

void Tchatu::ShowUserRegData(const TServerLine &line)
{
    // Real name, gender, birth date, birth place, lives in, relationship,
    // work, about, visitors, availability, talk time, bans.
    QStringList texts;
    for (int field = 1; field <= 12; ++field)
        texts.append(field == 8 ? AboutText(line.Field(field)) : line.Field(field));
    FillProfileCard(texts);
}

void Tchatu::UpdateRoomLabels() { m_users->UpdateRoomLabels(*m_frame); }

void Tchatu::ClearUsersList()
{
    m_users->ClearUsersList();
    UpdateRoomLabels();
}

// Each record's FuserTalking, FUserTalkingMulti and FaudioQuality.
QList<TTalkerQuality> Tchatu::TalkerQualities() const
{
    QList<TTalkerQuality> talkers;
    m_users->Model().ForEachUser([&talkers](const TUSERDATACLASS &user) {
        talkers.append({Yes(user.FuserTalking), Yes(user.FUserTalkingMulti), user.FaudioQuality});
    });
    return talkers;
}

void Tchatu::PictureDownloaded(const QString &auserid, const QString &fileName, const QString &target)
{
    if (!QFileInfo(fileName).isFile())
        return;
    if (target == u"UserImage") {
        // Only GOLD and PRIME rows show a picture; others keep their icon.
        TUSERDATACLASS *user = FindUserNode(auserid);
        if (!user || !user->IsGoldOrPrime())
            return;
        if (!user->LoadProfilePicture(fileName)) {
            qCDebug(lcWindow) << "a profile picture could not be read";
            return;
        }
        user->FDownloadImageCompleted = QStringLiteral("YES");
        m_users->Model().ProfilePictureLoaded(user);
    } else if (target == u"Banner") {
        ShowBanner(*m_frame->BannerIMG, fileName);
    }
}

void Tchatu::V1Click()
{
    const TUSERDATACLASS *user = m_users->FocusedUser();
    if (!user)
        return;
    OpenProfileCard(user->Fusername, user->FprofileimageUrl);
    SendDataLine(BuildClientLine(u"GetUserRegData", {LineField(user->Fuserid)}));
}

void Tchatu::i1Click() { m_users->i1Click(); }
