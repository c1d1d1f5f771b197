// Running the class library's message loop from a test.
#pragma once

#include <windows.h>

#include <concepts>
#include <functional>

// Pumps messages through the layer's loop (PreTranslateMessage, the
// accelerators, dispatch) until the queue has stayed empty for a moment,
// then runs idle processing; gives up after dwTimeoutMillis. Input sent
// with SendInput arrives asynchronously under Wine: pump after sending.
void PumpUntilIdle(DWORD dwTimeoutMillis = 2000);
// What a wait does with this thread's messages meanwhile.
enum class Pumping
{
    // All of them, through the layer's loop as above; those queued when the
    // wait begins are handled before the condition is first asked.
    All,
    // Only key and mouse messages, dispatched as they come, so that no timer
    // fires; the condition is asked before any is handled.
    InputOnly,
};
// The usual time to wait for a condition.
const DWORD kWaitMillis = 10000;
// Handles this thread's messages until condition() holds; false when it
// still does not after dwTimeoutMillis. Tests wait for what they need this
// way, never for a fixed time: how long anything takes depends on the
// machine.
bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeoutMillis = kWaitMillis,
               Pumping pumping = Pumping::All);
// A flag where the time-out goes would wait a millisecond: refused.
template <class Flag>
requires std::same_as<Flag, bool>
bool WaitUntil(const std::function<bool()>& condition, Flag, Pumping pumping = Pumping::All) = delete;
