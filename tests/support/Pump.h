// Running the class library's message loop from a test.
#pragma once

#include <windows.h>

// Pumps messages through the layer's loop (PreTranslateMessage, the
// accelerators, dispatch) until the queue has stayed empty for a moment,
// then runs idle processing; gives up after dwTimeoutMillis. Input sent
// with SendInput arrives asynchronously under Wine: pump after sending.
void PumpUntilIdle(DWORD dwTimeoutMillis = 2000);
// Pumps for the given time, then until idle.
void PumpFor(DWORD dwMillis);
