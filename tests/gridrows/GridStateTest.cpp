// The column layout kept in the registry: saved and loaded back, refused
// for another number of columns, partial and corrupt values.
#include "GridRowsFixture.h"

#include "grid/GridState.h"
#include "kit/KitRegistry.h"
#include "kit/KitWorkspace.h"

#include <shlwapi.h>

#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace
{

// kCompany is the registry key given to the application; kGridsPath is the path below
// HKEY_CURRENT_USER where the tests expect each grid's key, named "VDRGrid-" plus the grid's
// number, with any section inserted before it.
const wchar_t kCompany[] = L"Tarvix Grid State Tests";
const wchar_t kGridsPath[] = L"Software\\Tarvix Grid State Tests\\Grid State\\Settings\\VDRGrids\\";

std::vector<int> VisibleOrder(CVDRGridCtrl& grid)
{
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    // The buffer has one more slot than there are columns and is cut down to the count returned;
    // three columns with column 1 hidden and order 2, 0, 1 give a buffer of four and the result
    // {2, 0}.
    std::vector<int> order(static_cast<size_t>(columns.GetColumnCount()) + 1);
    order.resize(static_cast<size_t>(columns.GetVisibleColumnsInOrder(static_cast<int>(order.size()), order.data())));
    return order;
}

std::vector<int> Groups(CVDRGridCtrl& grid)
{
    std::vector<int> groups;
    const CList<int, int>& lst = grid.GetColumnsInfo().GetGroupColumns();
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        groups.push_back(lst.GetNext(pos));
    return groups;
}

std::vector<int> Widths(CVDRGridCtrl& grid)
{
    std::vector<int> widths;
    // Widths follow column index, not display order, so a moved column keeps its place in this
    // vector.
    for (int i = 0; i < grid.GetColumnCount(); i++)
        widths.push_back(grid.GetColumnsInfo().GetColumn(i)->GetWidth());
    return widths;
}

// The application's profile under kCompany, with the kit's workspace.
class GridState : public testing::Test
{
protected:
    // The whole test tree is deleted before each test as well as after, so that values left by an
    // earlier run cannot be read back as if this test had saved them.
    void SetUp() override
    {
        ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvix Grid State Tests");
        m_app.SetRegistryKey(kCompany);
        m_workspace.SetRegistryBase(L"Settings");
    }
    void TearDown() override { ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvix Grid State Tests"); }

    // Writes an archived collection (or raw bytes) under the grid's key.
    static CKitRegistry& OpenKey(CKitRegistrySP& regSP, LPCWSTR lpszKey = L"VDRGrid-0")
    {
        // The returned reference is owned by regSP and lives only as long as it does; the tests
        // write inside a block that ends before LoadState, so regSP is gone before the grid reads
        // the key.
        CKitRegistry& reg = regSP.Create(FALSE, FALSE);
        EXPECT_TRUE(reg.CreateKey(CString(kGridsPath) + lpszKey));
        return reg;
    }
    // Both arrays are written as archived CArray values with one entry per column; their length is
    // what a grid with another number of columns refuses.
    static void WriteColumns(CKitRegistry& reg, std::initializer_list<int> visible, std::initializer_list<int> widths)
    {
        CArray<int, int> arrVisible;
        for (int v : visible)
            arrVisible.Add(v);
        CArray<int, int> arrWidths;
        for (int w : widths)
            arrWidths.Add(w);
        ASSERT_TRUE(reg.Write(L"Columns", arrVisible));
        ASSERT_TRUE(reg.Write(L"ColumnWidth", arrWidths));
    }

    CWinApp m_app{L"Grid State"};
    CKitWorkspace m_workspace;
};

} // namespace

TEST_F(GridState, ALayoutSavedComesBackInAGridOfAsManyColumnsAndNotInAnother)
{
    CVDRGridCtrl saved;
    GridWindow window(saved);
    FillGrid(saved, 4, 3);
    CVDRGridColumnsInfo& columns = saved.GetColumnsInfo();
    columns.SetColumnWidth(0, 50);
    columns.SetColumnWidth(1, 60);
    columns.SetColumnWidth(2, 70);
    // Moving column 0 to position 2 and then hiding column 1 leaves the visible display order {2,
    // 0}, which the check after SaveState confirms before it is compared on the loaded grid.
    ASSERT_TRUE(columns.MoveColumn(0, 2)); // display order 2, 0, 1
    ASSERT_TRUE(columns.SetColumnVisible(FALSE, 1));
    columns.InsertGroupColumn(0, 0);
    saved.RecalcLayout();
    ASSERT_TRUE(saved.SaveState(nullptr, 0));
    ASSERT_EQ((std::vector<int>{2, 0}), VisibleOrder(saved));

    CVDRGridCtrl loaded;
    GridWindow window2(loaded);
    FillGrid(loaded, 4, 3);
    ASSERT_TRUE(loaded.LoadState(nullptr, 0));
    EXPECT_EQ(Widths(saved), Widths(loaded));
    EXPECT_EQ((std::vector<int>{2, 0}), VisibleOrder(loaded));
    EXPECT_FALSE(loaded.GetColumnsInfo().IsColumnVisible(1));
    EXPECT_EQ((std::vector<int>{0}), Groups(loaded));

    // Four columns: refused, and nothing changes.
    CVDRGridCtrl wider;
    GridWindow window3(wider);
    FillGrid(wider, 4, 4);
    const std::vector<int> widths = Widths(wider);
    // Three saved columns against four in the grid: the load fails, and the widths, the natural
    // order and the empty grouping show that nothing was applied in part.
    EXPECT_FALSE(wider.LoadState(nullptr, 0));
    EXPECT_EQ(widths, Widths(wider));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), VisibleOrder(wider));
    EXPECT_TRUE(Groups(wider).empty());
}

