/*
 * Loads texture pages from their own files and uploads them, either through queues that Process
 * steps along or in one blocking call. A page request is a state machine, moved by StepPage from
 * opening the file through reading, decoding, creating and uploading to its end. Callbacks from
 * other threads find a request by id under the manager's mutex, store their result, set the next
 * state and raise a completion count that blocked callers wait on. Group requests start page
 * requests and then watch the group's flags. Decoded bytes in flight are held to a budget shared
 * by the requests.
 */
#include "runner/render/texture_load_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/frame_pacer.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/timing.h"
#include "runner/render/graphics_context.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_page_records.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"

TextureRequestIds g_TextureRequestIds;
TextureLoadManagerState g_TextureLoadManager;

namespace {

// Reached through the texture hooks, which may be called before a manager exists; false then tells
// the caller that no start-up request took care of the texture.
bool FinishStartupPage(Texture* texture) {
    return g_TextureLoadManager.texLoadMan != nullptr &&
           g_TextureLoadManager.texLoadMan->FinishStartupPage(texture);
}
[[maybe_unused]] const bool kStartupPagesLinked =
    (g_TextureHooks.finishStartupPage = &FinishStartupPage, true);

// The first four bytes of a file as a little-endian machine reads them: a PNG starts with 89 50 4E
// 47, which gives 0x474E5089.
constexpr uint32_t kMagicPNG = 0x474E5089;
constexpr uint32_t kMagicQOIF = 0x716F6966;
constexpr uint32_t kMagicQOIFBz2 = 0x716F7A32;
constexpr int32_t kDecoderPNG = 1;
constexpr int32_t kDecoderQOIF = 2;
// While the shutdown waits for the files and decodes still on their way, it checks the queues
// this often.
constexpr int64_t kWaitStepMicroseconds = 500;

// Returns the counter and moves it on: 7 is handed out and 8 stays behind. The addition is
// unsigned because signed overflow is undefined; after 2147483647 the counter wraps to
// -2147483648, which is handed out once before counting starts again at 0.
int32_t NextId(int32_t& counter) {
    int32_t value = counter;
    counter = value < -1 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
    return value;
}

// A record has its own texture when it has one that is not borrowed.
bool OwnTexture(const RTexture* record) {
    return record != nullptr && record->texture != nullptr && record->borrowed == 0;
}

// Null means an index out of range or an empty slot, so callers need just the one check.
RTexture* RecordOf(int32_t page) {
    return page >= 0 && page < g_TexturePages.count ? g_TexturePages.pages[page] : nullptr;
}

struct TextureLoadManagerFileState {
    // Every move of a page request, on any thread: the start-up's wait tells from it whether a pass
    // over the queue did anything.
    std::atomic<uint64_t> pageStateMoves{0};
};
TextureLoadManagerFileState g_textureLoadManagerFile;

// State changes go through here so that FinishPrefetch can compare the count before and after a
// pass. Relaxed order is enough because the count guards no other data.
void SetState(STextureLoadRequest* request, int32_t state) {
    request->state.exchange(state);
    g_textureLoadManagerFile.pageStateMoves.fetch_add(1, std::memory_order_relaxed);
}

// Wakes the threads waiting for a completion.
void Completed(TextureLoadManager* manager) {
    // Called after the new state is stored. A waiter reads this count before it looks at the
    // state, so a completion in between makes its wait return at once and no wake-up is lost.
    manager->m_completions.fetch_add(1);
    manager->m_completions.notify_all();
}

// The record is null while a request is new, names no valid page or decodes game file bytes not
// yet matched to a page; there is no group to refresh then.
void RefreshGroupOf(const STextureLoadRequest* request) {
    if (request->record != nullptr) TextureGroupInfo_RefreshTextureState(request->record->group);
}

// The pointer is swapped for null before the block is freed, so a later call on the same request
// cannot free it again.
void FreeFileData(STextureLoadRequest* request) {
    MemoryManager::Free(request->fileData.exchange(nullptr));
    request->fileSize.exchange(0);
}

void FreeBlock(intptr_t block) {
    MemoryManager::Free(reinterpret_cast<void*>(block));
}

// A page's decoded pixels are a large block of their own mapping: giving it back unmaps it, and
// with the driver's and the workers' threads about, the unmapping waits for every processor to
// flush its address translations. A worker does that, off the thread that draws; a job that is
// dropped unrun frees the block all the same, and without workers it is freed here.
void FreePixels(STextureLoadRequest* request) {
    // Taking the pointer out first leaves one owner of the block, whichever branch below frees it.
    void* pixels = request->pixels.exchange(nullptr);
    if (pixels == nullptr) return;
    // A negative result means the job was not taken, so the block is still ours to free.
    if (g_pJobMan == nullptr ||
        g_pJobMan->AddNewJob(FreeBlock, FreeBlock, reinterpret_cast<intptr_t>(pixels)) < 0)
        MemoryManager::Free(pixels);
}

// Any value but 0 marks a failure; TextureGroupInfo_RefreshTextureState turns it into the group's
// failed flag, which ends a waiting group request.
void MarkLoadFailed(STextureLoadRequest* request) {
    if (request->record != nullptr) request->record->loadFailed = -1;
}

// Hands a file read on the main thread to its request; false, the request failed, when nothing
// usable was read (the block is freed).
bool TakeFileData(STextureLoadRequest* request, uint8_t* data, int64_t size) {
    // The size is checked while it still has 64 bits, before it is narrowed for the request.
    if (data == nullptr || size <= 0 || size > kLargestPageFile) {
        MemoryManager::Free(data);
        MarkLoadFailed(request);
        SetState(request, eTLS_FileNotRead);
        return false;
    }
    request->fileData.exchange(data);
    request->fileSize.exchange(static_cast<int32_t>(size));
    return true;
}

// Null or short data gives 0, which matches none of the known formats, so DecoderOf answers -1 for
// it.
uint32_t MagicOf(const uint8_t* data, int32_t size) {
    uint32_t magic = 0;
    if (data != nullptr && size >= 4) memcpy(&magic, data, sizeof(magic));
    return magic;
}

// The decoder a file's first bytes call for, or -1.
int32_t DecoderOf(const uint8_t* data, int32_t size) {
    uint32_t magic = MagicOf(data, size);
    if (magic == kMagicPNG) return kDecoderPNG;
    if (magic == kMagicQOIF || magic == kMagicQOIFBz2) return kDecoderQOIF;
    return -1;
}

// False means that no callback will come, also for decoder -1. Callers then set the request to
// eTLS_Create themselves, or it would stay in eTLS_Decoding for good.
bool StartDecode(int32_t decoder, const uint8_t* data, int32_t size, int32_t id, bool scalable) {
    if (decoder == kDecoderPNG) return ReadPNGFileAsync(data, size, TextureDecompressAsyncFunc, id, scalable);
    if (decoder == kDecoderQOIF)
        return ReadQOIFFileAsync(data, size, TextureDecompressAsyncFunc, id, scalable);
    return false;
}

// Holds the manager's lock for a scope.
class Locked {
public:
    // Without a mutex, as before Init, nothing is locked. The same thread takes the lock again in
    // nested calls, such as AbortAllRequests calling AbortTextureLoadRequest, so Mutex has to
    // allow that.
    explicit Locked(Mutex* mutex) : m_mutex(mutex) {
        if (m_mutex != nullptr) m_mutex->Lock();
    }
    ~Locked() {
        if (m_mutex != nullptr) m_mutex->Unlock();
    }
    // A copy would unlock the mutex a second time.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    Mutex* m_mutex;
};

// Meant for a finished request: decoded pixels and the share of the decode budget are given back
// by the states before the end, not here.
void DeleteRequest(STextureLoadRequest* request) {
    ZVFree(request->fileName);
    MemoryManager::Free(request->fileData.exchange(nullptr));  // a decode's copy of its image
    delete request;
}

// The overload lets LinkedList::Clear delete items of either request type by the same call.
void DeleteRequest(STextureGroupLoadRequest* request) {
    delete request;
}

}  // namespace

