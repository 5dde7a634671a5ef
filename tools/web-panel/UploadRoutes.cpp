// The three picture uploads of the room client (multipart/form-data POSTs).
//   /pnl/updelMsgs.php     fields adelreq, image                 (chat pictures)
//   /pnl/uproomimage.php   fields adelreq, mpass, accid, image   (room picture)
//   /pnl/upProfileimg.php  fields adelreq, mpass, accid, image   (profile picture)
// Answers: the address of the stored picture; "large" over 300 KB; "error"
// when the file is not a PNG, JPEG or GIF picture; "errorcode" when mpass
// does not belong to accid. panel.ini's [rooms] (account = room code) and
// [profiles] (name = password) list who may upload; without the section any
// non-empty accid and mpass are taken.
#include "MultipartForm.h"
#include "PanelRoutes.h"
#include "PanelState.h"

namespace {
constexpr qsizetype MaxPictureBytes = 300 * 1024;

QString pictureExtension(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (data.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("gif");
    return {};
}

PanelHandler uploadHandler(const QString &section)
{
    return [section](const PanelRequest &req, PanelState &state) {
        bool ok = false;
        const QList<FormPart> parts = ParseMultipartForm(req.header("content-type"), req.body, &ok);
        QStringList lines;
        QString accid, mpass;
        const FormPart *image = nullptr;
        for (const FormPart &p : parts) {
            if (p.isFile) {
                lines << QStringLiteral("%1=@%2 %3 %4")
                             .arg(p.name, p.fileName, QString::fromLatin1(p.contentType))
                             .arg(p.data.size());
                if (p.name == QLatin1String("image") && !image)
                    image = &p;
                continue;
            }
            const QString value = QString::fromUtf8(p.data);
            if (p.name == QLatin1String("mpass")) {
                mpass = value;
                // A secret: only whether it was given.
                lines << (value.isEmpty() ? QStringLiteral("mpass=") : QStringLiteral("mpass=(given)"));
                continue;
            }
            if (p.name == QLatin1String("accid"))
                accid = value;
            lines << p.name + u'=' + value;
        }
        state.setLastForm(req.path, lines);
        if (!ok)
            return PanelReply::text(200, "error");
        if (!section.isEmpty()) {
            const bool known = state.hasSection(section) ? (!mpass.isEmpty() && state.setting(section, accid) == mpass)
                                                         : (!mpass.isEmpty() && !accid.isEmpty());
            if (!known)
                return PanelReply::text(200, "errorcode");
        }
        if (!image || image->data.isEmpty())
            return PanelReply::text(200, "error");
        if (image->data.size() > MaxPictureBytes)
            return PanelReply::text(200, "large");
        const QString ext = pictureExtension(image->data);
        if (ext.isEmpty())
            return PanelReply::text(200, "error");
        const QString name = state.storeUpload(image->data, ext);
        return PanelReply::text(200, (req.origin() + QStringLiteral("/uploads/") + name).toUtf8());
    };
}
} // namespace

void RegisterUploadRoutes(PanelRoutes &routes)
{
    routes.add("POST", QStringLiteral("/pnl/updelMsgs.php"), uploadHandler({}));
    routes.add("POST", QStringLiteral("/pnl/uproomimage.php"), uploadHandler(QStringLiteral("rooms")));
    routes.add("POST", QStringLiteral("/pnl/upProfileimg.php"), uploadHandler(QStringLiteral("profiles")));
}
