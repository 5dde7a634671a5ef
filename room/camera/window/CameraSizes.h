#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

// The size rules of the own camera window, over the "W X H" texts the
// device lists give.

// The sizes the window offers for a device: its texts sorted in text order
// (not numeric) without duplicates, less those wider than 640 and those
// that are not two numbers around " X ". The first is the one selected.
QStringList CameraSizeChoices(const QStringList& deviceSizes);

// A chosen size text: trimmed, it must hold "X", and the trimmed texts
// before and after the first "X" must be decimal integers.
bool ParseResolutionText(const QString& text, int& width, int& height);

// Width and height each rounded down to a multiple of 4, so a 24-bit row is
// a whole number of 32-bit words: 638 X 482 is published as 636 x 480.
QSize PublishedSize(int width, int height);
