#pragma once
#include <QString>

#include <memory>

class TRowPicture; // the window layer's decoded picture

// One row of the room list. The list owns it.
class TROOMDATACLASS
{
public:
    QString FACCOUNT; // room identity, the favourites entry
    QString FROOMNAME;
    QString FROOMCLASS;                      // "MALK", "NOR" or another word
    QString FRATE;                           // "R" for an adult room
    QString FDETAILS;                        // "none" for none
    std::shared_ptr<TRowPicture> FROOMIMAGE; // empty when there is no picture
    QString FOnline;                         // as received, drawn
    qint32 FonlineNum = 0;                   // the sort value; 0 when FOnline is not a number
    QString FCHATSERVER;
    QString FCHATPORT;
    QString FAudioServer;
    QString FAudioPort;
    QString FCAMSERVER;
    QString FCAMFPS;
    QString FCAMQUALITY;
    QString FaLoginicons;
    QString FroomImageURl; // the picture's address (a launch field)
    QString FFAVORIT;      // "YES" while starred; empty at creation, "NO" after un-starring
    // The star and adult icons ("AC1", "AC2", "AC3") are the same for every
    // row; the window layer keeps one copy of each.
};