TEST_F(GridState, SortColumnsAndTheChooserComeBackAndAPartialKeyEmptiesWhatIsMissing)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 3, 3);
    {
        CKitRegistrySP regSP;
        CKitRegistry& reg = OpenKey(regSP);
        WriteColumns(reg, {1, 1, 1}, {80, 90, 100});
        CMap<int, int, int, int> mapSort;
        // Column 2 is stored with direction -1, which the test reads back through
        // GetColumnSortOrder.
        mapSort.SetAt(2, -1);
        ASSERT_TRUE(reg.Write(L"SortColumns", mapSort));
        ASSERT_TRUE(reg.Write(L"LastFieldChooserPos", CRect(10, 20, 110, 220)));
        ASSERT_TRUE(reg.Write(L"IsFieldChooserVisible", static_cast<DWORD>(0)));
    }
    ASSERT_TRUE(grid.LoadState(nullptr, 0));
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetColumnSortOrder(2));
    EXPECT_EQ(CRect(10, 20, 110, 220), grid.GetColumnChooserRect());
    EXPECT_FALSE(grid.IsColumnChooserOn());
    EXPECT_EQ((std::vector<int>{80, 90, 100}), Widths(grid));

    // Only the columns: order, groups and sorting go, the chooser stays.
    CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
    // Column 0 is moved and column 1 grouped just before loading VDRGrid-1, so the empty order and
    // groups afterwards show that missing values clear what the grid held rather than leaving it.
    ASSERT_TRUE(columns.MoveColumn(0, 2));
    columns.InsertGroupColumn(0, 1);
    {
        CKitRegistrySP regSP;
        CKitRegistry& reg = OpenKey(regSP, L"VDRGrid-1");
        WriteColumns(reg, {1, 1, 1}, {30, 40, 50});
    }
    ASSERT_TRUE(grid.LoadState(nullptr, 1));
    EXPECT_TRUE(columns.GetColumnOrder().IsEmpty());
    EXPECT_TRUE(Groups(grid).empty());
    EXPECT_EQ(0, columns.GetSortColumnCount());
    EXPECT_EQ(CRect(10, 20, 110, 220), grid.GetColumnChooserRect());
    EXPECT_EQ((std::vector<int>{30, 40, 50}), Widths(grid));
}