int32_t GetNextTextureLoadRequestID() {
    return NextId(g_TextureRequestIds.page);
}

int32_t GetNextTextureGroupLoadRequestID() {
    return NextId(g_TextureRequestIds.group);
}

// --- Request lists ---

template <typename T>
void LinkedList<T>::Append(T* item) {
    // Sets both links itself, so the item may come with stale ones, but it must not be in a list
    // at the time.
    item->next = nullptr;
    item->previous = tail;
    if (tail != nullptr) {
        tail->next = item;
    } else {
        head = item;
    }
    tail = item;
    ++count;
}

template <typename T>
void LinkedList<T>::Unlink(T* item) {
    // The item must belong to this list; membership is not checked. An item from elsewhere with
    // null links would set head and tail to null and lose the whole queue.
    if (count <= 0) AssertFailed("m_Count > 0", "Files/Graphics/Graphics_Texture", __LINE__);
    if (item->previous != nullptr) {
        item->previous->next = item->next;
    } else {
        head = item->next;
    }
    if (item->next != nullptr) {
        item->next->previous = item->previous;
    } else {
        tail = item->previous;
    }
    // The links are gone afterwards, so a loop that unlinks must read next beforehand, as the two
    // Process loops do.
    item->next = item->previous = nullptr;
    --count;
}

template <typename T>
void LinkedList<T>::Clear(int32_t mode) {
    // Mode 0 forgets the items without deleting them; they then belong to whoever else holds them.
    // The next item is read first because the current one may be deleted.
    for (T* item = head; item != nullptr;) {
        T* next = item->next;
        if (mode != 0) DeleteRequest(item);
        item = next;
    }
    head = tail = nullptr;
    count = 0;
}

// The member bodies are in this source file, so other files can link to the list of these two
// types only through these instantiations.
template struct LinkedList<STextureLoadRequest>;
template struct LinkedList<STextureGroupLoadRequest>;

// --- File names ---

char* TextureLoadManager_FileName(const RTexture* record) {
    // A group "level" with directory "tex" and extension ".png" gives "tex/level_2.png" for the
    // page with index 2. A page outside the groups with data page 5 gives "texture_5.zvtex". The
    // caller owns the string and frees it with ZVFree.
    const TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(record->group);
    std::string name;
    if (group != nullptr) {
        const char* extension = group->extension != nullptr ? group->extension : "";
        if (group->directory != nullptr && group->directory[0] != '\0')
            name = std::string(group->directory) + "/";
        name += std::string(group->name != nullptr ? group->name : "") + "_" +
                std::to_string(record->indexInGroup) + extension;
    } else {
        name = "texture_" + std::to_string(record->dataPage) + ".zvtex";
    }
    return ZVStrDup(name.c_str());
}

// --- Completions (any thread) ---

void TextureLoadRequestAsyncFunc(uint8_t* data, int64_t size, void* requestId) {
    TextureLoadManager* manager = g_TextureLoadManager.texLoadMan;
    auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(requestId));
    if (manager == nullptr) return;
    Locked lock(manager->m_pMutex);
    STextureLoadRequest* request = manager->GetTextureLoadRequest(id);
    // The request has left the queue, so nobody else will free the block. The completion is still
    // counted, which lets a waiter look again.
    if (request == nullptr) {
        MemoryManager::Free(data);
        Completed(manager);
        return;
    }
    if (data != nullptr && size > 0 && size <= kLargestPageFile) {
        request->fileData.exchange(data);
        request->fileSize.exchange(static_cast<int32_t>(size));
        // A page that is to be uploaded goes to a decoder next. One that is just to be loaded
        // skips it, since its texture is made over the file's bytes.
        SetState(request, request->fetch ? eTLS_Decode : eTLS_Create);
    } else {
        MemoryManager::Free(data);
        MarkLoadFailed(request);
        SetState(request, eTLS_FileNotRead);
    }
    Completed(manager);
}

// Runs when a decoder is done, with null pixels for a failure, and owns the pixels from then on.
// The request is looked up by id under the lock, because it may have been deleted since the decode
// began.
void TextureDecompressAsyncFunc(uint8_t* pixels, int32_t width, int32_t height, intptr_t requestId) {
    TextureLoadManager* manager = g_TextureLoadManager.texLoadMan;
    if (manager == nullptr) {
        MemoryManager::Free(pixels);
        return;
    }
    Locked lock(manager->m_pMutex);
    STextureLoadRequest* request = manager->GetTextureLoadRequest(static_cast<int32_t>(requestId));
    if (request == nullptr) {
        MemoryManager::Free(pixels);
        Completed(manager);
        return;
    }
    // Pixels and size are stored before the state, so whoever sees eTLS_Decoded finds them in
    // place.
    request->pixels.exchange(pixels);
    request->pixelWidth.exchange(width);
    request->pixelHeight.exchange(height);
    SetState(request, pixels != nullptr ? eTLS_Decoded : eTLS_DecodeFailed);
    Completed(manager);
}

// --- The manager ---

TextureLoadManager* TextureLoadManager_Get() {
    // Made on first use. Init runs on every call, which also readies a manager that exists but has
    // no mutex yet.
    if (g_TextureLoadManager.texLoadMan == nullptr)
        g_TextureLoadManager.texLoadMan = new TextureLoadManager();
    g_TextureLoadManager.texLoadMan->Init();
    return g_TextureLoadManager.texLoadMan;
}

