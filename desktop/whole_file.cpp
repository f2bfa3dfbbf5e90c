#include "desktop/whole_file.h"

#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The new file while it is written, for the signal handler, which may only read it.
char pendingFile[4096];

void removePendingAndDie(int signal)
{
    if (pendingFile[0] != '\0')
        unlink(pendingFile);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int stoppingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Removes the new file when a signal stops the program while it is written.
class PendingFile {
public:
    explicit PendingFile(const std::string& path)
    {
        std::snprintf(pendingFile, sizeof pendingFile, "%s", path.c_str());
        struct sigaction action {};
        action.sa_handler = removePendingAndDie;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(stoppingSignals); ++i)
            sigaction(stoppingSignals[i], &action, &m_before[i]);
    }
    ~PendingFile()
    {
        for (std::size_t i = 0; i < std::size(stoppingSignals); ++i)
            sigaction(stoppingSignals[i], &m_before[i], nullptr);
        pendingFile[0] = '\0';
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

private:
    struct sigaction m_before[std::size(stoppingSignals)];
};

// Writes all of `contents` into `fd`; 0 or the errno of the write that failed.
int writeAll(int fd, QByteArrayView contents)
{
    const char* at = contents.data();
    for (qsizetype left = contents.size(); left > 0;) {
        const ssize_t written = write(fd, at, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += written;
        left -= written;
    }
    return 0;
}

// The folder's entries synced, so that the rename outlasts a power cut; a file system
// that cannot sync a folder has the file whole all the same.
void syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

int writeWholeFile(const std::string& path, QByteArrayView contents)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (name.empty() || (exists && S_ISDIR(old.st_mode)))
        return EISDIR;

    // Hidden beside the file, on the same file system, so that the rename is one step; the
    // name cut short to stay within the longest a name may be.
    int fd = -1;
    std::string pending;
    for (int tries = 0; fd < 0; ++tries) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", QRandomGenerator::global()->generate());
        pending = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + "." + name.substr(0, 200) + suffix;
        fd = open(pending.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || tries == 100))
            return errno;
    }
    const PendingFile removedOnSignal(pending);
    // A file replaced keeps its permissions; a new one has the usual ones.
    if (exists)
        fchmod(fd, old.st_mode & 07777);
    int error = writeAll(fd, contents);
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(pending.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(pending.c_str());
        return error;
    }
    syncFolder(folder);
    return 0;
}

Bilingual writeFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return {"ディスクがいっぱいです", "the disk is full"};
    case EACCES:
    case EPERM: return {"そこに書き込む権限がありません", "there is no permission to write there"};
    case ENOTDIR: return {"パスの途中にフォルダーでないものがあります", "a part of the path is not a folder"};
    case ENOENT: return {"そのフォルダーがありません", "the folder does not exist"};
    case EISDIR: return {"それはフォルダーです", "it is a folder"};
    case EROFS: return {"読み出し専用のディスクです", "the disk is read-only"};
    case ENAMETOOLONG: return {"名前が長すぎます", "the name is too long"};
    case EIO: return {"ディスクの読み書きでエラーが起きました", "the disk reported an input/output error"};
    default: {
        const std::string system = std::strerror(error);
        return {"書き込みに失敗しました（" + system + "）", system};
    }
    }
}

Bilingual writeFailure(const std::string& name, int error)
{
    const std::string path = visibleText(name);
    const Bilingual reason = writeFailureReason(error);
    return {path + " に書き出せません。" + reason.japanese + "。同じ名前のファイルがあれば、そのままです",
            "cannot write " + path + ": " + reason.english + "; a file of that name is left as it was"};
}
