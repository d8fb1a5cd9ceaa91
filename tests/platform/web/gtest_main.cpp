// GoogleTest's main for the web build. A test that sleeps returns from main early, to the browser
// or Node, and finishes later; the status that main returns then is lost, so it leaves through
// exit, which Node turns into the process's status.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::exit(RUN_ALL_TESTS());
}
