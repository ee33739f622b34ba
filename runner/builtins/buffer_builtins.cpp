// The binary buffer builtins over the buffer table, and the fast path of buffer_write. A save
// that could not be written answers -1 (0 when it was written).
#include <algorithm>
#include <cstring>
#include <string>

#include "runner/builtins/buffer_builtins.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/vertex_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer_async.h"
#include "runner/data/buffer_table.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

#define ZV_BUFFER_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

namespace {

// The buffer of argument `index`, or null after "Illegal Buffer Index %d".
IBuffer* Checked(const RValue* args, int index) {
    int32_t handle = ZVGetInt32(args, index);
    IBuffer* buffer = GetIBuffer(handle);
    if (buffer == nullptr) ZVError("Illegal Buffer Index %d", handle);
    return buffer;
}

eBuffer_Type TypeOf(const RValue* args, int index) {
    return static_cast<eBuffer_Type>(ZVGetInt32(args, index));
}

// Kinds whose value names a buffer: number, string, int32, int64, bool, reference.
bool NamesBuffer(const RValue& value, IBuffer** buffer) {
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_STRING:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            *buffer = GetIBuffer(ZVGetInt32(&value, 0));
            return *buffer != nullptr;
        default:
            *buffer = nullptr;
            return false;
    }
}

// Wraps a block made by compress or decompress in a new buffer of the source's kind.
int32_t WrapBlock(uint8_t* block, uint32_t length, const IBuffer* source) {
    if (block == nullptr || length == 0) {
        MemoryManager::Free(block);
        return -1;
    }
    auto kind = static_cast<eBuffer_Format>(source->m_Type);
    int32_t index = AllocateIBuffer(block, static_cast<int32_t>(length), true, kind, source->m_Alignment);
    if (kind == eBuffer_Format_Fast) MemoryManager::Free(block);
    return index;
}

}  // namespace

int ZVVQL_BUFFER_Write(int32_t index, int32_t type, const RValue& value) {
    IBuffer* buffer = GetIBuffer(index);
    if (buffer == nullptr) {
        ZVError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->Write(static_cast<eBuffer_Type>(type), const_cast<RValue*>(&value));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Create) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    int32_t size = ZVGetInt32(args, 0);
    int32_t kind = ZVGetInt32(args, 1);
    int32_t alignment = ZVGetInt32(args, 2);
    if (size < 0) {
        ZVError("buffer_create: Illegal size %d", size);
        return;
    }
    if (alignment < 1 || alignment > 1024) {
        ZVError("buffer_create: Illegal alignment size %d", alignment);
        return;
    }
    SetReal(result, CreateBuffer(size, static_cast<eBuffer_Format>(kind), alignment));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Delete) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t index = ZVGetInt32(args, 0);
    IBuffer* buffer = GetIBuffer(index);
    if (buffer == nullptr) return;
    if (buffer->m_RefCount > 0) {
        ZVError("Cannot delete buffer, it's in use by %d others", buffer->m_RefCount);
        return;
    }
    FreeIBuffer(index);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Write) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    if (IBuffer* buffer = Checked(args, 0)) SetReal(result, buffer->Write(TypeOf(args, 1), &args[2]));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Read) {
    (void)self, (void)other, (void)argc;
    IBuffer* buffer = Checked(args, 0);
    if (buffer == nullptr) return;
    FREE_RValue(&result);
    SetReal(result, 0);
    int code = buffer->Read(TypeOf(args, 1), &result);
    if (code != BUFFER_OK && result.Kind() == VALUE_NUMBER &&
        result.val == static_cast<double>(BUFFER_PAST_END)) {
        SetReal(result, 0);
        ZVError("Attempting to read from outside the buffer, returning 0");
    }
}

