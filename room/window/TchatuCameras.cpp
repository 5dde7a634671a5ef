// The camera windows as the room window reaches them: the camera button and
// the own camera window, the users list's "View Cam" and the viewer, and the
// room server's camera lines.
#include "room/camera/window/CameraMessages.h"
#include "room/camera/window/TcamFrm.h"
#include "room/camera/window/TshowcamFrm.h"
#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/session/RoomSession.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/RoomLineSink.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"

#include <QAction>
#include <QLabel>

using namespace Constant;

// Connects the own camera window and the viewer of another user's camera to the room server's
// lines. A click sends a request, and CameraLine() hands the server's camera lines to handlers
// that change a window only if it exists. The viewer's auserid names the user now asked for, and
// answers about anyone else are dropped. lastViewid and camon are set on approval, so that a
// running view can be ended before another user is asked for.
void Tchatu::CreateCameras()
{
    connect(m_frame->camerabtn, &QToolButton::clicked, this, &Tchatu::camerabtnClick);
    connect(m_menus->Item(QStringLiteral("ViewCam1")), &QAction::triggered, this, &Tchatu::ViewCam1Click);
}

void Tchatu::CameraLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::ReqCam: OpenOwnCamera(line); break;
    case ServerWord::reqview: AddCamViewRequest(line); break;
    case ServerWord::stpshowcm: RemoveCamViewer(line); break;
    case ServerWord::Apprcam: StartCamView(line); break;
    case ServerWord::Rejecam: CamViewRejected(line); break;
    case ServerWord::SrtCam:
    case ServerWord::StpCam: SetUserCamStatus(line); break;
    default: break;
    }
}

void Tchatu::CloseOwnCamera()
{
    // The member is cleared before close(), so code that runs during the close already finds no
    // own camera window, and the next camera click builds a new one.
    if (TcamFrm *own = camFrm.data()) {
        camFrm = nullptr;
        own->close();
    }
}

void Tchatu::CloseCameraWindows()
{
    CloseOwnCamera();
    if (TshowcamFrm *viewer = showcamFrm.data()) {
        showcamFrm = nullptr;
        viewer->close();
    }
}

void Tchatu::camerabtnClick()
{
    if (!camFrm)
        camFrm = new TcamFrm(&RoomWindowLineSink(), CameraCaptureProvider());
    // The look and colours are copied on every click, not only when the window is created, so a
    // design changed in the meantime shows up.
    camFrm->CamBottomPanel->CopyLook(*m_frame->ChatBarMenu);
    camFrm->cameraPage->SetFill(StyleColor(RoomFrameColor));
    camFrm->cameraTopPnl->SetFill(StyleColor(RoomFrameColor));
    camFrm->PanelRequests->SetFill(StyleColor(RoomBgColor));
    // The window is not shown here. It appears in OpenOwnCamera(), once the server answers with
    // its own ReqCam line.
    SendDataLine(BuildClientLine(u"ReqCam"));
}

void Tchatu::OpenOwnCamera(const TServerLine &line)
{
    // The stream name is kept even if the window has gone by the time the answer arrives.
    MyStreamName = line.Field(1);
    if (camFrm)
        camFrm->show();
}

void Tchatu::AddCamViewRequest(const TServerLine &line)
{
    // a request without the requester's id could never be answered
    if (camFrm && !line.Field(5).isEmpty())
        camFrm->addcamrequest(line.Field(1), line.Field(2), line.Field(3), line.Field(4), line.Field(5));
}

void Tchatu::RemoveCamViewer(const TServerLine &line)
{
    if (camFrm)
        camFrm->deleteuserRequest(line.Field(1));
}

void Tchatu::ViewCam1Click()
{
    const TUSERDATACLASS *user = m_users->FocusedUser();
    if (!user)
        return;
    const QString id = user->Fuserid;
    if (!showcamFrm)
        showcamFrm = new TshowcamFrm(&RoomWindowLineSink());
    TshowcamFrm &viewer = *showcamFrm;
    viewer.CamBottomPanel->CopyLook(*m_frame->ChatBarMenu);
    viewer.cameraPage->SetFill(StyleColor(RoomFrameColor));
    viewer.cameraTopPnl->SetFill(StyleColor(RoomFrameColor));
    viewer.Label1->setText(user->Fusername);
    QPalette palette = viewer.Label1->palette();
    palette.setColor(QPalette::WindowText, StyleColor(RoomFontColor));
    viewer.Label1->setPalette(palette);
    // Must run before auserid changes and doreqcamera() is called. With user 7 on view and user 9
    // focused, stpshowcm goes out for 7, camon drops to NO, and then 9 is requested.
    if (viewer.camon == u"YES" && viewer.lastViewid != id) {
        SendDataLine(BuildClientLine(u"stpshowcm", {viewer.lastViewid}));
        viewer.camon = QStringLiteral("NO");
    }
    // While auserid already names this user, a click makes no new request and just brings up the
    // window.
    if (viewer.auserid != id) {
        viewer.auserid = id;
        viewer.doreqcamera();
    }
    viewer.show();
}

void Tchatu::StartCamView(const TServerLine &line)
{
    // An approval carries the channel in field 1 and the user id in field 2. A late one for a user
    // chosen earlier fails this comparison and leaves the viewer alone.
    TshowcamFrm *viewer = showcamFrm.data();
    if (!viewer || viewer->auserid != line.Field(2))
        return;
    // The channel is in place before showVideoRtmp() is called. lastViewid is the id that
    // ViewCam1Click() later names in stpshowcm when the user switches.
    viewer->aRtmpChannel = line.Field(1);
    viewer->lastViewid = line.Field(2);
    viewer->camon = QStringLiteral("YES");
    viewer->SetRequestCaption(TshowcamFrm::LoadingText());
    viewer->showVideoRtmp();
}

void Tchatu::CamViewRejected(const TServerLine &line)
{
    // A rejection has the user id in field 1, not in field 2 as an approval does.
    TshowcamFrm *viewer = showcamFrm.data();
    if (!viewer || viewer->auserid != line.Field(1))
        return;
    viewer->SetRequestCaption(TshowcamFrm::RejectedText());
    viewer->StopShowView();
}

void Tchatu::SetUserCamStatus(const TServerLine &line)
{
    const QString id = line.Field(1);
    const QString flag = line.Field(2);
    // a user not in the list (another room, just left) has no record to change
    if (TUSERDATACLASS *user = FindUserNode(id)) {
        user->FCamstatus = flag;
        m_users->Model().Changed(user);
    }
    // Outside the record check on purpose of order: the view is ended even when the user has no
    // record in the list any more.
    if (flag == u"NO")
        StopCamViewOf(id);
}

void Tchatu::StopCamViewOf(const QString &userId)
{
    TshowcamFrm *viewer = showcamFrm.data();
    if (!viewer || viewer->auserid != userId)
        return;
    viewer->SetRequestCaption(TshowcamFrm::ClosedText());
    viewer->StopShowView();
}

void Tchatu::DeleteCamRequest(const QString &userId)
{
    if (camFrm)
        camFrm->deleteuserRequest(userId);
}
