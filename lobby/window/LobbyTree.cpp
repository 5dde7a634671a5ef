/*
 * Turns a tree view into a flat list whose rows are painted by the delegate alone. Mouse events
 * pass through the base class first and are then emitted, so listeners find the selection already
 * updated. drawRow replaces the base painting and works out the selected, focus and hover bits
 * itself.
 */
#include "lobby/window/LobbyTree.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

TLobbyTree::TLobbyTree(QWidget *parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    // The view measures one row and uses its height for all, so a delegate must not vary its
    // height by row.
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(50);
    // A flat bar: it is redrawn with every row added.
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{background:#F2F2F2;width:12px;margin:0;}"
                       "QScrollBar::handle:vertical{background:#C4C4C4;min-height:30px;border-radius:4px;margin:2px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"));
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is held, and MouseMove would stay silent
    // for a hovering pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
}

void TLobbyTree::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    // The event lives only as long as this call, so receivers must be connected directly, not
    // queued.
    emit MouseDown(event);
}

void TLobbyTree::mouseMoveEvent(QMouseEvent *event)
{
    QTreeView::mouseMoveEvent(event);
    emit MouseMove(event);
}

void TLobbyTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The delegate paints the whole row, selection and hot row included.
    QStyleOptionViewItem row = option;
    // The left edge goes first: moving it changes the width, which the next line then sets.
    row.rect.setLeft(0);
    row.rect.setWidth(viewport()->width());
    row.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (selectionModel() && selectionModel()->isSelected(index))
        row.state |= QStyle::State_Selected;
    if (hasFocus())
        row.state |= QStyle::State_HasFocus;
    if (viewport()->underMouse() && indexAt(viewport()->mapFromGlobal(QCursor::pos())) == index)
        row.state |= QStyle::State_MouseOver;
    itemDelegateForIndex(index)->paint(painter, row, index);
}
