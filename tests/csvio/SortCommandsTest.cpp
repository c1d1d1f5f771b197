// The sort commands and the first-row header in the editor's frame: what
// they enable, the order of the rows, the column names, the saved file and
// the document's modified flag.
#include "EditCommandFixture.h"

namespace
{
using SortCommandsTest = EditCommandTest;

// Column 1 holds 2,1,3. Ascending gives rows c(1), b(2), a(3), and descending gives a,b,c. Cancel
// brings back the file's order b,c,a. Right after opening, with nothing selected, none of the
// three commands is enabled.
TEST_F(SortCommandsTest, SortAndCancelByTheCurrentColumn)
{
    OpenText("b,2\r\nc,1\r\na,3\r\n");
    for (UINT nID : {ID_SORT_ASCENDING, ID_SORT_DESCENDING, ID_CANCEL_SORT})
        EXPECT_FALSE(IsEnabled(nID)) << nID;

    // A cell current is not a column current: the command is refused.
    SelectAlone(CVDRGridItemRef(0, 1));
    EXPECT_FALSE(IsEnabled(ID_SORT_ASCENDING));
    // A command sent while disabled changes nothing: the grid stays unsorted and the document
    // stays unmodified.
    Command(ID_SORT_ASCENDING);
    EXPECT_FALSE(Grid().IsSorted());
    EXPECT_FALSE(m_pDoc->IsModified());

    MakeColumnCurrent(1);
    EXPECT_TRUE(IsEnabled(ID_SORT_ASCENDING));
    Command(ID_SORT_ASCENDING);
    EXPECT_EQ((std::vector<CString>{L"c", L"b", L"a"}), FirstColumn());
    EXPECT_TRUE(m_pDoc->IsModified());
    // The whole column stays current after the sort, so the other sort commands stay enabled.
    EXPECT_EQ(CVDRGridItemRef(-1, 1), Grid().GetSelection().GetCurrent());
    EXPECT_TRUE(IsEnabled(ID_CANCEL_SORT));

    Command(ID_SORT_DESCENDING);
    EXPECT_EQ((std::vector<CString>{L"a", L"b", L"c"}), FirstColumn());

    // The flag is cleared here so that the check below shows the cancel itself marks the document
    // modified.
    m_pDoc->SetModifiedFlag(FALSE);
    Command(ID_CANCEL_SORT);
    EXPECT_EQ((std::vector<CString>{L"b", L"c", L"a"}), FirstColumn());
    EXPECT_FALSE(Grid().IsSorted());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_FALSE(IsEnabled(ID_CANCEL_SORT));
}

// Column 1 sorts as text: "one" < "ten" < "two", which gives rows 1, 10, 2 rather than numeric
// order. The save writes "x,y" back in quotes because it holds a comma, and keeps the empty field
// as a trailing comma.
TEST_F(SortCommandsTest, SavingASortedGridWritesTheSortedRows)
{
    OpenText("2,two,\"x,y\"\r\n10,ten,\r\n1,one,z\r\n");
    MakeColumnCurrent(1);
    Command(ID_SORT_ASCENDING);
    const std::wstring saved = m_folder.Path(L"sorted.csv");
    CMessageBoxCapture boxes;
    EXPECT_TRUE(m_pDoc->DoSave(saved.c_str()));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ("1,one,z\r\n10,ten,\r\n2,two,\"x,y\"\r\n", ReadFileBytes(saved));
}

// Turning the header on takes the first row as the names, replacing "renamed", and does not mark
// the document modified. Turning it off puts "name,age" back as the first row. The names then
// become "Column 1" and "Column 2", so the earlier rename is lost.
TEST_F(SortCommandsTest, FirstRowHeaderOnAndOff)
{
    OpenText("name,age\r\nbob,7\r\nann,9\r\n");
    EXPECT_EQ(0, CheckOf(ID_FIRST_ROW_HEADER));
    Grid().GetColumnsInfo().SetColumnName(1, L"renamed");

    Command(ID_FIRST_ROW_HEADER);
    EXPECT_TRUE(Grid().m_bFirstRowHeader);
    EXPECT_EQ(1, CheckOf(ID_FIRST_ROW_HEADER));
    EXPECT_EQ((std::vector<CString>{L"name", L"age"}), GetColumnNames(Grid()));
    EXPECT_EQ((GridTexts{{L"bob", L"7"}, {L"ann", L"9"}}), GetGridTexts(Grid()));
    EXPECT_FALSE(m_pDoc->IsModified());

    // The names are saved as the header record.
    const std::wstring saved = m_folder.Path(L"header.csv");
    CMessageBoxCapture boxes;
    EXPECT_TRUE(m_pDoc->DoSave(saved.c_str()));
    EXPECT_EQ("name,age\r\nbob,7\r\nann,9\r\n", ReadFileBytes(saved));

    Command(ID_FIRST_ROW_HEADER);
    EXPECT_FALSE(Grid().m_bFirstRowHeader);
    EXPECT_EQ(0, CheckOf(ID_FIRST_ROW_HEADER));
    EXPECT_EQ((std::vector<CString>{L"Column 1", L"Column 2"}), GetColumnNames(Grid()));
    EXPECT_EQ((GridTexts{{L"name", L"age"}, {L"bob", L"7"}, {L"ann", L"9"}}), GetGridTexts(Grid()));
    CStringList names;
    EXPECT_TRUE(Grid().GetColumnNames(names));
    ASSERT_EQ(2, names.GetCount());
    EXPECT_EQ(CString(L"Column 1"), names.GetHead());
}

// After the ascending sort the header takes the first row shown, "a", not the file's first record
// "m". Put back, "a" goes first in storage order, so cancelling the sort still shows a, m, z.
TEST_F(SortCommandsTest, FirstRowHeaderTakesTheFirstSortedRowAndNeedsARow)
{
    OpenText("m\r\nz\r\na\r\n");
    MakeColumnCurrent(0);
    Command(ID_SORT_ASCENDING);
    Command(ID_FIRST_ROW_HEADER);
    EXPECT_EQ((std::vector<CString>{L"a"}), GetColumnNames(Grid()));
    EXPECT_EQ((std::vector<CString>{L"m", L"z"}), FirstColumn());

    // Put back, the row is first in the storage order and sorted in place.
    Command(ID_FIRST_ROW_HEADER);
    EXPECT_EQ((std::vector<CString>{L"a", L"m", L"z"}), FirstColumn());
    Command(ID_CANCEL_SORT);
    EXPECT_EQ((std::vector<CString>{L"a", L"m", L"z"}), FirstColumn());

    // A grid without rows has nothing to take.
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(nullptr));
    PumpUntilIdle();
    Command(ID_FIRST_ROW_HEADER);
    EXPECT_FALSE(Grid().m_bFirstRowHeader);
    EXPECT_EQ(0, CheckOf(ID_FIRST_ROW_HEADER));
    CStringList names;
    names.AddTail(L"stale");
    EXPECT_TRUE(Grid().GetColumnNames(names));
    EXPECT_TRUE(names.IsEmpty());
}

// The exact editor grid reports FALSE. Any class derived from it reports TRUE, even one that
// overrides nothing.
TEST_F(SortCommandsTest, TheEditorsGridRanksItsSortsAndAGridDerivedFromItIsAskedPairByPair)
{
    EXPECT_FALSE(Grid().ComparesRowsDifferently());
    class DerivedGrid : public CTarvixGridCtrl
    {
    };
    EXPECT_TRUE(DerivedGrid().ComparesRowsDifferently());
}
} // namespace
