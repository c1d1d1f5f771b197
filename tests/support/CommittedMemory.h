// The memory a process has committed for itself: its heaps and every block
// it allocated, not the images and files it maps. A process that frees what
// it no longer needs commits no more when it does the same work again,
// whatever the machine's speed or load.
#pragma once

#include <windows.h>

SIZE_T CommittedPrivateBytes(HANDLE hProcess);
