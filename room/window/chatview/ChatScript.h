#pragma once
#include <QString>

// The chat world's helper, run in every chat document before its own
// content (in the application's script world; the page's own script is off).
// It appends fragments into blocks of lines that each lay out on their own,
// so an append costs the same at line 10 and at line 10,000, and it keeps
// only the blocks near the visible part as elements: the others are kept as
// their HTML text, at their height, until they come near the view again.
QString ChatWorldScript();

// The source of a JavaScript string literal holding text.
QString JsString(const QString &text);
