#pragma once
// The one place where the system's reasons for a failed file operation become German text: the
// system's own texts are English and would reach the user in the middle of a German message.
#include <string>
#include <system_error>

namespace platform {

// What was done when it failed: a write's missing file is its folder, its refusal a missing
// right to write there.
enum class FileOperation { Read, Write };

// Why the operation failed, as a German sentence ("Der Dateiname ist zu lang."). Errors of the
// program's own categories keep their (German) text; an error number without a text of its own
// is named with its number.
std::string errorText(const std::error_code& ec, FileOperation operation = FileOperation::Read);

} // namespace platform
