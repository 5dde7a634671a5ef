#pragma once
// The own camera window's list of viewers' requests: one row per user who
// asked to watch, painted with the user's icon, name in the class colour and
// country.
#include <QAbstractListModel>
#include <QColor>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

class TcameraData {
public:
    QString Fusericon;
    QString FuserName;
    QString FBClass;
    QString Fcountry;
    QString Fid;
    QPixmap FuserImage;   // null unless the icon is a number from 0 to 44
    QColor Fshowcolor;
};

// The rows, in arrival order; a removed row frees its record.
class TCamRequestModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 55;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // AddCameraData: appends the row, gives its position.
    int Append(std::unique_ptr<TcameraData> row);
    void Remove(int row);   // VDCAMREQUESTFreeNode
    TcameraData* Row(int row) const;
    // The first row of that user id, letters compared without regard to
    // case; -1 when there is none.
    int Find(const QString& userId) const;

private:
    std::vector<std::unique_ptr<TcameraData>> m_rows;
};

// VDCAMREQUESTBeforeCellPaint: a white cell; the 24 x 24 picture at x 2;
// the name in bold (13 px) in the row's colour at x 32, 11 px down, cut
// with an ellipsis at the list's right edge; the country in grey
// Tahoma (12 px) at x 30, 32 px down.
class TCamRequestDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
