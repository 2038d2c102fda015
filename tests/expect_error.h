#pragma once
// What the tests expect of a failure: the message of the error a call throws, and that it names the file
// and the line the user has to look at.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace pdc::test {

// The message of the E that call() throws; empty when it throws nothing. Other exceptions pass through and
// fail the test.
template <class E, class F> std::optional<std::string> thrownText(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Success when call() throws an E whose message names `file` and holds `where` (a line: "riga 21"); the
// failure says what was thrown instead.
template <class E, class F>
::testing::AssertionResult throwsNaming(F&& call, std::string_view file, std::string_view where = {}) {
    std::optional<std::string> text = thrownText<E>(call);
    if (!text) return ::testing::AssertionFailure() << "no error";
    if (text->find(file) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << *text << "\" does not name " << file;
    if (text->find(where) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << *text << "\" does not say " << where;
    return ::testing::AssertionSuccess();
}

} // namespace pdc::test
