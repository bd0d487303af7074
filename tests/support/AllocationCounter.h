#pragma once
// The programs that link AllocationCounter.cpp replace the global operator new with one that counts
// every call, so that a test or benchmark can show that a warm loop allocates nothing: read the count
// before and after and compare.

class AllocationCounter {
public:
    // operator new calls since the program started, on every thread.
    static long Count();
};
