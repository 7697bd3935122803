// talv_runtime_layout --dest <program folder> [--manifest <file>] [--exclude <top folder>]... <source>...
// Lays out the program folder from the source folders; see RuntimeLayout.h for the rules.
#include "RuntimeLayout.h"

#include <cstring>
#include <iostream>

namespace {

int usage()
{
    std::cerr << "Aufruf: talv_runtime_layout --dest <Programmordner> [--manifest <Datei>] "
                 "[--exclude <Ordner>]... <Quellordner>...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    runtimelayout::Options o;
    for (int i = 1; i < argc; ++i) {
        // An option given as the last argument has no value, so it falls through to the dash
        // branch and prints the usage.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--dest") == 0 && hasValue) o.dest = argv[++i];
        else if (std::strcmp(argv[i], "--manifest") == 0 && hasValue) o.manifest = argv[++i];
        else if (std::strcmp(argv[i], "--exclude") == 0 && hasValue) o.exclude.emplace_back(argv[++i]);
        else if (argv[i][0] == '-') return usage();
        else o.sources.emplace_back(argv[i]);
    }
    // A program folder and at least one source folder are required.
    if (o.dest.empty() || o.sources.empty()) return usage();

    const runtimelayout::Result r = runtimelayout::layout(o);
    // Kept files are listed on standard output as notes, and errors go to standard error.
    for (const auto& rel : r.kept)
        std::cout << "Programmordner: vom Anwender geänderte Datei bleibt: " << rel << '\n';
    for (const auto& e : r.errors) std::cerr << "Programmordner: " << e << '\n';
    // The summary is printed only when something was copied.
    if (r.installed || r.updated)
        std::cout << "Programmordner " << o.dest.string() << ": " << r.installed << " neu, " << r.updated
                  << " aktualisiert\n";
    // Exit code 1 for any error, even though the remaining files were still laid out.
    return r.errors.empty() ? 0 : 1;
}
