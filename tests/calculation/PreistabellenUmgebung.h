#pragma once
// A small window-type database for the price tables: the template and three registered tables
// (two of them named "Fenster"), each with widths 500 and 1000 and heights 500 and 1000; a
// visible profile system whose type uses P_Preise1 (and "p_preise2", another text) and a hidden
// system whose hidden type uses P_Preise2. DynHolzCounter stands at 3.
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"

#include <string>

namespace preistabellentest {

inline void anlegen(platform::db::Connection& con)
{
    TALVDeklarationen::DynHolzCounter = 3;
    const std::string tabelle =
        " (ID INTEGER PRIMARY KEY AUTOINCREMENT, Hoehe INTEGER, \"500\" REAL, \"1000\" REAL, Status INTEGER)";
    for (const std::string t : {"P_Schema", "P_Preise1", "P_Preise2", "P_Preise3"}) {
        con.execute("CREATE TABLE " + t + tabelle);
        con.execute("INSERT INTO " + t + " (Hoehe, \"500\", \"1000\", Status) VALUES (500, 10, 20, 0), (1000, 30, 40, 0)");
    }
    for (const char* sql : {
             "CREATE TABLE G_Preistabellen (ID INTEGER PRIMARY KEY AUTOINCREMENT, tabname TEXT(50), Name TEXT(100))",
             "INSERT INTO G_Preistabellen (tabname, Name) VALUES ('P_Preise1', 'Fenster'), ('P_Preise2', 'Türen'), "
             "('P_Preise3', 'Fenster')",
             "CREATE TABLE G_Profilsysteme (ID INTEGER PRIMARY KEY, Systembezeichnung TEXT, Fenstertypentabelle TEXT, "
             "Status INTEGER)",
             "INSERT INTO G_Profilsysteme VALUES (1, 'Holz', 'T_Holz', 0), (2, 'Alt', 'T_Alt', 1)",
             "CREATE TABLE T_Holz (ID INTEGER PRIMARY KEY, BezeichnungZ1 TEXT, Preistabelle TEXT, Status INTEGER)",
             "INSERT INTO T_Holz VALUES (1, 'Festverglasung', 'p_preise2', 0), (2, 'Dreh-Kipp', 'P_Preise1', 0)",
             "CREATE TABLE T_Alt (ID INTEGER PRIMARY KEY, BezeichnungZ1 TEXT, Preistabelle TEXT, Status INTEGER)",
             "INSERT INTO T_Alt VALUES (1, 'Schwingfenster', 'P_Preise2', 1)",
         })
        con.execute(sql);
}

} // namespace preistabellentest
