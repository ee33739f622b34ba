/*
 * Builds the engine's sound table from the game data and gets each sound ready to play. The steps
 * depend on order: Audio_Load creates the sounds, AudioGroup_Load creates the groups, Audio_WAVs
 * points sounds at their bytes, and Prepare turns those bytes into whatever the sound's kind
 * needs. Sounds point into the file image instead of copying it, so the image must outlive them.
 * Sounds of group 0 are prepared by Audio_Prepare, those of other groups by Audio_PrepareGroup.
 */
#include "runner/audio/audio_chunks.h"

#include <cstring>

#include "runner/audio/al_mixer.h"
#include "runner/audio/alut.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/runner_options.h"

AudioChunksState g_AudioChunks;

namespace {

// Null in gives null out, so a sound without a name stays distinct from one with an empty name.
char* CopyName(const char* text) {
    if (text == nullptr) return nullptr;
    size_t length = strlen(text) + 1;
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length, __FILE__, __LINE__, false));
    memcpy(copy, text, length);
    return copy;
}

// Sets the three kind flags from the record's kind word.
void DecodeKind(cAudio_Sound* sound, int32_t kind) {
    sound->m_bStreamed = sound->m_bCompressed = sound->m_bDecompressOnLoad = false;
    // Kinds 1 to 100 are streamed and compressed, 102 is compressed in memory and 103 is decoded
    // on load. Other values, 0 and 101 among them, leave the flags clear, and Prepare then reads
    // the data as a WAV image.
    if (kind < 100) {
        sound->m_bStreamed = sound->m_bCompressed = kind > 0;
    } else if (kind == 100) {
        sound->m_bStreamed = sound->m_bCompressed = true;
    } else if (kind == 102) {
        sound->m_bCompressed = true;
    } else if (kind == 103) {
        sound->m_bDecompressOnLoad = true;
    }
}

// Fills a sound from its record; false (the load failed) for a reference outside the file.
bool LoadSoundRecord(cAudio_Sound* sound, uint32_t offset, const char** name) {
    GameDataReader record(g_GameData, offset, kSoundRecordSize, "SOND record");
    *name = record.String();
    int32_t kind = record.S32();
    // Skips step over fields that are not used here; leaving one out would shift each field after
    // it.
    record.Skip(4);
    const char* fileName = record.String();
    record.Skip(4);
    float volume = record.F32();
    record.Skip(4);
    int32_t group = record.S32();
    int32_t audioIndex = record.S32();
    // Checked once after all the reads and before the sound is touched, so a bad record changes
    // nothing in it.
    if (!record.ok()) return false;
    sound->m_pFileName = CopyName(fileName);
    sound->m_gain = volume;
    sound->m_pitch = 1.0f;
    sound->m_audioIndex = audioIndex;
    sound->m_group = group;
    DecodeKind(sound, kind);
    sound->m_alBuffer = 0;
    sound->m_length = -1.0f;
    return true;
}

}  // namespace

// Reads a count and a table of record offsets, one per sound. The tables may hold an earlier load,
// whose sounds and names are replaced slot by slot.
bool Audio_Load(const GameDataChunk& chunk) {
    init_csol->Output("Audio_Load()\n");
    GameDataReader payload(g_GameData, chunk);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    g_AudioEngine.sounds.resize(count);
    // The vector holds raw pointers, so names past the new count are freed before the resize drops
    // them: going from 10 names to 7 frees 7, 8 and 9.
    for (size_t i = count; i < g_AudioEngine.soundNames.size(); ++i)
        MemoryManager::Free(g_AudioEngine.soundNames[i]);
    g_AudioEngine.soundNames.resize(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        std::unique_ptr<cAudio_Sound> sound;
        char* name = nullptr;
        // Offset 0 is an empty slot. It still takes up an index, which keeps the numbers of the
        // sounds after it unchanged.
        if (offset != 0) {
            if (!g_GameData.Contains(offset, kSoundRecordSize)) {
                GameData_Fail("SOND: the record of sound %u at offset %u lies outside the file", i, offset);
                return false;
            }
            sound = std::make_unique<cAudio_Sound>();
            const char* recordName = nullptr;
            if (!LoadSoundRecord(sound.get(), offset, &recordName)) return false;
            name = CopyName(recordName);
        }
        g_AudioEngine.sounds[i] = std::move(sound);
        MemoryManager::Free(g_AudioEngine.soundNames[i]);
        g_AudioEngine.soundNames[i] = name;
    }
    return payload.ok();
}

