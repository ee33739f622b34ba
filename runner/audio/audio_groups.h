// Audio groups: group 0 keeps its data in the game file and is always loaded; every other group
// keeps its data in "audiogroup<N>.dat" beside the game file, read whole when the game loads the
// group, its sounds prepared on a loader thread while the game polls the progress, and an
// asynchronous event (72, "audiogroup_load") when it is ready. Unloading waits until no voice and
// no sync group plays from the group, then frees its buffers and file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runner/audio/audio_engine.h"
#include "runner/platform/thread.h"

// The largest group file accepted, in bytes.
constexpr uint32_t kMaxAudioGroupFile = 0x7FFFFFF0u;

class CAudioGroup {
public:
    enum eLoadState : int32_t { eUnloaded = 0, eLoading = 1, eLoaded = 2, eUnloading = 3 };

    explicit CAudioGroup(int32_t index) : m_index(index) {}
    ~CAudioGroup();
    CAudioGroup(const CAudioGroup&) = delete;
    CAudioGroup& operator=(const CAudioGroup&) = delete;

    void SetName(const char* name) { m_name = name != nullptr ? name : ""; }
    void AddSound(cAudio_Sound* sound);
    void FreeBuffers();
    void AsyncDecode();
    void SetLoadState(eLoadState state);
    int32_t GetLoadProgress();
    void IncLoadCount();
    // Waits for a running loader thread to end.
    void JoinLoader();

    eLoadState m_state = eUnloaded;
    int32_t m_index = 0;
    int32_t m_soundCount = 0;
    int32_t m_soundsAdded = 0;
    int32_t m_soundsPrepared = 0;
    int32_t m_loadProgress = 0;
    bool m_loaderStarted = false;
    uint8_t* m_pFileData = nullptr;
    uint32_t m_fileLength = 0;
    std::string m_name;
    CThread* m_pLoader = nullptr;
    std::vector<cAudio_Sound*> m_sounds;
};

class CAudioGroupMan {
public:
    void CreateGroups(int32_t count);
    CAudioGroup* GetGroup(int32_t index);
    const char* GetGroupName(int32_t index);
    void IncSoundCount(int32_t index);
    void InitSoundLists(SoundTable& sounds);
    bool LoadGroup(int32_t index);
    bool UnloadGroup(int32_t index);
    bool IsGroupLoaded(int32_t index);
    int32_t GetLoadProgress(int32_t index);
    void Update();
    void Finalise();
    int32_t Count() const { return static_cast<int32_t>(m_groups.size()); }

    std::vector<std::unique_ptr<CAudioGroup>> m_groups;
};
extern CAudioGroupMan g_AudioGroups;
