#pragma once
// The program's exception classes. what() is always a sentence fit for a
// message box; callers catch at the user-action boundary and show it.

#include <stdexcept>
#include <string>

namespace korv::base {

// Base of every error the program raises on purpose.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // For a failed system call: errno travels with the error, so that a log
    // can say why even where the message only names the file.
    Exception(const std::string& message, int os_error) : std::runtime_error(message), os_error_(os_error) {}
    // errno of the failed call; 0 when the error did not come from one.
    int os_error() const { return os_error_; }

private:
    int os_error_ = 0;
};

// Content of a file or a text is not what was expected.
class EConvertError : public Exception { using Exception::Exception; };
// A file or folder cannot be opened; the message names it.
class EFOpenError : public Exception { using Exception::Exception; };
// A file cannot be created; the message names it.
class EFCreateError : public Exception { using Exception::Exception; };
// Reading or writing an open file failed.
class EInOutError : public Exception { using Exception::Exception; };
// A system call failed: "System error, (OS Code %d):\n%s".
class EOSError : public Exception {
public:
    EOSError(int code, const std::string& message) : Exception(message, code) {}
    int code() const { return os_error(); }
};
// Catalog and SQLite faults.
class EDatabaseError : public Exception { using Exception::Exception; };
// A caller passed an argument the routine cannot work with.
class EArgumentException : public Exception { using Exception::Exception; };
// An index or a count outside its range.
class ERangeError : public Exception { using Exception::Exception; };
// Division by zero in the complex algebra.
class EZeroDivide : public Exception { using Exception::Exception; };
// An arithmetic operation that has no valid result (a singular matrix).
class EInvalidOp : public Exception { using Exception::Exception; };

// EOSError for errno as the system reports it.
[[noreturn]] void RaiseLastOSError(int err);
// "System error, (OS Code %d):\n%s" for an errno value.
std::string OSErrorMessage(int err);
// The system's own one-line text for an errno value ("Permission denied").
std::string SystemErrorText(int err);
// Why e happened, for one log line: the system's text when e came from a
// failed system call, else e's message.
std::string ErrorReason(const std::exception& e);

}  // namespace korv::base
