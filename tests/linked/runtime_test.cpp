#include "tests/support/test.h"
#include "tests/support/threads.h"

#include <exception>
#include <new>

TEST_CASE("an exception that one thread is handling is invisible to another") {
    bool seenHere = false;
    bool seenThere = true;
    try {
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        Thread([&] { seenThere = static_cast<bool>(std::current_exception()); }).Block();
        seenHere = static_cast<bool>(std::current_exception());
    }
    CHECK(seenHere);
    CHECK_FALSE(seenThere);
}
