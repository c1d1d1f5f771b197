// Running the class library's message loop from a test.
#pragma once

#include <windows.h>

#include <functional>

// Pumps messages through the layer's loop (PreTranslateMessage, the
// accelerators, dispatch) until the queue has stayed empty for a moment,
// then runs idle processing; gives up after dwTimeoutMillis. Input sent
// with SendInput arrives asynchronously under Wine: pump after sending.
void PumpUntilIdle(DWORD dwTimeoutMillis = 2000);
// Pumps messages as above until condition() holds; false when it still does
// not after dwTimeoutMillis. Tests wait for what they need this way, never
// for a fixed time: how long anything takes depends on the machine.
bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMillis = 10000);