// Shutdown should have emptied the queues before this: deleting a request frees its file data,
// which a decode still under way would be reading. The mutex goes last.
TextureLoadManager::~TextureLoadManager() {
    m_pageRequests.Clear(1);
    m_groupRequests.Clear(1);
    delete m_pMutex;
}

void TextureLoadManager::Init() {
    // The mutex is made once and kept, so repeated calls do not replace a lock that another thread
    // may hold.
    if (m_pMutex == nullptr) m_pMutex = new Mutex("TextureLoadMutex");
    m_initialised = true;
}

void TextureLoadManager::Shutdown() {
    // Cancelling just marks the requests. Those being read or decoded stay queued until their
    // callback comes, so the loop below keeps running passes until both queues are empty.
    AbortAllRequests();
    // Files and decodes still on their way finish before their requests go.
    while (m_pageRequests.count > 0 || m_groupRequests.count > 0) {
        Process();
        // Group requests need no callback and are gone after a few passes, so the sleep is for
        // page requests alone.
        if (m_pageRequests.count > 0) Timing_Sleep(kWaitStepMicroseconds, false);
    }
    m_prefetchesPending = 0;
    m_startupUploadsLeft = 0;
}

void TextureLoadManager::Process() {
    ProcessTextureLoadRequests();
    ProcessTextureGroupLoadRequests();
}

void TextureLoadManager::ProcessTextureLoadRequests() {
    // One step per request and pass, so a page needs several passes to get through. The lock is
    // held for the whole pass, and callbacks wait for it.
    Locked lock(m_pMutex);
    for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr;) {
        STextureLoadRequest* next = request->next;
        ProcessTextureLoadRequest(request, true);
        if (request->state.load() == eTLS_Finished) {
            // FinishPrefetch and the idle uploads go by this count. It falls for a start-up
            // request however that request ended.
            if (request->startup && m_prefetchesPending > 0) --m_prefetchesPending;
            m_pageRequests.Unlink(request);
            DeleteRequest(request);
        }
        request = next;
    }
}

// Called after the page requests in Process, so a group sees the flags its pages have set in the
// same pass.
void TextureLoadManager::ProcessTextureGroupLoadRequests() {
    Locked lock(m_pMutex);
    for (STextureGroupLoadRequest* request = m_groupRequests.head; request != nullptr;) {
        STextureGroupLoadRequest* next = request->next;
        ProcessTextureGroupLoadRequest(request, true);
        if (request->state.load() == eTGLS_Finished) {
            m_groupRequests.Unlink(request);
            DeleteRequest(request);
        }
        request = next;
    }
}

bool TextureLoadManager::ProcessTextureLoadRequest(STextureLoadRequest* request, bool async) {
    bool result = false;
    if (async) {
        StepPage(request, true, &result);
        return result;
    }
    // Synchronously the machine runs to its answer; the states that wait for a completion wait.
    for (;;) {
        // Read before the step. If a completion arrives between this line and the wait below, the
        // count differs from seen and the wait returns at once.
        uint32_t seen = m_completions.load();
        if (StepPage(request, false, &result)) return result;
        int32_t state = request->state.load();
        if (state == eTLS_Reading || state == eTLS_Decoding) m_completions.wait(seen);
    }
}

// Does one state's work. When synchronous, true means the request has ended and result holds the
// answer; false tells the loop to go on with the next state. When asynchronous the return value is
// not used, and the queue loop looks at the state instead.
bool TextureLoadManager::StepPage(STextureLoadRequest* request, bool async, bool* result) {
    RTexture* record = request->record;
    switch (request->state.load()) {
        case eTLS_New:
            if (RecordOf(request->page) == nullptr) {
                SetState(request, eTLS_InvalidPage);
                break;
            }
            // The record is kept from here on, so later steps do not look the page up again.
            request->record = RecordOf(request->page);
            SetState(request, eTLS_Open);
            if (async) {
                // A synchronous request is not queued: its caller owns it and deletes it after the
                // run. A queued one is deleted by ProcessTextureLoadRequests.
                Locked lock(m_pMutex);
                m_pageRequests.Append(request);
                return true;  // queued
            }
            break;
        case eTLS_Open:
            // False in a synchronous run, so the loop goes on with whatever state Open has set.
            return Open(request, async) && async;
        case eTLS_Reading:
        case eTLS_Decoding:
            return async;  // a completion moves the request on
        case eTLS_Decode:
            if (request->cancelled) {
                FreeFileData(request);
                SetState(request, eTLS_Cancelled);
            } else if (record == nullptr) {
                SetState(request, eTLS_InvalidPage);
            } else if (OwnTexture(record)) {
                // Another request has given the page its texture meanwhile, so this file is
                // dropped. With fetch set, that texture still gets its upload.
                FreeFileData(request);
                SetState(request, request->fetch ? eTLS_Fetch : eTLS_Loaded);
            } else if (request->fileData.load() == nullptr || request->fileSize.load() == 0) {
                MarkLoadFailed(request);
                SetState(request, eTLS_FileNotRead);
            } else {
                Decode(request);
            }
            break;
        case eTLS_Create:
        case eTLS_Decoded:
            // This request decodes the image of a texture that exists already, so there is nothing
            // to create: Fetch uploads the pixels. eTLS_Create then means that the decode could
            // not start.
            if (request->decodesOwnTexture) {
                Fetch(request, async);
                break;
            }
            if (request->cancelled) {
                FreeFileData(request);
                FreePixels(request);
                SetState(request, eTLS_Cancelled);
            } else if (record == nullptr) {
                SetState(request, eTLS_InvalidPage);
            } else if (OwnTexture(record)) {
                FreeFileData(request);
                FreePixels(request);
                SetState(request,
                         request->state.load() == eTLS_Create && request->fetch ? eTLS_Fetch : eTLS_Loaded);
            } else if (!Create(request)) {
                MarkLoadFailed(request);
                SetState(request, eTLS_FileNotRead);
            }
            break;
        case eTLS_Fetch:
            Fetch(request, async);
            break;
        case eTLS_Loaded:
        case eTLS_Cancelled:
            // Refreshed before the request ends, so group requests waiting on these flags see the
            // change. A cancelled request answers true as well.
            RefreshGroupOf(request);
            SetState(request, eTLS_Finished);
            *result = true;
            return true;
        case eTLS_InvalidPage:
        case eTLS_FileNotRead:
        case eTLS_DecodeFailed:
        case eTLS_Failure:
            // No completion is outstanding in these states: what the request holds goes.
            FreeFileData(request);
            FreePixels(request);
            ReleaseBudget(request);
            RefreshGroupOf(request);
            SetState(request, eTLS_Finished);
            *result = false;
            return true;
        default:
            return true;  // finished
    }
    return async;
}

