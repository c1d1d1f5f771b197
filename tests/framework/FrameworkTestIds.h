// Resource ids of the framework suite's own string table.
#pragma once

#define IDS_TEST_HELLO 1001
#define IDS_TEST_FORMAT 1002
#define IDS_TEST_MISSING 1003
