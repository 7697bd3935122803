// Entry point of the setting program talvenor-satz, which the program starts for every print
// (platform/report/Satzprogramm.h): it sets a filled layout's pages under the bounds the system
// keeps.
#include "platform/report/Satzhauptprogramm.h"

int main(int argc, char** argv) { return platform::report::satzHauptprogramm(argc, argv); }
