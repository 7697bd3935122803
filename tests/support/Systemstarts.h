#pragma once
// An earlier system start under which the program ran on this computer: noted in this computer's
// own list, as the program notes its starts, so that records of that start count as ended ones.
#include "platform/common/Prozesskennung.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline void fruehererSystemstartDiesesRechners(const std::string& start)
{
    const auto liste = platform::systemstartListe();
    std::filesystem::create_directories(liste.parent_path());
    std::ofstream(liste, std::ios::app) << start << "\n";
}

} // namespace testsupport
