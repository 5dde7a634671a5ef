#pragma once
#include <QString>

// The folder of the running program, with a trailing separator. Read only
// once installed: it holds the programs, deployment.ini and sounds/.
QString GetExeFolder();

// Creates GetExeFolder() + name (one level) when missing; errors are not
// reported.
void CreateExeSubFolder(const QString &name);

// The per-user folder that both programs share for what they write:
// st.dat, fav.dat, Msgs.dat, cacheF/, Smileys/, Uicons/. Trailing separator.
QString GetDataFolder();

// Creates GetDataFolder() + name when missing; errors are not reported.
void CreateDataSubFolder(const QString &name);
