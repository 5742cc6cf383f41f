// Runs part of a test in a forked child, so that what it changes for itself (a
// resource limit, dropped capabilities, an ignored signal) stays there.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// The child's exit status, body()'s result; 128 plus the signal that killed it.
inline int inChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
