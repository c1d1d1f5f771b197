// Random cell texts for the round-trip tests, from a fixed seed.
#pragma once

#include "framework/Strings.h"

#include <random>

// Random cell texts full of what the syntax cares about.
class TextGenerator
{
public:
    // bAstral: also characters beyond the Basic Multilingual Plane, which
    // the ANSI code page cannot hold.
    explicit TextGenerator(unsigned seed, bool bAstral = true) : m_random(seed), m_bAstral(bAstral) {}

    CString Next()
    {
        static const wchar_t* const pieces[] = {L"a",  L"b",  L"\"",   L"\"\"",   L",",   L" ", L"\t",
                                                L"\r", L"\n", L"\r\n", L"\u00E9", L"x y", L";", L"\U0001F600"};
        const size_t nPieces = sizeof pieces / sizeof pieces[0] - (m_bAstral ? 0 : 1);
        CString text;
        const int n = Below(9);
        for (int i = 0; i < n; ++i)
            text += pieces[Below(nPieces)];
        return text;
    }
    int Below(size_t n) { return static_cast<int>(m_random() % n); }

private:
    std::mt19937 m_random;
    bool m_bAstral;
};
