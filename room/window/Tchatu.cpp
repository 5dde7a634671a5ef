#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/login/LoginFrm.h"

#include <QLabel>
#include <QVBoxLayout>

Tchatu::Tchatu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chatu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Constant::RoomName);
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    m_roomLabel = new QLabel(this);
    m_roomLabel->setObjectName(QStringLiteral("RoomNameLbl"));
    m_roomLabel->setTextFormat(Qt::PlainText);
    m_roomLabel->setText(Constant::RoomName);
    m_roomLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_roomLabel);
}

Tchatu::~Tchatu()
{
    // The login window is the main window: closing it ends the process.
    if (LoginFrm)
        LoginFrm->close();
}

void OpenRoomWindowOnLogin()
{
    TLoginFrm::OpenRoomWindow = [] {
        if (!chatu) {
            chatu = new Tchatu();
            chatu->show();
        }
    };
}
