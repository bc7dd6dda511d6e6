#include "base/float_text.h"

#include <version>

// libstdc++ has every floating-point overload; a library that lacks them does not claim
// the feature.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define VLM_STANDARD_FLOAT_TEXT 1
#else
#define VLM_STANDARD_FLOAT_TEXT 0
#endif

namespace vlm {

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if VLM_STANDARD_FLOAT_TEXT
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    return portable::readDouble(first, last, value);
#endif
}

std::to_chars_result writeShortest(char* first, char* last, double value) {
#if VLM_STANDARD_FLOAT_TEXT
    return std::to_chars(first, last, value);
#else
    return portable::writeShortest(first, last, value);
#endif
}

std::to_chars_result writeFixed(char* first, char* last, float value) {
#if VLM_STANDARD_FLOAT_TEXT
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return portable::writeFixed(first, last, value);
#endif
}

} // namespace vlm
