// The HTTP builtins and the maps their events carry. A transfer that got no answer from a server
// (HTTP status 0), or failed on the way (cut short, damaged, too large, too slow), reports
// "status" -1; http_get_file then leaves the file as it was (the download goes to a temporary
// file that replaces it only when whole). http_request refuses header names and values that
// hold a line end, which would add headers of their own.
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/file_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/core/value_text.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"

namespace {

constexpr int32_t kHttpEvent = 62;

bool IsHttpUrl(const char* url) {
    return url != nullptr && (strncmp(url, "http://", 7) == 0 || strncmp(url, "https://", 8) == 0);
}

// Whether a whole answer came from a server: a transfer that reached none has HTTP status 0.
bool Answered(const HTTP_REQ_CONTEXT* record) {
    return record->m_HTTPStatus != 0 && !record->m_Failed;
}

// The bytes received as a text (they end at their first zero byte): the record's block, which
// holds a zero byte after them.
const char* Received(const HTTP_REQ_CONTEXT* record) {
    if (record->m_pData == nullptr || record->m_Received <= 0) return "";
    return reinterpret_cast<const char*>(record->m_pData);
}

void AddCommon(int32_t map, HTTP_REQ_CONTEXT* record) {
    AddToDsMap(map, "id", record->m_ID);
    AddToDsMap(map, "url", record->m_pURL != nullptr ? record->m_pURL : "");
    AddToDsMap(map, "http_status", record->m_HTTPStatus);
    AddToDsMap(map, "response_headers", record->m_ResponseHeaders);
}

int32_t HttpRequestCallback(HTTP_REQ_CONTEXT* record, void* user, int32_t* mapIndex) {
    int32_t map = CreateDsMap(0);
    AddCommon(map, record);
    AddToDsMap(map, "result", Received(record));
    AddToDsMap(map, "status", record->m_Received > 0 && Answered(record) ? 0 : -1);
    *mapIndex = map;
    (void)user;
    return kHttpEvent;
}

int32_t HttpGetFileCallback(HTTP_REQ_CONTEXT* record, void* user, int32_t* mapIndex) {
    auto* path = static_cast<char*>(user);
    // The platform's client has put the whole answer in place, or left the file as it was.
    bool written = Answered(record) && path != nullptr && path[0] != '\0';
    int32_t map = CreateDsMap(0);
    AddCommon(map, record);
    AddToDsMap(map, "result", path != nullptr ? path : "");
    AddToDsMap(map, "status", written ? 0 : -1);
    *mapIndex = map;
    ZVStrFree(path);
    return kHttpEvent;
}

int32_t HttpBufferRequestCallback(HTTP_REQ_CONTEXT* record, void* user, int32_t* mapIndex) {
    auto* buffer = static_cast<IBuffer*>(user);
    int32_t cursor = 0;
    if (buffer != nullptr) {
        // This request's use ends before the reply goes in, so the buffer may grow for it (unless
        // sounds still read it in place).
        if (buffer->m_RefCount <= 0) {
            dbg_csol->Output("Decrementing buffer ref count to less than zero\n");
        } else {
            --buffer->m_RefCount;
        }
        if (record->m_Received > 0) {
            int64_t end = IBuffer::CopyMemoryToBuffer(buffer, record->m_pData, record->m_Received, 0,
                                                      record->m_Received, buffer->m_Tell,
                                                      buffer->m_Type == eBuffer_Format_Grow, false, false);
            if (end >= 0) buffer->m_Tell = static_cast<int32_t>(end);
        } else {
            buffer->m_Tell = 0;
        }
        cursor = buffer->m_Tell;
    }
    int32_t map = CreateDsMap(0);
    AddCommon(map, record);
    AddToDsMap(map, "result", cursor);
    AddToDsMap(map, "contentLength", record->m_Received);
    AddToDsMap(map, "sizeDownloaded", record->m_Received);
    AddToDsMap(map, "status", record->m_Received > 0 && Answered(record) ? 0 : -1);
    *mapIndex = map;
    return kHttpEvent;
}

// A value's text as the header builder writes it.
std::string TextOf(const RValue* value) {
    if (value->Kind() == VALUE_STRING) return RefString_Text(value->pRefString);
    char* text = ZVValueToText(value);
    std::string copy = text != nullptr ? text : "";
    ZVFree(text);
    return copy;
}

}  // namespace

ZV_FILE_BUILTIN(F_HttpGet) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* url = ZVGetString(args, 0);
    if (!IsHttpUrl(url)) return;
    SetReal(result, LoadSave::HTTP_Get(url, -1, HttpRequestCallback, nullptr, nullptr));
}

ZV_FILE_BUILTIN(F_HttpPostString) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* url = ZVGetString(args, 0);
    const char* body = ZVGetString(args, 1);
    if (!IsHttpUrl(url)) return;
    SetReal(result, LoadSave::HTTP_Post(url, body, HttpRequestCallback, nullptr, nullptr));
}