// Tries in turn a cancelled request, a missing record, a page that has its texture, a file in the
// save area and last the bundle. A save area file therefore takes the place of a bundled one of
// the same name.
bool TextureLoadManager::Open(STextureLoadRequest* request, bool async) {
    RTexture* record = request->record;
    if (request->cancelled) {
        SetState(request, eTLS_Cancelled);
        return true;
    }
    if (record == nullptr) {
        SetState(request, eTLS_InvalidPage);
        return true;
    }
    if (OwnTexture(record)) {
        SetState(request, request->fetch ? eTLS_Fetch : eTLS_Loaded);
        return true;
    }
    ZVFree(request->fileName);
    request->fileName = TextureLoadManager_FileName(record);
    int64_t size = 0;
    // Read on the calling thread even for a queued request; just the bundle has an asynchronous
    // path here.
    if (LoadSave::SaveFileExists(request->fileName)) {
        uint8_t* data = LoadSave::ReadSaveFile(request->fileName, &size);
        if (TakeFileData(request, data, size))
            SetState(request, async && request->fetch ? eTLS_Decode : eTLS_Create);
        return true;
    }
    if (async) {
        // Set before the read starts, because the callback may come before ReadBundleFileAsync
        // returns. Set afterwards, it would overwrite the callback's state and the request would
        // wait for good.
        SetState(request, eTLS_Reading);
        // The callback gets the id and not the pointer, so it can find out that the request is
        // gone.
        if (!LoadSave::ReadBundleFileAsync(request->fileName, TextureLoadRequestAsyncFunc,
                                           reinterpret_cast<void*>(static_cast<intptr_t>(request->id)))) {
            MarkLoadFailed(request);
            SetState(request, eTLS_FileNotRead);
        }
        return true;
    }
    uint8_t* data =
        LoadSave::ReadBundleFile(request->fileName, &size, static_cast<uint64_t>(kLargestPageFile));
    // A synchronous load goes straight to eTLS_Create, without a worker's decode. On failure
    // TakeFileData has set the state already.
    if (TakeFileData(request, data, size)) SetState(request, eTLS_Create);
    return true;
}

Texture* TextureFromPageFile(const uint8_t* data, int32_t size, bool decoded, int32_t pixelWidth,
                             int32_t pixelHeight, ImageInfo* info) {
    // The caller hands in info with its fields at zero, so an image whose size was not read is
    // turned down below. On a null result the data still belongs to the caller.
    if (data == nullptr || size <= 0) return nullptr;
    Texture* texture = Graphics::CreateTextureFromFile(data, static_cast<uint32_t>(size), info,
                                                       eTextureFormat_A8R8G8B8, false);
    bool sized = info->width > 0 && info->height > 0 && ImageSizeAllowed(info->width, info->height);
    // The pixels are uploaded with the size from the file's header. A buffer decoded as 512 by 512
    // under a header of 1024 by 1024 would be read past its end, so a mismatch is refused.
    if (decoded && (pixelWidth != info->width || pixelHeight != info->height)) sized = false;
    if (sized) return texture;
    Graphics::FreeTexture(texture);
    return nullptr;
}

void TextureLoadManager::Decode(STextureLoadRequest* request) {
    const uint8_t* data = request->fileData.load();
    int32_t size = request->fileSize.load();
    int32_t decoder = DecoderOf(data, size);
    // Set before the decode starts, as its callback may run before StartDecode returns and would
    // otherwise have its state overwritten.
    SetState(request, eTLS_Decoding);
    request->decoder.exchange(decoder);
    // Bytes of no known decoder end up here too. Create then makes the texture from the file
    // without decoded pixels.
    if (!StartDecode(decoder, data, size, request->id, false)) {
        request->decoder.exchange(-1);
        SetState(request, eTLS_Create);
    }
}

// Turns the file, and decoded pixels if there are some, into the page's texture. False leaves the
// record without a new texture; StepPage then marks the failure.
bool TextureLoadManager::Create(STextureLoadRequest* request) {
    uint8_t* data = request->fileData.load();
    if (data == nullptr) return false;
    RTexture* record = request->record;
    int32_t size = request->fileSize.load();
    ImageInfo info{};
    uint8_t* pixels = request->pixels.load();
    Texture* texture = TextureFromPageFile(data, size, pixels != nullptr, request->pixelWidth.load(),
                                           request->pixelHeight.load(), &info);
    if (texture == nullptr) {
        FreeFileData(request);
        FreePixels(request);
        dbg_csol->Output("Texture file %s is not an image of a size that can be loaded\n", request->fileName);
        return false;
    }
    dbg_csol->Output("Loaded texture - %s - %d(%08x)\n", request->fileName, size,
                     static_cast<uint32_t>(size));
    texture->ownsSource = true;  // the texture keeps the file and frees it
    // The file belongs to the texture now. Left in the request, it would be freed with it, under
    // the texture.
    request->fileData.exchange(nullptr);
    int32_t page = request->page;
    texture->pageId = static_cast<uint32_t>(page);
    // The record holds 16-bit sizes; TextureFromPageFile has put width and height through
    // ImageSizeAllowed before this.
    record->imageWidth = record->textureWidth = static_cast<int16_t>(info.width);
    record->imageHeight = record->textureHeight = static_cast<int16_t>(info.height);
    // The size of one texel as a fraction of the page: a width of 2048 gives 1/2048, about
    // 0.000488.
    record->texelScaleX = 1.0f / static_cast<float>(info.width);
    record->texelScaleY = 1.0f / static_cast<float>(info.height);
    record->texture = texture;
    record->borrowed = 0;
    record->loadFailed = 0;
    // Decoded pixels are uploaded at once and the request skips eTLS_Fetch. Without them that
    // state does the upload, if one was asked for.
    if (pixels != nullptr) {
        Graphics::PrefetchTextureWithData(texture, pixels, info.width, info.height);
        FreePixels(request);
        SetState(request, eTLS_Loaded);
    } else {
        SetState(request, request->fetch ? eTLS_Fetch : eTLS_Loaded);
    }
    return true;
}

