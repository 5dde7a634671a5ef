#pragma once
#include <QTreeView>

// The look both lobby lists share: no header, one owner-drawn column,
// 55 px rows, full-row selection, vertical scrolling in steps of 50 px.
// Mouse presses and moves over the list are handed on as signals (in the
// list's own coordinates).
class TLobbyTree : public QTreeView
{
    Q_OBJECT
public:
    explicit TLobbyTree(QWidget *parent = nullptr);

signals:
    void MouseDown(QMouseEvent *event);
    void MouseMove(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

inline constexpr int LobbyRowHeight = 55;
