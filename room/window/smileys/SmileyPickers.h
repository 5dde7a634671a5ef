#pragma once
#include <QColor>
#include <QPointer>
#include <QString>

#include "room/window/smileys/SmileyPicker.h"

class QTabBar;
class QScrollArea;
class QToolButton;

// The S1 picker: four pages of 48 smileys (1 to 192) under a tab bar of
// pictures. Smiley 193 exists in files and chat but is offered by no box.
class TS1Frm : public SmileyPicker
{
    Q_OBJECT
public:
    explicit TS1Frm(QWidget *parent);
    QString setWord() const override { return QStringLiteral("S1"); }

    QTabBar *Sm1Group() const { return m_tabs; }
    QWidget *page(int k) const; // SMG1..SMG4 for k = 1..4
    // The picture of PnGSmileysListMenu each tab shows (0 to 7).
    int tabPicture(int tab) const;
    QColor tabBarColor() const { return m_tabColor; }
    void applyFrameColor(const QColor &colour) override;

    // From the tab bar, for the tab losing and the tab gaining the selection.
    void Sm1GroupTabSelected(int tab, bool selected);

protected:
    QString fileFor(int number) const override;
    bool animates() const override { return false; }

private:
    void setTabPicture(int tab, int picture);

    QTabBar *m_tabs = nullptr;
    QWidget *m_pages[4] = {};
    QColor m_tabColor;
    int m_current = 0;
};

// The S2 picker: a column of five group pictures and five pages of
// smileys 1 to 156 loaded from the data folder's smiley files.
class TS2Frm : public SmileyPicker
{
    Q_OBJECT
public:
    TS2Frm(QWidget *parent, const QString &dataFolder);
    QString setWord() const override { return QStringLiteral("S2"); }

    QWidget *page(int k) const; // SMG1..SMG5
    QWidget *SMGROUPLIST() const { return m_groupList; }
    // The page shown, 1 to 5.
    int currentPage() const;
    // A click on a group picture: its page shown, the other four hidden.
    void ah1Click() { showPage(5); }
    void ah2Click() { showPage(1); }
    void ah3Click() { showPage(4); }
    void ah4Click() { showPage(2); }
    void ah5Click() { showPage(3); }

protected:
    QString fileFor(int number) const override;
    bool animates() const override { return true; }

private:
    void showPage(int k);
    QWidget *scrollPage(const QString &name, const QRect &area, int first, int count, int rows);

    const QString m_folder;
    QWidget *m_groupList = nullptr;
    QWidget *m_pages[5] = {};
};

// The S3 picker: 32 smileys in four rows of eight.
class TS3Frm : public SmileyPicker
{
    Q_OBJECT
public:
    TS3Frm(QWidget *parent, const QString &dataFolder);
    QString setWord() const override { return QStringLiteral("S3"); }

protected:
    QString fileFor(int number) const override;
    bool animates() const override { return true; }

private:
    const QString m_folder;
};

// The pickers that exist; each is freed when closed, clearing its variable.
inline QPointer<TS1Frm> S1Frm;
inline QPointer<TS2Frm> S2Frm;
inline QPointer<TS3Frm> S3Frm;
