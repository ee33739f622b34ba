/*
 * Writes texture-page items, texture records and embedded images. The first two lists reserve a
 * slot per entry with an empty Ref and patch it once the entry's place is known. WriteTpag returns
 * those places, so it has to run before a caller can fill in EmbeddedImageRecord::item.
 */
#include "tools/gamedata_writer/texture_chunks.h"

namespace gamedata {

std::vector<Ref> WriteTpag(GameDataWriter& writer, const std::vector<TexturePageItem>& items) {
    Blob& list = writer.Chunk("TPAG");
    list.U32(static_cast<uint32_t>(items.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < items.size(); ++i) slots.push_back(list.RefTo(Ref{}));
    std::vector<Ref> places;
    for (size_t i = 0; i < items.size(); ++i) {
        const TexturePageItem& item = items[i];
        // An item is 22 bytes long, so two bytes of padding keep the next one on a 4-byte
        // boundary.
        list.Align(4);
        Ref place = list.Here();
        list.SetRef(slots[i], place);
        places.push_back(place);
        // The order of this list is the order of the fields in the file.
        for (int16_t field :
             {item.sourceX, item.sourceY, item.sourceWidth, item.sourceHeight, item.targetX, item.targetY,
              item.targetWidth, item.targetHeight, item.untrimmedWidth, item.untrimmedHeight, item.texture}) {
            list.S16(field);
        }
    }
    return places;
}

void WriteTxtr(GameDataWriter& writer, const std::vector<TextureRecord>& records) {
    Blob& list = writer.Chunk("TXTR");
    list.U32(static_cast<uint32_t>(records.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < records.size(); ++i) slots.push_back(list.RefTo(Ref{}));
    std::vector<uint32_t> dataSlots;
    for (size_t i = 0; i < records.size(); ++i) {
        const TextureRecord& record = records[i];
        list.SetRef(slots[i], list.Here());
        list.U32(record.flags);
        list.S32(record.mipLevels);
        list.U32(static_cast<uint32_t>(record.data.size()));
        list.S32(record.width);
        list.S32(record.height);
        list.S32(record.groupValue);
        dataSlots.push_back(list.RefTo(Ref{}));
    }
    // Image data waits until the last record is written, which keeps the records contiguous.
    for (size_t i = 0; i < records.size(); ++i) {
        // An external texture keeps its empty data slot, though its record still states
        // data.size().
        if (records[i].external) continue;
        list.Align(4);
        list.SetRef(dataSlots[i], list.Here());
        list.Put(records[i].data.data(), records[i].data.size());
    }
}

void WriteEmbi(GameDataWriter& writer, const std::vector<EmbeddedImageRecord>& images, uint32_t version) {
    Blob& list = writer.Chunk("EMBI");
    list.U32(version);
    list.U32(static_cast<uint32_t>(images.size()));
    for (const EmbeddedImageRecord& image : images) {
        list.RefTo(writer.String(image.name));
        list.RefTo(image.item);
    }
}

}  // namespace gamedata
