// GoogleTest's main for a test program that runs in a page: the page records the status when the
// tests have ended (page.h), which is what its runner waits for; the tests' output is the
// console's.
#include <gtest/gtest.h>

#include "platform/web/page.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    zelvane_page_ended(status);
    return status;
}
