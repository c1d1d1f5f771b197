// The product-page rule as a pure function of the stored month and year and
// the current moment, with the local time zone pinned; and start-up's check
// that opens the page and stores the next due month through the profile.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "app/ProductPage.h"
#include "app/TarvixCSVApp.h"

namespace
{

using ProductPage::Action;

// Pins the C run time's local time zone for one test and restores it after.
class PinnedZone
{
public:
    // Remembers the current TZ, as an empty string when it is unset, before pinning the new zone;
    // the destructor restores it, and an empty value makes _putenv remove TZ again.
    explicit PinnedZone(const char* tz)
    {
        const char* old = std::getenv("TZ");
        m_old = old ? old : "";
        SetZone(tz);
    }
    ~PinnedZone() { SetZone(m_old.c_str()); }

private:
    // _tzset must follow _putenv, since the C run time reads TZ only then; without it _mktime64
    // and the rule under test would keep using the previous zone.
    static void SetZone(const char* tz)
    {
        std::string s = std::string("TZ=") + tz;
        _putenv(s.c_str());
        _tzset();
    }
    std::string m_old;
};

// Turns a calendar moment in the pinned local zone into seconds since the epoch, with a 1-based
// month; tm_isdst of -1 lets _mktime64 decide on daylight saving, and -1 comes back when the
// moment cannot be represented. Under UTC0, Local(2012, 3, 1) is 1330560000.
__time64_t Local(int y, int mon, int d, int h = 0, int mi = 0, int s = 0)
{
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mon - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return _mktime64(&t);
}

// One row of the rule table: the stored month and year, the local moment now, the expected action
// and, unless that action is None, the month and year expected to be stored.
struct Case
{
    const char* what;
    int nm, ny;              // stored values
    int y, mon, d, h, mi, s; // now, local time
    Action action;
    int nextMonth, nextYear; // stored afterwards (when anything is stored)
};

// The rows come in pairs that show the boundaries: the due moment itself against one second later,
// an invalid month or a year before 1900 against a real first start, and a change of year for both
// the first start and a due month of December.
const Case kCases[] = {
    {"first start stores the month 31 days ahead", 0, 0, 2012, 1, 15, 12, 0, 0, Action::Store, 2, 2012},
    {"first start near the end of the year", 0, 0, 2012, 12, 10, 8, 0, 0, Action::Store, 1, 2013},
    {"the exact second of the due moment opens nothing", 3, 2012, 2012, 3, 1, 0, 0, 0, Action::None, 0, 0},
    {"one second later the page opens", 3, 2012, 2012, 3, 1, 0, 0, 1, Action::OpenAndStore, 4, 2012},
    {"a start before the stored month writes nothing", 3, 2012, 2012, 2, 29, 23, 59, 59, Action::None, 0, 0},
    {"28 February of a common year is due again on 1 March", 2, 2013, 2013, 2, 28, 10, 0, 0, Action::OpenAndStore, 3,
     2013},
    {"28 February of a leap year", 2, 2012, 2012, 2, 28, 10, 0, 0, Action::OpenAndStore, 3, 2012},
    {"December to January", 12, 2012, 2012, 12, 20, 9, 30, 0, Action::OpenAndStore, 1, 2013},
    {"long overdue", 5, 2001, 2012, 7, 1, 0, 0, 0, Action::OpenAndStore, 8, 2012},
    {"month 13 counts as never stored", 13, 2012, 2012, 6, 1, 0, 0, 0, Action::Store, 7, 2012},
    {"negative month counts as never stored", -1, 2012, 2012, 6, 1, 0, 0, 0, Action::Store, 7, 2012},
    {"year before 1900 counts as never stored", 5, 1899, 2012, 6, 1, 0, 0, 0, Action::Store, 7, 2012},
};

TEST(ProductPageRule, TableInUtc)
{
    PinnedZone zone("UTC0");
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const __time64_t now = Local(c.y, c.mon, c.d, c.h, c.mi, c.s);
        ASSERT_NE(now, -1);
        EXPECT_EQ(ProductPage::Decide(c.nm, c.ny, now), c.action);
        // NextDue depends on now alone, so it is compared only for rows that store something.
        if (c.action != Action::None)
        {
            int nm = 0, ny = 0;
            ASSERT_TRUE(ProductPage::NextDue(now, nm, ny));
            EXPECT_EQ(nm, c.nextMonth);
            EXPECT_EQ(ny, c.nextYear);
        }
    }
}

