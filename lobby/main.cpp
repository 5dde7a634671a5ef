/*
 * Loads the deployment settings, then opens the lobby window; a settings problem is shown and ends
 * the program with exit code 1.
 */
#include "lobby/core/LobbyConstant.h"
#include "lobby/window/CatForm.h"
#include "shared/DeploymentSettings.h"

#include <QApplication>
#include <QMessageBox>

#include <cfenv>

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // Masked for the whole process, as the room client does.
    fedisableexcept(FE_ALL_EXCEPT);
#endif
    QApplication app(argc, argv);
    const QString problem = LoadDeploymentSettings();
    if (!problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Varnesk"), problem);
        return 1;
    }
    // Before the window exists, because its constructor already sends the first panel request.
    LobbyConstant::SetPanelAddressesFromDeployment();

    (new TCatForm)->show();
    return app.exec();
}