// May be entered several times for one request: first to start a decode of the texture's own
// image, then to upload the result. Returning without a change of state means the request waits
// for a later pass.
void TextureLoadManager::Fetch(STextureLoadRequest* request, bool async) {
    RTexture* record = request->record;
    if (request->cancelled) {
        FreePixels(request);
        ReleaseBudget(request);
        SetState(request, eTLS_Cancelled);
        return;
    }
    // The page has lost its texture while the request waited, so there is nothing to upload.
    // Pixels and budget are given back before the request ends.
    if (!OwnTexture(record)) {
        FreePixels(request);
        ReleaseBudget(request);
        SetState(request, eTLS_Loaded);
        return;
    }
    Texture* texture = record->texture;
    // Second visit: the decode begun further down has ended or could not start.
    if (request->decodesOwnTexture) {
        int32_t state = request->state.load();
        // (A page another request has uploaded meanwhile just lets its decode go.)
        if (async && request->startup && (state == eTLS_Decoded || state == eTLS_Create) &&
            texture->glTexture == kNoGLObject) {
            // A synchronous call does not come through this test, which is how FinishStartupPage
            // uploads its page regardless of the allowance.
            if (m_startupUploadsLeft <= 0) return;  // waits for idle time or its first bind
            --m_startupUploadsLeft;
        }
        if (state == eTLS_Decoded) {
            // Decoded on a worker: uploaded here, on the main thread.
            Graphics::PrefetchTextureWithData(texture, request->pixels.load(), request->pixelWidth.load(),
                                              request->pixelHeight.load());
            FreePixels(request);
            ReleaseBudget(request);
            SetState(request, eTLS_Loaded);
            return;
        }
        if (state == eTLS_Create) {  // the decode could not start: the page is made here
            ReleaseBudget(request);
            Graphics::PrefetchTexture(texture);
            SetState(request, eTLS_Loaded);
            return;
        }
    }
    // A page whose own image (PNG or QOIF) is still to be uploaded is decoded on the workers when
    // the budget of decoded bytes allows; until then the request waits in this state.
    int32_t decoder = DecoderOf(texture->source, static_cast<int32_t>(texture->sourceSize));
    bool uploaded = texture->glTexture != kNoGLObject;
    if (async && !uploaded && decoder != -1 && g_GraphicsContext.initialised) {
        // Four bytes a pixel, multiplied in 64 bits: a page of 2048 by 2048 takes 16777216 bytes.
        int64_t bytes = int64_t{texture->width} * texture->height * 4;
        int64_t inFlight = m_decodeBytes.load();
        int64_t budget = request->startup ? kStartupDecodeBudget : kTextureDecodeBudget;
        // With nothing in flight a page may exceed the budget by itself; otherwise a page larger
        // than the whole budget would never be decoded.
        if (inFlight > 0 && inFlight + bytes > budget) {
            // Start-up pages waiting for their upload give their room up one a pass.
            if (!request->startup && m_prefetchesPending > 0 && m_startupUploadsLeft == 0)
                m_startupUploadsLeft = 1;
            return;
        }
        // Taken before the decode starts and noted in the request, so ReleaseBudget gives back
        // exactly this amount.
        m_decodeBytes.fetch_add(bytes);
        request->budgetBytes = bytes;
        request->decodesOwnTexture = true;
        SetState(request, eTLS_Decoding);
        request->decoder.exchange(decoder);
        bool scalable = (texture->flags & kTexFullSize) == 0;
        // On failure the budget stays taken until the next visit, where the eTLS_Create branch
        // above releases it and has the page made on this thread.
        if (!StartDecode(decoder, texture->source, static_cast<int32_t>(texture->sourceSize), request->id,
                         scalable))
            SetState(request, eTLS_Create);
        return;
    }
    // Reached by synchronous requests, without a renderer, for an uploaded page and for formats
    // without a decoder here.
    Graphics::PrefetchTexture(texture);
    SetState(request, eTLS_Loaded);
}

void TextureLoadManager::ReleaseBudget(STextureLoadRequest* request) {
    // Zero marks a share already given back or never taken, so more than one path may call this
    // without the total falling too far.
    if (request->budgetBytes == 0) return;
    m_decodeBytes.fetch_sub(request->budgetBytes);
    request->budgetBytes = 0;
}

bool TextureLoadManager::ProcessTextureGroupLoadRequest(STextureGroupLoadRequest* request, bool async) {
    bool result = false;
    // A synchronous run steps until the end is reported; an asynchronous call makes exactly one
    // step.
    while (!StepGroup(request, async, &result) && !async) {
    }
    return result;
}

bool TextureLoadManager::StepGroup(STextureGroupLoadRequest* request, bool async, bool* result) {
    // Looked up by index at each step, so no pointer into the group table is kept between passes.
    TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(request->group);
    switch (request->state.load()) {
        case eTGLS_New: {
            if (group == nullptr) {
                request->state.exchange(eTGLS_InvalidGroup);
                break;
            }
            for (int32_t p = 0; p < group->numPages; ++p) {
                // Entries without a page record are passed over, since a request for one would
                // just end as invalid.
                if (RecordOf(group->pages[p]) == nullptr) continue;
                auto* page = new STextureLoadRequest();
                page->id = GetNextTextureLoadRequestID();
                page->page = group->pages[p];
                page->fetch = request->fetch;
                // Run synchronously, each page is finished before the next begins, and the group's
                // flags are final when the loop ends. Run asynchronously, the pages put themselves
                // in the queue, which then owns them.
                if (!async) {
                    ProcessTextureLoadRequest(page, false);
                    DeleteRequest(page);
                } else {
                    ProcessTextureLoadRequest(page, true);
                }
            }
            request->state.exchange(eTGLS_Waiting);
            if (async) {
                Locked lock(m_pMutex);
                m_groupRequests.Append(request);
                *result = true;
                return true;
            }
            break;
        }
        case eTGLS_Waiting:
            // Order matters: cancelling wins over everything, and a failed page ends the wait at
            // once, since its group would never count as loaded. A group without pages goes
            // straight to eTGLS_Loaded.
            if (request->cancelled) {
                request->state.exchange(eTGLS_Cancelled);
            } else if (group == nullptr) {
                request->state.exchange(eTGLS_InvalidGroup);
            } else if (group->failed != 0) {
                request->state.exchange(eTGLS_Failed);
            } else if ((group->numPages > 0 && group->loaded == 0) ||
                       (request->fetch && g_GraphicsContext.initialised && group->numPages > 0 &&
                        group->fetched == 0)) {
                // (Without a renderer nothing is uploaded: a loaded group is as far as it gets.)
                // Still loading; run to completion, the pages are done and this is final.
                if (async) return true;
                request->state.exchange(eTGLS_Failed);
            } else {
                request->state.exchange(eTGLS_Loaded);
            }
            break;
        case eTGLS_Loaded:
        case eTGLS_Cancelled:
            request->state.exchange(eTGLS_Finished);
            *result = true;
            return true;
        case eTGLS_InvalidGroup:
        case eTGLS_Failed:
            request->state.exchange(eTGLS_Finished);
            *result = false;
            return true;
        default:
            return true;
    }
    return async;
}