ZV_BUFFER_BUILTIN(F_BUFFER_Peek) {
    (void)self, (void)other, (void)argc;
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    if (IBuffer* buffer = Checked(args, 0)) buffer->Peek(ZVGetInt32(args, 1), TypeOf(args, 2), &result);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Poke) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0)) buffer->Poke(ZVGetInt32(args, 1), TypeOf(args, 2), &args[3]);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Seek) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    if (IBuffer* buffer = Checked(args, 0))
        SetReal(result, buffer->Seek(static_cast<eBuffer_Seek>(ZVGetInt32(args, 1)), ZVGetInt32(args, 2)));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Tell) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    if (IBuffer* buffer = Checked(args, 0)) SetReal(result, buffer->m_Tell);
}

ZV_BUFFER_BUILTIN(F_BUFFER_GetSize) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    if (IBuffer* buffer = Checked(args, 0)) SetReal(result, buffer->m_Size);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Resize) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0)) buffer->Resize(ZVGetInt32(args, 1));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Fill) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0))
        buffer->Fill(ZVGetInt32(args, 1), ZVGetInt32(args, 4), TypeOf(args, 2), &args[3], -1, true);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Copy) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    int32_t from = ZVGetInt32(args, 0);
    int32_t to = ZVGetInt32(args, 3);
    IBuffer* source = GetIBuffer(from);
    IBuffer* destination = GetIBuffer(to);
    if (source == nullptr) {
        ZVError("Illegal Source Buffer Index %d", from);
        return;
    }
    if (destination == nullptr) {
        ZVError("Illegal Destination Buffer Index %d", to);
        return;
    }
    if (from == to) {
        ZVError("Source and Destination buffers can't be the same");
        return;
    }
    source->Copy(ZVGetInt32(args, 1), ZVGetInt32(args, 2), destination, ZVGetInt32(args, 4));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Save) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    if (IBuffer* buffer = Checked(args, 0)) {
        if (!buffer->Save(ZVGetString(args, 1), 0, -1)) SetReal(result, -1);
    }
}