TEST_F(GridState, EachValueIsStoredWithItsRegistryTypeAndComesBack)
{
    CVDRGridCtrl saved;
    GridWindow window(saved);
    FillGrid(saved, 2, 3);
    saved.SetColumnChooserRect(CRect(-5, 20, 110, 220));
    saved.SetColumnChooserOn(TRUE);
    ASSERT_TRUE(saved.SaveState(nullptr, 0));
    saved.SetColumnChooserOn(FALSE); // no paint opens the chooser

    const CString strKey = CString(kGridsPath) + L"VDRGrid-0";
    // The first RegGetValueW call only learns the size; a missing value returns REG_NONE with
    // bytes untouched, and the second call fills bytes with the stored data of whatever type it
    // has.
    auto typeOf = [&](LPCWSTR lpszName, std::vector<BYTE>& bytes)
    {
        DWORD dwType = REG_NONE;
        DWORD cb = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, strKey, lpszName, RRF_RT_ANY, &dwType, nullptr, &cb) != ERROR_SUCCESS)
            return static_cast<DWORD>(REG_NONE);
        bytes.resize(cb);
        ::RegGetValueW(HKEY_CURRENT_USER, strKey, lpszName, RRF_RT_ANY, &dwType, bytes.data(), &cb);
        return dwType;
    };
    std::vector<BYTE> bytes;
    // The collections as their archives.
    for (LPCWSTR lpszName : {L"Columns", L"ColumnWidth", L"ColumnOrder", L"Groupping", L"SortColumns"})
    {
        EXPECT_EQ(static_cast<DWORD>(REG_BINARY), typeOf(lpszName, bytes))
            << testing::PrintToString(std::wstring(lpszName));
        EXPECT_FALSE(bytes.empty()) << testing::PrintToString(std::wstring(lpszName));
    }
    // The chooser's place as four 32-bit integers and nothing else, its flag
    // as a number.
    ASSERT_EQ(static_cast<DWORD>(REG_BINARY), typeOf(L"LastFieldChooserPos", bytes));
    // Sixteen bytes are four 4-byte LONGs in the order left, top, right, bottom; the -5 shows that
    // a negative coordinate is kept.
    ASSERT_EQ(16u, bytes.size());
    LONG place[4] = {};
    memcpy(place, bytes.data(), sizeof(place));
    EXPECT_EQ((std::vector<LONG>{-5, 20, 110, 220}), std::vector<LONG>(std::begin(place), std::end(place)));
    ASSERT_EQ(static_cast<DWORD>(REG_DWORD), typeOf(L"IsFieldChooserVisible", bytes));
    ASSERT_EQ(4u, bytes.size());
    // A DWORD is four little-endian bytes, so a stored 1 has 1 in its first byte.
    EXPECT_EQ(1, bytes[0]);

    // Read back into a grid without a window, which no paint makes open
    // the chooser (and place it on the screen).
    CVDRGridCtrl loaded;
    FillGrid(loaded, 2, 3);
    // The loaded grid was never given a window, yet the rectangle and the on flag both come back
    // from the key.
    ASSERT_TRUE(loaded.LoadState(nullptr, 0));
    EXPECT_EQ(CRect(-5, 20, 110, 220), loaded.GetColumnChooserRect());
    EXPECT_TRUE(loaded.IsColumnChooserOn());
}

