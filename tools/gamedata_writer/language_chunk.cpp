/*
 * Writes the language chunk in one forward pass, with every text going through the writer's
 * String. The languages carry no text count of their own, so each must match the number of string
 * ids.
 */
#include "tools/gamedata_writer/language_chunk.h"

#include <stdexcept>

namespace gamedata {

void WriteLang(GameDataWriter& writer, const std::vector<std::string>& stringIds,
               const std::vector<Language>& languages) {
    Blob& blob = writer.Chunk("LANG");
    blob.U32(0);
    blob.S32(static_cast<int32_t>(languages.size()));
    blob.S32(static_cast<int32_t>(stringIds.size()));
    for (const std::string& id : stringIds) blob.RefTo(writer.String(id));
    for (const Language& language : languages) {
        // A missing or extra text would shift every later language's name and region for a reader
        // that counts by string ids. The counts, the ids and any earlier languages are already
        // written when this throws.
        if (language.strings.size() != stringIds.size())
            throw std::invalid_argument("a language has one text per string id");
        blob.RefTo(writer.String(language.name));
        blob.RefTo(writer.String(language.region));
        for (const std::string& text : language.strings) blob.RefTo(writer.String(text));
    }
}

}  // namespace gamedata
