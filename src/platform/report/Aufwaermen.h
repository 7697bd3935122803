#pragma once
// A setting program started ahead (at the program's start) sets and draws a small document of its
// own before it waits for its first request: fonts found and loaded, the code of layout, pictures
// and PDF read in, its memory grown to what a print takes. Without it, the user's first print paid
// all of that on top of its own work (three to four times the later prints' processor time).
namespace platform::report {

// Sets a document like an offer's (text in the usual fonts, a table, a view-sized picture) and
// draws it into a PDF and a preview page; the results are dropped. Runs only in the helper.
void satzAufwaermen();

} // namespace platform::report
