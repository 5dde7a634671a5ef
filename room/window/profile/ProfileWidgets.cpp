#include "room/window/profile/ProfileWidgets.h"

#include "room/ui/IconSets.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"
#include "shared/ExeFolder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QScreen>

QLabel *PlainLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = Named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

TTitleBar BuildTitleBar(QWidget *parent, const char *panelName)
{
    TTitleBar bar;
    bar.Panel = Named(new TVistaPanel(parent), panelName);
    bar.Panel->setFixedHeight(33);
    bar.Title = PlainLabel(bar.Panel, "Label1");
    QFont font = bar.Title->font();
    font.setPixelSize(13);
    font.setBold(true);
    bar.Title->setFont(font);
    bar.Title->setCursor(Qt::SizeAllCursor);
    TDragHandle::MovesWindow(bar.Title);
    bar.Close = Named(new TGlassButton(bar.Panel), "Pclosebtn");
    bar.Close->SetFlat(true);
    bar.Close->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    bar.Close->setIconSize(QSize(22, 24));
    bar.Close->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *row = new QHBoxLayout(bar.Panel);
    row->setContentsMargins(8, 3, 4, 3);
    row->addWidget(bar.Title, 1);
    row->addWidget(bar.Close);
    return bar;
}

TGlassButton *CaptionButton(QWidget *parent, const char *name, const QString &picture)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setMinimumSize(80, 27);
    if (!picture.isEmpty()) {
        button->setIcon(QIcon(RoomPicture(picture, QSize(20, 20))));
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return button;
}

bool ShowPictureFile(QLabel *label, const QString &fileName)
{
    if (!label || !QFileInfo(fileName).isFile())
        return false;
    QImageReader reader(fileName);
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"gif" && reader.supportsAnimation() && reader.imageCount() != 1) {
        auto *movie = new QMovie(fileName, QByteArray(), label);
        if (!movie->isValid()) {
            delete movie;
            return false;
        }
        if (QMovie *old = label->movie()) {
            label->setMovie(nullptr);
            old->deleteLater();
        }
        label->setMovie(movie);
        movie->start();
        return true;
    }
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    if (QMovie *old = label->movie()) {
        label->setMovie(nullptr);
        old->deleteLater();
    }
    label->setPixmap(QPixmap::fromImage(image));
    return true;
}

void CentreOnScreen(QWidget *window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

QString PictureCacheFolder() { return GetDataFolder() + QStringLiteral("cacheF/"); }
