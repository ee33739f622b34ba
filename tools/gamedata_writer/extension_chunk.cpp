#include "tools/gamedata_writer/extension_chunk.h"

#include <cstring>

namespace gamedata {

namespace {

Ref TextOrNone(GameDataWriter& writer, const std::string& text) {
    return text.empty() ? Ref{} : writer.String(text);
}

void PutWord(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void WriteExtn(GameDataWriter& writer, const std::vector<std::optional<ExtensionPackageRecord>>& packages) {
    Blob& chunk = writer.Chunk("EXTN");
    Blob& records = writer.AddBlob(chunk);
    chunk.U32(static_cast<uint32_t>(packages.size()));
    for (const std::optional<ExtensionPackageRecord>& package : packages) {
        if (!package) {
            chunk.U32(0);
            continue;
        }
        // The file list and the option list first, then the package record naming them.
        uint32_t fileList = records.Size();
        records.U32(static_cast<uint32_t>(package->files.size()));
        std::vector<uint32_t> fileSlots;
        for (size_t i = 0; i < package->files.size(); ++i) fileSlots.push_back(records.RefTo(Ref{}));
        for (size_t i = 0; i < package->files.size(); ++i) {
            const ExtensionFileRecord& file = package->files[i];
            records.SetRef(fileSlots[i], records.Here());
            records.RefTo(TextOrNone(writer, file.fileName));
            records.RefTo(TextOrNone(writer, file.finalFunction));
            records.RefTo(TextOrNone(writer, file.initFunction));
            records.S32(file.kind);
            records.S32(static_cast<int32_t>(file.functions.size()));
            std::vector<uint32_t> functionSlots;
            for (size_t k = 0; k < file.functions.size(); ++k) functionSlots.push_back(records.RefTo(Ref{}));
            for (size_t k = 0; k < file.functions.size(); ++k) {
                const ExtensionFunctionRecord& function = file.functions[k];
                records.SetRef(functionSlots[k], records.Here());
                records.RefTo(TextOrNone(writer, function.name));
                records.S32(function.id);
                records.S32(function.kind);
                records.S32(function.returnType);
                records.RefTo(TextOrNone(writer, function.externalName));
                records.S32(static_cast<int32_t>(function.argumentTypes.size()));
                for (int32_t type : function.argumentTypes) records.S32(type);
            }
        }
        uint32_t optionList = records.Size();
        records.U32(static_cast<uint32_t>(package->options.size()));
        std::vector<uint32_t> optionSlots;
        for (size_t i = 0; i < package->options.size(); ++i) optionSlots.push_back(records.RefTo(Ref{}));
        for (size_t i = 0; i < package->options.size(); ++i) {
            const ExtensionOptionRecord& option = package->options[i];
            records.SetRef(optionSlots[i], records.Here());
            records.RefTo(TextOrNone(writer, option.name));
            records.RefTo(TextOrNone(writer, option.value));
            records.S32(option.kind);
        }
        uint32_t record = records.Size();
        records.RefTo(TextOrNone(writer, package->folder));
        records.RefTo(TextOrNone(writer, package->name));
        records.RefTo(TextOrNone(writer, package->className));
        records.RefTo(records.At(fileList));
        records.RefTo(records.At(optionList));
        chunk.RefTo(records.At(record));
    }
}

std::vector<uint8_t> LyingExtnPayload(uint32_t count) {
    std::vector<uint8_t> payload;
    PutWord(payload, count);
    return payload;
}

void AppendChunk(std::vector<uint8_t>& file, std::string_view tag, const std::vector<uint8_t>& payload) {
    file.insert(file.end(), tag.begin(), tag.end());
    PutWord(file, static_cast<uint32_t>(payload.size()));
    file.insert(file.end(), payload.begin(), payload.end());
    while (file.size() % 4 != 0) file.push_back(0);
    uint32_t outer = static_cast<uint32_t>(file.size() - 8);
    memcpy(file.data() + 4, &outer, 4);
}

}  // namespace gamedata
