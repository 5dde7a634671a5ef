/*
 * Draws a user's row by hand from its record and tells the view how tall that row is. The view
 * calls sizeHint for the height and paint for the drawing; paint looks the record up by row
 * number, moves the painter's origin to the row and hands over to PaintRow, which needs neither
 * index nor view. PaintRow works in layers, so the order of its steps decides what covers what.
 * Fonts and their heights are made once in the constructor and shared by all rows.
 */
#include "room/window/users/UserRowDelegate.h"

#include "room/core/Constant.h"
#include "room/window/users/UserPictures.h"
#include "room/window/users/UsersModel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QFont ListFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Flags are strings and the match is exact, so "yes" or an empty string counts as off.
bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }

} // namespace

TUserRowDelegate::TUserRowDelegate(const TUsersModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_nameFont(ListFont(13, false)), m_boldNameFont(ListFont(13, true)),
      m_primeNameFont(ListFont(17, true)), m_titleFont(ListFont(12, false))
{
    // "h", the height of the letter H in the font that is current when the
    // state pictures are placed.
    m_nameH = QFontMetrics(m_nameFont).height();
    m_titleH = QFontMetrics(m_titleFont).height();
    m_primeH = QFontMetrics(m_primeNameFont).height();
}

QSize TUserRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const TUSERDATACLASS *user = m_model.UserAt(index.row());
    // The width can be 0 because the list's single column is stretched to the view; a row without
    // a record gets the normal height of 39.
    return QSize(0, user && user->IsGoldOrPrime() ? TUsersModel::TallRowHeight : TUsersModel::RowHeight);
}

void TUserRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TUSERDATACLASS *user = m_model.UserAt(index.row());
    if (!user)
        return;
    // The pictures on the right are placed from the view's full width, so they stay put when a
    // scroll bar narrows the cell; without a widget the cell's own width serves.
    const int width = option.widget ? option.widget->width() : option.rect.width();
    painter->save();
    painter->translate(option.rect.topLeft());
    // Set after the translation, the clip is in row coordinates and keeps the drawing out of
    // neighbouring rows.
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    PaintRow(*painter, *user, option.rect.size(), width, option.state & QStyle::State_Selected);
    painter->restore();
}

