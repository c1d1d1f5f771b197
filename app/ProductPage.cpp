// When start-up opens the product page: whether it is due, and the month stored for the next time.
#include "app/ProductPage.h"

namespace ProductPage
{

static bool IsStored(int nMonth, int nYear)
{
    return nMonth >= 1 && nMonth <= 12 && nYear >= 1900;
}

__time64_t DueMoment(int nMonth, int nYear)
{
    if (!IsStored(nMonth, nYear))
        return -1;
    struct tm t = {};
    t.tm_mday = 1;
    t.tm_mon = nMonth - 1;
    t.tm_year = nYear - 1900;
    t.tm_isdst = -1;
    return _mktime64(&t);
}

Action Decide(int nMonth, int nYear, __time64_t now)
{
    if (!IsStored(nMonth, nYear))
        return Action::Store;
    const __time64_t due = DueMoment(nMonth, nYear);
    if (due == -1)
        return Action::Store;
    return now > due ? Action::OpenAndStore : Action::None;
}

bool NextDue(__time64_t now, int& nMonth, int& nYear)
{
    const __time64_t later = now + kLookAhead;
    struct tm t = {};
    if (_localtime64_s(&t, &later) != 0)
        return false;
    nMonth = t.tm_mon + 1;
    nYear = t.tm_year + 1900;
    return true;
}

} // namespace ProductPage
