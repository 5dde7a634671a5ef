#pragma once
// Which administration pages are open, for the session's dispatcher: it
// feeds some words only to an open page (the accounts page's rebuild after
// "USRADDED", "UPDUSER" and "DELUSER", the log, filter and reports feeds).
#include <QtGlobal>

enum class SessionSatellite : quint8;

bool AdminPageOpen(SessionSatellite satellite);
