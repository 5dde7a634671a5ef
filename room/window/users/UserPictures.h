#pragma once
// The pictures of the users list, loaded once for the whole list from the
// program's resources (by their resource names): the state pictures, the
// badges, the icons of both icon sets and the row backgrounds. Every row
// draws from this one set. UI thread only.
#include <QHash>
#include <QPixmap>

#include <array>

class TUserPictures
{
public:
    static TUserPictures &Get();

    // The icon of index 0..44 of the "NEW" set (U0..U44) or the older one
    // (M0..M44).
    const QPixmap &Icon(bool newSet, int index);
    // "BG1".."BG35"; an empty picture for any other number or a picture
    // that cannot be loaded.
    const QPixmap &RowBackground(int number);
    // S1..S5 for the status digits 1 to 5; empty for others.
    const QPixmap &Status(int digit) const;

    QPixmap FCameraImg;    // ucam
    QPixmap Fmutevoiceimg; // xmic
    QPixmap FmuteCamimg;   // xcam
    QPixmap Fmutepmimg;    // xpvt
    QPixmap Fmutetextimg;  // xtext
    QPixmap FS0X;          // incoming voice off
    QPixmap FuserHandImage;
    QPixmap FMICIMAGE;
    QPixmap FaL, FaM, FaH;
    QPixmap FMALKIMG; // GOLD
    QPixmap FMAHMIMG; // PROTECT
    QPixmap FPRIME;
    QPixmap FIGNOREICON;

private:
    TUserPictures();
    std::array<QPixmap, 6> m_status;
    std::array<QPixmap, 45> m_newIcons, m_oldIcons;
    std::array<QPixmap, 36> m_backgrounds;
    std::array<bool, 36> m_backgroundTried{};
    QPixmap m_none;
};
