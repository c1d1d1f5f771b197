// Looking at UTF-16 text two characters at a time, as one 32-bit word: the
// scanning loops of the CSV field codec.
#pragma once

#include <windows.h>

#include <stdint.h>
#include <string.h>

namespace CSVCharPairs
{
inline uint32_t LoadPair(const WCHAR* p)
{
    uint32_t w;
    memcpy(&w, p, sizeof(w));
    return w;
}

// The word of ch twice, to look for ch with PairHolds.
inline uint32_t PairOf(WCHAR ch)
{
    return 0x00010001u * ch;
}

// TRUE when either character of w is the one doubled in pair.
inline bool PairHolds(uint32_t w, uint32_t pair)
{
    const uint32_t x = w ^ pair;
    return ((x - 0x00010001u) & ~x & 0x80008000u) != 0;
}
} // namespace CSVCharPairs
