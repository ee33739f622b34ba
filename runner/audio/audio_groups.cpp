/*
 * Moves audio groups through unloaded, loading, loaded and unloading. LoadGroup reads the group's
 * file, registers its sounds and hands the decoding to a loader thread; UnloadGroup only stops the
 * voices. Both leave the last step to Update, which must be called regularly to finish loads,
 * queue their event and free unloaded data. InitSoundLists has to fill the groups first, since a
 * group without sounds is refused. The progress figure is shared with the loader thread under that
 * thread's m_pTermMutex.
 */
#include "runner/audio/audio_groups.h"

#include <cstdio>
#include <cstring>

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_services.h"
#include "runner/audio/ogg_audio.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"

CAudioGroupMan g_AudioGroups;

namespace {

constexpr char kAudioGroupSource[] = "Runner/VA_Zideza/Files/Sound/Audio_Group";
constexpr int32_t kAudioGroupEvent = 72;
// Indexed by eLoadState, so the order must match the enum values 0 to 3.
const char* const kStateNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};

void LogState(int32_t index, CAudioGroup::eLoadState state) {
    dbg_csol->Output("Audio group %d -> %s\n", index, kStateNames[state]);
}

// Body of the loader thread; the group is the user data AsyncDecode passed to Start.
void* AudioGroupDecodeProc(CThread* thread) {
    auto* group = static_cast<CAudioGroup*>(thread->m_pUserData);
    Audio_PrepareGroup(group->m_index);
    return nullptr;
}

}  // namespace

CAudioGroup::~CAudioGroup() {
    // The loader must have ended before its mutex, its thread object and the file data are freed,
    // as it may still be using them.
    JoinLoader();
    if (m_pLoader != nullptr) {
        delete m_pLoader->m_pTermMutex;
        delete m_pLoader;
    }
    MemoryManager::Free(m_pFileData);
    m_soundCount = 0;
}

// Clears the flag after waiting, so a second call returns at once.
void CAudioGroup::JoinLoader() {
    if (m_pLoader != nullptr && m_loaderStarted) {
        m_pLoader->WaitForExit();
        m_loaderStarted = false;
    }
}

void CAudioGroup::AddSound(cAudio_Sound* sound) {
    // The list gets its full size on the first add, with null in the unfilled slots, so
    // m_soundCount must be final by then. A sound beyond that count is reported and dropped.
    if (m_sounds.empty() && m_soundCount > 0) m_sounds.assign(static_cast<size_t>(m_soundCount), nullptr);
    if (m_soundsAdded >= m_soundCount) {
        AssertFailed("false", kAudioGroupSource, __LINE__);
        return;
    }
    m_sounds[static_cast<size_t>(m_soundsAdded++)] = sound;
}

void CAudioGroup::FreeBuffers() {
    for (cAudio_Sound* sound : m_sounds) {
        if (sound != nullptr) sound->FreeALBuffer();
    }
}

// The thread object and its mutex are made once and reused by later loads. m_loaderStarted keeps
// the result of Start, so the caller can tell when no thread is running.
void CAudioGroup::AsyncDecode() {
    if (m_pLoader == nullptr) {
        m_pLoader = new CThread();
        m_pLoader->m_pTermMutex = new Mutex("TermMutex");
    }
    m_loaderStarted =
        m_pLoader->Start(AudioGroupDecodeProc, this, "Audio group load thread", CThread::ePriority_Normal);
}

void CAudioGroup::SetLoadState(eLoadState state) {
    if (state == m_state) return;
    m_state = state;
    LogState(m_index, state);
    // Joins the finished thread here, so a loaded group has no loader still at work on its data.
    if (state == eLoaded) JoinLoader();
}

int32_t CAudioGroup::GetLoadProgress() {
    if (m_state == eLoaded) return 100;
    if (m_state != eLoading || m_pLoader == nullptr) return 0;
    // Pairs with the lock in IncLoadCount, which may be writing from the loader thread.
    MutexLock lock(m_pLoader->m_pTermMutex);
    return m_loadProgress;
}

void CAudioGroup::IncLoadCount() {
    ++m_soundsPrepared;
    // Whole percent, rounded down: 3 of 8 sounds give 37, and 100 is reached only with the last
    // one.
    int32_t progress = m_soundCount > 0 ? m_soundsPrepared * 100 / m_soundCount : 100;
    if (m_pLoader != nullptr) {
        MutexLock lock(m_pLoader->m_pTermMutex);
        m_loadProgress = progress;
    } else {
        m_loadProgress = progress;
    }
}

// Drops the existing groups first, so each new group's m_index equals its place in the list.
void CAudioGroupMan::CreateGroups(int32_t count) {
    Finalise();
    for (int32_t i = 0; i < count; ++i) m_groups.push_back(std::make_unique<CAudioGroup>(i));
}

CAudioGroup* CAudioGroupMan::GetGroup(int32_t index) {
    if (index < 0 || index >= Count()) return nullptr;
    return m_groups[static_cast<size_t>(index)].get();
}

const char* CAudioGroupMan::GetGroupName(int32_t index) {
    CAudioGroup* group = GetGroup(index);
    // The pointer belongs to the group and is valid only until the group is renamed or destroyed.
    return group != nullptr ? group->m_name.c_str() : "<undefined>";
}

void CAudioGroupMan::IncSoundCount(int32_t index) {
    if (CAudioGroup* group = GetGroup(index)) ++group->m_soundCount;
}

