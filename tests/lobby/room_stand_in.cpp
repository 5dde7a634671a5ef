// Stands in for the room client in the lobby's tests: records how it was
// started (its arguments and its parent process) into the file named by
// VARNESK_ROOM_RECORD, then ends, or first waits for the file named by
// VARNESK_ROOM_WAIT_FOR to appear.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const char *record = std::getenv("VARNESK_ROOM_RECORD");
    if (!record)
        return 2;
    const pid_t parent = getppid();
    char exe[4096] = {};
    const std::string link = "/proc/" + std::to_string(parent) + "/exe";
    const ssize_t n = readlink(link.c_str(), exe, sizeof exe - 1);
    if (n > 0)
        exe[n] = 0;

    std::string text = "pid=" + std::to_string(getpid()) + "\nppid=" + std::to_string(parent) + "\nparent=" + exe
                       + "\nargc=" + std::to_string(argc) + "\n";
    for (int i = 1; i < argc; ++i)
        text += "arg=" + std::string(argv[i]) + "\n";
    text += "end\n";
    // One write per start, appended: several stand-ins may record at once.
    const int fd = open(record, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return 3;
    if (write(fd, text.data(), text.size()) != ssize_t(text.size()))
        return 4;
    close(fd);

    if (const char *waitFor = std::getenv("VARNESK_ROOM_WAIT_FOR")) {
        struct stat st;
        for (int i = 0; i < 1000 && stat(waitFor, &st) != 0; ++i)
            usleep(10000);
    }
    return 0;
}
