// The rule that decides when start-up opens the maker's product page.
//
// "NM"/"NY" under "Settings" hold the month and year from whose first day
// (00:00:00 local time) the page is due again. After each opening, and at the
// first start, the month of the moment 31 days later is stored, so the page
// opens at most once per calendar month. All dates are local time.
#pragma once

#include <ctime>

namespace ProductPage
{

// Seconds the rule looks ahead when it stores the next due month.
constexpr __time64_t kLookAhead = 31 * 24 * 60 * 60;

enum class Action
{
    None,         // not due: nothing is opened and nothing is stored
    Store,        // first start (or unusable stored values): store only
    OpenAndStore, // due: open the page, then store the next due month
};

// What start-up does for the stored month nMonth and year nYear at the local
// moment now. A month outside 1..12 or a year below 1900 counts as never
// stored (month 0).
Action Decide(int nMonth, int nYear, __time64_t now);

// The month (1..12) and year of the moment now + 31 days, local time.
// Returns false when the C run time cannot convert the moment.
bool NextDue(__time64_t now, int& nMonth, int& nYear);

// Local time of day 1 of the month at 00:00:00, daylight saving decided by
// the system; -1 when the date cannot be formed.
__time64_t DueMoment(int nMonth, int nYear);

} // namespace ProductPage
