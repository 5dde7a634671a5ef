#pragma once
class QWidget;

// Puts a window at the centre of the desktop it is on.
void CentreOnDesktop(QWidget *window);
