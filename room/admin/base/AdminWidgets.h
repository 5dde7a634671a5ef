#pragma once
// Small helpers the administration windows build their widgets with.
#include <QFont>
#include <QLabel>
#include <QString>

// The widget with its component name.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label for server or user text: always plain text.
inline QLabel *PlainLabel(QWidget *parent, const char *name)
{
    auto *label = Named(new QLabel(parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Tahoma at a pixel size (8 point = 11 px, 10 point = 13 px at 96 dpi);
// where Tahoma is missing, a sans font with Arabic letters.
QFont AdminFont(int pixelSize, bool bold = false);