ZV_BUFFER_BUILTIN(F_BUFFER_Save_Ext) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0))
        buffer->Save(ZVGetString(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Load) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* name = ZVGetString(args, 0);
    auto* buffer = new IBuffer();
    if (!buffer->Load(name, 0, -1, 0)) {
        delete buffer;
        dbg_csol->Output("ERROR!!! :: Failed to open file: %s for buffer_load()\n",
                         name != nullptr ? name : "");
        return;
    }
    SetReal(result, AddIBuffer(buffer));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Load_Ext) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0)) buffer->Load(ZVGetString(args, 1), 0, -1, ZVGetInt32(args, 2));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Load_Partial) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0))
        buffer->Load(ZVGetString(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3), ZVGetInt32(args, 4));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Exists) {
    (void)self, (void)other, (void)argc;
    IBuffer* buffer = nullptr;
    bool exists = NamesBuffer(args[0], &buffer);
    FREE_RValue(&result);
    result.val = exists ? 1 : 0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

ZV_BUFFER_BUILTIN(F_BUFFER_Get_Type) {
    (void)self, (void)other, (void)argc;
    IBuffer* buffer = nullptr;
    SetReal(result, NamesBuffer(args[0], &buffer) ? buffer->m_Type : -1);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Get_Alignment) {
    (void)self, (void)other, (void)argc;
    IBuffer* buffer = nullptr;
    SetReal(result, NamesBuffer(args[0], &buffer) ? buffer->m_Alignment : -1);
}

ZV_BUFFER_BUILTIN(F_BUFFER_MD5) {
    (void)self, (void)other, (void)argc;
    if (IBuffer* buffer = Checked(args, 0)) buffer->MD5(&result, ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

ZV_BUFFER_BUILTIN(F_BUFFER_SHA1) {
    (void)self, (void)other, (void)argc;
    if (IBuffer* buffer = Checked(args, 0)) buffer->SHA1(&result, ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

ZV_BUFFER_BUILTIN(F_BUFFER_CRC32) {
    (void)self, (void)other, (void)argc;
    if (IBuffer* buffer = Checked(args, 0)) buffer->CRC32(&result, ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Base64_Encode) {
    (void)self, (void)other, (void)argc;
    if (IBuffer* buffer = Checked(args, 0))
        buffer->Base64encode(&result, ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Base64_Decode) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    auto* buffer = new IBuffer();
    if (!buffer->Base64decode(ZVGetString(args, 0), 0, -1)) {
        delete buffer;
        return;
    }
    SetReal(result, AddIBuffer(buffer));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Base64_Decode_Ext) {
    (void)self, (void)other, (void)argc, (void)result;
    if (IBuffer* buffer = Checked(args, 0))
        buffer->Base64decode(ZVGetString(args, 1), ZVGetInt32(args, 2), -1);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Sizeof) {
    (void)self, (void)other, (void)argc;
    SetReal(result, IBuffer::SizeOf(TypeOf(args, 0)));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Get_Address) {
    (void)self, (void)other, (void)argc;
    IBuffer* buffer = Checked(args, 0);
    if (buffer == nullptr) return;
    FREE_RValue(&result);
    result.ptr = buffer->m_pData;
    result.flags = 0;
    result.kind = VALUE_PTR;
}

namespace {
// The buffer (argument 0) and the surface (argument 1) of a surface copy; null, with the error
// raised, when either does not exist.
IBuffer* BufferAndSurface(RValue* args, int32_t& surface) {
    IBuffer* buffer = Checked(args, 0);
    if (buffer == nullptr) return nullptr;
    surface = ZVGetInt32(args, 1);
    if (g_BufferSurfaceHooks.exists == nullptr || !g_BufferSurfaceHooks.exists(surface)) {
        ZVError("surface does not exist %d", surface);
        return nullptr;
    }
    return buffer;
}
}  // namespace

ZV_BUFFER_BUILTIN(F_BUFFER_Get_Surface) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t surface = -1;
    IBuffer* buffer = BufferAndSurface(args, surface);
    if (buffer == nullptr) return;
    buffer->Seek(eBuffer_Start, ZVGetInt32(args, 2));
    buffer->GetSurface(surface);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Set_Surface) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t surface = -1;
    IBuffer* buffer = BufferAndSurface(args, surface);
    if (buffer == nullptr) return;
    buffer->SetSurface(surface, ZVGetInt32(args, 2));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Set_Used_Size) {
    (void)self, (void)other, (void)argc, (void)result;
    IBuffer* buffer = Checked(args, 0);
    if (buffer == nullptr) return;
    int32_t size = ZVGetInt32(args, 1);
    if (size < 0) {
        ZVError("Illegal size passed to buffer_set_used_size %d", size);
        return;
    }
    buffer->m_UsedSize = std::min(std::max(buffer->m_UsedSize, size), buffer->m_Size);
}

ZV_BUFFER_BUILTIN(F_BUFFER_Compress) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    IBuffer* buffer = GetIBuffer(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        ZVError("Error in buffer_compress(): Illegal Buffer Index");
        return;
    }
    uint32_t length = 0;
    uint8_t* block = buffer->Compress(ZVGetInt32(args, 1), ZVGetInt32(args, 2), length);
    SetReal(result, WrapBlock(block, length, buffer));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Decompress) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    IBuffer* buffer = GetIBuffer(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        ZVError("Error in buffer_decompress(): Illegal Buffer Index");
        return;
    }
    uint32_t length = 0;
    uint8_t* block = buffer->Decompress(length);
    SetReal(result, WrapBlock(block, length, buffer));
}

// Asynchronous saves and loads (buffer_async.h): a request id, or -1 inside a group or on error.
bool MixesSavesAndLoads(bool save) {
    const AsyncBufferState& state = g_AsyncBuffers;
    if ((save ? state.loads : state.saves) == nullptr && state.deletes == nullptr) return false;
    ZVError("mixing async save and loads in the same group");
    return true;
}

ZV_BUFFER_BUILTIN(F_BUFFER_Save_Async) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    if (MixesSavesAndLoads(true)) return;
    IBuffer* buffer = Checked(args, 0);
    if (buffer == nullptr) return;
    std::string name = ZVGetString(args, 1);
    SAsyncBuffer* node =
        AsyncBuffer_SaveNode(*buffer, name.c_str(), ZVGetInt32(args, 2), ZVGetInt32(args, 3));
    AsyncBufferState& state = g_AsyncBuffers;
    node->next = state.saves;
    state.saves = node;
    if (state.group == nullptr) SetReal(result, KickAsyncBuffer(true, state.saves, "default", false));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Load_Async) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    if (MixesSavesAndLoads(false)) return;
    IBuffer* buffer = Checked(args, 0);
    if (buffer == nullptr) return;
    ++buffer->m_RefCount;  // kept until the request has delivered
    auto* node = new SAsyncBuffer;
    node->buffer = ZVGetInt32(args, 0);
    node->name = ZVStrDup(ZVGetString(args, 1));
    node->offset = ZVGetInt32(args, 2);
    node->size = ZVGetInt32(args, 3);
    AsyncBufferState& state = g_AsyncBuffers;
    node->next = state.loads;
    state.loads = node;
    if (state.group == nullptr) SetReal(result, KickAsyncBuffer(false, state.loads, "default", false));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Async_Group_Begin) {
    (void)self, (void)other, (void)argc, (void)result;
    AsyncBufferState& state = g_AsyncBuffers;
    if (state.group != nullptr) {
        ZVError("only one buffer group at a time");
        return;
    }
    std::string name = ZVGetString(args, 0);
    if (name.find_first_of(" \t\r\n\\/") != std::string::npos) {
        ZVError("Group name should not contain whitespace or slash characters.");
        return;
    }
    state.group = ZVStrDup(name.c_str());
}

