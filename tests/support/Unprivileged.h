#pragma once

#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mivaro::testing {

// Root ignores the permissions of files and folders, and CI runs as root: cases about read-only
// files run in a child process as the user "nobody" instead, so that they run there too.
//
// Runs `work` in a child process: as "nobody" when this process is root (after handing `folder`
// and everything below it to that user, and letting it pass through the folders above), as this
// user otherwise. Returns what `work` returned; a text starting with "child: " when the child
// could not give up root or did not finish. `work` reports through its result, since a failed
// expectation in the child would not reach this process.
inline std::string RunUnprivileged(const std::filesystem::path& folder,
                                   const std::function<std::string()>& work) {
    namespace fs = std::filesystem;
    uid_t user = ::geteuid();
    gid_t group = ::getegid();
    if (user == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        user = nobody ? nobody->pw_uid : 65534;
        group = nobody ? nobody->pw_gid : 65534;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            (void)::lchown(entry.path().c_str(), user, group);
        (void)::lchown(folder.c_str(), user, group);
        for (fs::path above = folder.parent_path(); above != above.root_path();
             above = above.parent_path()) {
            struct stat status;
            if (::stat(above.c_str(), &status) == 0 && (status.st_mode & S_IXOTH) == 0)
                (void)::chmod(above.c_str(), (status.st_mode & 07777) | S_IXOTH);
        }
    }
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "child: no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "child: cannot fork";
    if (child == 0) {
        ::close(pipe[0]);
        std::string result;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            result = "child: cannot become nobody";
        else if (::geteuid() == 0)
            result = "child: still root";
        else
            result = work();
        for (std::size_t written = 0; written < result.size();) {
            const ssize_t n = ::write(pipe[1], result.data() + written, result.size() - written);
            if (n <= 0)
                break;
            written += std::size_t(n);
        }
        // No destructors, exit handlers or leak check of the parent's copy in the child.
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipe[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, std::size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child: ended abnormally";
    return result;
}

} // namespace mivaro::testing
