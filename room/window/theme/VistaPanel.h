#pragma once
// A skinned panel: in the gradient style the upper half runs from colour 1
// to colour 2 and the lower half from colour 3 to colour 4; in the flat style
// it is filled with colour 1. An optional one-pixel frame line goes round it.
// Windows recolour it at run time from the room's style.
#include <QColor>
#include <QWidget>

#include <array>

class TVistaPanel : public QWidget
{
    Q_OBJECT
public:
    enum class TPanelStyle { Gradient, Flat };

    explicit TVistaPanel(QWidget *parent = nullptr);

    void SetPanelStyle(TPanelStyle style);
    TPanelStyle PanelStyle() const { return m_style; }
    void SetColors(const QColor &c1, const QColor &c2, const QColor &c3, const QColor &c4);
    const std::array<QColor, 4> &Colors() const { return m_colors; }
    // An invalid colour draws no frame line.
    void SetFrameColor(const QColor &color);
    QColor FrameColor() const { return m_frame; }

    // One colour all over, flat.
    void SetFill(const QColor &color);
    // The tool panels of the room's style: "Modern" runs from white into the
    // frame colour, any other style is flat in the frame colour.
    void SetRoomStyle(bool modern, const QColor &frameColor, const QColor &frameLine);

    // The same look as another panel (style, colours and frame line).
    void CopyLook(const TVistaPanel &other);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPanelStyle m_style = TPanelStyle::Gradient;
    std::array<QColor, 4> m_colors;
    QColor m_frame;
};
