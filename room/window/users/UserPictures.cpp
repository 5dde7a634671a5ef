/*
 * Holds one shared set of pixmaps for drawing user rows. The state pictures and badges load when
 * the set is first asked for; icons and row backgrounds load on first use and are then kept.
 * Lookups return references into the set, and a number out of range gives a shared empty pixmap.
 */
#include "room/window/users/UserPictures.h"

#include "room/ui/IconSets.h"

namespace {
QPixmap Named(const char *name, int width, int height)
{
    return RoomPicture(QString::fromLatin1(name), QSize(width, height));
}
} // namespace

TUserPictures &TUserPictures::Get()
{
    // Built on the first call, which must come after the application object exists because pixmaps
    // need it.
    static TUserPictures pictures;
    return pictures;
}

TUserPictures::TUserPictures()
    : FCameraImg(Named("ucam", 22, 22)), Fmutevoiceimg(Named("xmic", 14, 22)), FmuteCamimg(Named("xcam", 22, 22)),
      Fmutepmimg(Named("xpvt", 22, 22)), Fmutetextimg(Named("xtext", 22, 22)), FS0X(Named("S0X", 22, 22)),
      FuserHandImage(Named("HAND", 14, 22)), FMICIMAGE(Named("MIC", 14, 22)), FaL(Named("audL", 16, 16)),
      FaM(Named("audM", 16, 16)), FaH(Named("audH", 16, 16)), FMALKIMG(Named("MLK", 32, 32)),
      FMAHMIMG(Named("MHM", 32, 32)), FPRIME(Named("PRM", 32, 32)), FIGNOREICON(Named("IGNOREIMG", 28, 28))
{
    // The digit is the index, so entry 0 stays empty.
    for (int digit = 1; digit <= 5; ++digit)
        m_status[size_t(digit)] = RoomPicture(QStringLiteral("S") + QString::number(digit), QSize(22, 22));
}

const QPixmap &TUserPictures::Icon(bool newSet, int index)
{
    if (index < 0 || index >= UserIconCount)
        return m_none;
    // A null pixmap marks an icon not loaded yet; one that fails to load stays null and is asked
    // for again on the next call.
    QPixmap &icon = (newSet ? m_newIcons : m_oldIcons)[size_t(index)];
    if (icon.isNull())
        icon = UserIcon(newSet, index);
    return icon;
}

const QPixmap &TUserPictures::RowBackground(int number)
{
    if (number < 1 || number > 35)
        return m_none;
    const auto slot = size_t(number);
    // A separate flag is needed here because a null pixmap cannot tell "not tried" from "failed".
    // Each number is thus loaded at most once.
    if (!m_backgroundTried[slot]) {
        // A picture that is missing stays empty: the row is painted without.
        m_backgroundTried[slot] = true;
        m_backgrounds[slot] = QPixmap(QStringLiteral(":/room/BG") + QString::number(number) + QStringLiteral(".png"));
    }
    return m_backgrounds[slot];
}

const QPixmap &TUserPictures::Status(int digit) const
{
    // Digit 0 gives the empty picture, like any digit outside 1 to 5.
    return digit >= 1 && digit <= 5 ? m_status[size_t(digit)] : m_none;
}
