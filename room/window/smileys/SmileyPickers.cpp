/*
 * Builds the three pickers and decides which page of boxes is in view. S1 switches four pages with
 * a tab bar and takes its pictures from the resources; S2 switches five pages with a column of
 * buttons, and S3 has a single page, both reading GIF files below the data folder. Each
 * constructor creates its container first, then the pages in it, since the grids load their
 * pictures at once.
 */
#include "room/window/smileys/SmileyPickers.h"

#include "room/window/smileys/SmileyBox.h"

#include <QIcon>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

namespace {
// PnGSmileysListMenu: picture 2i is tab i selected, 2i+1 the same dimmed.
const char *const TabPictures[8] = {":/room/SG1.png", ":/room/SG1dis.png", ":/room/SG2.png", ":/room/SG2dis.png",
                                    ":/room/SG3.png", ":/room/SG3dis.png", ":/room/SG4.png", ":/room/SG4dis.png"};

// File names are simply appended to the folder, so it must end in a slash.
QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

// ---- S1 ---------------------------------------------------------------------

TS1Frm::TS1Frm(QWidget *parent) : SmileyPicker(QSize(349, 314), parent)
{
    setObjectName(QStringLiteral("S1Frm"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("Sm1Group"));
    m_tabs->setGeometry(0, 0, width(), 33);
    m_tabs->setIconSize(QSize(28, 28));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setMovable(false);
    m_tabs->setTabsClosable(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 4; ++i)
        m_tabs->addTab(QString());

    m_container = new SmileyContainer(this);
    m_container->setGeometry(0, 33, width(), height() - 33);
    // Leaves the container's outermost pixel uncovered, where its frame line is drawn.
    const QRect inner = m_container->rect().adjusted(1, 1, -1, -1);
    for (int k = 0; k < 4; ++k) {
        auto *page = new QWidget(m_container);
        page->setObjectName(QStringLiteral("SMG") + QString::number(k + 1));
        page->setGeometry(inner);
        // Each page takes the next 48 numbers: page 1 has 1 to 48, page 4 has 145 to 192.
        placeGrid(page, page->rect(), 48 * k + 1, 48, 8, 6, QSize(28, 28));
        m_pages[k] = page;
    }

    // As created: the first page and the first tab bright, the rest dimmed.
    for (int i = 0; i < 4; ++i)
        setTabPicture(i, 2 * i + 1);
    setTabPicture(0, 0);
    for (int k = 1; k < 4; ++k)
        m_pages[k]->hide();
    m_pages[0]->show();
    // Connected only now because adding the first tab already makes it current and emits this
    // signal, when the pages did not exist yet.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        Sm1GroupTabSelected(m_current, false);
        m_current = tab;
        Sm1GroupTabSelected(tab, true);
    });
}

QWidget *TS1Frm::page(int k) const { return k >= 1 && k <= 4 ? m_pages[k - 1] : nullptr; }

// The picture index is kept as the tab's data: even is bright, odd is dimmed, and half of it is
// the tab.
int TS1Frm::tabPicture(int tab) const { return m_tabs->tabData(tab).toInt(); }

// picture must be 0 to 7, as it indexes the table directly.
void TS1Frm::setTabPicture(int tab, int picture)
{
    m_tabs->setTabData(tab, picture);
    m_tabs->setTabIcon(tab, QIcon(QString::fromLatin1(TabPictures[picture])));
}

// Dims all tabs and hides all pages first, so at most one is bright afterwards. Selecting tab 2
// gives it picture 4 and shows the third page; with selected false, or a tab outside 0 to 3 such
// as -1, nothing stays shown.
void TS1Frm::Sm1GroupTabSelected(int tab, bool selected)
{
    for (int i = 0; i < 4; ++i) {
        setTabPicture(i, 2 * i + 1);
        m_pages[i]->hide();
    }
    if (selected && tab >= 0 && tab < 4) {
        setTabPicture(tab, 2 * tab);
        m_pages[tab]->show();
    }
}

void TS1Frm::applyFrameColor(const QColor &colour)
{
    // Runs before the early return, so the container's frame is set even when the tab bar keeps
    // its style.
    SmileyPicker::applyFrameColor(colour);
    // Restyling is costly: only when the room's colour changed.
    if (colour == m_tabColor)
        return;
    // The tab bar's colours (background, tabs, selected tab, border) all
    // take the frame colour; the bright picture marks the chosen tab.
    m_tabColor = colour;
    // The picker fills its own background, so this colours the strip that the tabs do not cover.
    QPalette face = palette();
    face.setColor(QPalette::Window, colour);
    setPalette(face);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar#Sm1Group { background: %1; }"
                                         "QTabBar#Sm1Group::tab { background: %1; border: 1px solid %1;"
                                         " padding: 1px 6px; margin: 0; }")
                              .arg(colour.name()));
}

QString TS1Frm::fileFor(int number) const
{
    // The same pictures as the smiley files, taken from the program itself.
    return QStringLiteral(":/Smileys/S1/") + QString::number(number) + QStringLiteral(".png");
}

// ---- S2 ---------------------------------------------------------------------

