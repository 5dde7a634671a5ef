// The three picture uploads of the room client (multipart/form-data POSTs).
//   /pnl/updelMsgs.php     fields adelreq, image                 (chat pictures)
//   /pnl/uproomimage.php   fields adelreq, mpass, accid, image   (room picture)
//   /pnl/upProfileimg.php  fields adelreq, mpass, accid, image   (profile picture)
// Answers: the address of the stored picture; "large" over 300 KB; "error"
// when the file is not a PNG, JPEG or GIF picture; "errorcode" when mpass
// does not belong to accid. panel.ini's [rooms] (account = room code) and
// [profiles] (name = password) list who may upload; without the section any
// non-empty accid and mpass are taken. A form whose fields are not exactly
// these, in this order, is answered "error". Neither the code nor the file
// is ever printed.
//
// Tests force an answer on an upload address (a control query, not counted):
//   /_panel/upload?path=P&answer=A   answer A instead
//   /_panel/upload?path=P&delay=ms   answer after ms
//   /_panel/upload?path=P&hang=1     never answer
//   /_panel/upload?path=P            as usual again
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

// The stand-in's own answer to a form.
PanelReply judge(const QString &section, bool ok, const QList<FormPart> &parts, const QString &accid,
                 const QString &mpass, const FormPart *image, const PanelRequest &req, PanelState &state)
{
    if (!ok)
        return PanelReply::text(200, "error");
    QStringList names;
    for (const FormPart &p : parts)
        names << p.name;
    const QStringList expected = section.isEmpty() ? QStringList{QStringLiteral("adelreq"), QStringLiteral("image")}
                                                   : QStringList{QStringLiteral("adelreq"), QStringLiteral("mpass"),
                                                                 QStringLiteral("accid"), QStringLiteral("image")};
    if (names != expected)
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
        PanelReply reply = judge(section, ok, parts, accid, mpass, image, req, state);
        if (const PanelState::ForcedAnswer *forced = state.forcedAnswer(req.path)) {
            if (forced->hasBody)
                reply.body = forced->body;
            reply.delayMs = forced->delayMs;
            reply.hang = forced->hang;
        }
        return reply;
    };
}
} // namespace

void RegisterUploadRoutes(PanelRoutes &routes)
{
    routes.add("GET", QStringLiteral("/_panel/upload"), [](const PanelRequest &req, PanelState &state) {
        const QUrlQuery &q = req.query;
        const QString path = q.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
        PanelState::ForcedAnswer forced;
        forced.hasBody = q.hasQueryItem(QStringLiteral("answer"));
        forced.body = q.queryItemValue(QStringLiteral("answer"), QUrl::FullyDecoded).toUtf8();
        forced.delayMs = q.queryItemValue(QStringLiteral("delay")).toInt();
        forced.hang = q.hasQueryItem(QStringLiteral("hang"));
        if (forced.hasBody || forced.delayMs > 0 || forced.hang)
            state.setForcedAnswer(path, forced);
        else
            state.clearForcedAnswer(path);
        return PanelReply::text(200, "ok");
    });
    routes.add("POST", QStringLiteral("/pnl/updelMsgs.php"), uploadHandler({}));
    routes.add("POST", QStringLiteral("/pnl/uproomimage.php"), uploadHandler(QStringLiteral("rooms")));
    routes.add("POST", QStringLiteral("/pnl/upProfileimg.php"), uploadHandler(QStringLiteral("profiles")));
}
