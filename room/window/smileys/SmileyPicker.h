#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class SmileyBox;

// The framed panel of a picker: a white face with a one-pixel line in the
// room's frame colour.
class SmileyContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SmileyContainer(QWidget *parent);
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_frameColor = Qt::gray;
};

// What the three pickers share: a frameless panel over the room window,
// boxes SM1..SMn that report the chosen smiley's code, the frame colour, and
// a second try for boxes whose file was missing when they were loaded.
class SmileyPicker : public QWidget
{
    Q_OBJECT
public:
    // "S1", "S2" or "S3".
    virtual QString setWord() const = 0;

    SmileyContainer *SmContainer() const { return m_container; }
    SmileyBox *box(int number) const;
    const QList<SmileyBox *> &boxes() const { return m_boxes; }

    // The frame of SmContainer (and, for S1, its tab bar) in this colour.
    virtual void applyFrameColor(const QColor &colour);

    // Loads again the boxes left empty because their file was missing.
    // Returns how many are still empty.
    int reloadMissing();

signals:
    // ":" + number + "." of the smiley clicked.
    void smileyChosen(const QString &code);

protected:
    SmileyPicker(const QSize &size, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

    // count boxes of one size, numbered from first, on a grid of cols
    // columns whose equal cells fill area.
    void placeGrid(QWidget *page, const QRect &area, int first, int count, int cols, int rows, const QSize &boxSize);
    // The file a box loads, empty for boxes that show resources.
    virtual QString fileFor(int number) const = 0;
    virtual bool animates() const = 0;

    SmileyContainer *m_container = nullptr;

private:
    QList<SmileyBox *> m_boxes;
};

// The room's smiley code of smiley n.
QString SmileyCodeText(int number);