void TUserRowDelegate::PaintRow(QPainter &p, const TUSERDATACLASS &u, QSize row, int W, bool focused) const
{
    TUserPictures &pictures = TUserPictures::Get();
    const bool goldOrPrime = u.IsGoldOrPrime();
    const bool registered = u.IsRegistered();
    const bool pictureShown = Yes(u.FDownloadImageCompleted);
    const bool prime = u.FregisteredClass == u"PRIME";

    // 1. Name offsets.
    const int dx = pictureShown || goldOrPrime ? 25 : 0;
    const int dy = pictureShown || goldOrPrime ? 10 : 11;

    // 2. Background.
    const QRect cell(QPoint(0, 0), row);
    p.fillRect(cell, registered ? ToQColor(u.FMynameBGColor) : QColor(Qt::white));

    // 3. Row background picture of GOLD and PRIME users.
    if (goldOrPrime) {
        // Without a picture for this number the plain colour from step 2 stays visible.
        const QPixmap &background = pictures.RowBackground(u.RowBackgroundNumber());
        if (!background.isNull())
            p.drawPixmap(QRect(0, 0, W, TUsersModel::TallRowHeight), background);
    }
    if (focused) {
        QColor tint = QColor(0x33, 0x99, 0xFF);
        tint.setAlpha(56);
        p.fillRect(cell, tint);
    }

    // 5, 6. The name.
    const QFont &nameFont =
        prime ? m_primeNameFont : (registered || u.Fuserclassint >= 2 ? m_boldNameFont : m_nameFont);
    int h = prime ? m_primeH : m_nameH;
    p.setFont(nameFont);
    const bool grey = Constant::BlinkPhase && Yes(u.FregBlink);
    p.setPen(grey ? QColor(Grey) : ToQColor(u.Fshowcolor));
    // With W = 400 and a shift of 25 this is x 55, width 220, height 26; qMax keeps the width from
    // going negative in a list narrower than 180.
    const QRect nameRect(30 + dx, dy, qMax(0, W - 180), qMax(0, 36 - dy));
    const QString name = QFontMetrics(nameFont).elidedText(u.Fusername, Qt::ElideRight, nameRect.width());
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);

    // 7. The registered title.
    if (goldOrPrime) {
        p.setFont(m_titleFont);
        p.setPen(QColor(Grey));
        const QRect titleRect(55, 30, 380, 20);
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QFontMetrics(m_titleFont).elidedText(u.FregisteredTitle, Qt::ElideRight, titleRect.width()));
        // From here on the vertical placing follows the title's height, not the name's.
        h = m_titleH;
    }

    // 8. State pictures, later ones over earlier ones.
    const int y = (30 - h) / 2 - 5;
    const bool talking = u.IsTalking();
    const bool voiceMuted = Yes(u.Fmutevoice);
    if (Yes(u.Fmutepm))
        p.drawPixmap(W - 90, y, pictures.Fmutepmimg);
    if (Yes(u.FCamstatus))
        p.drawPixmap(W - 147, y, pictures.FCameraImg);
    if (Yes(u.FMutecam))
        p.drawPixmap(W - 147, y, pictures.FmuteCamimg);
    if (Yes(u.FmuteText))
        p.drawPixmap(W - 90, y, pictures.Fmutetextimg);
    // A one-character status is turned into a number, '3' into 3; longer or empty ones draw
    // nothing, as does a number without a picture.
    if (u.Fuserstatus.size() == 1) {
        const QPixmap &status = pictures.Status(u.Fuserstatus.at(0).unicode() - u'0');
        if (!status.isNull())
            p.drawPixmap(W - 116, y, status);
    }
    if (Yes(u.Fmutemyaudio))
        p.drawPixmap(W - 116, y, pictures.FS0X);
    // Hand, muted voice and microphone share one place: a talker never shows the hand, and a muted
    // talker shows the muted picture instead of the microphone.
    if (u.Fuserhand != 503 && !talking)
        p.drawPixmap(W - 180, y, pictures.FuserHandImage);
    if (voiceMuted)
        p.drawPixmap(W - 180, y, pictures.Fmutevoiceimg);
    if (talking && !voiceMuted)
        p.drawPixmap(W - 180, y, pictures.FMICIMAGE);

    // 9. Badge.
    if (u.FregisteredClass == u"PROTECT")
        p.drawPixmap(W - 60, 0, pictures.FMAHMIMG);
    else if (u.FregisteredClass == u"GOLD")
        p.drawPixmap(W - 60, 0, pictures.FMALKIMG);
    else if (prime)
        p.drawPixmap(W - 60, 0, pictures.FPRIME);

    const bool ignored = Yes(u.FIGNOREUSER);
    if (!pictureShown) {
        // 10. Icon.
        const QPixmap &icon = ignored ? pictures.FIGNOREICON : u.FusericonImg;
        if (!icon.isNull())
            p.drawPixmap(2, (24 - h) / 2, icon);
    } else if (goldOrPrime) {
        // 11. Profile picture (already at its drawn size).
        const QPixmap picture = u.ProfilePicture();
        if (!picture.isNull())
            p.drawPixmap(2, 4, picture);
        if (ignored)
            p.drawPixmap(2, 4, pictures.FIGNOREICON);
    }

    // 12. Voice quality of a talker.
    if (talking && !voiceMuted) {
        // Any other letter leaves the pointer null and nothing is drawn.
        const QPixmap *quality = u.FaudioQuality == u"M"   ? &pictures.FaM
                                 : u.FaudioQuality == u"H" ? &pictures.FaH
                                 : u.FaudioQuality == u"L" ? &pictures.FaL
                                                           : nullptr;
        if (quality)
            p.drawPixmap(W - 165, (25 - h) / 2 - 5, *quality);
    }
}