TS2Frm::TS2Frm(QWidget *parent, const QString &dataFolder)
    : SmileyPicker(QSize(390, 242), parent), m_folder(WithSlash(dataFolder) + QStringLiteral("Smileys/S2/"))
{
    setObjectName(QStringLiteral("S2Frm"));
    m_container = new SmileyContainer(this);
    m_container->setGeometry(rect());

    const int column = 50;
    m_groupList = new QWidget(m_container);
    m_groupList->setObjectName(QStringLiteral("SMGROUPLIST"));
    // The column takes x 339 to 388 of the 390 pixels, which leaves the last one to the frame.
    m_groupList->setGeometry(width() - column - 1, 1, column, height() - 2);
    // From the top: ah2 (page 1), ah4 (2), ah5 (3), ah3 (4), ah1 (5).
    const int order[5] = {2, 4, 5, 3, 1};
    // The column is 240 high, so the pitch is (240 - 8) / 5 = 46 and the 44-pixel buttons start at
    // 5, 51, 97, 143 and 189.
    const int pitch = (m_groupList->height() - 8) / 5;
    for (int i = 0; i < 5; ++i) {
        auto *group = new QToolButton(m_groupList);
        const QString name = QStringLiteral("ah") + QString::number(order[i]);
        group->setObjectName(name);
        group->setIcon(QIcon(QStringLiteral(":/room/") + name + QStringLiteral(".png")));
        group->setIconSize(QSize(40, 40));
        group->setAutoRaise(true);
        group->setCursor(Qt::PointingHandCursor);
        group->setFocusPolicy(Qt::NoFocus);
        group->setGeometry(3, 4 + i * pitch + (pitch - 44) / 2, 44, 44);
        // The page follows the button's place in the column, not the number in its name: the first
        // button, ah2, opens page 1.
        const int pageNumber = i + 1;
        connect(group, &QToolButton::clicked, this, [this, pageNumber] { showPage(pageNumber); });
    }

    // 338 wide from x 1, so the pages end exactly where the button column begins.
    const QRect area(1, 1, width() - column - 2, height() - 2);
    auto plain = [&](const QString &name) {
        auto *page = new QWidget(m_container);
        page->setObjectName(name);
        page->setGeometry(area);
        return page;
    };
    // The pages' numbers must run on without overlap: 1 to 35, 36 to 80, 81 to 116, 117 to 149 and
    // 150 to 156. Each number is also the file name and the box's place in the list, so a changed
    // count shifts the pages after it.
    m_pages[0] = plain(QStringLiteral("SMG1"));
    placeGrid(m_pages[0], m_pages[0]->rect(), 1, 35, 7, 5, QSize(28, 28));
    m_pages[1] = plain(QStringLiteral("SMG2"));
    placeGrid(m_pages[1], m_pages[1]->rect(), 36, 45, 9, 5, QSize(35, 35));
    m_pages[2] = scrollPage(QStringLiteral("SMG3"), area, 81, 36, 9);
    m_pages[3] = scrollPage(QStringLiteral("SMG4"), area, 117, 33, 9);
    m_pages[4] = plain(QStringLiteral("SMG5"));
    placeGrid(m_pages[4], m_pages[4]->rect(), 150, 7, 4, 2, QSize(75, 75));
    // Comes last, since it touches all five pages.
    showPage(1);
}

QWidget *TS2Frm::scrollPage(const QString &name, const QRect &area, int first, int count, int rows)
{
    auto *scroll = new QScrollArea(m_container);
    scroll->setObjectName(name);
    scroll->setGeometry(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the width taken off below for the bar holds at any time.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    inner->setObjectName(name + QStringLiteral("Box"));
    const int innerWidth = area.width() - scroll->verticalScrollBar()->sizeHint().width();
    // Nine rows of 66 make 594 pixels, more than the 240 of the view, so the page scrolls. Each
    // 60-pixel box has 3 pixels above and below it.
    inner->resize(innerWidth, rows * 66);
    placeGrid(inner, inner->rect(), first, count, 4, rows, QSize(60, 60));
    // The scroll area takes ownership of the inner widget and turns on its background fill, so the
    // fill can only be switched off after this call.
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the picker's white face shows through
    return scroll;
}

QWidget *TS2Frm::page(int k) const { return k >= 1 && k <= 5 ? m_pages[k - 1] : nullptr; }

int TS2Frm::currentPage() const
{
    for (int k = 0; k < 5; ++k)
        if (!m_pages[k]->isHidden())
            return k + 1;
    return 0;
}

void TS2Frm::showPage(int k)
{
    // A k outside 1 to 5 hides every page, and currentPage then returns 0.
    for (int i = 0; i < 5; ++i)
        m_pages[i]->setVisible(i == k - 1);
}

// Asked again on each reload, so a file written after the picker was made can still be found.
QString TS2Frm::fileFor(int number) const { return m_folder + QString::number(number) + QStringLiteral(".gif"); }

// ---- S3 ---------------------------------------------------------------------

TS3Frm::TS3Frm(QWidget *parent, const QString &dataFolder)
    : SmileyPicker(QSize(476, 235), parent), m_folder(WithSlash(dataFolder) + QStringLiteral("Smileys/S3/"))
{
    setObjectName(QStringLiteral("S3Frm"));
    m_container = new SmileyContainer(this);
    m_container->setGeometry(rect());
    auto *page = new QWidget(m_container);
    page->setObjectName(QStringLiteral("SMG1"));
    // The inside is 474x233, so the 8 by 4 grid has cells of 59x58 and each 48-pixel box gets a
    // margin of 5 at its left and top.
    page->setGeometry(m_container->rect().adjusted(1, 1, -1, -1));
    // A missing or unreadable file is an empty box, as in S2.
    placeGrid(page, page->rect(), 1, 32, 8, 4, QSize(48, 48));
}

QString TS3Frm::fileFor(int number) const { return m_folder + QString::number(number) + QStringLiteral(".gif"); }
