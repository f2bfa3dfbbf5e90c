#pragma once

#include <optional>
#include <string>

// The one way this program writes JSON: the tools' lines, the web binding's calls on the
// page and the printed sheet for the page. Objects and arrays are written member by
// member, in the order added, with no white space.

class JsonArray;

// One JSON object. A double is written in the fewest digits that read back as the same
// number (24, 10.5).
class JsonObject {
public:
    JsonObject& add(const char* name, int value);
    JsonObject& add(const char* name, double value);
    JsonObject& add(const char* name, bool value);
    JsonObject& add(const char* name, const std::string& value);
    JsonObject& add(const char* name, const char* value);
    JsonObject& add(const char* name, const std::optional<std::string>& value); // null without one
    JsonObject& add(const char* name, const JsonObject& value);
    JsonObject& add(const char* name, const JsonArray& value);
    std::string text() const { return m_text + '}'; }

private:
    void key(const char* name);

    std::string m_text = "{";
};

// One JSON array.
class JsonArray {
public:
    JsonArray& add(int value);
    JsonArray& add(const std::string& value);
    JsonArray& add(const char* value);
    JsonArray& add(const JsonObject& value);
    std::string text() const { return m_text + ']'; }

private:
    void next();

    std::string m_text = "[";
};