void CAudioGroupMan::InitSoundLists(SoundTable& sounds) {
    if (m_groups.empty() || sounds.empty()) return;
    // Starting from zero lets the lists be rebuilt without counting sounds twice.
    for (auto& group : m_groups) {
        group->m_soundCount = 0;
        group->m_soundsAdded = 0;
        group->m_sounds.clear();
    }
    // Counting needs its own pass before the adding, because AddSound sizes the list from the
    // count and refuses anything beyond it.
    for (auto& sound : sounds) {
        if (sound != nullptr) IncSoundCount(sound->m_group);
    }
    for (auto& sound : sounds) {
        if (sound == nullptr) continue;
        if (CAudioGroup* group = GetGroup(sound->m_group)) group->AddSound(sound.get());
    }
}

bool CAudioGroupMan::LoadGroup(int32_t index) {
    // Group 0 is turned away, as are groups that are empty or in any state but unloaded, so a
    // second request during a load does nothing.
    CAudioGroup* group = index > 0 ? GetGroup(index) : nullptr;
    if (group == nullptr || group->m_soundCount <= 0 || group->m_state != CAudioGroup::eUnloaded)
        return false;
    char name[128];
    snprintf(name, sizeof(name), "audiogroup%d.dat", index);
    uint32_t length = 0;
    uint8_t* data = Audio_ReadBundleFile(name, &length, kMaxAudioGroupFile);
    if (data == nullptr) {
        dbg_csol->Output("Failed to load %s\n", name);
        return false;
    }
    uint32_t chunkLength = 0;
    if (length >= 16) memcpy(&chunkLength, data + 12, 4);
    // The tag sits at byte 8, the chunk length at 12 and the chunk itself at 16, so a 1000-byte
    // file allows at most 984. Testing length < 16 first keeps length - 16 from wrapping around.
    if (length < 16 || memcmp(data + 8, "AUDO", 4) != 0 || chunkLength == 0 || chunkLength > length - 16) {
        dbg_csol->Output("Format error loading %s\n", name);
        MemoryManager::Free(data);
        return false;
    }
    // From here the group owns the file data; Update frees it on unload, or the destructor does.
    group->m_pFileData = data;
    group->m_fileLength = length;
    group->SetLoadState(CAudioGroup::eLoading);
    group->m_soundsPrepared = 0;
    group->m_loadProgress = 0;
    // Runs to its end on this thread before the loader starts, so the two never work on the group
    // at once.
    Audio_WAVs(GameDataFile(data, length), 16, chunkLength, index, false);
    group->AsyncDecode();
    // If no thread could be started, the sounds are prepared right here, and the caller waits.
    // Update still completes the load, because AsyncDecode has created m_pLoader.
    if (!group->m_loaderStarted) Audio_PrepareGroup(index);
    return true;
}

bool CAudioGroupMan::UnloadGroup(int32_t index) {
    CAudioGroup* group = index > 0 ? GetGroup(index) : nullptr;
    if (group == nullptr || group->m_state != CAudioGroup::eLoaded) return false;
    // The state changes before the voices are stopped, so IsGroupLoaded already answers false.
    // Memory is not touched yet, since voices may take time to end.
    group->SetLoadState(CAudioGroup::eUnloading);
    Audio_StopAllGroup(index);
    return true;
}

bool CAudioGroupMan::IsGroupLoaded(int32_t index) {
    if (index == 0) return true;
    CAudioGroup* group = GetGroup(index);
    return group != nullptr && group->m_state == CAudioGroup::eLoaded;
}

int32_t CAudioGroupMan::GetLoadProgress(int32_t index) {
    if (index == 0) return 100;
    CAudioGroup* group = GetGroup(index);
    return group != nullptr ? group->GetLoadProgress() : 0;
}

void CAudioGroupMan::Update() {
    // With only group 0 there is nothing to load or unload.
    if (Count() < 2) return;
    for (int32_t i = 1; i < Count(); ++i) {
        CAudioGroup* group = m_groups[static_cast<size_t>(i)].get();
        // A loader that is no longer running has finished its work; only then does the group
        // become loaded and the event go out, carrying the group's index as group_id.
        if (group->m_state == CAudioGroup::eLoading && group->m_pLoader != nullptr &&
            !group->m_pLoader->m_bRunning) {
            group->SetLoadState(CAudioGroup::eLoaded);
            const AudioMapEntry entries[] = {{"type", 0, "audiogroup_load"},
                                             {"group_id", static_cast<double>(i), nullptr}};
            Audio_QueueAsyncEvent(Audio_CreateMap(entries, 2), kAudioGroupEvent);
        } else if (group->m_state == CAudioGroup::eUnloading && Audio_AllGroupSoundsStopped(i) &&
                   !g_OggAudio.SyncGroupsUseAudioGroup(i)) {
            // A sync group still decoding from the group's data keeps it loaded.
            group->FreeBuffers();
            // These pointers must be cleared before the file data is freed, or they would be left
            // dangling. The sound list itself stays, ready for the next load.
            for (cAudio_Sound* sound : group->m_sounds) {
                if (sound == nullptr) continue;
                sound->m_pAudioEntry = nullptr;
                sound->m_audioEntryLength = 0;
                sound->m_pCompressedData = nullptr;
                sound->m_compressedLength = 0;
            }
            MemoryManager::Free(group->m_pFileData);
            group->m_pFileData = nullptr;
            group->m_fileLength = 0;
            group->SetLoadState(CAudioGroup::eUnloaded);
        }
    }
}

void CAudioGroupMan::Finalise() {
    // Every group's destructor waits for its running loader before freeing what it uses.
    m_groups.clear();
}
