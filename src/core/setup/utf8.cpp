#include "core/setup/utf8.h"

bool isUtf8Text(const char* begin, const char* end)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(begin);
    const unsigned char* stop = reinterpret_cast<const unsigned char*>(end);
    while (p < stop) {
        const unsigned int c = *p;
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
            ++p;
            continue;
        }
        int more;
        unsigned int code;
        unsigned int least;
        // The lead byte's high bits tell how many bytes follow, its low bits begin the code, and
        // least is the smallest code that needs this length.
        if ((c & 0xe0) == 0xc0) {
            more = 1, code = c & 0x1f, least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, code = c & 0x0f, least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte and all that follow must lie before stop, or p[i] below would read past
        // the end.
        if (stop - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            // Each byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xe9. C0 AF gives 0x2f,
            // which is under least.
            code = code << 6 | (p[i] & 0x3f);
        }
        // No overlong forms, no surrogates, nothing past the last code point.
        if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
        p += more + 1;
    }
    return true;
}

int utf8Characters(const std::string& text)
{
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}