TEST(ProductPageRule, DueMomentIsLocalMidnightOfTheFirstDay)
{
    PinnedZone zone("UTC0");
    EXPECT_EQ(ProductPage::DueMoment(3, 2012), 1330560000); // 2012-03-01 00:00:00 UTC
    // An invalid month or a year before 1900 has no due moment, which is why the table treats
    // those stored values as never stored.
    EXPECT_EQ(ProductPage::DueMoment(0, 2012), -1);
    EXPECT_EQ(ProductPage::DueMoment(3, 1800), -1);
}

TEST(ProductPageRule, FollowsTheLocalZone)
{
    // Three hours east of UTC: local midnight of 1 March is 21:00 UTC the day before.
    PinnedZone zone("EST-3");
    const __time64_t due = ProductPage::DueMoment(3, 2012);
    EXPECT_EQ(due, 1330560000 - 3 * 3600);
    EXPECT_EQ(ProductPage::Decide(3, 2012, due), Action::None);
    EXPECT_EQ(ProductPage::Decide(3, 2012, due + 1), Action::OpenAndStore);
}

// The application with its own profile key, counting the openings of the
// page instead of starting a browser.
class CountingApp : public CTarvixCSVApp
{
public:
    static constexpr const wchar_t* kCompany = L"TarvixCSV Product Page Test";

    // The profile key is deleted before SetRegistryKey and again in the destructor, so each case's
    // fresh app starts with an empty profile and leaves nothing behind.
    CountingApp()
    {
        SetCurrentHandles(::GetModuleHandleW(nullptr), ::GetCommandLineW(), SW_SHOWNORMAL);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kCompany).c_str());
        SetRegistryKey(kCompany);
    }
    ~CountingApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kCompany).c_str()); }

    // Counts the openings instead of starting a browser, and reports success.
    BOOL OpenProductPage() override
    {
        ++m_nOpened;
        return TRUE;
    }

    // A missing value reads as 0, so "nothing stored" comes back as {0, 0}.
    std::pair<int, int> Stored()
    {
        return {GetProfileInt(L"Settings", L"NM", 0), GetProfileInt(L"Settings", L"NY", 0)};
    }

    int m_nOpened = 0;
};

std::pair<int, int> NextDueFromNow()
{
    std::pair<int, int> due;
    EXPECT_TRUE(ProductPage::NextDue(_time64(nullptr), due.first, due.second));
    return due;
}

TEST(ProductPageCheck, OpensThePageOnlyWhenDueAndStoresTheNextMonth)
{
    struct Case
    {
        const char* what;
        int nm, ny; // stored before; 0, 0: nothing stored
        int nOpened;
        bool bStoresNext; // else the stored values stay
    } const cases[] = {
        {"first start: stores only", 0, 0, 0, true},
        {"a month long past: opens and stores", 1, 2001, 1, true},
        {"a month to come: nothing", 1, 2999, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CountingApp app;
        // For a nonzero month both values are written first; {0, 0} leaves the profile empty, as
        // on a first start.
        if (c.nm != 0)
        {
            ASSERT_TRUE(app.WriteProfileInt(L"Settings", L"NM", c.nm));
            ASSERT_TRUE(app.WriteProfileInt(L"Settings", L"NY", c.ny));
        }
        // The next due month is taken before and after the check, so that a month boundary crossed
        // during CheckProductPage still matches one of the two.
        const std::pair<int, int> dueBefore = NextDueFromNow();
        app.CheckProductPage();
        const std::pair<int, int> dueAfter = NextDueFromNow();
        EXPECT_EQ(c.nOpened, app.m_nOpened);
        const std::pair<int, int> stored = app.Stored();
        if (c.bStoresNext)
            EXPECT_TRUE(stored == dueBefore || stored == dueAfter) << stored.first << "/" << stored.second;
        else
            EXPECT_EQ(std::make_pair(c.nm, c.ny), stored);
    }
}

} // namespace
