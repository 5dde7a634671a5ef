// The login window's part of the start-up: reading the launch argument,
// st.dat and the saved logins, building the window and showing it (without
// the fade-in). Target: well under the 0.1 to 0.2 s from process start to
// the login window on screen, which it is a part of.
#include "room/core/Constant.h"
#include "room/core/LaunchArgument.h"
#include "room/core/RegistrySettings.h"
#include "room/core/SavedLoginStore.h"
#include "room/login/LoginFrm.h"
#include "shared/DeploymentSettings.h"
#include "shared/ExeFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString LaunchArgument()
{
    return BuildLaunchArgument({"acc1", "Bench Room", "127.0.0.1", "9330", "127.0.0.1", "9331",
                                "rtmp://127.0.0.1/live/", "12", "80", "NEW", "http://127.0.0.1/r.png", "d"});
}

void LoginWindowShown(benchmark::State &state)
{
    const QString commandLine = ProcessCommandLine({QStringLiteral("room"), LaunchArgument()});
    for (auto _ : state) {
        auto form = std::make_unique<TLoginFrm>(commandLine);
        form->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form->IconIndex());
    }
}
BENCHMARK(LoginWindowShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Its own home and data folders: the user's saved logins and st.dat
    // are never read or written.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = home.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(dir);
        qputenv(name, dir.toLocal8Bit());
    }
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    DeploymentSettings deployment;
    const QString error = ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), deployment);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    SetDeployment(deployment);
    // A user with a few saved names and a settings file, as at a usual start.
    QFile settings(GetDataFolder() + QStringLiteral("st.dat"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("0\r\n000000\r\n14\r\n\r\n\r\n\r\nNO\r\nNO\r\nNO\r\nNO\r\n");
    settings.close();
    if (qEnvironmentVariableIsEmpty("BENCH_NO_NAMES"))
    for (const char *name : {"alice", "bob", "carol"})
        OpenRegistrySettings()->setValue(SavedLoginStore::GroupOf(QString::fromLatin1(name)) + "/ICNPO", "3");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