bool AudioGroup_Load(const GameDataChunk& chunk) {
    init_csol->Output("AudioGroup_Load()\n");
    GameDataReader payload(g_GameData, chunk);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    // No groups are created, and a group count of 0 makes the later steps treat all sounds as
    // group 0.
    if (count == 0) return true;
    g_AudioGroups.CreateGroups(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        if (!g_GameData.Contains(offset, 4)) {
            GameData_Fail("AGRP: the record of group %u at offset %u lies outside the file", i, offset);
            return false;
        }
        GameDataReader record(g_GameData, offset, 4, "AGRP record");
        const char* name = record.String();
        if (!record.ok()) return false;
        g_AudioGroups.GetGroup(static_cast<int32_t>(i))->SetName(name);
    }
    return payload.ok();
}

bool Audio_WAVs(const GameDataChunk& chunk) {
    return Audio_WAVs(g_GameData, chunk.offset, chunk.length, 0, true);
}

// Connects the sounds of one group to their data in the given file. With `strict`, bad data fails
// the load; without it, the error is cleared or logged and the affected sounds are left without
// data.
bool Audio_WAVs(const GameDataFile& file, uint32_t offset, uint32_t length, int32_t group, bool strict) {
    init_csol->Output("Audio_WAVs()\n");
    if (g_AudioEngine.sounds.empty()) return true;
    GameDataFile local = file;
    GameDataReader payload(local, offset, length, "AUDO");
    uint32_t entries = payload.Count(4);
    if (!payload.ok()) {
        if (!strict) GameData_ClearError();
        return !strict;
    }
    const uint32_t table = payload.FileOffset();
    const bool haveGroups = g_AudioGroups.Count() > 0;
    // Without groups all data belongs to group 0, so a file for another group has nothing to
    // contribute.
    if (!haveGroups && group != 0) {
        for (auto& sound : g_AudioEngine.sounds) {
            if (sound != nullptr) sound->m_group = 0;
        }
        return true;
    }
    for (size_t i = 0; i < g_AudioEngine.sounds.size(); ++i) {
        cAudio_Sound* sound = g_AudioEngine.sounds[i].get();
        if (sound == nullptr) continue;
        if (haveGroups) {
            if (sound->m_group != group) continue;
        } else {
            sound->m_group = 0;
        }
        // Cleared first, so a sound whose entry turns out missing or bad keeps null and Prepare
        // passes over it.
        sound->m_pAudioEntry = nullptr;
        sound->m_audioEntryLength = 0;
        if (sound->m_audioIndex < 0 || static_cast<uint32_t>(sound->m_audioIndex) >= entries) continue;
        uint32_t entryOffset = 0;
        // The table follows the count with 4 bytes per entry, so audio index 3 is read at table +
        // 12.
        memcpy(&entryOffset, file.Base() + table + 4u * static_cast<uint32_t>(sound->m_audioIndex), 4);
        if (entryOffset == 0) continue;
        uint32_t entryLength = 0;
        if (file.Contains(entryOffset, 4)) memcpy(&entryLength, file.Base() + entryOffset, 4);
        // An entry is a 4-byte length followed by the data. The length itself must lie in the file
        // before it can be used to check the rest: offset 1000 with length 50 needs bytes 1000 to
        // 1053.
        if (!file.Contains(entryOffset, 4) || !file.Contains(entryOffset + 4, entryLength)) {
            if (strict) {
                GameData_Fail("AUDO: the data of sound %zu at offset %u lies outside the file", i,
                              entryOffset);
                return false;
            }
            dbg_csol->Output("AUDO: the data of sound %zu lies outside its file\n", i);
            continue;
        }
        sound->m_pAudioEntry = file.Base() + entryOffset + 4;
        sound->m_audioEntryLength = entryLength;
    }
    return true;
}

