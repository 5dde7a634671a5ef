#pragma once
// A glass button: a rounded face in the glass colour with a light upper half,
// darker when pressed or held down, greyed when disabled; icon and caption
// in the font colour. In the two-part style (a menu in MenuButtonPopup mode)
// the right part opens the drop-down menu. A flat button shows only its
// picture until the mouse is over it.
#include <QColor>
#include <QToolButton>

class TGlassButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TGlassButton(QWidget *parent = nullptr);

    void SetGlassColor(const QColor &color);
    QColor GlassColor() const { return m_glass; }
    void SetFontColor(const QColor &color);
    QColor FontColor() const { return m_font; }
    void SetFlat(bool flat);
    bool Flat() const { return m_flat; }
    // Picture and caption centred (the default) or from the left edge.
    void SetContentLeft(bool left);
    // The light upper half (glossy, its strength 0..100) and the colours of
    // the pressed face and of the frame; an invalid colour follows the glass.
    void SetGlossy(bool glossy);
    bool Glossy() const { return m_glossy; }
    void SetGlossyLevel(int level);
    int GlossyLevel() const { return m_glossyLevel; }
    void SetPressedColor(const QColor &color);
    QColor PressedColor() const { return m_pressed; }
    void SetFrameColor(const QColor &color);
    QColor FrameColor() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_glass;
    QColor m_font;
    bool m_flat = false;
    bool m_hover = false;
    bool m_left = false;
    bool m_glossy = true;
    int m_glossyLevel = 24;
    QColor m_pressed;
    QColor m_frame;
};
