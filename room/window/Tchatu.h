#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;

// The room window. It is created, without an owner, once a login is accepted
// and takes over from the login window; destroying it ends the program.
class Tchatu : public QWidget
{
    Q_OBJECT
public:
    explicit Tchatu(QWidget *parent = nullptr);
    ~Tchatu() override;

private:
    QLabel *m_roomLabel = nullptr;
};

inline QPointer<Tchatu> chatu;

// Lets the login window open the room window (once) when a login is accepted.
void OpenRoomWindowOnLogin();
