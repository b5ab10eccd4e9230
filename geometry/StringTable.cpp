/*
 * Looks texts up by id in a hash map built once from the included entries; the references it
 * returns stay valid until the program ends.
 */
#include "StringTable.h"

#include <unordered_map>

namespace {

struct StcTextEntry
{
    int id;
    const char* text;
};

constexpr StcTextEntry kTexts[] = {
#include "resources/StringTable.inc"
};

const std::unordered_map<int, std::string>& Table()
{
    // Built on first use, so constants initialised before main, such as those of FixedText, can
    // already call GetText.
    static const std::unordered_map<int, std::string> table = [] {
        std::unordered_map<int, std::string> texts;
        // For a repeated id, emplace keeps the first entry.
        for (const auto& entry : kTexts)
            texts.emplace(entry.id, entry.text);
        return texts;
    }();
    return table;
}

} // namespace

const std::string& GetText(int id)
{
    static const std::string empty;
    const auto& table = Table();
    const auto found = table.find(id);
    return found != table.end() ? found->second : empty;
}
