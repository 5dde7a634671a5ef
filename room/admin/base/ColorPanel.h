#pragma once
// A small panel that shows a colour and reports a left click (the colour
// panels of the room settings page and the account dialog, which then run a
// colour dialog).
#include <QColor>
#include <QFrame>

class TColorPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TColorPanel(QWidget *parent = nullptr);
    void SetColor(const QColor &color);
    QColor Color() const { return m_color; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_color = Qt::black;
};

// A colour dialog owned by parent, opened on its own default colour; an
// invalid colour when the user cancels.
QColor AskColour(QWidget *parent);
