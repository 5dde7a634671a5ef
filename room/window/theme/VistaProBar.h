#pragma once
// A progress bar with a glossy bar in its own colour on a light groove
// (the talk level, the reconnect bar, the login progress).
#include <QColor>
#include <QProgressBar>

class TVistaProBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TVistaProBar(QWidget *parent = nullptr);

    void SetBarColor(const QColor &color);
    QColor BarColor() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_bar;
};
