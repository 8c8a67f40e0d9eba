#pragma once

// How long a test waits for something to happen before it calls it a failure.
// A wait ends as soon as what it waits for has happened, so the limit costs a
// passing test nothing; it only ends a test that would otherwise hang. It is
// far above what any step waited for takes on a busy two-core machine (or
// under the sanitizers), so no verdict depends on the machine's speed. (A
// QTRY_* that fails waits three times its limit, to say what limit would have
// done: hence a minute, not more.)
//
// Part of the tests' precompiled header (cmake/PavolineTest.cmake), after
// <QtTest>: QtTest's QTRY_* macros without an explicit time-out (5 s) use it
// too. Spies and threads wait with PAVOLINE_TEST_WAIT_MS explicitly.
#include <QtTest/QtTest>

#define PAVOLINE_TEST_WAIT_MS 60000

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), PAVOLINE_TEST_WAIT_MS)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), PAVOLINE_TEST_WAIT_MS)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, PAVOLINE_TEST_WAIT_MS)
