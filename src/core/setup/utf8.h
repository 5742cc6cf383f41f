// Whether bytes are text that a person can read and edit: well-formed UTF-8 (no
// overlong forms, no surrogates, nothing past U+10FFFF) without control characters
// other than the tab.
#pragma once

bool isUtf8Text(const char* begin, const char* end);
