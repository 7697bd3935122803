#pragma once
// Operations whose body is still to be written raise this error, so nothing pretends to work.
#include "platform/common/TalvError.h"

#include <string>

[[noreturn]] inline void NochNichtUmgesetzt(const std::string& operation)
{
    throw TalvError(TalvErrorNr::Allgemein, operation + ": noch nicht umgesetzt", operation);
}
