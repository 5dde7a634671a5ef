#pragma once
// One guest waiting at the room's gate: the id every action names, the name
// drawn in the row, the icon number as received and its picture ("U" + the
// number as written, only for 0 to 44; empty otherwise).
#include <QPixmap>
#include <QString>

class TGateUserData
{
public:
    TGateUserData() = default; // the picture empty
    TGateUserData(const QString &id, const QString &username, const QString &usericon);

    QString Fid;
    QString Fusername;
    QString Fusericon;
    QPixmap Fuserimage;
};