// True means that this call has loaded the group, which just a synchronous call can report. An
// asynchronous call answers false even when it has queued a request, as does a call for a group
// that needs nothing.
bool TextureLoadManager::LoadGroup(int32_t index, bool fetch, bool async) {
    TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(index);
    if (group == nullptr) {
        dbg_csol->Output("TextureLoadManager::LoadGroup(): Texture group with index %d not found\n", index);
        return false;
    }
    if (group->loaded != 0 && (!fetch || group->fetched != 0)) return false;
    // With fetch set, a running request that merely loads does not count, so an upload can be
    // asked for on top of it.
    if (GetTextureGroupLoadRequestInProgress(index, fetch) != -1) return false;
    auto* request = new STextureGroupLoadRequest();
    request->id = GetNextTextureGroupLoadRequestID();
    request->group = index;
    request->fetch = fetch;
    ProcessTextureGroupLoadRequest(request, async);
    // The queue owns the request now and deletes it when it ends.
    if (async) return false;
    DeleteRequest(request);
    return group->loaded != 0 && (!fetch || group->fetched != 0);
}

bool TextureLoadManager::LoadGroup(const char* name, bool fetch, bool async) {
    int32_t index = -1;
    if (TextureGroupInfo_Find(name, &index) == nullptr) {
        dbg_csol->Output("TextureLoadManager::LoadGroup(): Texture group %s not found\n",
                         name != nullptr ? name : "");
        return false;
    }
    return LoadGroup(index, fetch, async);
}

bool TextureLoadManager::UnloadGroup(int32_t index) {
    TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(index);
    if (group == nullptr) {
        dbg_csol->Output("TextureLoadManager::UnloadGroup(): Texture group with index %d not found\n", index);
        return false;
    }
    if (group->loadType == 0) {
        dbg_csol->Output(
            "TextureLoadManager::UnloadGroup(): Texture group %s is in WAD and can't be unloaded\n",
            group->name != nullptr ? group->name : "");
        return false;
    }
    // Cancelled first, so that pages still on their way do not get their textures back after being
    // freed below.
    AbortTextureGroupLoadRequests(index, true);
    // Drawing already batched may still use these textures, so it goes out before they are freed.
    Graphics::Flush();
    for (int32_t p = 0; p < group->numPages; ++p) {
        RTexture* record = RecordOf(group->pages[p]);
        if (record != nullptr && record->inUse != 0 && g_TextureGroupHooks.freePage != nullptr)
            g_TextureGroupHooks.freePage(group->pages[p]);
    }
    // The flags still describe the loaded group until they are worked out again.
    TextureGroupInfo_RefreshTextureState(index);
    return true;
}

bool TextureLoadManager::UnloadGroup(const char* name) {
    int32_t index = -1;
    if (TextureGroupInfo_Find(name, &index) == nullptr) {
        dbg_csol->Output("TextureLoadManager::UnloadGroup(): Texture group %s not found\n",
                         name != nullptr ? name : "");
        return false;
    }
    return UnloadGroup(index);
}

// The pointer is good only while the request stays queued, so the callbacks hold the lock around
// both the lookup and the use.
STextureLoadRequest* TextureLoadManager::GetTextureLoadRequest(int32_t id) {
    Locked lock(m_pMutex);
    for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr; request = request->next) {
        if (request->id == id) return request;
    }
    return nullptr;
}

STextureGroupLoadRequest* TextureLoadManager::GetTextureGroupLoadRequest(int32_t id) {
    Locked lock(m_pMutex);
    for (STextureGroupLoadRequest* request = m_groupRequests.head; request != nullptr;
         request = request->next) {
        if (request->id == id) return request;
    }
    return nullptr;
}

// Gives the id of the first matching request, or -1. With fetchOnly set, a request that loads
// without uploading does not match.
int32_t TextureLoadManager::GetTextureLoadRequestInProgress(int32_t page, bool fetchOnly) {
    Locked lock(m_pMutex);
    // A cancelled request is on its way out: it loads nothing.
    for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr; request = request->next) {
        if (request->page == page && !request->cancelled && (!fetchOnly || request->fetch))
            return request->id;
    }
    return -1;
}

int32_t TextureLoadManager::GetTextureGroupLoadRequestInProgress(int32_t group, bool fetchOnly) {
    Locked lock(m_pMutex);
    for (STextureGroupLoadRequest* request = m_groupRequests.head; request != nullptr;
         request = request->next) {
        if (request->group == group && !request->cancelled && (!fetchOnly || request->fetch))
            return request->id;
    }
    return -1;
}

// Sets a mark and frees nothing: the state machine acts on it at its next step, and a request
// being read or decoded first waits for its callback.
void TextureLoadManager::AbortTextureLoadRequest(STextureLoadRequest* request, bool alsoGroup) {
    if (request == nullptr) return;
    Locked lock(m_pMutex);
    request->cancelled = true;
    // Passes false for the pages, which stops page and group aborts from calling each other
    // endlessly. AbortTextureGroupLoadRequest does the same the other way round.
    if (alsoGroup && request->record != nullptr && request->record->group >= 0)
        AbortTextureGroupLoadRequests(request->record->group, false);
}

void TextureLoadManager::AbortTextureLoadRequests(int32_t page, bool alsoGroup) {
    Locked lock(m_pMutex);
    for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr; request = request->next) {
        if (request->page == page) AbortTextureLoadRequest(request, alsoGroup);
    }
}

void TextureLoadManager::AbortTextureGroupLoadRequest(STextureGroupLoadRequest* request, bool alsoPages) {
    if (request == nullptr) return;
    Locked lock(m_pMutex);
    request->cancelled = true;
    const TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(request->group);
    if (!alsoPages || group == nullptr) return;
    for (int32_t p = 0; p < group->numPages; ++p) AbortTextureLoadRequests(group->pages[p], false);
}

void TextureLoadManager::AbortTextureGroupLoadRequests(int32_t group, bool alsoPages) {
    Locked lock(m_pMutex);
    for (STextureGroupLoadRequest* request = m_groupRequests.head; request != nullptr;
         request = request->next) {
        if (request->group == group) AbortTextureGroupLoadRequest(request, alsoPages);
    }
}

void TextureLoadManager::AbortAllRequests() {
    Locked lock(m_pMutex);
    // The first loop reaches groups through their queued pages, the second those whose pages have
    // all left the queue. Marking a request twice does no harm.
    for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr; request = request->next)
        AbortTextureLoadRequest(request, true);
    for (STextureGroupLoadRequest* request = m_groupRequests.head; request != nullptr;
         request = request->next)
        AbortTextureGroupLoadRequest(request, true);
}

