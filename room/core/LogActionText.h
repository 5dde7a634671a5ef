#pragma once
#include <QString>

// The display text of an administration action word in the interface
// language; a word the table does not hold comes back unchanged.
QString LogActionText(const QString &actionWord);
