// A toolbar's saved button list, read against the commands a toolbar can
// carry: taken whole or not at all.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitWorkspace.h"

#include <vector>

namespace
{

// Lays the command IDs out as the raw bytes of a saved list. With no IDs the memcpy is skipped and
// the buffer is empty.
std::vector<BYTE> BytesOf(const std::vector<UINT>& ids)
{
    std::vector<BYTE> bytes(ids.size() * sizeof(UINT));
    if (!ids.empty())
        memcpy(bytes.data(), ids.data(), bytes.size());
    return bytes;
}

TEST(KitButtonList, TakenWholeWhenItReadsAndNamesOnlyKnownCommands)
{
    CArray<UINT, UINT> known;
    for (UINT nID : {57600u, 57601u, 57603u, 32851u})
        known.Add(nID);
    // Two 4-byte commands plus one byte make 9 bytes, which is no whole number of commands.
    std::vector<BYTE> odd = BytesOf({57600, 57601});
    odd.push_back(0x01);
    std::vector<UINT> tooMany(kKitMaxToolbarButtons + 1, 57600);
    // The longest accepted list is one known command followed by separators. A 0 stands for a
    // separator and is taken even though it is not in the known list.
    std::vector<UINT> most(kKitMaxToolbarButtons, 0);
    most.front() = 32851;

    struct Case
    {
        const char* what;
        std::vector<BYTE> saved;
        bool bTaken;
    };
    // Each case gives the saved bytes and whether they are taken. The refused ones fail on length,
    // on count or on a single command not in known.
    const Case cases[] = {
        {"known commands, separators and a repeat", BytesOf({57601, 0, 32851, 0, 57601}), true},
        {"no buttons at all", {}, true},
        {"separators only", BytesOf({0, 0}), true},
        {"as many buttons as a toolbar takes", BytesOf(most), true},
        {"a length that is no whole number of commands", odd, false},
        {"a byte short of a command", {0x00, 0xE1, 0x00}, false},
        {"one unknown command among known ones", BytesOf({57600, 0, 0x00100EF0, 57603}), false},
        {"an unknown command at the end", BytesOf({57600, 0xFFFFFF0F}), false},
        {"more buttons than a toolbar takes", BytesOf(tooMany), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CArray<UINT, UINT> ids;
        // The list starts with an entry so the test can tell that the call replaces it: it ends up
        // equal to the saved IDs when they are taken, and empty when they are not.
        ids.Add(12345); // what the call replaces
        const BOOL bTaken = KitReadButtonList(c.saved.data(), static_cast<UINT>(c.saved.size()), known, ids);
        EXPECT_EQ(bTaken != FALSE, c.bTaken);
        std::vector<UINT> got(ids.GetData(), ids.GetData() + ids.GetSize());
        if (c.bTaken)
        {
            // Only lengths that are a multiple of sizeof(UINT) are taken, so the saved bytes
            // divide exactly into the expected IDs.
            std::vector<UINT> expected(c.saved.size() / sizeof(UINT));
            if (!expected.empty())
                memcpy(expected.data(), c.saved.data(), c.saved.size());
            EXPECT_EQ(got, expected);
        }
        else
            EXPECT_TRUE(got.empty());
    }
}

} // namespace
