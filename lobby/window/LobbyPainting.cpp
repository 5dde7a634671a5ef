/*
 * Holds the drawing steps the list delegates share: fonts, single text lines, row state and the
 * animation clock. Laid-out texts sit in one cache used by every caller and deleted with the
 * application object. The cache has no lock, so drawing belongs on the GUI thread.
 */
#include "lobby/window/LobbyPainting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionViewItem>

namespace LobbyPainting {

namespace {

// Laid-out row texts, by font, width and text: the lists repaint every
// 100 ms, and shaping the same texts again each time would cost more than
// everything else they draw.
QHash<QString, QStaticText> *g_texts = nullptr;
constexpr qsizetype MaxCachedTexts = 4000;

QHash<QString, QStaticText> &Texts()
{
    if (!g_texts) {
        g_texts = new QHash<QString, QStaticText>;
        qAddPostRoutine([] {
            delete g_texts;
            g_texts = nullptr;
        });
    }
    return *g_texts;
}

} // namespace

QFont LobbyFont(int pixelSize, bool bold)
{
    // Where Tahoma is missing: a sans font with Arabic letters.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void DrawTextLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, const QColor &colour)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    QHash<QString, QStaticText> &texts = Texts();
    // The width is in the key because it decides where the text is cut; the colour is not, as the
    // pen supplies it when drawing. The separators keep width 10 with text "1x" apart from width
    // 101 with text "x".
    const QString key = font.key() + QChar(1) + QString::number(rect.width()) + QChar(1) + text;
    auto it = texts.find(key);
    if (it == texts.end()) {
        if (texts.size() >= MaxCachedTexts)
            texts.clear();
        QStaticText line(QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
        // The default format guesses, and would lay out a name that looks like markup as rich
        // text.
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        it = texts.insert(key, line);
    }
    painter.setFont(font);
    painter.setPen(colour);
    // Text starts at the top left corner; the rectangle's height neither centres nor cuts it.
    painter.drawStaticText(rect.topLeft(), *it);
}

void PaintRowState(QPainter &painter, const QStyleOptionViewItem &option)
{
    const QRect &r = option.rect;
    // Blend factor 80 of 255, as the list's selection rectangle.
    if (option.state & QStyle::State_Selected) {
        QColor c = (option.state & QStyle::State_HasFocus) ? QColor(0x9E, 0xC6, 0xF1) : QColor(0x9D, 0xCE, 0xFF);
        c.setAlpha(80);
        painter.fillRect(r, c);
    } else if (option.state & QStyle::State_MouseOver) {
        QColor c(0x9D, 0xCE, 0xFF);
        c.setAlpha(80);
        painter.fillRect(r, c);
    }
    painter.setPen(QColor(0xB4, 0xB4, 0xB4));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

qint64 AnimationMs()
{
    // One clock for all pictures, started by the first call, keeps rows that share a picture in
    // step.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace LobbyPainting
