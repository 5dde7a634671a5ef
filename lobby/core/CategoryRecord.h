#pragma once
#include <QString>

#include <memory>

class TRowPicture; // the window layer's decoded picture

// One row of the category list. The list owns it.
class TCATDATACLASS
{
public:
    QString FCATNAME;                       // also the value of the rooms request
    std::shared_ptr<TRowPicture> FCATIMAGE; // empty when there is no picture
    QString FUSERSCOUNT;
    QString FUSEROOMS;
    QString FARCAT; // shown when the language is "1"
    // The count icons ("C0", "C1") are the same for every row; the window
    // layer keeps one copy of each.
};