// Tells whether the page has its own texture on return. An asynchronous call has just queued the
// request, so true then means the texture was there before.
bool TextureLoadManager::RequestPage(int32_t page, bool async) {
    auto* request = new STextureLoadRequest();
    request->id = GetNextTextureLoadRequestID();
    request->page = page;
    request->fetch = true;
    ProcessTextureLoadRequest(request, async);
    if (!async) DeleteRequest(request);
    return OwnTexture(RecordOf(page));
}

// Starts a request without asking whether the group is loaded or being loaded, unlike LoadGroup.
// The answer is false on every path, so progress has to be read from TextureGroupInfo_GetStatus.
bool TextureLoadManager::RequestGroup(int32_t group, bool async) {
    auto* request = new STextureGroupLoadRequest();
    request->id = GetNextTextureGroupLoadRequestID();
    request->group = group;
    request->fetch = true;
    ProcessTextureGroupLoadRequest(request, async);
    if (!async) DeleteRequest(request);
    return false;
}

namespace {

constexpr uint32_t kFileHeader = 8;  // "FORM" and the length
constexpr uint32_t kChunkHeader = 8;
// Covers the last field read: the image offset at 24 takes four bytes and ends at 28.
constexpr uint32_t kTextureRecordFields = 28;
constexpr uint32_t kRecordLengthField = 8;
constexpr uint32_t kRecordBlockField = 24;
constexpr uint32_t kPNGSizeField = 16;  // width and height in the PNG header
// The height follows the width at 20, so 24 bytes must be present before both are read.
constexpr uint32_t kPNGHeaderBytes = 24;

// Copied bytewise because offsets in the file need not be aligned; the bytes are taken in the
// machine's own order, which must be little-endian.
uint32_t LittleEndian32(const uint8_t* p) {
    uint32_t value;
    memcpy(&value, p, sizeof(value));
    return value;
}

// PNG stores numbers with the highest byte first: 00 00 04 00 is 1024.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The "TXTR" chunk's payload in a game file, as the load walks the chunks; empty when the walk
// meets no such chunk or something that does not add up.
bool FindTextureChunk(const uint8_t* file, uint32_t length, uint32_t* payload, uint32_t* payloadLength) {
    if (file == nullptr || length < kFileHeader) return false;
    for (uint32_t at = kFileHeader; at % 4 == 0 && length - at >= kChunkHeader;) {
        uint32_t chunkLength = LittleEndian32(file + at + 4);
        // Holds at within length, so the subtractions here and in the loop's condition cannot wrap
        // below zero.
        if (chunkLength > length - at - kChunkHeader) return false;
        if (LittleEndian32(file + at) == ChunkTag("TXTR")) {
            *payload = at + kChunkHeader;
            *payloadLength = chunkLength;
            return true;
        }
        // A chunk at 8 with a payload of 100 leads to 116. A payload of 101 would lead to 117,
        // which is no multiple of 4 and ends the walk.
        at += kChunkHeader + chunkLength;
    }
    return false;
}

}  // namespace

std::vector<GameFileImage> GameFilePageImages(const uint8_t* file, uint32_t length) {
    std::vector<GameFileImage> images;
    uint32_t chunk = 0, chunkLength = 0;
    if (!FindTextureChunk(file, length, &chunk, &chunkLength) || chunkLength < 4) return images;
    uint32_t count = LittleEndian32(file + chunk);
    // Compared by division because 4 * count could wrap: a chunk of 12 bytes has room for 2
    // offsets at most.
    if (count > (chunkLength - 4) / 4) return images;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = LittleEndian32(file + chunk + 4 + 4 * i);
        // Written as a subtraction so that an offset near the top of the range cannot wrap. A bad
        // record is skipped and the others still count.
        if (record == 0 || record > length || length - record < kTextureRecordFields) continue;
        uint32_t size = LittleEndian32(file + record + kRecordLengthField);
        uint32_t image = LittleEndian32(file + record + kRecordBlockField);
        // A size beyond the signed range turns negative in the cast, and DecoderOf then finds no
        // format, so such an image is skipped too.
        if (image == 0 || image > length || size > length - image || size < kPNGHeaderBytes ||
            DecoderOf(file + image, static_cast<int32_t>(size)) != kDecoderPNG)
            continue;
        int64_t width = BigEndian32(file + image + kPNGSizeField);
        int64_t height = BigEndian32(file + image + kPNGSizeField + 4);
        if (ImageSizeAllowed(width, height)) images.push_back({image, size, width, height});
    }
    return images;
}

// Starts decodes before the texture records are loaded, so these requests have no page yet.
// PrefetchDataPages later matches them to pages by their bytes.
void TextureLoadManager::DecodeGameFilePages(const uint8_t* file, uint32_t length) {
    // Without workers there is nothing to gain by starting early.
    if (g_pJobMan == nullptr) return;
    Locked lock(m_pMutex);
    for (const GameFileImage& image : GameFilePageImages(file, length)) {
        // The budget as the page requests keep it: what does not fit now decodes once its page
        // is asked for.
        int64_t bytes = image.width * image.height * 4;
        int64_t inFlight = m_decodeBytes.load();
        // Stops at the first image that does not fit, even if a smaller one follows. The first
        // image goes through whatever its size, provided nothing is in flight.
        if (inFlight > 0 && inFlight + bytes > kStartupDecodeBudget) break;
        // The decode reads a copy: the game file may go before the decode ends.
        auto* copy = static_cast<uint8_t*>(MemoryManager::Alloc(image.size, __FILE__, __LINE__, false));
        memcpy(copy, file + image.offset, image.size);
        auto* request = new STextureLoadRequest();
        request->id = GetNextTextureLoadRequestID();
        request->fetch = true;
        request->fromGameFile = true;
        request->fileData.exchange(copy);
        request->fileSize.exchange(static_cast<int32_t>(image.size));
        request->decodesOwnTexture = true;
        request->decoder.exchange(kDecoderPNG);
        // State and queue entry come before the decode starts, so its callback finds a complete
        // request. The lock held here keeps the callback out until the loop is done.
        request->state.exchange(eTLS_Decoding);
        m_pageRequests.Append(request);
        m_decodeBytes.fetch_add(bytes);
        request->budgetBytes = bytes;
        if (!StartDecode(kDecoderPNG, copy, static_cast<int32_t>(image.size), request->id, false)) {
            // Nothing started: the request goes at the next pass (no page takes it).
            request->cancelled = true;
            SetState(request, eTLS_Create);
        }
    }
}

