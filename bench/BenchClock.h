// Seconds since construction, from the performance counter, and the best
// mean time of a repeated step.
#pragma once

#include <windows.h>

#include <algorithm>

class BenchClock
{
public:
    BenchClock() { ::QueryPerformanceCounter(&m_start); }
    double Seconds() const
    {
        LARGE_INTEGER now, freq;
        ::QueryPerformanceCounter(&now);
        ::QueryPerformanceFrequency(&freq);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) / static_cast<double>(freq.QuadPart);
    }

private:
    LARGE_INTEGER m_start;
};

// Seconds of one step(i): the best mean of three runs of nSteps steps.
template <class Step>
double BestMean(int nSteps, Step step)
{
    double best = 1e30;
    for (int run = 0; run < 3; run++)
    {
        const BenchClock clock;
        for (int i = 0; i < nSteps; i++)
            step(i);
        best = std::min(best, clock.Seconds() / nSteps);
    }
    return best;
}
