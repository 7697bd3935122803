// talv_sqldb <database> <script.sql>...
// Makes the database from the scripts in the given order (see SqlDb.h).
#include "SqlDb.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "Aufruf: talv_sqldb <Datenbank> <Skript.sql>...\n";
        return 2;
    }
    std::vector<std::filesystem::path> scripts(argv + 2, argv + argc);
    std::string error;
    if (!sqldb::build(argv[1], scripts, error)) {
        std::cerr << "talv_sqldb: " << error << '\n';
        return 1;
    }
    return 0;
}
