// The memory a process has committed for itself: its heaps and every block
// it allocated, not the images and files it maps. A process that frees what
// it no longer needs commits no more when it does the same work again,
// whatever the machine's speed or load.
#pragma once

#include <windows.h>

#include <functional>

SIZE_T CommittedPrivateBytes(HANDLE hProcess);

// Runs round() twice, which makes the room every later round reuses, then
// five times more: those five must leave less than a megabyte more
// committed in this process. Ends at a round's fatal failure.
void ExpectRoundsCommitNoMore(const std::function<void()>& round);
