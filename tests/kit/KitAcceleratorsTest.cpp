// A saved keyboard shortcut table, read against the commands of the
// program: taken whole or not at all.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "kit/KitWorkspace.h"

#include <tuple>
#include <vector>

namespace
{

// Builds one record from its three fields. Records are compared only through FieldsOf, so the
// padding byte after the flags never affects a result.
ACCEL Key(BYTE fVirt, WORD key, WORD cmd)
{
    ACCEL accel = {};
    accel.fVirt = fVirt;
    accel.key = key;
    accel.cmd = cmd;
    return accel;
}

// The fields of each record, without the byte of padding after the flags.
std::vector<std::tuple<int, int, int>> FieldsOf(const ACCEL* pRecords, size_t nCount)
{
    std::vector<std::tuple<int, int, int>> fields;
    for (size_t i = 0; i < nCount; ++i)
        fields.emplace_back(pRecords[i].fVirt, pRecords[i].key, pRecords[i].cmd);
    return fields;
}

// Lays the records out as the raw bytes of a saved table. For an empty list the memcpy is skipped,
// leaving a zero-length buffer.
std::vector<BYTE> BytesOf(const std::vector<ACCEL>& records)
{
    std::vector<BYTE> bytes(records.size() * sizeof(ACCEL));
    if (!records.empty())
        memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

TEST(KitAccelerators, TakenWholeWhenEachRecordBindsAKeyToAKnownCommand)
{
    CArray<UINT, UINT> known;
    for (UINT nID : {0u, 57634u, 57636u, 32862u})
        known.Add(nID);
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    const ACCEL copy = Key(ctrl, 'C', 57634);
    const ACCEL find = Key(ctrl, 'F', 57636);
    // With ACCEL at 6 bytes (flags, padding, two WORDs), two records are 12 bytes. Dropping the
    // last byte leaves 11, which is no whole number of records.
    std::vector<BYTE> odd = BytesOf({copy, find});
    odd.pop_back();
    // Every record in the largest accepted table is the same Ctrl+C binding, so repeated records
    // must not by themselves make the table fail.
    const std::vector<ACCEL> most(kKitMaxAccelerators, copy);
    std::vector<ACCEL> tooMany = most;
    tooMany.push_back(find);
    // Records of random bytes: flags, keys and commands of any value.
    std::vector<ACCEL> random;
    // A fixed seed and a fixed step give the same 64 records on every run. The "random records"
    // case expects refusal, which holds as long as at least one of them breaks a rule.
    UINT nSeed = 0x2F6E2B1;
    for (int i = 0; i < 64; ++i)
    {
        nSeed = nSeed * 1103515245u + 12345u;
        random.push_back(Key(static_cast<BYTE>(nSeed >> 24), static_cast<WORD>(nSeed >> 8),
                             static_cast<WORD>(nSeed * 2654435761u >> 16)));
    }

    struct Case
    {
        const char* what;
        std::vector<BYTE> saved;
        bool bTaken;
    };
    // Each case gives the saved bytes and whether they are taken. A refused table fails on one
    // record or on its length, while every other part of it would pass.
    const Case cases[] = {
        {"keys of known commands, one command with two keys",
         BytesOf({copy, Key(FVIRTKEY | FCONTROL | FNOINVERT, VK_INSERT, 57634), find,
                  Key(FVIRTKEY | FSHIFT | FALT, VK_F3, 32862)}),
         true},
        {"a character key", BytesOf({Key(FALT, L'q', 57636)}), true},
        {"the highest virtual key", BytesOf({Key(FVIRTKEY, 0xFE, 32862)}), true},
        {"no records at all", {}, true},
        {"as many records as a table takes", BytesOf(most), true},
        {"a length that is no whole number of records", odd, false},
        {"more records than a table takes", BytesOf(tooMany), false},
        {"random records", BytesOf(random), false},
        {"one unknown command among known ones", BytesOf({copy, Key(ctrl, 'Q', 40001), find}), false},
        {"command 0, though the known list holds a 0", BytesOf({copy, Key(ctrl, 'Q', 0)}), false},
        {"a flag beyond the modifiers", BytesOf({copy, Key(ctrl | 0x20, 'F', 57636)}), false},
        {"the flag that ends a resource table", BytesOf({copy, Key(ctrl | 0x80, 'F', 57636)}), false},
        {"no key", BytesOf({Key(ctrl, 0, 57636)}), false},
        {"no character", BytesOf({Key(FALT, 0, 57636)}), false},
        {"a virtual key beyond 254", BytesOf({Key(FVIRTKEY, 0xFF, 57636)}), false},
        {"a virtual key far beyond", BytesOf({Key(ctrl, 0x4143, 57636)}), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CArray<ACCEL, const ACCEL&> accel;
        // The list starts with a record so the test can tell that a call replaces it. When the
        // table is taken the list ends up equal to the saved records, and when it is refused the
        // list ends up empty rather than still holding this record.
        accel.Add(find); // what the call replaces
        const BOOL bTaken = KitReadAccelerators(c.saved.data(), static_cast<UINT>(c.saved.size()), known, accel);
        EXPECT_EQ(bTaken != FALSE, c.bTaken);
        const auto got = FieldsOf(accel.GetData(), static_cast<size_t>(accel.GetSize()));
        if (c.bTaken)
        {
            // Only whole lengths are ever taken, so the division is exact and the saved bytes copy
            // straight back into records for the comparison.
            std::vector<ACCEL> saved(c.saved.size() / sizeof(ACCEL));
            if (!saved.empty())
                memcpy(saved.data(), c.saved.data(), c.saved.size());
            EXPECT_EQ(got, FieldsOf(saved.data(), saved.size()));
        }
        else
            EXPECT_TRUE(got.empty());
    }
}

} // namespace