TEST_F(GridState, GridsAreToldApartByNumberAndSection)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 2, 3);
    grid.GetColumnsInfo().SetColumnWidth(0, 41);
    // Each save changes column 0's width first: 41 goes to number 0, 42 to number 1 and 43 to
    // number 0 under the section "Views\", so each load can be told apart by that width.
    ASSERT_TRUE(grid.SaveState(nullptr, 0));
    grid.GetColumnsInfo().SetColumnWidth(0, 42);
    ASSERT_TRUE(grid.SaveState(nullptr, 1));
    grid.GetColumnsInfo().SetColumnWidth(0, 43);
    ASSERT_TRUE(grid.SaveState(L"Views\\", 0));

    HKEY hKey = nullptr;
    // The section becomes part of the key path, between kGridsPath and "VDRGrid-0".
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, CString(kGridsPath) + L"Views\\VDRGrid-0", 0, KEY_READ, &hKey));
    ::RegCloseKey(hKey);
    ASSERT_TRUE(grid.LoadState(nullptr, 0));
    EXPECT_EQ(41, Widths(grid)[0]);
    ASSERT_TRUE(grid.LoadState(L"Views\\", 0));
    EXPECT_EQ(43, Widths(grid)[0]);
    ASSERT_TRUE(grid.LoadState(nullptr, 1));
    EXPECT_EQ(42, Widths(grid)[0]);
    // Number 2 was never saved, so its key does not exist and the load fails.
    EXPECT_FALSE(grid.LoadState(nullptr, 2));
}

TEST_F(GridState, WithoutARegistryProfileNothingIsReadOrWritten)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 2, 3);
    {
        // An application that keeps its profile elsewhere is current while
        // it lives.
        CWinApp noRegistry(L"Grid State");
        EXPECT_FALSE(grid.SaveState(nullptr, 0));
        EXPECT_FALSE(grid.LoadState(nullptr, 0));
    }
    HKEY hKey = nullptr;
    // The tree was deleted in SetUp, so its absence shows that neither call wrote anything.
    EXPECT_NE(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tarvix Grid State Tests", 0, KEY_READ, &hKey));
    // A key that cannot be made is a failure too.
    EXPECT_FALSE(grid.SaveState(CString(L'x', 300) + L"\\", 0));
}

TEST_F(GridState, CorruptValuesNeverBreakTheLayout)
{
    CVDRGridCtrl grid;
    GridWindow window(grid);
    FillGrid(grid, 30, 4);
    const int nColumns = grid.GetColumnCount();
    const LPCWSTR names[] = {L"Columns",     L"ColumnWidth",         L"ColumnOrder",          L"Groupping",
                             L"SortColumns", L"LastFieldChooserPos", L"IsFieldChooserVisible"};
    // A fixed seed makes all 150 rounds repeat exactly, so a failing round can be found again from
    // its SCOPED_TRACE number.
    std::mt19937 random(1234);
    for (int round = 0; round < 150; round++)
    {
        SCOPED_TRACE(round);
        {
            CKitRegistrySP regSP;
            CKitRegistry& reg = OpenKey(regSP);
            // Most rounds keep valid column arrays, so that the rest is read.
            if (round % 4 != 0)
            {
                CArray<int, int> arrVisible;
                CArray<int, int> arrWidths;
                for (int i = 0; i < nColumns; i++)
                {
                    // Visibility takes 0, 1 or 2, beyond the two flag values; a width is the full
                    // 32-bit output converted to int, so it can come out negative or very large,
                    // which the width checks below expect to be kept within 0 ..
                    // VDRGRID_MAX_STORED_WIDTH.
                    arrVisible.Add(static_cast<int>(random() % 3));
                    arrWidths.Add(static_cast<int>(random()));
                }
                reg.Write(L"Columns", arrVisible);
                reg.Write(L"ColumnWidth", arrWidths);
            }
            // Starting at index 2 skips Columns and ColumnWidth in the rounds that wrote them
            // validly above.
            for (size_t i = round % 4 != 0 ? 2 : 0; i < std::size(names); i++)
            {
                // Random bytes, often led by a small count.
                std::vector<BYTE> bytes(random() % 40);
                for (BYTE& b : bytes)
                    b = static_cast<BYTE>(random());
                if (bytes.size() >= 2 && random() % 2 == 0)
                {
                    bytes[0] = static_cast<BYTE>(random() % 8);
                    bytes[1] = 0;
                }
                reg.Write(names[i], bytes.data(), static_cast<UINT>(bytes.size()));
            }
        }
        // Whether the load succeeds is ignored; only the state it leaves has to hold the rules
        // below.
        grid.LoadState(nullptr, 0);

        // Every index names a column; the order holds each visible column once.
        CVDRGridColumnsInfo& columns = grid.GetColumnsInfo();
        std::set<int> visible;
        for (int i = 0; i < nColumns; i++)
        {
            if (columns.IsColumnVisible(i))
                visible.insert(i);
            EXPECT_GE(columns.GetColumn(i)->GetWidth(), 0);
            EXPECT_LE(columns.GetColumn(i)->GetWidth(), VDRGRID_MAX_STORED_WIDTH);
        }
        const std::vector<int> order = VisibleOrder(grid);
        // Equal sets together with equal sizes mean each visible column appears in the order
        // exactly once and no hidden or out-of-range column does.
        EXPECT_EQ(visible, std::set<int>(order.begin(), order.end()));
        EXPECT_EQ(visible.size(), order.size());
        const std::vector<int> groups = Groups(grid);
        EXPECT_EQ(groups.size(), std::set<int>(groups.begin(), groups.end()).size());
        for (int nColumn : groups)
            EXPECT_TRUE(nColumn >= 0 && nColumn < nColumns);
        const CMap<int, int, int, int>& mapSort = columns.GetSortColumns();
        for (POSITION pos = mapSort.GetStartPosition(); pos != nullptr;)
        {
            int nColumn = 0;
            int nDirection = 0;
            mapSort.GetNextAssoc(pos, nColumn, nDirection);
            EXPECT_TRUE(nColumn >= 0 && nColumn < nColumns);
            EXPECT_TRUE(nDirection == 1 || nDirection == -1);
        }
    }
    // And the grid still paints.
    grid.Invalidate();
    grid.UpdateWindow();
}

