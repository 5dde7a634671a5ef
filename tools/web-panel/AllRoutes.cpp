#include "PanelRoutes.h"

// Every feature of the stand-in, one line each.
void RegisterAllRoutes(PanelRoutes &routes)
{
    RegisterControlRoutes(routes);
    RegisterFixtureRoutes(routes);
    RegisterUploadRoutes(routes);
    RegisterTestRoutes(routes);
    RegisterLobbyRoutes(routes);
}
