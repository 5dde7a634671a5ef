#pragma once
// What the profile windows build alike: named widgets, plain-text labels,
// the title bar with its close picture, pictures shown from the cache.
#include <QString>

class QLabel;
class QWidget;
class TGlassButton;
class TVistaPanel;

template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label that shows its text as plain text (names and profile texts come
// from the server).
QLabel *PlainLabel(QWidget *parent, const char *name, const QString &text = {});

// The title bar: the title (dragging it moves the window) and the close
// picture on the right.
struct TTitleBar {
    TVistaPanel *Panel = nullptr;
    QLabel *Title = nullptr;
    TGlassButton *Close = nullptr;
};
TTitleBar BuildTitleBar(QWidget *parent, const char *panelName);

// A glass button with a caption and an optional picture of the room's art.
TGlassButton *CaptionButton(QWidget *parent, const char *name, const QString &picture = {});

// A picture file of the cache into a label: ".png" and ".gif" drawn with
// their transparency, an animated ".gif" playing. False when the file
// cannot be read; the label keeps what it showed.
bool ShowPictureFile(QLabel *label, const QString &fileName);

// The window in the middle of its screen.
void CentreOnScreen(QWidget *window);

// The picture cache folder.
QString PictureCacheFolder();
