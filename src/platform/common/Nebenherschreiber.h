#pragma once
// Writes of files that must last but need not hold the window: bringing a file to the disk may
// take a good part of a second while the disk is busy. They run on one thread of their own, in the
// order given, each to its end; waiting for them (nebenherAbwarten) lets the caller go on only
// when all given so far are done. The process's end (exit, a return from main) and the program's
// reset wait for them.
#include <functional>

namespace platform {

// Hands schreiben to the writer thread and goes on; where no thread can be started, it runs at
// once. What it throws is dropped: the writer that gives it says what its failure costs.
void nebenherSchreiben(std::function<void()> schreiben);

// Waits until every write handed over so far is done; at once on the writer thread itself.
void nebenherAbwarten();

} // namespace platform
