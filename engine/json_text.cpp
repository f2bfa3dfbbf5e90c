/*
 * Builds JSON by appending to one string per object or array, which starts as the lone opening
 * bracket and never holds the closing one. Each add first writes the comma and, in an object, the
 * key, then the value, and returns the same object for chaining. text() closes a copy, so a
 * container can be read and then added to further. A nested container goes in as its text at that
 * moment, so later additions to it do not reach the parent. Repeated names are all written.
 */
#include "engine/json_text.h"

#include <cstdio>
#include <cstdlib>

namespace {

// `text` as a JSON string, quoted and escaped, appended to `out`.
void appendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

void JsonObject::key(const char* name)
{
    // A length of 1 is the bracket alone, so the first member gets no comma.
    if (m_text.size() > 1)
        m_text += ',';
    appendJsonString(m_text, name);
    m_text += ':';
}

JsonObject& JsonObject::add(const char* name, int value)
{
    key(name);
    m_text += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(const char* name, double value)
{
    key(name);
    char digits[32];
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e15 && value < 1e15) {
        // Plain digits for whole values: the loop below would stop at 1e+02 for 100.
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    } else {
        // 17 significant digits identify any finite double, so the loop ends there at the latest;
        // 2.3 already stops at precision 2.
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(digits, sizeof digits, "%.*g", precision, value);
            if (std::strtod(digits, nullptr) == value)
                break;
        }
    }
    m_text += digits;
    return *this;
}

JsonObject& JsonObject::add(const char* name, bool value)
{
    key(name);
    m_text += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::add(const char* name, const std::string& value)
{
    key(name);
    appendJsonString(m_text, value);
    return *this;
}

// Without this overload a string literal would convert to bool and be written as true.
JsonObject& JsonObject::add(const char* name, const char* value)
{
    return add(name, std::string(value));
}

JsonObject& JsonObject::add(const char* name, const std::optional<std::string>& value)
{
    // The string overload writes the key itself, so key() is called here just for null.
    if (value)
        return add(name, *value);
    key(name);
    m_text += "null";
    return *this;
}

JsonObject& JsonObject::add(const char* name, const JsonObject& value)
{
    key(name);
    m_text += value.text();
    return *this;
}

JsonObject& JsonObject::add(const char* name, const JsonArray& value)
{
    key(name);
    m_text += value.text();
    return *this;
}

void JsonArray::next()
{
    if (m_text.size() > 1)
        m_text += ',';
}

JsonArray& JsonArray::add(int value)
{
    next();
    m_text += std::to_string(value);
    return *this;
}

JsonArray& JsonArray::add(const std::string& value)
{
    next();
    appendJsonString(m_text, value);
    return *this;
}

JsonArray& JsonArray::add(const char* value)
{
    return add(std::string(value));
}

JsonArray& JsonArray::add(const JsonObject& value)
{
    next();
    m_text += value.text();
    return *this;
}
