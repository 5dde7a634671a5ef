#pragma once
// Painting the administration windows in the room's colours. Panels take a
// colour as their background, buttons and labels as their text colour.
#include <QColor>

class QWidget;
class TRoomTabBar;
class TVistaPanel;

// A panel filled with one colour (its frame line too).
void PaintPanelColour(TVistaPanel *panel, const QColor &colour);
// The text colour of a glass button, label, check box or radio button.
void PaintTextColour(QWidget *widget, const QColor &colour);
// The tab bars of the Room Settings and Banned Users pages: bar, modified
// tabs and border in the frame colour; the other tabs run from white into
// the frame colour and the selected one from the frame colour into white;
// selected text black, the other tabs' text in the font colour.
void PaintTabBarRule(TRoomTabBar *tabs, const QColor &frame, const QColor &font);
