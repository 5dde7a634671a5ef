#pragma once
// The tab bar of the room's chat and private chats (and of the windows that
// look like it): background and tabs run from the start colour to the stop
// colour, the selected tab is lighter with its own font colour, and a tab
// marked modified (unread) is filled with the modified colour.
#include <QColor>
#include <QList>
#include <QTabBar>

class TRoomTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TRoomTabBar(QWidget *parent = nullptr);

    void SetTabColors(const QColor &start, const QColor &stop);
    QColor StartColor() const { return m_start; }
    QColor StopColor() const { return m_stop; }
    void SetFontColors(const QColor &normal, const QColor &selected);
    QColor TabFontColor() const { return m_font; }
    QColor SelectedFontColor() const { return m_selectedFont; }
    void SetBorderColor(const QColor &color);
    QColor BorderColor() const { return m_border; }
    void SetModifiedColor(const QColor &color);
    // Faces of their own for the tabs (the bar keeps its colours): the other
    // tabs run from tabStart to tabStop, the selected one from selectedStart
    // to selectedStop. Invalid colours give the usual faces.
    void SetTabFaces(const QColor &tabStart, const QColor &tabStop, const QColor &selectedStart,
                     const QColor &selectedStop);

    void SetTabModified(int index, bool modified);
    bool TabModified(int index) const;

    // The room's style: "Modern" runs from the frame colour to white, any
    // other style is plain frame colour; tab border in the frame colour.
    void SetRoomStyle(bool modern, const QColor &frameColor, const QColor &fontColor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    QSize tabSizeHint(int index) const override;

private:
    int CloseButtonRoom(int index) const;

    QColor m_start;
    QColor m_stop;
    QColor m_font;
    QColor m_selectedFont;
    QColor m_border;
    QColor m_modified;
    QColor m_tabStart, m_tabStop, m_selectedStart, m_selectedStop;
    QList<bool> m_modifiedTabs;
};
