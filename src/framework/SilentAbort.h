#pragma once

#include <exception>

// Ends the current user action without a further message: a screen raises it right after
// showing its own warning.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "SilentAbort"; }
};
