#pragma once
// The files the room window keeps in the data folder: the Uicons folder of
// user icons, badges and chat-line pictures, written once on the first run
// and used as it is afterwards.
#include <QString>
#include <QStringList>

// Writes folder + prefix + n + ".png" for n = 0..44 from the program's
// pictures of that prefix ("U" or "M"), then the seven badge and chat-line
// pictures. False when a file could not be written.
bool ExtractIcons(const QString &prefix, const QString &folder);

// The file names that ExtractIcons writes for both prefixes.
QStringList UiconsFileNames();

// When dataFolder + "Uicons/" is missing: writes it with both icon sets.
// The pictures are written into a temporary folder that is then renamed, so
// an interrupted first run leaves no half-written folder behind. Returns
// whether the folder was written now.
bool WriteUiconsFolderWhenMissing(const QString &dataFolder);