TEST(GridStateChecks, TheDisplayOrderKeepsEachVisibleColumnOnce)
{
    struct
    {
        const char* name;
        std::vector<int> stored;
        std::vector<bool> visible;
        std::vector<int> expected;
    } const cases[] = {
        {"natural order stays", {}, {true, true}, {}},
        {"valid order kept", {2, 0, 1}, {true, true, true}, {2, 0, 1}},
        {"out of range, repeated and hidden dropped", {5, -1, 2, 2, 1, 0}, {true, false, true}, {2, 0}},
        {"missing visible columns appended", {1}, {true, true, true}, {1, 0, 2}},
        {"nothing visible", {0, 1}, {false, false}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CArray<int, int> order;
        for (int n : c.stored)
            order.Add(n);
        RepairColumnOrder(order, c.visible);
        EXPECT_EQ(c.expected, std::vector<int>(order.GetData(), order.GetData() + order.GetSize()));
    }

    CList<int, int> groups;
    for (int n : {1, 7, -2, 1, 0})
        groups.AddTail(n);
    // With three columns, 7 and -2 are out of range and the second 1 is a repeat, leaving {1, 0}
    // in their first order.
    DropInvalidGroupColumns(groups, 3);
    std::vector<int> kept;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;)
        kept.push_back(groups.GetNext(pos));
    EXPECT_EQ((std::vector<int>{1, 0}), kept);

    CMap<int, int, int, int> sort;
    sort.SetAt(0, 5);
    sort.SetAt(1, 0);
    sort.SetAt(2, -9);
    sort.SetAt(3, 1);
    // A positive direction becomes 1 (column 0: 5 to 1) and a negative one -1 (column 2: -9 to
    // -1); direction 0 (column 1) and column 3, out of range for three columns, are removed,
    // leaving two entries.
    DropInvalidSortColumns(sort, 3);
    int nDirection = 0;
    EXPECT_EQ(2, sort.GetCount());
    EXPECT_TRUE(sort.Lookup(0, nDirection) && nDirection == 1);
    EXPECT_TRUE(sort.Lookup(2, nDirection) && nDirection == -1);
}