// Does nothing for a sound without data or, when groups exist, for one of another group.
void cAudio_Sound::Prepare(int32_t group) {
    if (g_CommandLineOptions.noAudio || m_pAudioEntry == nullptr) return;
    if (g_AudioGroups.Count() == 0) {
        m_group = 0;
    } else if (m_group != group) {
        return;
    }
    // Tested before the compressed flag, since streamed sounds carry both and must not end up in
    // the in-memory branch.
    if (m_bStreamed) {
        MemoryManager::Free(m_pFilePath);
        m_pFilePath = nullptr;
        return;
    }
    const uint8_t* data = m_pAudioEntry;
    const uint32_t length = m_audioEntryLength;
    if (m_bDecompressOnLoad) {
        // The decoder is given the sound itself, so the data pointer and length are set before the
        // call.
        m_pCompressedData = data;
        m_compressedLength = static_cast<int32_t>(length);
        m_alBuffer = static_cast<int32_t>(g_OggAudio.DecompressOgg(this));
        if (m_alBuffer > 0) alBufferMarkNeedsFreed(static_cast<uint32_t>(m_alBuffer));
        return;
    }
    // Stays compressed in memory, with no mixer buffer made at this point.
    if (m_bCompressed) {
        m_pCompressedData = data;
        m_compressedLength = static_cast<int32_t>(length);
        return;
    }
    alGetError();
    uint32_t buffer = alutCreateBufferFromFileImage(data, static_cast<int>(length));
    // On a refused image or a mixer error m_alBuffer keeps its former value, which is 0 after
    // loading.
    if (alGetError() == AL_NO_ERROR && buffer != 0) m_alBuffer = static_cast<int32_t>(buffer);
}

void Audio_Prepare() {
    if (g_CommandLineOptions.noAudio || !g_AudioChunks.useNewAudio) return;
    // The group lists are set up from the complete sound table before any sound is prepared.
    g_AudioGroups.InitSoundLists(g_AudioEngine.sounds);
    for (auto& sound : g_AudioEngine.sounds) {
        if (sound != nullptr) sound->Prepare(0);
    }
}

void Audio_PrepareGroup(int32_t group) {
    CAudioGroup* record = g_AudioGroups.GetGroup(group);
    for (auto& sound : g_AudioEngine.sounds) {
        if (sound == nullptr || sound->m_group != group) continue;
        sound->Prepare(group);
        // Counts each sound of the group, including those for which Prepare had nothing to do.
        if (record != nullptr) record->IncLoadCount();
    }
}

// The search runs to the end, so with duplicates the last one wins: the same name at 2 and 7 gives
// 7. Returns -1 for a null or unknown name.
int32_t Audio_Find(const char* name) {
    if (name == nullptr) return -1;
    int32_t found = -1;
    for (size_t i = 0; i < g_AudioEngine.soundNames.size(); ++i) {
        if (g_AudioEngine.soundNames[i] != nullptr && strcmp(g_AudioEngine.soundNames[i], name) == 0)
            found = static_cast<int32_t>(i);
    }
    return found;
}

// Null for an index out of range and for an empty slot. The text belongs to the engine's table and
// is freed when Audio_Load replaces it.
const char* Audio_Name(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_AudioEngine.soundNames.size()) return nullptr;
    return g_AudioEngine.soundNames[static_cast<size_t>(index)];
}

// Counts empty slots too, so it is the upper bound for an index and not the number of usable
// sounds.
int32_t Audio_Number() {
    return static_cast<int32_t>(g_AudioEngine.soundNames.size());
}
