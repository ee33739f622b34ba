/*
 * Opens a zip archive from a memory buffer through a libzip source.
 */
#include "runner/object/zip_buffer.h"

#include "runner/data/buffer.h"

zip_t* zip_open_buff(IBuffer* buffer, int flags, int* error) {
    zip_error_t failure;
    zip_error_init(&failure);
    const void* data = buffer != nullptr && buffer->m_UsedSize > 0 ? buffer->m_pData : nullptr;
    zip_uint64_t size = data != nullptr ? static_cast<zip_uint64_t>(buffer->m_UsedSize) : 0;
    zip_t* archive = nullptr;
    if (zip_source_t* source = zip_source_buffer_create(data, size, 0, &failure)) {
        // Flags that would create or empty an archive are dropped before ZIP_RDONLY is added.
        archive = zip_open_from_source(source, (flags & ~(ZIP_CREATE | ZIP_EXCL | ZIP_TRUNCATE)) | ZIP_RDONLY,
                                       &failure);
        // Only a successful open hands the source over to the archive, so a failed one frees it
        // here.
        if (archive == nullptr) zip_source_free(source);
    }
    if (error != nullptr) *error = archive != nullptr ? ZIP_ER_OK : zip_error_code_zip(&failure);
    zip_error_fini(&failure);
    return archive;
}