void TextureLoadManager::PrefetchDataPages() {
    std::vector<STextureLoadRequest*> early;
    {
        Locked lock(m_pMutex);
        for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr;
             request = request->next) {
            if (request->fromGameFile && request->page < 0 && !request->cancelled) early.push_back(request);
        }
    }
    // Without a renderer the loop does not run, so the early decodes find no page and are all
    // cancelled at the end.
    for (int32_t page = 0; g_GraphicsContext.initialised && page < g_TexturePages.count; ++page) {
        RTexture* record = RecordOf(page);
        if (record == nullptr || record->inUse == 0 || record->dataPage < 0 || !OwnTexture(record)) continue;
        const Texture* texture = record->texture;
        // Skips pages that are uploaded already and those whose image no worker could decode.
        if (texture->glTexture != kNoGLObject ||
            DecoderOf(texture->source, static_cast<int32_t>(texture->sourceSize)) == -1)
            continue;
        // A decode begun from the same bytes serves when the page would not be scaled.
        bool scaled = (texture->flags & kTexFullSize) == 0 && g_ImageKinds.textureScale > 1;
        // The sizes are compared first, so memcmp reads no further than either block. The request
        // keeps its copy of the image until it is deleted.
        auto taken = std::find_if(early.begin(), early.end(), [&](const STextureLoadRequest* request) {
            return request->fileSize.load() == static_cast<int32_t>(texture->sourceSize) &&
                   memcmp(request->fileData.load(), texture->source, texture->sourceSize) == 0;
        });
        if (taken != early.end() && !scaled) {
            Locked lock(m_pMutex);
            (*taken)->page = page;
            (*taken)->record = record;
            (*taken)->startup = true;
            // Taken off the list so that one decode serves one page. A second page with the same
            // bytes needs another request, since the pixels are freed after the first upload.
            early.erase(taken);
            ++m_prefetchesPending;
            continue;
        }
        auto* request = new STextureLoadRequest();
        request->id = GetNextTextureLoadRequestID();
        request->page = page;
        request->fetch = true;
        request->startup = true;
        // Its first step puts the request in the queue; later passes do the rest.
        ProcessTextureLoadRequest(request, true);
        ++m_prefetchesPending;
    }
    // Decodes no page took over go at their next pass, their pixels freed.
    Locked lock(m_pMutex);
    for (STextureLoadRequest* request : early) request->cancelled = true;
}

void TextureLoadManager::FinishPrefetch() {
    // Lifts the limit on start-up uploads, so a pass may upload every page that is ready.
    m_startupUploadsLeft = INT32_MAX;
    // The queue is tested as well, since with no request left the pending count could not fall any
    // more.
    while (m_prefetchesPending > 0 && m_pageRequests.count > 0) {
        uint32_t seen = m_completions.load();
        uint64_t moves = g_textureLoadManagerFile.pageStateMoves.load();
        Process();
        // A pass that moved nothing waits for the next file or decode handed back (pages waiting
        // for room in the decode budget wait for the same).
        if (m_prefetchesPending > 0 && g_textureLoadManagerFile.pageStateMoves.load() == moves &&
            AwaitsCompletion())
            m_completions.wait(seen);
    }
    // Back to no uploads without leave, which is what Fetch expects from start-up pages outside
    // this loop.
    m_prefetchesPending = 0;
    m_startupUploadsLeft = 0;
}

// Open, then Fetch, then the decode under way.
constexpr int32_t kStepsToStartADecode = 2;

// Brings one start-up page to its end when its texture is needed now. False means that no open
// start-up request has this texture, and the caller must see to the upload itself.
bool TextureLoadManager::FinishStartupPage(const Texture* texture) {
    STextureLoadRequest* found = nullptr;
    {
        Locked lock(m_pMutex);
        for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr;
             request = request->next) {
            if (request->startup && request->record != nullptr && request->record->texture == texture &&
                request->state.load() != eTLS_Finished) {
                found = request;
                break;
            }
        }
    }
    if (found == nullptr) return false;
    // A decode not begun yet is begun on the workers first (the budget permitting: else this
    // thread decodes the page, as the page itself would at its bind).
    for (int32_t step = 0; step < kStepsToStartADecode && !found->decodesOwnTexture; ++step) {
        // From eTLS_Open the first step leads to eTLS_Fetch and the second starts the decode. From
        // eTLS_Fetch one step does it, and the loop ends as decodesOwnTexture is set.
        int32_t state = found->state.load();
        if (state != eTLS_Open && state != eTLS_Fetch) break;
        ProcessTextureLoadRequest(found, true);
        // No change of state means that the budget has no room, and trying again would not alter
        // that.
        if (found->state.load() == state) break;
    }
    // Run to its end here; the next pass of the queues takes the finished request off.
    ProcessTextureLoadRequest(found, false);
    return true;
}

// Uploads at most one decoded start-up page in the idle time given and returns what is left of it:
// from 8000 with an upload of 3000, 5000 remain.
int64_t TextureLoadManager::UploadStartupPagesWhileIdle(int64_t microseconds) {
    // The time of the last upload stands in for the next one. If that took 3000 and 2000 are free,
    // nothing is uploaded and 2000 comes back.
    if (m_prefetchesPending <= 0 || microseconds < m_startupUploadMicros) return microseconds;
    Locked lock(m_pMutex);
    STextureLoadRequest* request = m_pageRequests.head;
    for (; request != nullptr; request = request->next) {
        int32_t state = request->state.load();
        if (request->startup && request->decodesOwnTexture && (state == eTLS_Decoded || state == eTLS_Create))
            break;
    }
    if (request == nullptr) return microseconds;
    int64_t start = Pacer_MonotonicNow();
    // Allows Fetch this single upload. Cleared again right after, or the next pass could upload a
    // further page outside the idle time.
    m_startupUploadsLeft = 1;
    ProcessTextureLoadRequest(request, true);
    m_startupUploadsLeft = 0;
    m_startupUploadMicros = Pacer_MonotonicNow() - start;
    // An upload that took longer than the time given leaves 0, not a negative rest.
    return microseconds > m_startupUploadMicros ? microseconds - m_startupUploadMicros : 0;
}

// FinishPrefetch asks this before it blocks: with no request being read or decoded, no callback
// would come to end the wait.
bool TextureLoadManager::AwaitsCompletion() {
    Locked lock(m_pMutex);
    for (STextureLoadRequest* request = m_pageRequests.head; request != nullptr; request = request->next) {
        int32_t state = request->state.load();
        if (state == eTLS_Reading || state == eTLS_Decoding) return true;
    }
    return false;
}
