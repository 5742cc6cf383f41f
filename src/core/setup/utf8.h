// Whether bytes are text that a person can read and edit: well-formed UTF-8 (no
// overlong forms, no surrogates, nothing past U+10FFFF) without control characters
// other than the tab.
#pragma once

#include <string>

bool isUtf8Text(const char* begin, const char* end);

// The characters of well-formed UTF-8 text: its bytes that begin one.
int utf8Characters(const std::string& text);