ZV_BUFFER_BUILTIN(F_BUFFER_Async_Group_End) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, -1);
    AsyncBufferState& state = g_AsyncBuffers;
    if (state.group == nullptr) {
        ZVError("no matching buffer_group_begin");
        return;
    }
    bool save = state.loads == nullptr && state.saves != nullptr;
    SAsyncBuffer* list = state.loads != nullptr   ? state.loads
                         : state.saves != nullptr ? state.saves
                                                  : state.deletes;
    if (list == nullptr) {
        ZVError("no content in group to save");
        return;
    }
    // The group closes even when the request is refused.
    std::string group = state.group;
    ZVStrFree(state.group);
    state.group = nullptr;
    state.accountId = -1;
    SetReal(result, KickAsyncBuffer(save, list, group.c_str(), true));
}

ZV_BUFFER_BUILTIN(F_BUFFER_Async_Group_Option) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    AsyncBufferState& state = g_AsyncBuffers;
    std::string key = ZVGetString(args, 0);
    auto text = [&](char*& option) {
        ZVStrFree(option);
        option = ZVStrDup(ZVGetString(args, 1));
        SetReal(result, 1);
    };
    if (key == "subtitle") {
        text(state.subTitle);
    } else if (key == "slottitle") {
        text(state.slotTitle);
    } else if (key == "showdialog") {
        state.showDialogs = ZVGetBool(args, 1);
        SetReal(result, 1);
    } else if (key == "temprloc") {
        AddToWhiteList(&g_SaveAreaFiles.saveWhitelist, ZVGetString(args, 1), true);
    } else if (key == "savepadindex") {
        state.padSaveIndex = ZVGetInt32(args, 1);
    } else if (key == "saveslotsize") {
        state.saveSlotSize = ZVGetInt32(args, 1);
    } else if (key == "vita_outofspace_msg") {
        state.outOfSpaceMessage = ZVGetInt32(args, 1);
    } else if (key == "accountindex") {
        state.accountId = ZVGetInt32(args, 1);
    } else if (key == "ps_create_backup") {
        state.createBackup = ZVGetInt32(args, 1);
    } else if (key == "ps5_nospace_dialog") {
        state.noSpaceDialog = ZVGetInt32(args, 1) != 0;
    } else if (key == "ps5_retrysavewhennospace") {
        state.retrySaveWhenNoSpace = ZVGetInt32(args, 1) != 0;
    } else {
        dbg_csol->Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", key.c_str());
    }
}

