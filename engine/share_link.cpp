#include "engine/share_link.h"

#include "engine/form1.h"
#include "engine/modes.h"
#include "engine/settings.h"

namespace {

// `text` as a query value: unreserved characters as they are, every other byte as %XX.
std::string percentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || c == '-'
            || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        }
    }
    return encoded;
}

// Adds "name=value" to `query` when the setting takes the value; a box's text that it
// does not take (a half-typed pace) would be left out by the link anyway.
void addSetting(std::string& query, const char* name, const std::string& value)
{
    const Setting* setting = findSetting(name);
    SettingValues taken;
    if (!setting || !setting->inLinks || !setting->read(value, taken))
        return;
    query += query.empty() ? "" : "&";
    query += setting->name + "=" + percentEncoded(value);
}

} // namespace

std::string shareQuery(Form1& form)
{
    std::string query;
    if (const DrillMode* mode = form.selectedMode())
        addSetting(query, "mode", std::to_string(mode->index));
    addSetting(query, "pace", form.paceBox().text());
    addSetting(query, "count", form.countBox().text());
    addSetting(query, "answers", std::to_string(form.answersBox().value()));
    addSetting(query, "mute", std::to_string(form.muteBox().value()));
    if (const auto seed = form.seedToHandOut())
        addSetting(query, "seed", std::to_string(*seed));
    return query;
}

std::string linkTo(std::string_view site, std::string_view query)
{
    std::string link(site);
    link += link.find('?') == std::string::npos ? '?' : '&';
    link += query;
    return link;
}
