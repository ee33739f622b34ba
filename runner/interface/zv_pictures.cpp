#include "runner/interface/zv_pictures.h"

#include "runner/sprite/image_files.h"

namespace {

using Status = ZVPictureFile::Status;
using EngineStatus = PictureFile::Status;

// The two lists of outcomes are one list under two names.
static_assert(static_cast<int>(Status::kNone) == static_cast<int>(EngineStatus::kNone) &&
              static_cast<int>(Status::kMissing) == static_cast<int>(EngineStatus::kMissing) &&
              static_cast<int>(Status::kTooLarge) == static_cast<int>(EngineStatus::kTooLarge) &&
              static_cast<int>(Status::kUnreadable) == static_cast<int>(EngineStatus::kUnreadable) &&
              static_cast<int>(Status::kNotAnImage) == static_cast<int>(EngineStatus::kNotAnImage) &&
              static_cast<int>(Status::kMeasured) == static_cast<int>(EngineStatus::kMeasured) &&
              static_cast<int>(Status::kUndecodable) == static_cast<int>(EngineStatus::kUndecodable) &&
              static_cast<int>(Status::kDecoded) == static_cast<int>(EngineStatus::kDecoded));

Status Of(EngineStatus status) {
    return static_cast<Status>(status);
}

}  // namespace

ZVPictureFile::~ZVPictureFile() {
    delete m_file;
}

Status ZVPictureFile::Read(const char* name, int64_t mostBytes) {
    if (m_file == nullptr) m_file = new PictureFile;
    return Of(m_file->Read(name, mostBytes));
}

Status ZVPictureFile::Decode() {
    return m_file == nullptr ? Status::kNone : Of(m_file->Decode());
}

int32_t ZVPictureFile::AddSprite(bool removeBackground, int32_t xOrigin, int32_t yOrigin) {
    return m_file == nullptr ? -1 : m_file->AddSprite(removeBackground, xOrigin, yOrigin);
}

void ZVPictureFile::Release() {
    if (m_file != nullptr) m_file->Release();
}

Status ZVPictureFile::GetStatus() const {
    return m_file == nullptr ? Status::kNone : Of(m_file->GetStatus());
}

int32_t ZVPictureFile::Width() const {
    return m_file == nullptr ? -1 : m_file->Width();
}

int32_t ZVPictureFile::Height() const {
    return m_file == nullptr ? -1 : m_file->Height();
}