void InitBufferFunctions() {
    InitBufferMutexes();
    Function_Add("buffer_create", F_BUFFER_Create, 3, false);
    Function_Add("buffer_delete", F_BUFFER_Delete, 1, false);
    Function_Add("buffer_write", F_BUFFER_Write, 3, false);
    Function_Add("buffer_read", F_BUFFER_Read, 2, false);
    Function_Add("buffer_peek", F_BUFFER_Peek, 3, false);
    Function_Add("buffer_poke", F_BUFFER_Poke, 4, false);
    Function_Add("buffer_seek", F_BUFFER_Seek, 3, false);
    Function_Add("buffer_tell", F_BUFFER_Tell, 1, false);
    Function_Add("buffer_get_size", F_BUFFER_GetSize, 1, false);
    Function_Add("buffer_resize", F_BUFFER_Resize, 2, false);
    Function_Add("buffer_fill", F_BUFFER_Fill, 5, false);
    Function_Add("buffer_copy", F_BUFFER_Copy, 5, false);
    Function_Add("buffer_save", F_BUFFER_Save, 2, false);
    Function_Add("buffer_save_ext", F_BUFFER_Save_Ext, 4, false);
    Function_Add("buffer_load", F_BUFFER_Load, 1, false);
    Function_Add("buffer_load_ext", F_BUFFER_Load_Ext, 3, false);
    Function_Add("buffer_load_partial", F_BUFFER_Load_Partial, 5, false);
    Function_Add("buffer_save_async", F_BUFFER_Save_Async, 4, false);
    Function_Add("buffer_load_async", F_BUFFER_Load_Async, 4, false);
    Function_Add("buffer_async_group_begin", F_BUFFER_Async_Group_Begin, 1, false);
    Function_Add("buffer_async_group_end", F_BUFFER_Async_Group_End, 0, false);
    Function_Add("buffer_async_group_option", F_BUFFER_Async_Group_Option, 2, false);
    Function_Add("buffer_exists", F_BUFFER_Exists, 1, false);
    Function_Add("buffer_get_type", F_BUFFER_Get_Type, 1, false);
    Function_Add("buffer_get_alignment", F_BUFFER_Get_Alignment, 1, false);
    Function_Add("buffer_md5", F_BUFFER_MD5, 3, false);
    Function_Add("buffer_sha1", F_BUFFER_SHA1, 3, false);
    Function_Add("buffer_crc32", F_BUFFER_CRC32, 3, false);
    Function_Add("buffer_base64_encode", F_BUFFER_Base64_Encode, 3, false);
    Function_Add("buffer_base64_decode", F_BUFFER_Base64_Decode, 1, false);
    Function_Add("buffer_base64_decode_ext", F_BUFFER_Base64_Decode_Ext, 3, false);
    Function_Add("buffer_sizeof", F_BUFFER_Sizeof, 1, false);
    Function_Add("buffer_get_address", F_BUFFER_Get_Address, 1, false);
    Function_Add("buffer_get_surface", F_BUFFER_Get_Surface, 3, false);
    Function_Add("buffer_set_surface", F_BUFFER_Set_Surface, 3, false);
    Function_Add("buffer_set_used_size", F_BUFFER_Set_Used_Size, 2, false);
    RegisterVertexBufferCopyFunctions();  // the copies between vertex and binary buffers
                                          // (vertex_builtins.cpp)
    Function_Add("buffer_compress", F_BUFFER_Compress, 3, false);
    Function_Add("buffer_decompress", F_BUFFER_Decompress, 1, false);
}
