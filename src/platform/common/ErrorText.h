#pragma once
// The one place where the system's reasons for a failed operation become German text: the
// system's and the standard library's own texts are English and would reach the user in the
// middle of a German message.
#include <exception>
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
// The same for a system error number (errno), with no error_code to ask: for a process out of
// descriptors, where a sanitized build cannot check the error category's virtual call.
std::string errnoMessage(int number, FileOperation operation = FileOperation::Read);

// Why an operation failed with an exception, as a German sentence: the program's own errors
// (TalvError) keep their German description, the system's are named by their error (errorText),
// running out of memory is said so; any other exception of the standard library, whose text is
// meant for programmers, is an unexpected error of the program.
std::string exceptionText(const std::exception& e, FileOperation operation = FileOperation::Read);

} // namespace platform
