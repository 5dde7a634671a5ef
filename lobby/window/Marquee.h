#pragma once
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QTextDocument;

// The scrolling message line: items of the small HTML subset, side by side,
// moving by Step pixels every Interval ms. Left-to-right items move to the
// left; right-to-left ones enter from the left and move to the right. A
// pointer over the line stops it (the owner sets Active).
class TMarquee : public QWidget
{
    Q_OBJECT
public:
    explicit TMarquee(QWidget *parent = nullptr);
    ~TMarquee() override;

    void Clear();
    void AddItem(const QString &html);
    int ItemCount() const { return int(m_items.size()); }
    QString ItemPlainText(int i) const;
    // The rich text laid out for an item.
    QString ItemHtml(int i) const;

    void SetRightToLeft(bool rtl);
    bool RightToLeft() const { return m_rtl; }

    // Step 0 is raised to 1.
    void SetStep(int pixels) { m_step = qMax(1, pixels); }
    int Step() const { return m_step; }
    void SetSpacing(int pixels) { m_spacing = pixels; }
    int Spacing() const { return m_spacing; }
    void SetLoopSpacing(int percent) { m_loopSpacing = percent; }
    int LoopSpacing() const { return m_loopSpacing; }
    void SetInterval(int ms) { m_timer.setInterval(ms); }
    int Interval() const { return m_timer.interval(); }

    void SetActive(bool active);
    bool Active() const { return m_timer.isActive(); }

    // One step of the scrolling (the timer's handler).
    void Advance();
    int Offset() const { return m_offset; }

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Item {
        std::unique_ptr<QTextDocument> document;
        QString html;
        int width = 0;
    };
    void Relayout();
    int StripWidth() const;

    std::vector<Item> m_items;
    QTimer m_timer;
    bool m_rtl = false;
    int m_step = 1;
    int m_spacing = 100;
    int m_loopSpacing = 100;
    int m_offset = 0;
};
