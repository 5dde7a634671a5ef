#pragma once
// Paints one row of the users list from its record; the list has no text of
// its own. Coordinates are pixels in the row, x from the list's left edge;
// W is the list's width. What each row shows:
//   background: the name background for registered users, else white;
//   GOLD and PRIME: the row background picture "BG"+n stretched over W x 55,
//     the registered title under the name, the profile picture once loaded;
//   the name in its colour (grey in the blink phase for registered blinkers),
//     bold for registered users and levels 2 and above, cut with an ellipsis;
//   the state pictures at the right (private muted, camera, text muted,
//     status, incoming voice off, hand, voice muted, microphone), the badge
//     of the registration, the icon (or the ignored picture), the voice
//     quality of a talker.
// The focused row takes a light tint of the selection colour over all this.
#include <QFont>
#include <QStyledItemDelegate>

class TUsersModel;
class TUSERDATACLASS;

class TUserRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TUserRowDelegate(const TUsersModel &model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Paints a record into a row of the given size (also for tests).
    void PaintRow(QPainter &painter, const TUSERDATACLASS &user, QSize row, int listWidth, bool focused) const;

    // Grey of a blinking name and of the registered title.
    static constexpr QRgb Grey = 0x808080;

private:
    const TUsersModel &m_model;
    QFont m_nameFont, m_boldNameFont, m_primeNameFont, m_titleFont;
    int m_nameH = 0, m_titleH = 0, m_primeH = 0;
};