ZV_FILE_BUILTIN(F_HttpGetFile) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* url = ZVGetString(args, 0);
    const char* name = ZVGetString(args, 1);
    if (!IsHttpUrl(url)) return;
    std::string path, area;
    // A name outside the save area, or the area itself, gets no file: the request still runs
    // and reports "status" -1.
    if (LoadSave::SavePath(name, path) && LoadSave::SavePath("", area) && path != area) {
        EnsureDirectoryIsCreated(path.c_str());
    } else {
        path.clear();
    }
    SetReal(result,
            LoadSave::HTTP_GetFile(url, path.c_str(), HttpGetFileCallback, nullptr, ZVStrDup(path.c_str())));
}

ZV_FILE_BUILTIN(F_HttpRequest) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* url = ZVGetString(args, 0);
    const char* method = ZVGetString(args, 1);
    int32_t bodyLength = -1;
    bool stringBody = args[3].Kind() == VALUE_STRING && args[3].pRefString != nullptr;
    IBuffer* buffer = nullptr;
    if (!stringBody) {
        buffer = GetIBuffer(ZVGetInt32(args, 3));
        if (buffer != nullptr && buffer->m_UsedSize != 0) bodyLength = buffer->m_UsedSize;
    }
    std::string headers;
    bool cookies = false;
    bool lineEnd = false;
    {
        DS_AutoMutex lock;
        int32_t handle = ZVGetInt32(args, 2);
        if (CDS_Map* map = GetDsMap(handle)) {
            map->ForEach([&](const MapStore* store) {
                std::string key = TextOf(&store->m_Key);
                std::string value = TextOf(&store->m_Value);
                if (key.find_first_of("\r\n") != std::string::npos ||
                    value.find_first_of("\r\n") != std::string::npos) {
                    dbg_csol->Output(
                        "http_request: the header %s holds a line end; the request is not made\n",
                        key.c_str());
                    lineEnd = true;
                }
            });
            map->ForEach([&](const MapStore* store) {
                if (store->m_Key.Kind() != VALUE_STRING) return;
                const char* key = RefString_Text(store->m_Key.pRefString);
                if (strcasecmp(key, "Content-Length") == 0) {
                    int32_t length = atoi(TextOf(&store->m_Value).c_str());
                    bodyLength = bodyLength < 0 ? length : std::min(bodyLength, length);
                }
                if (strcasecmp(key, "Cookie") == 0) cookies = true;
            });
            map->ForEach([&](const MapStore* store) {
                std::string key = TextOf(&store->m_Key);
                if (store->m_Key.Kind() == VALUE_STRING && key == "Content-Length") {
                    headers += key + ": " + std::to_string(bodyLength) + "\r\n";
                } else {
                    headers += key + ": " + TextOf(&store->m_Value) + "\r\n";
                }
            });
        }
    }
    if (!IsHttpUrl(url) || lineEnd) return;
    int32_t id = -1;
    if (stringBody) {
        id = LoadSave::HTTP_Request(url, method, headers.c_str(), ZVGetString(args, 3), HttpRequestCallback,
                                    nullptr, nullptr, -1, cookies);
    } else if (buffer != nullptr && buffer->m_UsedSize != 0) {
        int32_t length = bodyLength < 0 ? buffer->m_UsedSize : std::min(bodyLength, buffer->m_UsedSize);
        id = LoadSave::HTTP_Request(url, method, headers.c_str(),
                                    reinterpret_cast<const char*>(buffer->m_pData), HttpRequestCallback,
                                    nullptr, nullptr, length, cookies);
    } else if (buffer != nullptr) {
        ++buffer->m_RefCount;
        id = LoadSave::HTTP_Request(url, method, headers.c_str(), nullptr, HttpBufferRequestCallback, nullptr,
                                    buffer, -1, cookies);
    } else {
        id = LoadSave::HTTP_Request(url, method, headers.c_str(), nullptr, HttpRequestCallback, nullptr,
                                    nullptr, -1, cookies);
    }
    SetReal(result, id);
}

ZV_FILE_BUILTIN(F_HttpGetRequestCrossOrigin) {
    (void)self, (void)other, (void)argc, (void)args;
    ZVCreateString(&result, "");
}

ZV_FILE_BUILTIN(F_HttpSetRequestCrossOrigin) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
}

// The table of HTTP, in its place in file_builtins.cpp's group.
void RegisterHttpFunctions() {
    Function_Add("http_post_string", F_HttpPostString, 2, false);
    Function_Add("http_get", F_HttpGet, 1, false);
    Function_Add("http_get_file", F_HttpGetFile, 2, false);
    Function_Add("http_request", F_HttpRequest, 4, false);
    Function_Add("http_get_request_crossorigin", F_HttpGetRequestCrossOrigin, 0, false);
    Function_Add("http_set_request_crossorigin", F_HttpSetRequestCrossOrigin, 1, false);
}
