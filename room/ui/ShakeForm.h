#pragma once
class QWidget;

// Shakes the window about its place 80 times, puts it back and plays
// the "ERROR" alert.
void ShakeForm(QWidget *window);
