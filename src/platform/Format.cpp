/*
 * Formats in two passes: the first measures the text, the second writes it into a string of that
 * length.
 */
#include "platform/Format.h"

#include <cstdarg>
#include <cstdio>

namespace flockbash {

std::string formatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(static_cast<std::size_t>(length), '\0');
    // The first pass used the argument list up, so it has to be started again.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace flockbash
