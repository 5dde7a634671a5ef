#pragma once
// The row records of the Room Manager's list pages and of the gate window's
// rules, without widgets. Every field is the server's text as received
// unless said otherwise; a missing field is "".
//
// Reads Constant: UiLanguage (the shown texts of a log row and a report).
#include "room/core/ColorText.h"

#include <QString>

// Banned Users: one row per ban of a device, an IP address or a country.
struct TBANHDDATA {
    QString Fid, FuserName, FBClass, FBtime, FBadmin;
};
struct TBANIPDATA {
    QString Fid, FuserName, FBClass, Fipadder, FBtime, FBadmin;
};
struct TBANCODATA {
    QString Fid, FCountry, FBtime, FBadmin;
};

// Log History: a logout or disconnection.
struct TLoGdata {
    QString Fid, FuserName, Fuclass;
    QString FuclassAr; // the class as shown: the word in English, its Arabic name otherwise
    int FauserLevel = 0;
    QString FUserIp, FLocation, FBtime;
    QString FAbnormalDc; // the shown disconnect type
    TColorValue FShowColor = 0;

    // One "GetLog" line's fields in wire order. A level that is no number
    // counts as 0; an abnormal disconnect is "YES".
    static TLoGdata FromFields(const QString &aid, const QString &ausername, const QString &aclass,
                               const QString &auserLevel, const QString &aip, const QString &atime,
                               const QString &alocation, const QString &abnormaldc);
};

// Log History: a global login, approved or not.
struct TGlobalLogins {
    QString Fid, FuserName, Fip, FDateenter, Fcountry, FApproved;
};

// Filter: a word and the word that replaces it in the room's text.
struct TFilterData {
    QString Fid, Fnewword, FoldWord;
};

// Administration report: who did what to whom, the action and the target
// as shown (LogActionText in the interface language).
struct TReportData {
    QString Fid, FAdmin, Faction, FsTarget, FsDate;

    static TReportData FromFields(const QString &aid, const QString &sadmin, const QString &saction,
                                  const QString &starget, const QString &sdate);
};

// A filter word as it is sent: "<", ">", line breaks, "|" and "&" removed,
// then blanks and control characters trimmed at both ends (TrimBlanks).
QString CleanFilterWord(const QString &typed);

// The message that refuses a filter pair, empty when it may be sent. The
// words are tested after the cleaning, so a word made only of removed
// characters or blanks is refused too.
QString FilterPairProblem(const QString &cleanOld, const QString &cleanNew);

// The picture number of a gate row's icon text: 0 to 44 written as the
// resource names are ("0", "44"), or -1 (no picture) for anything else,
// "05" and "-1" included.
int GateIconNumber(const QString &iconText);
